/*
 * Maps rewards and the price curve to their JSON keys, and answers questions about a reward from
 * its type and id. The type decides how the id is read, so the type is tested before the id is
 * parsed.
 */
#include "content/data/reward_data.h"

#include <cmath>

#include "content/data/describing.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RewardItemData) {
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute(), IgnoreIfDefault(), EnumAsString());
    QUARN_FIELD(ID, SerializedAs("id"), RewardIDValidator());
    QUARN_FIELD(Value, SerializedAs("value"), MinimumValueAttribute(1));
    QUARN_FIELD(Multiplier, SerializedAs("multiplier"), IgnoreIfDefault(), MinimumValueAttribute(0));
}

QUARN_DESCRIBE(RewardWithFallback) {
    QUARN_FIELD(Reward, SerializedAs("reward"), RequiredAttribute());
    QUARN_FIELD(FallbackReward, SerializedAs("fallbackReward"), IgnoreIfDefault());
}

QUARN_DESCRIBE(CurrencyConversionData) {
    QUARN_FIELD(Max, SerializedAs("max"), RequiredAttribute());
    QUARN_FIELD(Steepness, SerializedAs("steepness"), RequiredAttribute());
    QUARN_FIELD(Sheerness, SerializedAs("sheerness"), RequiredAttribute());
}

bool RewardItemData::Equals(const RewardItemData& other) const {
    return ID == other.ID && Type == other.Type && Value == other.Value && Multiplier == other.Multiplier;
}

// Boards and characters are compared by parsed id, other types by the raw text. The multiplier is
// left out, unlike in `Equals`. Once the types are known to match, testing this side's type is
// enough.
bool RewardItemData::MatchesContent(const RewardItemData& other) const {
    if (Type != other.Type || Value != other.Value) return false;
    if (IsBoard()) return GetBoardUpgradeId() == other.GetBoardUpgradeId();
    if (IsCharacter()) return GetCharacterOutfitId() == other.GetCharacterOutfitId();
    return ID == other.ID;
}

bool RewardItemData::IsConsumable() const {
    switch (Type) {
        case RewardType::LootBox:
        case RewardType::Currency:
        case RewardType::Trophy:
        case RewardType::Upgrade:
        case RewardType::SeasonHuntToken:
        case RewardType::ScoreMultiplier:
            return true;
        default:
            return false;
    }
}

CurrencyType RewardItemData::GetCurrencyType() const {
    return IsCurrency() ? Currency::ToCurrency(ID) : CurrencyType::None;
}

// Rounds up, so a positive fraction costs at least 1. With Max 100, Steepness 9 and Sheerness 1, a
// value of 0 gives 100 / 10 = 10, and 2 gives about 45.1, hence 46.
int CurrencyConversionData::Convert(double value) const {
    return static_cast<int>(std::ceil(Max / (1.0 + Steepness * std::exp(-Sheerness * value))));
}

}  // namespace Quarn::Corvane
