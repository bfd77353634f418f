#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class JsonDict;

/// What the wallet counts, and every kind of price. Profiles store these numbers. 20 to 29 are character tokens.
QUARN_ENUM(CurrencyType, None = 0, Coins = 1, Keys = 2, Hoverboards = 3, HeadStarts = 4, ScoreBoosters = 5,
           EventCoins = 6, Tickets = 7, IAP = 10, SprayCan = 20, Boombox = 21, Hat = 22, Guitar = 23, UFO = 24);

QUARN_ENUM(IAPType, None, Consumable, NonConsumable, Subscription);

/// An amount of one currency, or a price: in game currency, in real money or in watching an ad.
struct Currency : Record {
    QUARN_RECORD(Currency, Record)

    Currency() = default;
    Currency(Corvane::CurrencyType type, int value) : CurrencyType(type), Value(value) {}

    Corvane::CurrencyType CurrencyType = {};
    int Value = 0;
    Corvane::IAPType IAPType = {};
    std::string IAPId;  ///< The store's product id.
    std::string AdPlacement;

    bool IsIAP() const { return CurrencyType == Corvane::CurrencyType::IAP; }
    bool IsToken() const { return IsTokenType(CurrencyType); }
    bool IsAdCost() const { return CurrencyType == Corvane::CurrencyType::None && !AdPlacement.empty(); }
    bool IsExpirable() const { return CurrencyType == Corvane::CurrencyType::EventCoins; }
    /// Compares all but `IAPType`.
    bool Equals(const Currency& other) const;
    /// The copy has no ad placement.
    std::shared_ptr<Currency> Clone() const;
    std::string ToString() const;

    static bool IsTokenType(Corvane::CurrencyType type);
    static bool IsNormalCurrencyOrScoreBooster(Corvane::CurrencyType type);
    /// Takes the exact name, or a number. Anything else is logged and gives `None`.
    static Corvane::CurrencyType ToCurrency(std::string_view name);
    /// Reads the short form, {"currencyType", "amount"}. Null for null, and for an unknown type, which is reported.
    static std::shared_ptr<Currency> Parse(const std::shared_ptr<JsonDict>& json);
};

}  // namespace Quarn::Corvane
