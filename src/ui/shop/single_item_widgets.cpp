/*
 * Builds the shop cards for single products and the grid that holds several of them. The base
 * class stores the entry, product and promotion in BuildElement and then calls the subclass's
 * RefreshWidget, which fills the card and uses the shared helpers for the owned look, colours and
 * badge. A click builds the promotion's action on the spot, runs it and clears the badge. The grid
 * makes no cards of its own design: it copies a slot template for each product to be shown and
 * drives the copies through the same calls that a shop widget gets.
 */
#include "ui/shop/single_item_widgets.h"

#include "app/app_managers.h"
#include "content/data/promotion_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/modular_reward_widget.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

// Both cards return through this, leaving their content as it was. The group id is what identifies
// the faulty entry in the log.
void NoProductError(const ShopWidgetData& data) {
    UILog().Error(
        fmt::format("[SingleNonConsumableWidget] No Product set for promotion in group {0}", data.PromotionGroupId));
}

/// A character or board that only the season hunt gives.
bool IsSeasonHuntReward(const ProductData& product, const RewardItemData& item) {
    // The product's type, not the item's, decides which identifier is read. Both kinds are checked
    // together with their variant: a board with its upgrade, a character with its outfit.
    if (product.ProductType == ProductType::Hoverboard) {
        const BoardUpgradeIdentifier board = item.GetBoardUpgradeId();
        return AppManagers::Boards().IsSeasonHuntRewardBoard(board.Board, board.Upgrade);
    }
    if (product.ProductType == ProductType::Character) {
        const CharacterOutfitIdentifier character = item.GetCharacterOutfitId();
        return AppManagers::Characters().IsSeasonHuntRewardCharacter(character.Character, character.Outfit);
    }
    // Any other product type counts as purchasable.
    return false;
}

}  // namespace

// What both single items share.

QUARN_DESCRIBE(SingleItemShopWidgetBase) {
    QUARN_FIELD(_showWhenOwned);
    QUARN_FIELD(_objectsToActivateOnOwned);
    QUARN_FIELD(_objectsToDeactivateOnOwned);
    QUARN_FIELD(_button, Required);
    // The badge and the colour receiver are optional, so RefreshBadge and ApplyColors test them.
    // The button and the price display are Required and used without a test.
    QUARN_FIELD(_notificationNode);
    QUARN_FIELD(_colorReceiver);
    QUARN_FIELD(_priceDisplay, Required);
    QUARN_METHOD(HandleOnClickButton);
}

// A card that shows owned items appears even without a product. With _showWhenOwned off, it needs
// a product that is not yet owned. The types are written with Corvane:: because the members
// ShopWidgetData and ProductData hide the types of the same names inside the class.
bool SingleItemShopWidgetBase::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    return _showWhenOwned || (data.Product && !IsAlreadyOwned(*data.Product));
}

bool SingleItemShopWidgetBase::IsAlreadyOwned(const Corvane::ProductData& product) const {
    return AppManagers::Shop().IsProductOwned(product);
}

void SingleItemShopWidgetBase::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                            LayoutCallback onUpdateLayout) {
    Index = index;
    ShopWidgetData = std::move(data);
    _onUpdateLayout = std::move(onUpdateLayout);
    ProductData = ShopWidgetData ? ShopWidgetData->Product : nullptr;
    _promotionData = ShopWidgetData ? AppManagers::Shop().GetPromotionData(ShopWidgetData->Promotion) : nullptr;
    // Comes last, because the subclass versions read the entry, product and promotion stored
    // above.
    RefreshWidget();
}

// A widget that is built again keeps one binding: it holds it while it is shown.
void SingleItemShopWidgetBase::OnEnable() {
    ShopWidget::OnEnable();
    _button->OnClick.AddListener(this, &SingleItemShopWidgetBase::HandleOnClickButton);
}

void SingleItemShopWidgetBase::OnDisable() {
    _button->OnClick.RemoveListener(this, &SingleItemShopWidgetBase::HandleOnClickButton);
    ShopWidget::OnDisable();
}

// The path depends on the product alone, so the badge and the clearing after a click refer to the
// same notification.
std::string SingleItemShopWidgetBase::GetNotificationPath() const {
    if (!ShopWidgetData || !ShopWidgetData->Product) return {};
    return InGameNotificationsHelper::OffersFreeNonConsumable(ShopWidgetData->Product->Id);
}

