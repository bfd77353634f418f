/*
 * Prices a revive, draws the rewards that come with one and clears the track around the revived
 * runner. CreateActiveBonus builds an offer and keeps it until ActivateReviveBonus raises the
 * channels of its earned ids, or until a revive with currency or a reset drops it. The number of
 * ad revives in the run decides which tables an offer draws from and when it comes up empty.
 * ClearArea disables the obstacles that it finds and returns the boxes that they filled, measured
 * while they were still active.
 */
#include "runner/session/revive/revive_system.h"

#include <algorithm>
#include <iterator>

#include "app/app_managers.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "engine/render/renderer.h"
#include "meta/economy/rewards_manager.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/main_character_system.h"
#include "runner/session/meta_game.h"
#include "runner/world/chunks/moving_train.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/spawning/corvane_entity.h"

namespace Quarn::Corvane {

namespace {

// Bounds the redraws: a table whose items are all chosen already or illegal would otherwise keep
// the loop in DrawBeside going.
constexpr int DrawsPerBonusTable = 4;
constexpr float GateSearchDepth = 50.0f;

using Rewards = std::vector<std::shared_ptr<RewardItemData>>;

/// Null for an unknown table.
std::shared_ptr<RewardItemData> Draw(const std::string& tableId) {
    const auto table = GameDataManager::Instance().LootTables()->GetLootTableData(tableId);
    return table ? AppManagers::Rewards().GetRewardItemFromLootTable(*table) : nullptr;
}

// Redraws until the item is new and may stand beside those chosen. After the last failed attempt
// the fallback table decides, and its item is not compared with the chosen ones.
std::shared_ptr<RewardItemData> DrawBeside(const std::vector<std::string>& chosenIds, const std::string& tableId,
                                           const ReviveWithMultipleBonusData& rules) {
    for (int attempt = 0; attempt < DrawsPerBonusTable; ++attempt) {
        auto item = Draw(tableId);
        // A null draw uses up an attempt as well, so an unknown table ends at the fallback.
        if (!item || std::ranges::count(chosenIds, item->ID) > 0) continue;
        if (!rules.IsIllegalCombination(chosenIds, item->ID)) return item;
    }
    return Draw(rules.FallbackBonusTable);
}

// Each item is checked against those drawn before it, so the order of the tables matters. A table
// that yields nothing is skipped, which can make the result shorter than tableIds and shift its
// indices.
Rewards DrawOneOfEach(const std::vector<std::string>& tableIds, const ReviveWithMultipleBonusData& rules) {
    Rewards items;
    std::vector<std::string> chosenIds;
    for (const std::string& tableId : tableIds) {
        auto item = DrawBeside(chosenIds, tableId, rules);
        if (!item) continue;
        // The id is copied first, because the move below leaves item null.
        chosenIds.push_back(item->ID);
        items.push_back(std::move(item));
    }
    return items;
}

std::shared_ptr<RunConfigurationData> RunConfiguration() { return GameDataManager::Instance().RunConfiguration(); }

}  // namespace

// A single bonus counts as earned as soon as it was drawn; no unlocking is needed.
std::vector<std::string> ActiveSingleReviveBonus::EarnedIds() const {
    if (!BonusData) return {};
    return {BonusData->ID};
}

// The ids follow the order of unlocking, not that of the offer: unlocking index 2 and then 0 gives
// the third id before the first.
std::vector<std::string> ActiveMultipleReviveBonus::EarnedIds() const {
    std::vector<std::string> ids;
    for (const auto& item : UnlockedBonusDatas) ids.push_back(item->ID);
    return ids;
}

void ActiveMultipleReviveBonus::UnlockBonus(int index) {
    if (index >= 0 && index < std::ssize(BonusDatas)) UnlockedBonusDatas.push_back(BonusDatas[index]);
}

QUARN_DESCRIBE(ReviveSystem) {
    QUARN_FIELD(_cleanupDistance);
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_currentReviveCost, Required);
    QUARN_FIELD(_reviveWithAdsCount, Required);
    QUARN_FIELD(_gateEntityType, Required);
    QUARN_FIELD(_bonusIdsToEventChannels);
}

void ReviveSystem::Reset() {
    _currentReviveCost->SetValue(RunConfiguration()->ReviveCosts->BaseKeyCost);
    _reviveWithAdsCount->SetValue(0);
    _adRevivesThisRun = 0;
    _activeBonus = nullptr;
    _hasRevived = false;
}

void ReviveSystem::OnRevivedWithCurrency() {
    // The price compounds: with a base of 1 and a multiplier of 2 it goes 1, 2, 4, 8. A caller has
    // to read ReviveCost() before this call, since afterwards it gives the price of the next
    // revive.
    _currentReviveCost->SetValue(ReviveCost() * RunConfiguration()->ReviveCosts->KeyCostMultiplier);
    _hasRevived = true;
    _activeBonus = nullptr;
}

