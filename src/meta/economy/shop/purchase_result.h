/*
 * Describes the outcome of a purchase as it travels from the shop and the store back to the screen
 * that asked. The status says which way it ended, and the error adds texts and a code where there
 * is something to explain.
 */
#pragma once

#include <functional>
#include <string>

#include "meta/economy/currency.h"
#include "meta/economy/economy_types.h"

namespace Quarn::Corvane {

QUARN_ENUM(PurchaseStatus, None, InsufficientFunds, Error, Success, AlreadyPurchased, Deferred);

struct PurchaseError {
    // Only declared here, because the struct is still incomplete inside its own body; the values
    // are defined in the source file.
    static const PurchaseError None;
    static const PurchaseError InsuffientFunds;
    static const PurchaseError AlreadyPurchased;
    static const PurchaseError ProductNotFound;
    static const PurchaseError StoreUnavailable;
    static const PurchaseError PaymentFailed;
    static const PurchaseError UserCancelled;

    const std::string& ToString() const { return Id; }
    /// Such as "Code: 1002".
    std::string GetInternalCodeFormatted() const { return "Code: " + std::to_string(ErrorInternalCode); }
    // Compares all four fields, so two errors with the same code but different texts are not
    // equal.
    bool operator==(const PurchaseError&) const = default;

    std::string Id;
    std::string HeaderLocalizationKey;
    std::string DescriptionLocalizationKey;
    // Stays at -1 for an error built without a code, as with `None`.
    int ErrorInternalCode = -1;
};

/// How a purchase ended.
struct PurchaseEventData {
    static PurchaseEventData BuildSuccess(ProductPtr product);
    static PurchaseEventData BuildDeferred(ProductPtr product);
    static PurchaseEventData BuildFailure(ProductPtr product, PurchaseError error);
    static PurchaseEventData BuildAlreadyPurchased(ProductPtr product);
    static PurchaseEventData BuildInsufficientFunds(ProductPtr product, Currency missingCurrency);

    PurchaseStatus Status = PurchaseStatus::None;
    ProductPtr Product;
    // Keeps `None` for successful and deferred outcomes, so check `Status` first.
    PurchaseError Error = PurchaseError::None;
    // Meaningful only with `InsufficientFunds`; otherwise it is a default value.
    Currency MissingCurrency;
};

/// May be called after its caller has gone: capture a `Ref`, or pass a `Delegate`.
using PurchaseCallback = std::function<void(const PurchaseEventData&)>;

}  // namespace Quarn::Corvane
