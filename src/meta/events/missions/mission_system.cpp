/*
 * Passes events on to the `MissionsManager`: target counts and resets from the helpers, bought
 * mystery boxes from the shop, and the start, quitting and death of a run. It keeps no mission
 * state of its own beyond the time at which the run began, which it needs to tell how long the
 * runner lasted.
 */
#include "meta/events/missions/mission_system.h"

#include "content/data/product_data.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/optional_channels.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/missions/mission_helpers.h"
#include "meta/events/missions/missions_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MissionSystem) {
    QUARN_FIELD(_missionTargetHelper, Required);
    QUARN_FIELD(_missionConditionHelper, Required);
    QUARN_FIELD(_runStarted);
    QUARN_FIELD(_playerQuitRun);
    QUARN_FIELD(_characterDied);
}

void MissionSystem::Initialize() {
    // Without this a second call would leave two listeners on each event and double the progress.
    _subscriptions.Reset();
    Scope* const owner = &_subscriptions;
    AppManagers::Shop().PurchaseComplete.AddListener(
        owner, [this](const ProductPtr& product) { OnPurchaseComplete(product); });
    _missionTargetHelper->TargetUpdate.AddListener(
        owner, [this](MissionTarget target, int amount) { OnTargetUpdate(target, amount); });
    _missionTargetHelper->TargetReset.AddListener(
        owner, [](MissionTarget target) { AppManagers::Missions().OnTargetReset(target); });
    _missionConditionHelper->ConditionReset.AddListener(
        owner, [](MissionCondition condition) { AppManagers::Missions().OnConditionReset(condition); });

    ListenIfSet(_runStarted, owner, [this] { OnRunStarted(); });
    ListenIfSet(_playerQuitRun, owner, [] { AppManagers::Missions().CalculateMissionsStateAfterRun(); });
    ListenIfSet(_characterDied, owner, [this] { OnPlayerDied(); });
}

void MissionSystem::OnTargetUpdate(MissionTarget target, int amount) {
    AppManagers::Missions().OnTargetUpdate(target, amount, *_missionConditionHelper);
}

void MissionSystem::OnRunStarted() {
    _runStartTime = Time::Elapsed();
    // This wipes the lane bits, so it has to come before the lane is read.
    _missionConditionHelper->ResetConditions();
    // The lane that the runner starts in counts from the first step.
    _missionConditionHelper->HandleCharacterChangedLane();
    AppManagers::Missions().ClearMissionsBeforeRun();
}

void MissionSystem::OnPlayerDied() {
    // Subtracted as doubles and narrowed afterwards, which keeps the precision in a long session.
    // A start at 100.0 and a death at 112.5 give 12.5 seconds.
    AppManagers::Missions().CalculateMissionsAfterDied(static_cast<float>(Time::Elapsed() - _runStartTime));
}

void MissionSystem::OnPurchaseComplete(const ProductPtr& product) {
    // Free boxes and other kinds of product do not count as bought.
    if (product->ProductType != ProductType::LootBox || product->IsFree()) return;
    for (const RewardPtr& item : product->Items) {
        const bool isMysteryBox = item->ID == RewardsManager::MysteryBoxId ||
                                  item->ID == RewardsManager::SuperMysteryBoxId ||
                                  item->ID == RewardsManager::MiniMysteryBoxId;
        // `Value` is the number of boxes, so an item with 3 adds 3 in one step. The count goes
        // straight to the manager, and listeners of the helper's `TargetUpdate` do not hear of it.
        if (isMysteryBox) OnTargetUpdate(MissionTarget::BuyMysteryBox, item->Value);
    }
}

}  // namespace Quarn::Corvane
