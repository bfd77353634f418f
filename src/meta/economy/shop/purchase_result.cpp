/*
 * Defines the fixed purchase errors and the builders that pair a status with the product and,
 * where it applies, an error or the missing amount. Code that reports an outcome goes through
 * these builders, so status and error agree.
 */
#include "meta/economy/shop/purchase_result.h"

namespace Quarn::Corvane {
namespace {

// All failures share one header and one description, so the code is the only part of the banner
// that differs between them.
PurchaseError Failure(const char* id, int code) {
    return {id, "ui.dropdown.purchaseFailed", "ui.dropdown.tryAgainLater", code};
}

}  // namespace

// Sets the id alone: the text keys stay empty and the code keeps its default of -1.
const PurchaseError PurchaseError::None{.Id = "None"};
const PurchaseError PurchaseError::InsuffientFunds = Failure("InsuffientFunds", 1000);
const PurchaseError PurchaseError::AlreadyPurchased = Failure("AlreadyPurchased", 1001);
const PurchaseError PurchaseError::ProductNotFound = Failure("ProductNotFound", 1002);
const PurchaseError PurchaseError::StoreUnavailable = Failure("StoreUnavailable", 2000);
const PurchaseError PurchaseError::PaymentFailed = Failure("PaymentFailed", 2001);
const PurchaseError PurchaseError::UserCancelled = Failure("UserCancelled", 2002);

PurchaseEventData PurchaseEventData::BuildSuccess(ProductPtr product) {
    return {PurchaseStatus::Success, std::move(product)};
}

PurchaseEventData PurchaseEventData::BuildDeferred(ProductPtr product) {
    return {PurchaseStatus::Deferred, std::move(product)};
}

PurchaseEventData PurchaseEventData::BuildFailure(ProductPtr product, PurchaseError error) {
    return {PurchaseStatus::Error, std::move(product), std::move(error)};
}

PurchaseEventData PurchaseEventData::BuildAlreadyPurchased(ProductPtr product) {
    return {PurchaseStatus::AlreadyPurchased, std::move(product), PurchaseError::AlreadyPurchased};
}

// The only builder that fills in `MissingCurrency`, which the not-enough-currency screen is given.
PurchaseEventData PurchaseEventData::BuildInsufficientFunds(ProductPtr product, Currency missingCurrency) {
    return {PurchaseStatus::InsufficientFunds, std::move(product), PurchaseError::InsuffientFunds,
            std::move(missingCurrency)};
}

}  // namespace Quarn::Corvane
