/*
 * Fills in the device description from uname, sysconf, the environment and text files under /sys,
 * /proc and /etc. Files are searched by line prefix, and a fact that is not found falls back to a
 * default, a uname field or 0, so detection goes on without it.
 */
#include "platform/device_info.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace Quarn {
namespace {

/// What follows `label` on the first line that starts with it, without separators and quotes.
std::string ReadFact(const char* file, std::string_view label, std::string_view fallback = {}) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // A line shorter than the label yields npos here, which is harmless. For "cpu MHz :
        // 2400.000" the search skips the blanks and colon and starts at "2400.000".
        const size_t start = line.find_first_not_of(" \t:=\"", label.size());
        if (line.starts_with(label) && start != std::string::npos) {
            return line.substr(start, line.find_last_not_of(" \"") + 1 - start);
        }
    }
    return std::string(fallback);
}

int ProcessorFrequency() {
    // An empty label matches the first line that has any content. This file counts in kHz, so
    // 3600000 gives 3600; /proc/cpuinfo is in MHz already, and atoi drops its fraction.
    const int kilohertz = std::atoi(ReadFact("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "").c_str());
    return kilohertz > 0 ? kilohertz / 1000 : std::atoi(ReadFact("/proc/cpuinfo", "cpu MHz").c_str());
}

std::string UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty wins, in POSIX order of precedence.
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

DeviceInfo DeviceInfo::Detect() {
    utsname system{};
    uname(&system);
    DeviceInfo device;
    device.name = system.nodename;
    device.model = ReadFact("/sys/class/dmi/id/product_name", "", device.model);
    device.operatingSystem = fmt::format("{} {} {}", system.sysname, system.release,
                                         ReadFact("/etc/os-release", "PRETTY_NAME", system.machine));
    device.processorType = ReadFact("/proc/cpuinfo", "model name", system.machine);
    // hardware_concurrency may return 0 when the count is unknown.
    device.processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    device.processorFrequency = ProcessorFrequency();
    // Shifting by 20 turns bytes into MiB: 2097152 pages of 4096 bytes give 8192.
    device.systemMemorySize = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
    device.SetLocale(UserLocale());
    return device;
}

void DeviceInfo::SetLocale(const std::string& locale) {
    // "pt_BR.UTF-8" is cut to "pt_BR", then split into "pt" and "BR". A plain "de" empties the
    // region instead of keeping the old one.
    const std::string id = locale.substr(0, locale.find_first_of(".@"));
    if (id.empty() || id == "C" || id == "POSIX") return;
    const size_t separator = id.find('_');
    language = id.substr(0, separator);
    region = separator == std::string::npos ? "" : id.substr(separator + 1);
}

}  // namespace Quarn