// Follows the chain from entry to promotion to its first display data and gives an empty function
// where a link is missing, so callers must test the result before calling it. The action receives
// a pointer to this widget's purchase controller and must not be kept longer than the widget.
std::function<void()> SingleItemShopWidgetBase::BuildAction() {
    if (!ShopWidgetData || !_promotionData || _promotionData->ShopPromotionDisplayData.empty()) return {};
    const auto& display = _promotionData->ShopPromotionDisplayData.front();
    if (!display) return {};
    // The schedule is looked up at the click, while _promotionData dates from the build.
    const auto promotion = AppManagers::Shop().GetScheduledPromotionData(ShopWidgetData->Promotion);
    return PromotionsHelper::GetAction(&_purchaseFlowController, display->GetCallActionType(), ProductData, promotion,
                                       false);
}

void SingleItemShopWidgetBase::HandleOnClickButton() {
    const auto action = BuildAction();
    if (!action) return;
    // The badge is cleared only after an action has run, so a click that does nothing leaves it in
    // place.
    action();
    InGameNotificationsManager().ClearNotifications(GetNotificationPath());
}

// Needs a non-null ProductData, which both RefreshWidget methods make sure of by returning early.
// Without _showWhenOwned there is nothing to switch, since ShouldShowWidget already keeps owned
// products out.
void SingleItemShopWidgetBase::ShowOwnedState() {
    if (!_showWhenOwned) return;
    const bool owned = IsAlreadyOwned(*ProductData);
    // Both lists are set on each refresh, in either direction, so a card built again for a product
    // that is not owned returns to its normal look.
    for (Node* node : _objectsToActivateOnOwned) {
        if (node) node->SetActive(owned);
    }
    for (Node* node : _objectsToDeactivateOnOwned) {
        if (node) node->SetActive(!owned);
    }
}

void SingleItemShopWidgetBase::RefreshBadge() {
    if (!_notificationNode) return;
    // The path must be in place before the check, which would otherwise look at the previous
    // product's notifications.
    _notificationNode->SetPath(GetNotificationPath());
    _notificationNode->CheckForNotifications();
}

// Uses the colour schema of the promotion's first display data. The default stands in at two
// points: when there is no shared display data, and at the end when the shared data names an empty
// schema.
void SingleItemShopWidgetBase::ApplyColors(Node* rewardContainer) {
    if (!_colorReceiver || !_promotionData || _promotionData->ShopPromotionDisplayData.empty()) return;
    const auto& display = _promotionData->ShopPromotionDisplayData.front();
    const std::string schema = display && display->SharedDisplayData ? display->SharedDisplayData->ColorSchema
                                                                     : _colorReceiver->DefaultColorSchemaId();
    // The reward container's receiver is handed over before ApplySchema, so that it is in place
    // when the colours are applied. The card without a reward widget passes null and skips this.
    if (rewardContainer) {
        if (auto* receiver = rewardContainer->GetComponentInChildren<RewardContainerColorReceiver>(true)) {
            _colorReceiver->SetRewardContainerColorReceiver(receiver);
        }
    }
    _colorReceiver->ApplySchema(schema.empty() ? std::string_view(_colorReceiver->DefaultColorSchemaId()) : schema);
}

// One item.

QUARN_DESCRIBE(SingleItemProductShopWidget) {
    QUARN_FIELD(_rewardWidget, Required);
    QUARN_FIELD(_viewTextRoot);
    QUARN_FIELD(_ownedText);
    QUARN_FIELD(_ownedTextConsumables);
    QUARN_FIELD(_ownedTextNonConsumables);
    QUARN_FIELD(_ownedTooltipMode);
    QUARN_FIELD(_ownedTooltipAnchor);
    QUARN_FIELD(_crewMultiplierWidget);
}

// The reward is drawn with the orthographic camera. The other camera and the viewport callback are
// not used.
void SingleItemProductShopWidget::SetRenderElements(Camera*, Node* modelRoot, Camera* orthoCamera, ViewportCallback) {
    _rewardWidget->SetRenderElements(orthoCamera, modelRoot);
}

void SingleItemProductShopWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    _rewardWidget->Cleanup();
}

