/*
 * Walks through a configured list of celebrations after a run and ends at the end view. Each step
 * receives a continuation that raises the index and runs the following step; it is called at once
 * when there is nothing to show, or stored as the view's close callback otherwise. Every move
 * between steps first waits for navigation to be free. A step that neither opens a view nor calls
 * its continuation would stop the walk, which is why the paths for a missing view call it too.
 */
#include "ui/run/end_run/celebration_queue.h"

#include "app/app_managers.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/run/end_run/new_highscore_slice.h"

namespace Quarn::Corvane {
namespace {

void LogMissingView(RewardPlacement placement) {
    UILog().Error(fmt::format("No view shows loot boxes at the placement {}; they stay pending.", EnumName(placement)));
}

// An index below 0 or an empty character set leaves the info at its defaults. An index past the
// end still sets NameIndex but no name: with three characters, index 3 gives NameIndex 3 and an
// untouched CharacterName.
std::shared_ptr<CharacterHuntRewardStateInfo> NextCharacterReward() {
    auto info = std::make_shared<CharacterHuntRewardStateInfo>();
    const int index = CurrentProfile().CharacterHunt().PeekNextPendingCharacterReward();
    const std::vector<std::string>& characters = AppManagers::CharacterHunt().GetCharacterSet();
    if (index >= 0 && !characters.empty()) {
        info->NameIndex = index;
        if (index < std::ssize(characters)) info->CharacterName = characters[index];
    }
    return info;
}

}  // namespace

QUARN_DESCRIBE(EndGameCelebrationQueue) {
    QUARN_FIELD(_celebrationOrder);
    QUARN_FIELD(_endView, Required);
    QUARN_FIELD(_newHighscoreView, Required);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_debugShowNewHighScoreScreen);
}

void EndGameCelebrationQueue::GoThroughCelebrationQueue() {
    // The index outlives a walk, so each new one has to start it again at 0.
    _currentStep = 0;
    WhenNavigationIsFree([this] { ExecuteCurrentStep(); });
}

void EndGameCelebrationQueue::ExecuteNextStep() {
    ++_currentStep;
    WhenNavigationIsFree([this] { ExecuteCurrentStep(); });
}

// The action is taken by value because the coroutine may hold it over many frames, long after the
// caller's own copy is gone.
Task<> EndGameCelebrationQueue::WhenNavigationIsFree(Continuation action) {
    while (Navigator().IsNavigating()) co_await NextFrame();
    action();
}

void EndGameCelebrationQueue::ExecuteCurrentStep() {
    // An empty order also ends up here, and goes straight to the end view.
    if (_currentStep >= _celebrationOrder.size()) return Navigator().NavigateTo(_endView);
    ExecuteStep(_celebrationOrder[_currentStep], Delegate<>(this, &EndGameCelebrationQueue::ExecuteNextStep));
}

void EndGameCelebrationQueue::ExecuteStep(EndGameCelebrationStep step, const Continuation& postStepAction) {
    switch (step) {
        case EndGameCelebrationStep::NewHighscore:
            return ShowNewHighScoreStep(postStepAction);
        case EndGameCelebrationStep::PendingLootboxes:
            ShowLootboxQueue(RewardOrigin::Default, RewardPlacement::EndRun, postStepAction);
            return;
        case EndGameCelebrationStep::SeasonHuntRewards:
            return ShowSeasonHuntRewards(postStepAction);
        case EndGameCelebrationStep::CharacterEventRewards:
            return ShowCharacterEventRewards(postStepAction);
        case EndGameCelebrationStep::Interstitial:
            return postStepAction();  // The home screen shows it.
    }
}

void EndGameCelebrationQueue::ShowNewHighScoreStep(const Continuation& postStepAction) {
    // The debug flag shows the view even for a run without a new high score.
    if (!AppManagers::CoreRunner().RunSessionData().IsNewHighScore && !_debugShowNewHighScoreScreen) {
        return postStepAction();
    }
    auto info = std::make_shared<NewHighScoreStateInfo>();
    info->CloseCallback = postStepAction;
    auto context = std::make_shared<NavigationContext>(_newHighscoreView);
    context->ApplyDefaults();
    context->Set(info);
    Navigator().NavigateTo(context);
}

// The continuation has one of two fates: it is stored in the opened view, or called here before
// null is returned. A caller that gets null must therefore not call it again.
NavigationContextPtr EndGameCelebrationQueue::ShowLootboxQueue(RewardOrigin lootboxOrigin,
                                                               RewardPlacement rewardPlacement,
                                                               const Continuation& onQueueEnded) {
    if (const std::string box = AppManagers::Rewards().PeekNextLootBoxInQueue(lootboxOrigin); !box.empty()) {
        if (auto context = _rewardViewSystem->ShowQueuedLootboxRewardView(box, lootboxOrigin, rewardPlacement)) {
            context->Get<RewardSliceStateInfo>()->CloseCallback = onQueueEnded;
            return context;
        }
        LogMissingView(rewardPlacement);
    }
    onQueueEnded();
    return nullptr;
}

void EndGameCelebrationQueue::ShowSeasonHuntRewards(const Continuation& postStepAction) {
    if (auto context = ShowLootboxQueue(RewardOrigin::SeasonHunt, RewardPlacement::SeasonHuntRewards, postStepAction)) {
        // Only an opened view gets the extra state. After a null the walk has already moved on.
        context->Set(std::make_shared<SeasonHuntRewardStateInfo>());
    }
}

void EndGameCelebrationQueue::ShowCharacterEventRewards(const Continuation& postStepAction) {
    constexpr RewardOrigin origin = RewardOrigin::GlyphyWeekend;
    constexpr RewardPlacement placement = RewardPlacement::CharacterEventRewards;
    const std::string box = AppManagers::Rewards().PeekNextLootBoxInQueue(origin);
    if (box.empty()) return postStepAction();

    const auto context =
        _rewardViewSystem->ShowRewardView(std::make_shared<RewardItemData>(RewardType::LootBox, box, 1, origin),
                                          placement, nullptr, NextCharacterReward());
    // The step ends here instead of trying again, since the box stays in the queue and the next
    // peek would find it once more.
    if (!context) {
        LogMissingView(placement);
        return postStepAction();
    }
    RewardSliceStateInfo& state = *context->Get<RewardSliceStateInfo>();
    state.RewardDisplayedCallback = [] { AppManagers::CharacterHunt().HandleCharacterHuntRewardClaimed(); };
    // Closing the view runs the whole step again, so two boxes give two views, and the third call
    // finds an empty queue and moves on. The lambdas copy postStepAction because the reference
    // belongs to a call that has long returned when the view closes.
    state.CloseCallback = Delegate<>(this, [this, postStepAction] {
        WhenNavigationIsFree([this, postStepAction] { ShowCharacterEventRewards(postStepAction); });
    });
}

}  // namespace Quarn::Corvane
