/*
 * Stores power-up levels and active modifiers, and answers questions about them by id or by type
 * and subtype. Setting, clearing and expiring modifiers all lead to NotifyModifiers, while levels
 * have an event of their own. The lookups by type, the sum and HasModifierFor do not look at the
 * clock, so a modifier past its end still counts until CheckExpired removes it.
 */
#include "meta/economy/models/upgrades_model.h"

#include "meta/economy/upgrades.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {

UpgradesModel& ProfileModel::Upgrades() const { return Get<UpgradesModel>(); }

bool ProfileModel::IsPayee() const {
    // Either one is enough: the coin doubler among the modifiers, or at least one counted
    // purchase.
    return Upgrades().HasModifierFor(UpgradesMetaHelper::DoubleCoinsUpgradeId) || Stats().TotalIAPs > 0;
}

QUARN_DESCRIBE_VALUE(ActiveModifierEntry) {
    QUARN_FIELD(Id, SerializedAs("id"));
    QUARN_FIELD(Type, SerializedAs("type"));
    QUARN_FIELD(SubType, SerializedAs("subType"));
    QUARN_FIELD(Value, SerializedAs("value"));
}

QUARN_DESCRIBE(UpgradesModel) {
    QUARN_FIELD(ActiveModifiers, SerializedAs("activeModifiers"));
    QUARN_FIELD(PowerupLevels, SerializedAs("powerupLevels"));
}

int UpgradesModel::GetPowerupLevel(std::string_view powerupId) const {
    const int* level = PowerupLevels.TryGet(powerupId);
    return level ? *level : 0;
}

void UpgradesModel::UpgradePowerupLevel(const std::string& powerupId, int targetLevel, RewardOrigin origin) {
    // A target above the maximum is ignored, not lowered to it. From level 3, a target of 5 is
    // stored, while 2 and 7 both leave the level at 3.
    if (targetLevel <= MaxPowerupUpgradeLevel && targetLevel > GetPowerupLevel(powerupId)) {
        PowerupLevels[powerupId] = targetLevel;
    }
    OnPowerupLevelChanged.RaiseGuarded(powerupId, targetLevel, origin);
    NotifyChanges();
}

void UpgradesModel::NotifyModifiers() {
    NotifyChanges();
    OnUpgradesChanged.RaiseGuarded();
}

void UpgradesModel::SetModifier(const ModifierData& data, ExpirationType expireType, int64_t expireTime) {
    // The entry carries its own id besides being stored under it, because Find returns only the
    // entry and GetModifierIdFor reads the id from there.
    const ActiveModifierEntry entry{data.ID, data.ModifierType, data.ModifierSubType, data.Value};
    ActiveModifiers[data.ID] = ExpirableFactory::From(entry, expireType, expireTime);
    NotifyModifiers();
}

void UpgradesModel::ClearModifier(std::string_view id) {
    ActiveModifiers.erase(id);
    NotifyModifiers();
}

void UpgradesModel::CheckExpired(int64_t clientUnixTime) {
    const size_t count = ActiveModifiers.size();
    for (auto entry = ActiveModifiers.begin(); entry != ActiveModifiers.end();) {
        // Erasing returns the next position, so the loop goes on without using an iterator to a
        // removed entry.
        entry = entry->second.IsExpired(clientUnixTime) ? ActiveModifiers.erase(entry) : std::next(entry);
    }
    // Listeners are told once, after the loop, however many modifiers ended, and not at all when
    // none did.
    if (ActiveModifiers.size() != count) NotifyModifiers();
}

const ActiveModifierEntry* UpgradesModel::Find(ModifierType type, ModifierSubType subType) const {
    for (const auto& [id, modifier] : ActiveModifiers) {
        if (modifier.Value.Type == type && modifier.Value.SubType == subType) return &modifier.Value;
    }
    return nullptr;
}

bool UpgradesModel::HasPermanentModifierFor(std::string_view modifierId) const {
    const auto* modifier = ActiveModifiers.TryGet(modifierId);
    return modifier && modifier->IsPermanent();
}

std::string UpgradesModel::GetModifierIdFor(ModifierType type, ModifierSubType subType) const {
    const ActiveModifierEntry* modifier = Find(type, subType);
    return modifier ? modifier->Id : std::string();
}

int64_t UpgradesModel::GetRemainingTimeFor(int64_t clientUnixTime, std::string_view modifierId) const {
    const auto* modifier = ActiveModifiers.TryGet(modifierId);
    return modifier ? modifier->RemainingTime(clientUnixTime) : -1;
}

float UpgradesModel::GetTotalModifierFor(ModifierType type, ModifierSubType subType) const {
    // Values add up and are not multiplied: 0.5 and 0.25 give 0.75. Without a match the total is
    // 0.
    float total = 0.0f;
    for (const auto& [id, modifier] : ActiveModifiers) {
        if (modifier.Value.Type == type && modifier.Value.SubType == subType) total += modifier.Value.Value;
    }
    return total;
}

}  // namespace Quarn::Corvane