// Fills the card from the product's main item. The reward widget gets its data first, because
// ApplyColors later asks it for the container that it currently shows.
void SingleItemProductShopWidget::RefreshWidget() {
    if (!ShopWidgetData->Product) return NoProductError(*ShopWidgetData);
    const Corvane::ProductData& product = *ShopWidgetData->Product;
    const RewardPtr item = product.GetMainItem();
    _rewardWidget->SetData(item);

    ShowOwnedState();
    if (_showWhenOwned && _ownedText) {
        _ownedBannerTextKey = product.ContainsNonConsumable() ? _ownedTextNonConsumables : _ownedTextConsumables;
        // A local copy of the key is captured, so the text function does not need the widget.
        const std::string key = _ownedBannerTextKey;
        _ownedText->SetText([key] { return AppManagers::Localization().GetString(key); });
    }
    const bool huntOnly = item && IsSeasonHuntReward(product, *item);
    // A hunt-only item has its price hidden and the view text shown, even if the product has a
    // cost. A product that is neither hunt-only nor priced leaves the price display untouched.
    if (huntOnly) {
        _priceDisplay->HidePrice();
    } else if (product.Cost) {
        _priceDisplay->SetPrice(*product.Cost, false);
    }
    if (_viewTextRoot) _viewTextRoot->SetActive(huntOnly);
    if (_crewMultiplierWidget && item) {
        _crewMultiplierWidget->ShowStars(AppManagers::ScoreMultiplier().GetCrewMultiplier(*item));
    }
    ApplyColors(_rewardWidget->CurrentContainer() ? _rewardWidget->CurrentContainer()->GetNode() : nullptr);
    RefreshBadge();
}

// Ownership comes first, and then the mode is compared with the product's kind. With
// ShowForConsumables, an owned product that contains a non-consumable gives false, and any other
// owned product gives true.
bool SingleItemProductShopWidget::ShouldShowTooltip() const {
    if (!ProductData || !IsAlreadyOwned(*ProductData)) return false;
    const bool nonConsumable = ProductData->ContainsNonConsumable();
    switch (_ownedTooltipMode) {
        case OwnedTooltipMode::None:
            return false;
        case OwnedTooltipMode::ShowForConsumables:
            return !nonConsumable;
        case OwnedTooltipMode::ShowForNonConsumables:
            return nonConsumable;
        case OwnedTooltipMode::AlwaysShow:
            return true;
    }
    return false;
}

void SingleItemProductShopWidget::ShowTooltip() {
    const auto locale =
        std::make_shared<TooltipLocalesFunc>([] { return AppManagers::Localization().GetString(OwnedTooltipText); });
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::GenericDismissable, _ownedTooltipAnchor,
                                             _ownedTooltipAnchor,
                                             GenericTooltip::CreateData(locale, TooltipArrowAnchor::BottomCenter));
}

// Replaces the base version to put the tooltip ahead of the action. For an owned product with a
// tooltip, the click neither runs the action nor clears the badge. Without an action there is no
// tooltip either.
void SingleItemProductShopWidget::HandleOnClickButton() {
    const auto action = BuildAction();
    if (!action) return;
    if (ProductData && IsAlreadyOwned(*ProductData) && ShouldShowTooltip()) return ShowTooltip();
    action();
    InGameNotificationsManager().ClearNotifications(GetNotificationPath());
}

// A product bought once.

QUARN_DESCRIBE(SingleNonConsumableShopWidget) { QUARN_FIELD(_nonConsumableName); }

void SingleNonConsumableShopWidget::RefreshWidget() {
    if (!ShopWidgetData->Product) return NoProductError(*ShopWidgetData);
    const Corvane::ProductData& product = *ShopWidgetData->Product;
    // This card has no reward container, so only its own receiver is coloured.
    ApplyColors(nullptr);
    if (_nonConsumableName) {
        const std::string key = product.Name;
        // A product without a name hides the text node, which a later refresh with a name shows
        // again.
        _nonConsumableName->GetNode()->SetActive(!key.empty());
        _nonConsumableName->SetText([key] { return AppManagers::Localization().GetString(key); });
    }
    if (product.Cost) _priceDisplay->SetPrice(*product.Cost, false);
    ShowOwnedState();
    RefreshBadge();
}

// The slots of a promotion.

QUARN_DESCRIBE(SingleItemSlotsShopWidget) {
    QUARN_FIELD(_slotTemplate, Required);
    QUARN_FIELD(_layoutGroupCollection, Required);
    QUARN_FIELD(_rootTransform, Required);
}

