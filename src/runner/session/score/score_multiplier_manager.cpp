/*
 * Keeps each part of the standing score multiplier as a stored number, so that reading the sum is
 * plain addition. Initialize ties changes of the profile, game data, selection and owned items to
 * handlers, which recompute the parts concerned and raise OnScoreMultiplierUpdated. The parts of
 * the selected items come from two maps of item ids to multipliers, which AddEventScoreMultiplier
 * fills. The crew part depends on what is owned, and the mission part on the mission set reached.
 * The gain noted for display is separate and does not enter the sum.
 */
#include "runner/session/score/score_multiplier_manager.h"

#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/product_data.h"
#include "content/data/progression_data.h"
#include "content/data/reward_data.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/meta_game.h"
#include "runner/session/tutorial/tutorial_model.h"

namespace Quarn::Corvane {

namespace {

using Crew = std::vector<std::shared_ptr<CrewBonusEntryData>>;

template <class Identifier>
int BonusOf(const Crew& crew, const Identifier& id) {
    // The first match decides, whereas CalculateCrewMultiplier adds up repeated entries.
    for (const auto& member : crew) {
        if (Identifier::FromID(member->CrewId) == id) return member->Bonus;
    }
    return 0;
}

bool IsTutorialCompleted() { return CurrentProfile().Tutorial().RunTutorialCompleted; }

}  // namespace

std::string EventScoreMultiplier::GetEventName() const { return MetaGame::EventName(EventId); }
DateTime EventScoreMultiplier::GetExpiryDate() const { return MetaGame::EventEndTime(EventId); }

void ItemScoreMultiplierMap::AddScoreMultiplier(const std::string& itemId,
                                                std::shared_ptr<AddedScoreMultiplier> multiplier) {
    // Indexing creates the list for an item's first multiplier. Later ones join it, even from the
    // same event.
    _multipliers[itemId].push_back(std::move(multiplier));
}

const ScoreMultipliers& ItemScoreMultiplierMap::GetMultipliers(std::string_view itemId) const {
    // A shared empty list allows a reference to be returned for an unknown id too. A reference to
    // a stored list must not be kept past ClearMultipliers, which destroys the list.
    static const ScoreMultipliers none;
    const auto found = _multipliers.find(itemId);
    return found == _multipliers.end() ? none : found->second;
}

int ItemScoreMultiplierMap::GetTotalMultiplierValue(std::string_view itemId) const {
    int total = 0;
    for (const auto& multiplier : GetMultipliers(itemId)) total += multiplier->Value;
    return total;
}

int ItemScoreMultiplierMap::GetEventMultiplierValue(std::string_view itemId, std::string_view eventId) const {
    for (const auto& multiplier : GetMultipliers(itemId)) {
        // Entries that do not come from an event fail the cast and are passed over.
        const auto* ofEvent = dynamic_cast<const EventScoreMultiplier*>(multiplier.get());
        if (ofEvent && ofEvent->EventId == eventId) return ofEvent->Value;
    }
    return 0;
}

ScoreMultiplierManager& AppManagers::ScoreMultiplier() { return AppManager<ScoreMultiplierManager>(); }

// A change of selection leaves the crew and mission parts alone, and a new item affects only the
// crew part. Purchases, new game data and a loaded or merged profile recalculate everything.
void ScoreMultiplierManager::Initialize() {
    using Self = ScoreMultiplierManager;
    MetaGame::AddMissionSetUpdatedListener({this, &Self::HandleMissionSetUpdated});
    AppManagers::Characters().OnSelectedCharacterChanged.AddListener(this, &Self::RefreshAddedMultipliers);
    AppManagers::Boards().OnSelectedBoardChanged.AddListener(this, &Self::RefreshAddedMultipliers);
    AppManagers::Shop().PurchaseComplete.AddListener(this, &Self::RecalculateAllMultipliers);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &Self::RecalculateAllMultipliers);
    AppManagers::Characters().OnCharacterAdded.AddListener(this, &Self::HandleItemAdded);
    AppManagers::Boards().OnBoardAdded.AddListener(this, &Self::HandleItemAdded);
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &Self::RecalculateAllMultipliers);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &Self::RecalculateAllMultipliers);
}

void ScoreMultiplierManager::RecalculateAllMultipliers() {
    // The parts depend on the profile. Without one they keep their values, and the loading of a
    // profile calls this again.
    if (!AppManagers::Profiles().Current()) return;
    // Raises no event itself. The two calls below do, and the last event comes when all parts are
    // up to date.
    CalculateCrewMultiplier();
    RefreshAddedMultipliers();
    HandleMissionSetUpdated();
}