// Keeps the active bonus, unlike a revive with currency, so that ActivateReviveBonus can still pay
// it out. The shared variable rises only here, while OnRevived(true) called directly raises just
// the count of this run.
void ReviveSystem::OnRevivedWithAd() {
    _reviveWithAdsCount->SetValue(_reviveWithAdsCount->Value() + 1);
    OnRevived(true);
}

void ReviveSystem::OnRevived(bool increment) {
    if (increment) ++_adRevivesThisRun;
    _hasRevived = true;
}

void ReviveSystem::SelectReviveHint() {
    CoreRunnerManager& runner = AppManagers::CoreRunner();
    const auto challenges = GameDataManager::Instance().Challenges();
    const auto challenge = challenges ? challenges->GetById(MetaGame::CurrentChallengeId()) : nullptr;

    std::shared_ptr<MilestoneProvider> next;
    if (challenge) {
        next = runner.GetNextMilestone(challenge->MilestoneDisplayData ? challenge->MilestoneDisplayData->GroupId : "");
    } else {
        next = runner.GetNextMilestone();
    }
    // Without a next milestone the hint of an earlier offer is cleared, and HasMilestoneHint()
    // turns false.
    _currentMilestoneProvider =
        next ? MilestoneProviderFactory::GetProvider(next->Data(), runner.RunSessionData()) : nullptr;
}

std::shared_ptr<BaseActiveReviveBonus> ReviveSystem::CreateActiveBonus() {
    const auto config = RunConfiguration();
    const bool isMultiple = config->ReviveCosts->ReviveWithMultipleAdsEnabled;
    // The caller gets the same object that is kept here, so bonuses unlocked on it are the ones
    // that ActivateReviveBonus finds.
    _activeBonus = isMultiple ? CreateMultipleBonus(*config) : CreateSingleBonus(*config);
    return _activeBonus;
}

std::shared_ptr<BaseActiveReviveBonus> ReviveSystem::CreateSingleBonus(const RunConfigurationData& config) const {
    const auto& rules = config.ReviveWithSingleBonusData;
    // The offer exists even when nothing is drawn; HasBonus() then tells that it is empty.
    auto bonus = std::make_shared<ActiveSingleReviveBonus>(rules);
    if (rules && _adRevivesThisRun < config.ReviveCosts->ReviveWithAdsPerRunCap) {
        // With a cap of 3, the first offer draws from the initial table, those after one and two
        // ad revives from the subsequent one, and after three there is no draw.
        bonus->BonusData = Draw(_adRevivesThisRun == 0 ? rules->InitialBonusTable : rules->SubsequentBonusTable);
    }
    return bonus;
}

std::shared_ptr<BaseActiveReviveBonus> ReviveSystem::CreateMultipleBonus(const RunConfigurationData& config) const {
    const ReviveCostsData& costs = *config.ReviveCosts;
    const auto& rules = config.ReviveWithMultipleBonusData;
    auto bonus = std::make_shared<ActiveMultipleReviveBonus>(rules);
    if (!rules) return bonus;

    // Reaching either the run cap or the daily cap ends the main tables. The secondary cap is held
    // against the same run count, not a count of its own: with a main cap of 1 and a secondary cap
    // of 3, counts 1 and 2 draw secondary rewards and 3 draws none.
    if (_adRevivesThisRun < costs.ReviveWithMultipleAdsPerRunCapMain &&
        MetaGame::MultipleReviveCount() < costs.ReviveWithMultipleAdsDailyCap) {
        bonus->BonusDatas = DrawOneOfEach(rules->MainBonusTables, *rules);
    } else if (_adRevivesThisRun < costs.ReviveWithBonusPerRunCap) {
        bonus->BonusDatas = DrawOneOfEach(rules->SecondayBonusTables, *rules);
    }
    return bonus;
}

void ReviveSystem::ActivateReviveBonus() {
    // Taking the offer out first means that a second call raises nothing, and that a listener
    // asking for ActiveBonus() already finds null.
    const auto bonus = std::exchange(_activeBonus, nullptr);
    if (!bonus) return;
    for (const std::string& id : bonus->EarnedIds()) _bonusIdsToEventChannels.TryInvokeEvent(id);
}

