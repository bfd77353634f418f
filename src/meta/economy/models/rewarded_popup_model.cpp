/*
 * Keeps, for each popup id, what the try-item popups have offered, along with the dates of the
 * last reset and of the last offline earnings. States are created on first use and dropped
 * together by a reset. Each method that changes a saved field also calls `NotifyChanges`.
 */
#include "meta/economy/models/rewarded_popup_model.h"

#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

RewardedPopupModel& ProfileModel::RewardedPopups() const { return Get<RewardedPopupModel>(); }

QUARN_DESCRIBE_VALUE(TryItemPopupState) {
    QUARN_FIELD(MinRunToShow, SerializedAs("minRunToShow"));
    QUARN_FIELD(CurrentImpressions, SerializedAs("currentImpressions"));
    QUARN_FIELD(LastOfferedProducts, SerializedAs("lastOfferedProducts"));
    QUARN_FIELD(ShouldOfferPurchase, SerializedAs("shouldOfferPurchase"));
}

QUARN_DESCRIBE(RewardedPopupModel) {
    QUARN_FIELD(TryItemPopupStates, SerializedAs("tryItemPopupStates"));
    QUARN_FIELD(LastTriedPopupIndex, SerializedAs("lastTriedPopupIndex"));
    QUARN_FIELD(LastTimeOfflineEarningsGiven, SerializedAs("lastTimeOfflineEarningsGiven"));
    QUARN_FIELD(LastTryItemReset, SerializedAs("lastCapReset"));
}

// Reports only the creation of a state. A caller that changes the state through the reference has
// to report that itself, and must not hold the reference across `ResetTryPopupStates`, which
// destroys it.
TryItemPopupState& RewardedPopupModel::GetOrCreateTryItemState(std::string_view popupId) {
    const auto [entry, isNew] = TryItemPopupStates.try_emplace(popupId);
    if (isNew) NotifyChanges();
    return entry->second;
}

void RewardedPopupModel::AddTriedItemTo(std::string_view popupId, std::string productId) {
    TryItemPopupStates[popupId].LastOfferedProducts.push_back(std::move(productId));
    NotifyChanges();
}

void RewardedPopupModel::ResetTryPopupStates(DateTime nowTime) {
    LastTryItemReset = nowTime;
    TryItemPopupStates.clear();
    NotifyChanges();
}

void RewardedPopupModel::ResetLastTriedPopupIndex() {
    LastTriedPopupIndex = -1;
    NotifyChanges();
}

// More than a query: if the offer is due while `iapLoaded` is false, the offer is withdrawn, and a
// later call with true returns false as well.
bool RewardedPopupModel::HasTriedItemReadyToBuy(std::string_view id, bool iapLoaded) {
    TryItemPopupState* state = TryItemPopupStates.TryGet(id);
    if (!state || !state->ShouldOfferPurchase) return false;
    if (iapLoaded) return true;
    state->ShouldOfferPurchase = false;
    NotifyChanges();
    return false;
}

void RewardedPopupModel::ResetOfflineEarningsDate(DateTime nowTime) {
    LastTimeOfflineEarningsGiven = nowTime;
    NotifyChanges();
}

}  // namespace Quarn::Corvane
