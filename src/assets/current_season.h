#pragma once

#include <memory>

namespace Quarn::Corvane {

struct SeasonHuntData;

/// The data of the season that is on, whose ids pick the look of its tokens and coins. Null between seasons.
std::shared_ptr<const SeasonHuntData> CurrentSeasonData();

}  // namespace Quarn::Corvane