// Only stores the cameras and the model root, which BuildSlot passes to each slot. It has to be
// called before BuildElement, which already creates the slots.
void SingleItemSlotsShopWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                                  ViewportCallback) {
    _renderCamera = renderCamera;
    _orthoCamera = orthoCamera;
    _modelRoot = modelRoot;
}

void SingleItemSlotsShopWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                             LayoutCallback onUpdateLayout) {
    ShopWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
    _promotionId = ShopWidgetData->Promotion;
    // At least one item per row, since NumRows divides by this number.
    _numItemsPerRow = std::max(1, WidgetLayoutCellSize.SizeX);
    if (_promotionId.empty()) return;
    // An unknown promotion lays out nothing, where it would otherwise read the products of none.
    const auto promotion = AppManagers::Shop().GetPromotionData(_promotionId);
    if (!promotion) {
        UILog().Warning("[SingleItemSlotsShopWidget] No promotion found with id " + _promotionId);
        // Clearing and going on to the refresh, instead of returning, also removes the rows of an
        // earlier promotion.
        _products.clear();
    } else {
        _products = promotion->ProductsData;
    }
    RefreshWidget();
}

// Division rounded up. With three per row, seven products give (7 + 2) / 3 = 3 rows, six give 8 /
// 3 = 2, and none give 2 / 3 = 0. Null products are counted too.
int SingleItemSlotsShopWidget::NumRows() const {
    const int count = static_cast<int>(_products.size());
    return (count + _numItemsPerRow - 1) / _numItemsPerRow;
}

// Rebuilds everything from _products instead of updating slots in place, so no slot survives a
// refresh.
void SingleItemSlotsShopWidget::RefreshWidget() {
    CleanupContent();
    for (int row = 0; row < NumRows(); ++row) BuildRow(row);
}

void SingleItemSlotsShopWidget::CleanupContent() {
    // A copy of the child list, so that destroying nodes cannot disturb the walk over it.
    const std::vector<Node*> children = _rootTransform->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) Destroy(*child);
    CleanupElement();
    // Emptied only after CleanupElement, which walks this list.
    _slots.clear();
}

void SingleItemSlotsShopWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    for (ShopWidget* slot : _slots) {
        if (slot) slot->CleanupElement();
    }
}

void SingleItemSlotsShopWidget::BuildRow(int row) {
    Node* rowTemplate = nullptr;
    // A missing row template skips this row with a warning, and its products are not moved to
    // another row.
    if (!_layoutGroupCollection->TryGetAsset(LayoutGroupRowName, rowTemplate) || !rowTemplate) {
        UILog().Warning(fmt::format("No Layout group found for: '{}'", LayoutGroupRowName));
        return;
    }
    Node* rowNode = Instantiate(rowTemplate, _rootTransform.Get());
    // The last row may be short. With seven products and three per row, row 2 runs from 6 to
    // min(7, 9) = 7 and holds one slot.
    const int end = std::min(static_cast<int>(_products.size()), (row + 1) * _numItemsPerRow);
    for (int i = row * _numItemsPerRow; i < end; ++i) {
        // A null product is passed over, which leaves its row one slot shorter.
        if (_products[i]) BuildSlot(_products[i], rowNode);
    }
}

void SingleItemSlotsShopWidget::BuildSlot(const ProductPtr& product, Node* row) {
    auto data = std::make_shared<Corvane::ShopWidgetData>();
    data->Promotion = _promotionId;
    data->Product = product;
    data->PromotionGroupId = ShopWidgetData->PromotionGroupId;
    // The template itself is asked before anything is created, so a hidden product costs no node.
    // ShouldShowWidget must therefore work on a widget that was never built, from the entry and
    // its own settings. Later products do not move up to fill the place.
    if (!_slotTemplate->ShouldShowWidget(*data)) return;
    ShopWidget* slot = Instantiate(_slotTemplate.Get(), row);
    slot->GetNode()->SetName(product->Id);
    // The render elements come before the build, because building refreshes the content that draws
    // with them.
    slot->SetRenderElements(_renderCamera, _modelRoot, _orthoCamera, {});
    slot->BuildElement(std::move(data), -1, {});
    _slots.emplace_back(slot);
}

}  // namespace Quarn::Corvane