void ScoreMultiplierManager::HandleMissionSetUpdated() {
    RecalculateMissionMultiplier();
    OnScoreMultiplierUpdated.Raise();
}

void ScoreMultiplierManager::HandleItemAdded() {
    CalculateCrewMultiplier();
    OnScoreMultiplierUpdated.Raise();
}

void ScoreMultiplierManager::CalculateCrewMultiplier() {
    // Cleared before the check, so that both sums are 0 when there are no crew bonuses.
    _crewMultiplierCharactersSum = 0;
    _crewMultiplierBoardsSum = 0;
    const auto bonuses = MetaGame::CrewBonuses();
    if (!bonuses) return;

    for (const auto& member : bonuses->CharacterCrew) {
        const auto id = CharacterOutfitIdentifier::FromID(member->CrewId);
        // Owning is enough, selecting is not needed. Bonuses of 1 and 2 for owned outfits and 3
        // for one not owned add up to 3.
        if (AppManagers::Characters().IsOwned(id.Character, id.Outfit)) _crewMultiplierCharactersSum += member->Bonus;
    }
    for (const auto& member : bonuses->BoardCrew) {
        const auto id = BoardUpgradeIdentifier::FromID(member->CrewId);
        if (AppManagers::Boards().IsOwned(id.Board, id.Upgrade)) _crewMultiplierBoardsSum += member->Bonus;
    }
}

// The results are stored, so a change in the maps or the modifiers enters the sum only after this
// has run.
void ScoreMultiplierManager::RefreshAddedMultipliers() {
    _selectedCharacterMultiplier = GetSelectedCharacterMultiplier();
    _selectedBoardMultiplier = GetSelectedBoardMultiplier();
    _purchasedModifierMultiplier =
        AppManagers::CoreRunner().ActiveModifiers().GetModifiedValue(ModifierSubType::ScoreMultiplier, 0, true);
    OnScoreMultiplierUpdated.Raise();
}

void ScoreMultiplierManager::RecalculateMissionMultiplier() {
    // The index counts from 0 and the multiplier from 1. With 30 story sets the cap is 31: index 4
    // gives 5, index 30 gives 31, and a higher index still gives 31.
    _missionSetMultiplier = std::min(MetaGame::MissionSetIndex() + 1, MaxMissionMultiplier());
}

int ScoreMultiplierManager::MaxMissionMultiplier() const {
    const auto missions = GameDataManager::Instance().Missions();
    // Without mission data the cap is 1, which holds the mission part at 1 or below whatever the
    // index.
    return 1 + (missions ? static_cast<int>(missions->StorySets.size()) : 0);
}

bool ScoreMultiplierManager::ShowNewMissionSetMultiplier() const {
    return MetaGame::LastSeenScoreMultiplier() < _missionSetMultiplier;
}

// Adding the same event and item twice stacks: the total counts both, while
// GetEventMultiplierValue returns the first. A refill therefore needs ClearContentMultipliers
// first, and RefreshAddedMultipliers afterwards for the selected items.
void ScoreMultiplierManager::AddEventScoreMultiplier(const std::string& eventId, const TemporaryMultiplierData& data) {
    auto multiplier = std::make_shared<EventScoreMultiplier>();
    multiplier->EventId = eventId;
    multiplier->Value = data.Value;
    if (data.Type == TemporaryMultiplierType::Hoverboard) _boardMultipliers.AddScoreMultiplier(data.Id, multiplier);
    if (data.Type == TemporaryMultiplierType::Character) _characterMultipliers.AddScoreMultiplier(data.Id, multiplier);
}

void ScoreMultiplierManager::ClearContentMultipliers() {
    _characterMultipliers.ClearMultipliers();
    _boardMultipliers.ClearMultipliers();
}

const ScoreMultipliers& ScoreMultiplierManager::GetCharacterMultipliers(std::string_view characterId) const {
    return _characterMultipliers.GetMultipliers(characterId);
}

const ScoreMultipliers& ScoreMultiplierManager::GetBoardMultipliers(std::string_view boardId) const {
    return _boardMultipliers.GetMultipliers(boardId);
}

const ScoreMultipliers& ScoreMultiplierManager::GetSelectedCharacterMultipliers() const {
    // Looks up the character alone, so each outfit gets the same multipliers. The crew bonus does
    // tell outfits apart.
    return GetCharacterMultipliers(AppManagers::Characters().SelectedCharacter().Character);
}

const ScoreMultipliers& ScoreMultiplierManager::GetSelectedBoardMultipliers() const {
    return GetBoardMultipliers(AppManagers::Boards().SelectedBoard());
}

int ScoreMultiplierManager::GetCharacterTotalMultiplierValue(std::string_view characterId) const {
    return _characterMultipliers.GetTotalMultiplierValue(characterId);
}

