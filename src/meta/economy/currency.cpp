/*
 * Describes how a currency amount or price is stored, compared, copied and read back from JSON.
 * The described fields drive the full stored form, while Parse builds a value by hand from a
 * shorter one. Sorting into tokens and ordinary currencies works on the enum's numbers alone and
 * needs no instance.
 */
#include "meta/economy/currency.h"

#include "engine/core/log.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/json_document.h"
#include "serialization/schema/validation_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Currency) {
    QUARN_FIELD(CurrencyType, SerializedAs("currencyType"), EnumAsString(), IgnoreIfDefault(), RequiredAttribute());
    QUARN_FIELD(Value, SerializedAs("value"), IgnoreIfDefault(), MinimumValueAttribute(0));
    QUARN_FIELD(IAPType, SerializedAs("iapType"), EnumAsString(), IgnoreIfDefault());
    // The product id is demanded only of prices whose type is IAP; a price in coins may leave it
    // out.
    QUARN_FIELD(IAPId, SerializedAs("iapId"), IgnoreIfDefault(),
                RequiredIfAttribute("CurrencyType", Corvane::CurrencyType::IAP));
    QUARN_FIELD(AdPlacement, SerializedAs("adPlacement"));
}

bool Currency::Equals(const Currency& other) const {
    return CurrencyType == other.CurrencyType && Value == other.Value && IAPId == other.IAPId &&
           AdPlacement == other.AdPlacement;
}

// The constructor takes only type and amount, so the store fields are carried over one by one. A
// new field is not copied until it is added here.
std::shared_ptr<Currency> Currency::Clone() const {
    auto copy = std::make_shared<Currency>(CurrencyType, Value);
    copy->IAPType = IAPType;
    copy->IAPId = IAPId;
    return copy;
}

std::string Currency::ToString() const { return fmt::format("[Type: {0}, Amount: {1}]", CurrencyType, Value); }

// The range also covers 25 to 29, which have no name yet, so a token added there counts without a
// change here. Guitar (23) passes, IAP (10) does not.
bool Currency::IsTokenType(Corvane::CurrencyType type) {
    const int number = static_cast<int>(type);
    return number >= 20 && number <= 29;
}

bool Currency::IsNormalCurrencyOrScoreBooster(Corvane::CurrencyType type) {
    using enum Corvane::CurrencyType;
    return type == Coins || type == Keys || type == ScoreBoosters || type == EventCoins;
}

// `None` is itself a valid name, so the result alone does not tell a failed parse from a stored
// "None".
CurrencyType Currency::ToCurrency(std::string_view name) {
    if (const auto type = ParseEnum<Corvane::CurrencyType>(name, false)) return *type;
    EngineLog::Info("Currency", "Failed to parse currency {}", name);
    return Corvane::CurrencyType::None;
}

std::shared_ptr<Currency> Currency::Parse(const JsonDictPtr& json) {
    if (!json) return nullptr;
    const std::string name = json->GetString("currencyType");
    // Uses ParseEnum directly, not ToCurrency, because an unknown name has to stay distinct from
    // `None`.
    const auto type = ParseEnum<Corvane::CurrencyType>(name, false);
    if (!type) {
        NonFatalErrors::Report(CorvaneException(fmt::format("'{}' is not a currency type.", name)));
        return nullptr;
    }
    return std::make_shared<Currency>(*type, json->GetInt("amount"));
}

}  // namespace Quarn::Corvane
