#pragma once

#include <string>

namespace Quarn {

/// Facts about the machine and its user's locale. Those about the graphics card come from the renderer.
struct DeviceInfo {
    std::string name = "Test device";
    std::string model = "PC";
    std::string operatingSystem = "Linux";
    std::string operatingSystemFamily = "Linux";
    std::string processorType = "Generic processor";
    int processorCount = 8;
    int processorFrequency = 3000;  ///< MHz; 0 when unknown.
    int systemMemorySize = 8192;    ///< MiB.
    std::string language = "en";    ///< Lower case.
    std::string region = "US";      ///< Upper case; empty when the locale names none.

    /// Asks the operating system. The defaults above describe an imaginary machine, for reproducible runs.
    static DeviceInfo Detect();

    /// Takes language and region from a POSIX locale name such as "pt_BR.UTF-8"; "C" leaves them.
    void SetLocale(const std::string& locale);
    /// "en_US", or "en" without a region.
    std::string LanguageId() const { return region.empty() ? language : language + "_" + region; }
    /// "en-US", or "en" without a region.
    std::string CultureName() const { return region.empty() ? language : language + "-" + region; }
};

}  // namespace Quarn
