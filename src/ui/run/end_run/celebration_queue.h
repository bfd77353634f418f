#pragma once

#include "engine/reflection/enum.h"
#include "engine/scene/object.h"
#include "meta/economy/economy_types.h"
#include "meta/economy/reward_origin.h"
#include "ui/framework/navigation/navigation_context.h"

namespace Quarn::Corvane {

class RewardViewSystem;

QUARN_ENUM(EndGameCelebrationStep, NewHighscore, PendingLootboxes, SeasonHuntRewards, CharacterEventRewards,
           Interstitial);

/// Leads from an ended run to the end-run screen, through whatever the run gave cause to celebrate.
class EndGameCelebrationQueue : public Asset {
    QUARN_OBJECT(EndGameCelebrationQueue, Asset)

public:
    /// Steps with nothing to show are passed inside the call. A navigation that is under way is waited for.
    void GoThroughCelebrationQueue();

private:
    std::vector<EndGameCelebrationStep> _celebrationOrder;
    Ref<ViewConfig> _endView;
    Ref<ViewConfig> _newHighscoreView;
    bool _debugShowNewHighScoreScreen = false;

    size_t _currentStep = 0;
};

}  // namespace Quarn::Corvane
