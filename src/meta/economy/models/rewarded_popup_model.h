#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct TryItemPopupState {
    QUARN_VALUE(TryItemPopupState)

    int MinRunToShow = 0;  ///< In the player's total runs.
    int CurrentImpressions = 0;
    std::vector<std::string> LastOfferedProducts;  ///< Since the last reset; the last one was lent most recently.
    bool ShouldOfferPurchase = false;              ///< The next appearance offers to buy what was lent.
};

/// What the try-an-item and offline-earnings popups remember. Times are the client's.
class RewardedPopupModel : public ModelBase {
    QUARN_RECORD(RewardedPopupModel, ModelBase)

    std::string_view Identifier() const override { return "rewardedPopups"; }
    std::string_view FileName() const override { return "rewarded_popups.json"; }

    /// Valid until the states are reset.
    TryItemPopupState& GetOrCreateTryItemState(std::string_view popupId);
    void AddTriedItemTo(std::string_view popupId, std::string productId);
    void ResetTryPopupStates(DateTime nowTime);
    void ResetLastTriedPopupIndex();
    /// Without the store's products the offer is dropped, not delayed.
    bool HasTriedItemReadyToBuy(std::string_view id, bool iapLoaded);
    void ResetOfflineEarningsDate(DateTime nowTime);

    OrderedMap<std::string, TryItemPopupState> TryItemPopupStates;
    int LastTriedPopupIndex = -1;  ///< Among the game data's try-an-item popups.
    DateTime LastTimeOfflineEarningsGiven;
    DateTime LastTryItemReset;
};

}  // namespace Quarn::Corvane
