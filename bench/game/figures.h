#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

/// Each of these plays the real game and prints its lines of the table. Each wants a process of its own.
void MeasureUndrawnFrames();
void MeasureDrawnFrames();
void MeasureLaunchAndResidentMemory();
void MeasureGrowthOverAnHour();
void MeasureGrowthOverManyRuns();
void MeasureStoreScrolling();
void MeasureDrawnScreens();

/// The launch that `MeasureLaunchAndResidentMemory` starts as another process. It prints a line once the home screen
/// shows, plays a run for `runSeconds`, and prints the most megabytes that were resident.
void PlayInWindow(const std::filesystem::path& dataFolder, double runSeconds);

/// How much of its full length each measurement plays: 1 for its figures, a small share to see that it still runs.
void SetLength(double share);
/// So many frames, seconds or runs at the length set; at least one.
int Lengthened(int count);

/// One line of the table; a value above the limit is marked.
void Report(std::string_view what, double value, std::string_view unit, double limit);
/// A line that has no limit, and explains the one above it.
void ReportDetail(std::string_view what, double value, std::string_view unit);

/// The value that this share of the samples does not exceed.
double Percentile(std::vector<double> samples, double share);

double ResidentMegabytes();
double PeakResidentMegabytes();
/// What is allocated and not yet freed. Unlike resident memory, it shows a leak that still fits into a gap.
double HeapMegabytes();

}  // namespace Quarn::Corvane
