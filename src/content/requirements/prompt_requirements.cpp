/*
 * Builds the rules about asking for a rating, tooltips and the season start popup, from what the
 * profile remembers of earlier prompts. AboutPrompts returns null for other types.
 */
#include "content/requirements/rules.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane::RequirementRules {
namespace {

// A popup that was never seen gives no value, so the comparison fails instead of treating it as
// seen long ago.
std::optional<double> HoursSinceSeasonStartPopup() {
    const auto& popups = CurrentProfile().UISeen().PopupSeenInfo;
    const auto seen = popups.find(PopupType::SeasonStarted);
    if (seen == popups.end()) return std::nullopt;
    return HoursSince(seen->second.LastSeenTime);
}

}  // namespace

Rule AboutPrompts(const RequirementData& data) {
    switch (data.Type) {
        case RequirementType::ShouldAskForRating:
            return When(
                [] { return CurrentProfile().RateApp().ShouldAskForRating(CurrentProfile().Stats().TotalRuns); });
        case RequirementType::HasNeverSeenTooltipId:
            // Passes until the tooltip's id is recorded as seen.
            return When([id = data.Value] { return !CurrentProfile().UISeen().LastSeenTooltipIds.contains(id); });
        case RequirementType::HoursSinceSeasonStartPopup:
            return ComparingHours(data, HoursSinceSeasonStartPopup);
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane::RequirementRules
