#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/reflection/enum.h"
#include "meta/economy/item_identifiers.h"
#include "runner/session/score/score_multiplier_type.h"

namespace Quarn::Corvane {

enum class TemporaryMultiplierType : int32_t;
struct RewardItemData;
struct TemporaryMultiplierData;

/// What one character or board adds to the multiplier while it is selected.
struct AddedScoreMultiplier {
    virtual ~AddedScoreMultiplier() = default;

    int Value = 0;
};

struct EventScoreMultiplier : AddedScoreMultiplier {
    std::string GetEventName() const;
    DateTime GetExpiryDate() const;

    std::string EventId;
};

using ScoreMultipliers = std::vector<std::shared_ptr<AddedScoreMultiplier>>;

/// Added multipliers by the id of their item.
class ItemScoreMultiplierMap {
public:
    void AddScoreMultiplier(const std::string& itemId, std::shared_ptr<AddedScoreMultiplier> multiplier);
    void ClearMultipliers() { _multipliers.clear(); }

    const ScoreMultipliers& GetMultipliers(std::string_view itemId) const;
    int GetTotalMultiplierValue(std::string_view itemId) const;
    /// The first that the event gives the item, or 0.
    int GetEventMultiplierValue(std::string_view itemId, std::string_view eventId) const;

private:
    OrderedMap<std::string, ScoreMultipliers> _multipliers;
};

/// The part of the score multiplier that stands between runs. Nothing of it is saved: it follows the profile and the
/// game data.
class ScoreMultiplierManager : public Tracked {
public:
    // The ids of reward items, in the order of `ScoreMultiplierType`.
    static constexpr const char* MultiplierTypePermanent = "permanent_score_multiplier";
    static constexpr const char* MultiplierTypeCrew = "crew_score_multiplier";
    static constexpr const char* MultiplierTypeEquipped = "equipped_score_multiplier";
    static constexpr const char* MultiplierTypeRun = "run_score_multiplier";

    void Initialize();
    void ForceMultiplierRecalculate() { RecalculateAllMultipliers(); }
    /// Those of the selected items and of the purchased modifiers.
    void RefreshAddedMultipliers();

    int BaseMultiplierSum() const { return BaseMultiplier() + TemporaryBaseMultipliers(); }
    int BaseMultiplier() const { return _missionSetMultiplier + _purchasedModifierMultiplier; }
    int TemporaryBaseMultipliers() const {
        return _selectedCharacterMultiplier + _selectedBoardMultiplier + CrewMultiplierTotal();
    }
    int MissionSetMultiplier() const { return _missionSetMultiplier; }
    int PurchasedModifierMultiplier() const { return _purchasedModifierMultiplier; }
    int CrewMultiplierCharactersSum() const { return _crewMultiplierCharactersSum; }
    int CrewMultiplierBoardsSum() const { return _crewMultiplierBoardsSum; }
    int CrewMultiplierTotal() const { return _crewMultiplierCharactersSum + _crewMultiplierBoardsSum; }
    int MaxMissionMultiplier() const;
    bool HasAnyBonusMultiplier() const { return BaseMultiplierSum() > _missionSetMultiplier; }
    /// Whether it has risen since the player last looked at the missions.
    bool ShowNewMissionSetMultiplier() const;

    /// Data of the default type is dropped.
    void AddEventScoreMultiplier(const std::string& eventId, const TemporaryMultiplierData& data);
    void ClearContentMultipliers();

    const ItemScoreMultiplierMap& CharacterMultipliers() const { return _characterMultipliers; }
    const ItemScoreMultiplierMap& BoardMultipliers() const { return _boardMultipliers; }
    const ScoreMultipliers& GetCharacterMultipliers(std::string_view characterId) const;
    const ScoreMultipliers& GetBoardMultipliers(std::string_view boardId) const;
    const ScoreMultipliers& GetSelectedCharacterMultipliers() const;
    const ScoreMultipliers& GetSelectedBoardMultipliers() const;
    int GetCharacterTotalMultiplierValue(std::string_view characterId) const;
    int GetBoardTotalMultiplierValue(std::string_view boardId) const;
    int GetCharacterEventMultiplierValue(std::string_view characterId, std::string_view eventId) const;
    int GetBoardEventMultiplierValue(std::string_view boardId, std::string_view eventId) const;
    /// Null for the default type.
    const ScoreMultipliers* GetItemMultipliers(std::string_view itemId, TemporaryMultiplierType type) const;
    int GetItemTotalMultiplierValue(std::string_view itemId, TemporaryMultiplierType type) const;
    /// Both are 0 until the tutorial is completed.
    int GetSelectedCharacterMultiplier() const;
    int GetSelectedBoardMultiplier() const;

    /// What owning the item adds during the current season hunt.
    int GetCrewMultiplier(const RewardItemData& item) const;
    int GetCharacterCrewMultiplier(const CharacterOutfitIdentifier& id) const;
    int GetBoardCrewMultiplier(const BoardUpgradeIdentifier& id) const;
    /// Appends that bonus as a reward of its own, when there is one.
    void AddCrewMultipliersFromItem(const RewardItemData& item,
                                    std::vector<std::shared_ptr<RewardItemData>>& outList) const;

    /// Notes a gain for the top bar to show. Gains of one type add up, and another type replaces them.
    void AddOrSetGainedMultiplier(int amount, ScoreMultiplierType type);
    void GetAndResetTemporaryBonus(int& amount, ScoreMultiplierType& type);

    Event<> OnScoreMultiplierUpdated;

private:
    void RecalculateAllMultipliers();
    void CalculateCrewMultiplier();
    void RecalculateMissionMultiplier();
    void HandleMissionSetUpdated();
    void HandleItemAdded();
    const ItemScoreMultiplierMap* MapOf(TemporaryMultiplierType type) const;

    int _missionSetMultiplier = 0;
    int _purchasedModifierMultiplier = 0;
    int _selectedCharacterMultiplier = 0;
    int _selectedBoardMultiplier = 0;
    int _crewMultiplierCharactersSum = 0;
    int _crewMultiplierBoardsSum = 0;
    ItemScoreMultiplierMap _characterMultipliers;
    ItemScoreMultiplierMap _boardMultipliers;
    int _multiplierBonusGainedSinceLastDisplay = 0;
    ScoreMultiplierType _multiplierBonusGainedSinceLastDisplayType = ScoreMultiplierType::None;
};

}  // namespace Quarn::Corvane
