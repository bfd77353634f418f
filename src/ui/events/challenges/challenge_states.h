#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/data/challenge_data.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/state_info.h"

// What the challenge screens are opened with.
namespace Quarn::Corvane {

class ViewConfig;
struct RewardWithFallback;

/// The challenges screen opens on that challenge's tab, once.
struct DailyEventAndChallengeStateInfo : StateInfo {
    std::string AutoSelectChallengeId;
};

/// The challenge of an information popup, or of a popup that hosts a challenge's tab.
struct ChallengeStateInfo : StateInfo {
    std::string ChallengeID;
    Corvane::ChallengeKind RelatedChallengeKind = Corvane::ChallengeKind::None;
    std::string TargetCity;
    std::shared_ptr<ParticipationCost> ParticipationData;
    Corvane::ChallengeKind ChallengeKind = Corvane::ChallengeKind::Daily;
    bool accessEnabled = false;
};

/// A tier whose video is optional and multiplies its rewards. The callback is told whether the video was watched.
struct ChallengeAdrewardStateInfo : StateInfo {
    std::vector<std::shared_ptr<RewardWithFallback>> Rewards;
    std::function<void(bool)> Callback;
    int Multiplier = 0;
};

/// A navigation to the challenges screen on that challenge's tab. Without a view, the one of "challenge_view".
NavigationContextPtr GetNavigationToChallengeTab(const std::string& challengeId, ViewConfig* viewConfig = nullptr);

}  // namespace Quarn::Corvane
