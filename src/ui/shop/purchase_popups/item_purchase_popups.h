#pragma once

#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class BaseRewardWidget;
class EventCoinsMiniBar;
class IItemSkinIdentifier;
class ISkinnableItem;
class ProductWidget;
class RewardViewSystem;
class SkinnableItemDetailsWidget;
class UITimeIndicator;

/// One currency pack, loot box or hunt token, to buy or to get for a video, with the time left of its offer. It
/// closes once the player has seen what they got.
class ConsumableItemPurchasePopup : public Slice {
    QUARN_OBJECT(ConsumableItemPurchasePopup, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;

    void ShowOfferTimer(std::string_view timeSlotId);
    void SetupEventCoinsMiniBar(const ProductData& product);

private:
    void OnTryToPurchase(const ProductPtr& product);
    void OnAdWatchSuccess(const RewardPtr& reward);

    Ref<BaseRewardWidget> _rewardWidget;
    Ref<ProductWidget> _productWidget;
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<EventCoinsMiniBar> _eventCoinsMiniBar;
    Ref<UITimeIndicator> _offerTimer;
    bool _autoCloseOnPurchase = true;
};

/// A character's outfit or a board's upgrade in the details of the item screens, which buy it themselves. It closes
/// once the skin that it was opened on has been bought and its reward views seen.
class SkinnableItemPurchasePopup : public Slice {
    QUARN_OBJECT(SkinnableItemPurchasePopup, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;

private:
    void HideAll();
    void ShowItem(SkinnableItemDetailsWidget& panel);
    void OnSelectedItemChanged(const std::string& skin);
    void OnItemAdded(const IItemSkinIdentifier& identifier);

    Ref<SkinnableItemDetailsWidget> _characterWidget;
    Ref<SkinnableItemDetailsWidget> _boardWidget;
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<EventCoinsMiniBar> _eventCoinsMiniBar;
    bool _autoCloseOnPurchase = true;

    std::shared_ptr<ISkinnableItem> _currentItem;
    std::string _selectedSkin;
    Scope _listening;
};

}  // namespace Quarn::Corvane