std::vector<Bounds> ReviveSystem::ClearArea(Vector3 position, float behind) {
    const float speedModifier = _mainCharacterSystem->MainCharacter()->Motor()->SpeedModifier();
    // Settled before anything is disabled, because it depends on finding a gate below the
    // position.
    const bool spareGates = ShouldSpareGates(position);
    // At a speed modifier of 1.2, a cleanup distance of 250 becomes 300.
    const float distance = speedModifier * static_cast<float>(_cleanupDistance);
    const float size = CorvaneEntityHelper::DefaultBoxHeight;
    // The search stops at a hundred colliders, which coins alone could use up.
    const LayerMask layers = ~Layers::Pickup.Mask();
    std::vector<CorvaneEntity*> entities =
        CorvaneEntityHelper::FindEntitiesWithinBox(position, distance, size, size, layers);
    if (behind > 0.0f) {
        // The second search starts `behind` units back and is just as long, so it ends at the
        // position where the first one starts.
        const Vector3 back = position + Math::Back * behind;
        const float lane = WorldConstants::CellWidth / 2.0f;
        std::ranges::copy(CorvaneEntityHelper::FindEntitiesWithinBox(back, behind, lane, size, layers),
                          std::back_inserter(entities));
    }
    std::vector<Bounds> cleared;
    // An entity that both searches found, or that went along with a linked one, is inactive by its
    // next turn, so its space is given once.
    for (CorvaneEntity* entity : entities) {
        const EntityType* type = entity->EntityType();
        if (!type || !type->ShouldClearOnRevive || (spareGates && SameKey(type, _gateEntityType))) continue;
        // An entity with several colliders is found once for each.
        if (!entity->GetNode()->ActiveInHierarchy()) continue;
        // Has to come before Disable(), which takes linked pieces along: AddSpaces passes over
        // inactive ones and would miss their spaces.
        AddSpaces(*entity, cleared);
        entity->Disable();
    }
    return cleared;
}

// What goes with a piece, such as the train that a ramp leads onto, goes even where it stands beyond the search.
void ReviveSystem::AddSpaces(const CorvaneEntity& entity, std::vector<Bounds>& spaces) {
    spaces.push_back(SpaceOf(entity));
    for (const CorvaneEntity* linked : entity.LinkedEntities()) {
        const EntityType* type = linked ? linked->EntityType() : nullptr;
        // A link that is null, inactive or not to be cleared is passed over, together with
        // whatever is linked behind it.
        if (type && type->ShouldClearOnRevive && linked->GetNode()->ActiveInHierarchy()) AddSpaces(*linked, spaces);
    }
}

Bounds ReviveSystem::SpaceOf(const CorvaneEntity& entity) {
    // A train without renderers falls through to its colliders.
    if (const auto* train = dynamic_cast<const MovingTrain*>(&entity)) {
        if (const std::optional<Bounds> drawn = DrawnSpaceOf(*train)) return *drawn;
    }
    std::optional<Bounds> space;
    for (Collider* collider : entity.GetComponentsInChildren<Collider>()) {
        if (space) {
            space->Encapsulate(collider->WorldBounds());
        } else {
            space = collider->WorldBounds();
        }
    }
    const Vector3 base = entity.GetNode()->Position();
    // Without a collider the space shrinks to the entity's position, so that each cleared entity
    // still has an entry.
    if (!space) return Bounds{base};
    // A ramp's collider is a tilted box that reaches down under the track: only what stands above it shows.
    if (space->Min().y < base.y && space->Max().y > base.y) {
        // A box from -3 to 5 on a base of 0 becomes 0 to 5. One that lies wholly below the base is
        // left as it is, since raising its bottom would turn it upside down.
        space = Bounds::FromMinMax({space->Min().x, base.y, space->Min().z}, space->Max());
    }
    return *space;
}

// An oncoming train is drawn ahead of its collider, where the runner sees it: its clouds go there.
std::optional<Bounds> ReviveSystem::DrawnSpaceOf(const MovingTrain& train) {
    std::optional<Bounds> space;
    for (Renderer* renderer : train.GetComponentsInChildren<Renderer>()) {
        const Bounds bounds = renderer->WorldBounds();
        if (space) {
            space->Encapsulate(bounds);
        } else {
            space = bounds;
        }
    }
    // Only the center moves, so the box keeps the size of the joined renderers.
    if (space) space->center += Math::Forward * train.Displacement();
    return space;
}

// Gates stay only after a death at the boundary, and only if one lies within the search depth
// below the position. A single gate found there spares all that ClearArea meets.
bool ReviveSystem::ShouldSpareGates(Vector3 position) const {
    if (_mainCharacterSystem->MainCharacter()->Stumble()->LastDeathCause.Type != DeathCauseType::Boundary) return false;
    const LayerMask layers = Layers::Environment.Mask() | Layers::UpperFloor.Mask();
    const auto below = CorvaneEntityHelper::FindEntitiesInDirection(position, Math::Down, GateSearchDepth, layers);
    return std::ranges::any_of(
        below, [this](CorvaneEntity* entity) { return SameKey(entity->EntityType(), _gateEntityType); });
}

}  // namespace Quarn::Corvane
