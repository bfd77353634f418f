#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/data/promotion_data.h"
#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/navigation_context.h"

namespace Quarn::Corvane {

class ISkinnableItem;
class PurchaseFlowController;
class ViewConfig;
enum class PurchaseDisplayState : int32_t;

/// Opens a promotion's popup.
struct ProductPromotionStateInfo : StateInfo {
    std::shared_ptr<Corvane::ScheduledPromotionData> ScheduledPromotionData;
    std::shared_ptr<Corvane::PopupPromotionDisplayData> PromotionDisplayData;
};

/// Opens the purchase popup of a currency pack, a loot box or a hunt token.
struct ConsumableItemPurchasePopupStateInfo : StateInfo {
    ProductPtr Product;
};

/// Opens the purchase popup of a character or a board on one of its skins.
struct SkinnableItemPurchasePopupStateInfo : StateInfo {
    std::shared_ptr<ISkinnableItem> Item;  ///< An `AvailableCharacter` or an `AvailableBoard`.
    std::string SelectedSkinId;            ///< Empty: the item's first skin.
};

/// The one place through which every button, popup and banner that shows a promotion decides what it does. A
/// promotion's popup shows on the home screen at most once per its cooldown, which is kept in the profile and, for
/// as long as the game runs, in memory, where it wins.
class PromotionsHelper {
public:
    /// What a call to action does; invoked on each tap.
    using ClickAction = std::function<void()>;

    /// The action of the record's call to action for the promotion's first product; empty without a record.
    static ClickAction GetAction(PurchaseFlowController* purchaseFlowController,
                                 const std::shared_ptr<BasePromotionDisplayData>& displayData,
                                 const std::shared_ptr<ScheduledPromotionData>& promotion, bool queue);
    /// Whatever it decides, such as whether the products are owned, is decided now. The controller must outlive the
    /// action.
    static ClickAction GetAction(PurchaseFlowController* purchaseFlowController, CallToActionType type,
                                 const ProductPtr& product, const std::shared_ptr<ScheduledPromotionData>& promotion,
                                 bool queue);

    static PurchaseDisplayState GetButtonVisualState(const BasePromotionDisplayData& displayData,
                                                     const PromotionData& promotion);
    /// Never `Default`.
    static PromotionPopupType GetPromotionPopupTypeByPromotionProduct(const PromotionData& promotion);
    static PromotionEndRunBannerWidgetType GetEndRunBannerTypeByPromotionProduct(const PromotionData& promotion);
    /// False only for one bundle of nothing consumable.
    static bool ShouldShowThumbnails(const PromotionData& promotion);

    /// Null when the promotion has no popup.
    static std::shared_ptr<ProductPromotionStateInfo> GetPromotionPopupStateInfo(
        const std::shared_ptr<ScheduledPromotionData>& promotion);
    /// Null for a product that has no purchase popup.
    static std::shared_ptr<StateInfo> GetInspectStateInfo(const ProductPtr& product);
    static NavigationContextPtr GetInspectNavigationContext(const ProductPtr& product, ViewConfig* viewConfig);
    /// Opens the characters or the boards on the promotion's character or board.
    static void OpenView(const std::shared_ptr<ScheduledPromotionData>& promotion, const ProductPtr& product,
                         bool queue);
    static bool ValidNavigationForItem(const std::shared_ptr<RewardItemData>& item);

    /// Whether some promotion may pop up on the home screen now.
    static bool CanShowPromotionPopups();
    /// Opens the first promotion that may pop up, and restarts its cooldown.
    static bool TryShowPromotionPopup();
    static bool CanShowPromotionPopup(const std::shared_ptr<ScheduledPromotionData>& promotion);
    static bool CanShowPopup(const PromotionData& promotion);
    static bool IsMainMenuCooldownOverForPopup(const PromotionData& promotion) { return CanShowPopup(promotion); }
    static DateTime GetMainPromotionTimestamp(const PromotionData& promotion);
    static void ResetCooldownForPopup(const PopupPromotionDisplayData& displayData, const PromotionData& promotion);

    /// Forgets the cooldowns kept in memory, as a new launch would.
    static void ResetSessionData();
};

}  // namespace Quarn::Corvane
