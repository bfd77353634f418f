#pragma once

#include <memory>
#include <string>

#include "engine/reflection/reflected.h"
#include "meta/economy/currency.h"
#include "meta/economy/item_identifiers.h"
#include "meta/economy/reward_origin.h"

namespace Quarn::Corvane {

QUARN_ENUM(RewardType, Default, LootBox, Currency, Character, Trophy, Hoverboard, City, Upgrade, Powerup,
           SeasonHuntToken, ScoreMultiplier);

/// The unit of everything that the game grants or sells.
struct RewardItemData : Record {
    QUARN_RECORD(RewardItemData, Record)

    RewardItemData() = default;
    RewardItemData(RewardType type, std::string id, int value = 1, Corvane::RewardOrigin origin = {})
        : Type(type), ID(std::move(id)), Value(value), RewardOrigin(origin) {}

    RewardType Type = {};
    /// A currency's name, "character.outfit", "board.upgrade", or the id of an item of that type.
    std::string ID;
    int Value = 1;  ///< The quantity.
    int Multiplier = 0;
    Corvane::RewardOrigin RewardOrigin = {};  ///< Set by whoever grants the reward.

    std::shared_ptr<RewardItemData> Clone() const { return std::make_shared<RewardItemData>(*this); }
    /// Compares all but the origin.
    bool Equals(const RewardItemData& other) const;
    /// The same item in the same quantity, however its id is spelled.
    bool MatchesContent(const RewardItemData& other) const;

    bool IsConsumable() const;
    bool IsCurrency() const { return Type == RewardType::Currency; }
    bool IsCharacter() const { return Type == RewardType::Character; }
    bool IsBoard() const { return Type == RewardType::Hoverboard; }
    bool HasFlyingFeedback() const { return IsCurrency() || Type == RewardType::SeasonHuntToken; }
    /// `None` unless this is a currency.
    CurrencyType GetCurrencyType() const;
    CharacterOutfitIdentifier GetCharacterOutfitId() const { return CharacterOutfitIdentifier::FromID(ID); }
    BoardUpgradeIdentifier GetBoardUpgradeId() const { return BoardUpgradeIdentifier::FromID(ID); }
};

struct RewardWithFallback : Record {
    QUARN_RECORD(RewardWithFallback, Record)

    std::shared_ptr<RewardItemData> Reward;
    std::shared_ptr<RewardItemData> FallbackReward;  ///< Given instead when `Reward` cannot be granted.
};

/// A logistic curve from an amount to a price.
struct CurrencyConversionData : Record {
    QUARN_RECORD(CurrencyConversionData, Record)

    float Max = 0.0f;
    float Steepness = 0.0f;
    float Sheerness = 0.0f;

    int Convert(double value) const;
};

}  // namespace Quarn::Corvane
