#pragma once

#include <memory>

// Defined beside SeasonHuntManager.

namespace Quarn::Corvane {

struct SeasonHuntData;

/// The data of the season that is on, whose ids pick the look of its tokens and coins. Null between seasons.
std::shared_ptr<const SeasonHuntData> CurrentSeasonData();
/// The same, or between seasons that of the one that ended last. Null when there never was one.
std::shared_ptr<const SeasonHuntData> LastActiveSeasonData();

}  // namespace Quarn::Corvane
