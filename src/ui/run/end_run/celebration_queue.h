#pragma once

#include "engine/core/task.h"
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
    using Continuation = std::function<void()>;

    /// Runs the action now, or when the navigation that is under way has ended.
    Task<> WhenNavigationIsFree(Continuation action);
    void ExecuteCurrentStep();
    void ExecuteNextStep();
    void ExecuteStep(EndGameCelebrationStep step, const Continuation& postStepAction);

    void ShowNewHighScoreStep(const Continuation& postStepAction);
    /// Null when the action was called at once, because there is nothing to show.
    NavigationContextPtr ShowLootboxQueue(RewardOrigin lootboxOrigin, RewardPlacement rewardPlacement,
                                          const Continuation& onQueueEnded);
    void ShowSeasonHuntRewards(const Continuation& postStepAction);
    /// One box at a time, because each names its own character.
    void ShowCharacterEventRewards(const Continuation& postStepAction);

    std::vector<EndGameCelebrationStep> _celebrationOrder;
    Ref<ViewConfig> _endView;
    Ref<ViewConfig> _newHighscoreView;
    Ref<RewardViewSystem> _rewardViewSystem;
    bool _debugShowNewHighScoreScreen = false;

    size_t _currentStep = 0;
};

}  // namespace Quarn::Corvane
