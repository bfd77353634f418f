#pragma once

#include "content/data/product_data.h"
#include "profile/expirable_value.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct ActiveModifierEntry {
    QUARN_VALUE(ActiveModifierEntry)

    std::string Id;
    ModifierType Type = {};
    ModifierSubType SubType = {};
    float Value = 0.0f;
};

/// The levels of the power-ups, and the bonuses that the player has bought or won, such as the coin doubler.
class UpgradesModel : public ModelBase {
    QUARN_RECORD(UpgradesModel, ModelBase)

    static constexpr int MaxPowerupUpgradeLevel = 6;

    std::string_view Identifier() const override { return "upgrades"; }
    std::string_view FileName() const override { return "upgrades.json"; }

    int GetPowerupLevel(std::string_view powerupId) const;
    /// Never lowers a level or passes the highest, but raises the event in any case.
    void UpgradePowerupLevel(const std::string& powerupId, int targetLevel, RewardOrigin origin);

    /// Setting a modifier again replaces its value and its end.
    void SetModifier(const ModifierData& data, ExpirationType expireType, int64_t expireTime);
    void SetPermanentModifier(const ModifierData& data) { SetModifier(data, ExpirationType::None, 0); }
    void SetTimedModifier(const ModifierData& data, int64_t expireTime) {
        SetModifier(data, ExpirationType::Time, expireTime);
    }
    void ClearModifier(std::string_view id);
    void CheckExpired(int64_t clientUnixTime);

    bool HasModifierFor(std::string_view modifierId) const { return ActiveModifiers.contains(modifierId); }
    bool HasModifierFor(ModifierType type, ModifierSubType subType) const { return Find(type, subType) != nullptr; }
    bool HasPermanentModifierFor(std::string_view modifierId) const;
    /// Of the first such modifier; empty without one.
    std::string GetModifierIdFor(ModifierType type, ModifierSubType subType) const;
    /// Milliseconds; -1 for a modifier that is permanent or missing.
    int64_t GetRemainingTimeFor(int64_t clientUnixTime, std::string_view modifierId) const;
    int64_t GetRemainingTimeFor(int64_t clientUnixTime, ModifierType type, ModifierSubType subType) const {
        return GetRemainingTimeFor(clientUnixTime, GetModifierIdFor(type, subType));
    }
    /// The sum of the values of all such modifiers.
    float GetTotalModifierFor(ModifierType type, ModifierSubType subType) const;

    /// The power-up's id and the level asked for.
    Event<std::string, int, RewardOrigin> OnPowerupLevelChanged;
    /// The modifiers have changed.
    Event<> OnUpgradesChanged;

    OrderedMap<std::string, ExpirableValue<ActiveModifierEntry>> ActiveModifiers;
    OrderedMap<std::string, int> PowerupLevels;

private:
    const ActiveModifierEntry* Find(ModifierType type, ModifierSubType subType) const;
    void NotifyModifiers();
};

}  // namespace Quarn::Corvane