int ScoreMultiplierManager::GetBoardTotalMultiplierValue(std::string_view boardId) const {
    return _boardMultipliers.GetTotalMultiplierValue(boardId);
}

int ScoreMultiplierManager::GetCharacterEventMultiplierValue(std::string_view characterId,
                                                             std::string_view eventId) const {
    return _characterMultipliers.GetEventMultiplierValue(characterId, eventId);
}

int ScoreMultiplierManager::GetBoardEventMultiplierValue(std::string_view boardId, std::string_view eventId) const {
    return _boardMultipliers.GetEventMultiplierValue(boardId, eventId);
}

// Null stands for a type without a map. GetItemMultipliers passes it on, which keeps that case
// distinct from the empty list of an item that has no multipliers.
const ItemScoreMultiplierMap* ScoreMultiplierManager::MapOf(TemporaryMultiplierType type) const {
    if (type == TemporaryMultiplierType::Hoverboard) return &_boardMultipliers;
    return type == TemporaryMultiplierType::Character ? &_characterMultipliers : nullptr;
}

const ScoreMultipliers* ScoreMultiplierManager::GetItemMultipliers(std::string_view itemId,
                                                                   TemporaryMultiplierType type) const {
    const ItemScoreMultiplierMap* map = MapOf(type);
    return map ? &map->GetMultipliers(itemId) : nullptr;
}

int ScoreMultiplierManager::GetItemTotalMultiplierValue(std::string_view itemId, TemporaryMultiplierType type) const {
    const ItemScoreMultiplierMap* map = MapOf(type);
    return map ? map->GetTotalMultiplierValue(itemId) : 0;
}

int ScoreMultiplierManager::GetSelectedCharacterMultiplier() const {
    // Checked on reading, not on adding, so the map keeps its entries during the tutorial and they
    // count at the first refresh after it.
    if (!IsTutorialCompleted()) return 0;
    return GetCharacterTotalMultiplierValue(AppManagers::Characters().SelectedCharacter().Character);
}

int ScoreMultiplierManager::GetSelectedBoardMultiplier() const {
    const std::string boardId = AppManagers::Boards().SelectedBoard();
    return IsTutorialCompleted() && !boardId.empty() ? GetBoardTotalMultiplierValue(boardId) : 0;
}

// Does not ask whether the outfit is owned, so it can also tell what an outfit would add.
int ScoreMultiplierManager::GetCharacterCrewMultiplier(const CharacterOutfitIdentifier& id) const {
    const auto bonuses = MetaGame::CrewBonuses();
    return bonuses ? BonusOf(bonuses->CharacterCrew, id) : 0;
}

int ScoreMultiplierManager::GetBoardCrewMultiplier(const BoardUpgradeIdentifier& id) const {
    const auto bonuses = MetaGame::CrewBonuses();
    return bonuses ? BonusOf(bonuses->BoardCrew, id) : 0;
}

int ScoreMultiplierManager::GetCrewMultiplier(const RewardItemData& item) const {
    if (item.IsCharacter()) return GetCharacterCrewMultiplier(item.GetCharacterOutfitId());
    // An item that is neither character nor board gives 0, and AddCrewMultipliersFromItem then
    // appends nothing.
    return item.IsBoard() ? GetBoardCrewMultiplier(item.GetBoardUpgradeId()) : 0;
}

void ScoreMultiplierManager::AddCrewMultipliersFromItem(const RewardItemData& item,
                                                        std::vector<std::shared_ptr<RewardItemData>>& outList) const {
    const int bonus = GetCrewMultiplier(item);
    if (bonus <= 0) return;
    outList.push_back(std::make_shared<RewardItemData>(RewardType::ScoreMultiplier, MultiplierTypeCrew, bonus));
}

void ScoreMultiplierManager::AddOrSetGainedMultiplier(int amount, ScoreMultiplierType type) {
    // Gains of 1 and 2 of one type make 3. A gain of 5 of another type then makes 5, not 8.
    if (type != _multiplierBonusGainedSinceLastDisplayType) _multiplierBonusGainedSinceLastDisplay = 0;
    _multiplierBonusGainedSinceLastDisplay += amount;
    _multiplierBonusGainedSinceLastDisplayType = type;
}

void ScoreMultiplierManager::GetAndResetTemporaryBonus(int& amount, ScoreMultiplierType& type) {
    // Reads and clears in one step, so a gain is handed out once. A second call gives 0 and None.
    amount = std::exchange(_multiplierBonusGainedSinceLastDisplay, 0);
    type = std::exchange(_multiplierBonusGainedSinceLastDisplayType, ScoreMultiplierType::None);
}

}  // namespace Quarn::Corvane
