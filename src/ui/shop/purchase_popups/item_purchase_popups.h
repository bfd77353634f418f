#pragma once

#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class EventCoinsMiniBar;
class IItemSkinIdentifier;
class ISkinnableItem;
class RewardViewSystem;
class SkinnableItemDetailsWidget;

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
