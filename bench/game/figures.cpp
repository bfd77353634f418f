/*
 * Serves the measurements with what they share: the share of the full length to play, the lines of
 * the table, percentiles, and readings of this process's memory from the system and from the heap.
 */
#include "figures.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Quarn::Corvane {
namespace {

constexpr double Megabyte = 1024.0 * 1024.0;
double lengthShare = 1;

double ProcessStatusInMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A line such as `VmRSS:   204800 kB` gives 200: `stod` skips the blanks and stops at the
        // unit.
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) * 1024 / Megabyte;
    }
    throw std::runtime_error(fmt::format("the system does not tell {}", key));
}

}  // namespace

void SetLength(double share) {
    // Put as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(share > 0 && share <= 1)) throw std::invalid_argument("a length is a share of the full one, up to 1");
    lengthShare = share;
}

// At a share of 0.01, 190 becomes 2, while 10 rounds to 0 and is raised to 1.
int Lengthened(int count) { return std::max(1, static_cast<int>(std::lround(count * lengthShare))); }

void Report(std::string_view what, double value, std::string_view unit, double limit) {
    fmt::print("{:<58}{:>10.3f} {:<3} limit {:<5}{}\n", what, value, unit, limit, value > limit ? "MISSED" : "");
}

void ReportDetail(std::string_view what, double value, std::string_view unit) {
    fmt::print("  {:<56}{:>10.3f} {}\n", what, value, unit);
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    // The index is rounded down: of five samples, 0.5 takes the third and only 1 is sure to take
    // the largest.
    return samples.at(static_cast<size_t>(share * static_cast<double>(samples.size() - 1)));
}

double ResidentMegabytes() { return ProcessStatusInMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return ProcessStatusInMegabytes("VmHWM:"); }

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that are mapped on their own are missing from `uordblks`, so `hblkhd` adds
    // them.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / Megabyte;
}

}  // namespace Quarn::Corvane
