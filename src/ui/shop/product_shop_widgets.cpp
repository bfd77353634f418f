/*
 * Fills shop page cards that sell a product, a running promotion or a value pack. A refresh clears
 * the last product, takes the promotion path if the entry names one and the plain path if not, and
 * hands the chosen product through the virtual BuildProduct to the inner product widget.
 * PromotionDisplayData links the steps: while it is null, no promotion texts, countdown or buttons
 * are set up. Subclasses that extend a refresh or build step run the base version first, because
 * it sets the fields they read. Once a promotion is shown, OnUpdate counts its remaining seconds
 * down frame by frame.
 */
#include "ui/shop/product_shop_widgets.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/promotion_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "meta/events/scheduling/time_slot_status.h"
#include "presentation/menu/render_images.h"
#include "ui/framework/colours/color_receiver.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/rewards/reward_widgets.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/price_display.h"
#include "ui/shop/product_widget.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

// Accepts null, so a template may leave out its optional nodes.
void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

// The label gets a function and not a finished string, so the key is looked up when the text is
// asked for. The function owns its copy of the key and does not depend on the entry that supplied
// it.
void BindKey(RichTextLocalized* label, std::string key) {
    if (label) label->SetText([key = std::move(key)] { return AppManagers::Localization().GetString(key); });
}

// The end comes from the scheduler's status for the promotion's time slot, so the countdown and
// the time indicator work from the same moment.
DateTime PromotionEnd(const ScheduledPromotionData& promotion) {
    return AppManagers::Scheduler().GetTimeSlotStatus(promotion.TimeSlotData).EndTime;
}

}  // namespace

QUARN_DESCRIBE(ProductShopWidget) {
    QUARN_FIELD(_productWidget);
    QUARN_FIELD(_alreadyOwned);
    QUARN_FIELD(_promotionHeaderText);
    QUARN_FIELD(_promotionBodyText);
    QUARN_FIELD(_timeLeftText);
    QUARN_FIELD(_purchaseButton);
    QUARN_FIELD(_viewButton);
    QUARN_METHOD(HandleOnClickViewButton);
}

// Either source is enough here, but RefreshWidget prefers the promotion: an entry with both a
// product and a promotion name is built from the promotion.
bool ProductShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    return data.Product || FindValidPromotionData(data);
}

void ProductShopWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                          ViewportCallback) {
    ShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, {});
    if (_productWidget) _productWidget->SetRenderElements(renderCamera, modelRoot);
}

// OnDestroy builds equal delegates from the same object and methods to take these bindings off, so
// a handler changed here must be changed there too.
void ProductShopWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                     LayoutCallback onUpdateLayout) {
    ShopWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
    BindClickOnce(_viewButton, Delegate<>(this, &ProductShopWidget::HandleOnClickViewButton));
    BindClickOnce(_purchaseButton, Delegate<>(this, &ProductShopWidget::HandleOnClickPurchaseButton));
}

void ProductShopWidget::OnDestroy() {
    UnbindClick(_viewButton, Delegate<>(this, &ProductShopWidget::HandleOnClickViewButton));
    UnbindClick(_purchaseButton, Delegate<>(this, &ProductShopWidget::HandleOnClickPurchaseButton));
    ShopWidget::OnDestroy();
}

// Releases what the inner widget shows but keeps the click bindings, which last until OnDestroy.
void ProductShopWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    if (_productWidget) _productWidget->Cleanup();
}

// Nulls left here are what later steps test. Without this, a promotion that is no longer valid
// would leave the previous display data in place, and RefreshWidget would go on to fill in the old
// texts.
void ProductShopWidget::CleanupPreviousProduct() {
    ProductData = nullptr;
    PromotionData = nullptr;
    PromotionDisplayData = nullptr;
}

// The promotion path returns early because SetLowerPanelButtons decides its buttons from the
// promotion's state. The plain path decides them from ownership alone: an owned product swaps the
// purchase button for the owned mark.
void ProductShopWidget::RefreshWidget() {
    CleanupPreviousProduct();
    if (!ShopWidgetData->Promotion.empty()) {
        BuildPromotion();
        if (PromotionDisplayData) UpdatePromotionInfo();
        return;
    }
    ProductData = ShopWidgetData->Product;
    if (ProductData) BuildProduct();
    // Asked after BuildProduct because CharacterShopWidget answers from the outfit that its
    // BuildProduct records.
    const bool owned = IsAlreadyOwned();
    SetActive(_purchaseButton ? _purchaseButton->GetNode() : nullptr, !owned);
    SetActive(_alreadyOwned, owned);
}

// Success is reported through PromotionDisplayData, which stays null when no valid promotion is
// found, when it has no shop display, or when the display has another type. Overrides must test it
// before they use the promotion.
void ProductShopWidget::BuildPromotion() {
    ScheduledPromotionData = FindValidPromotionData(*ShopWidgetData);
    PromotionData = ScheduledPromotionData ? ScheduledPromotionData->PromotionData : nullptr;
    if (!PromotionData) return;
    if (PromotionData->ShopPromotionDisplayData.empty()) {
        UILog().Error(fmt::format("There is not a valid display of type SHOP for {0}", PromotionData->ID));
        return;
    }
    // The cast gives null for a display of another type, and that case ends in the error log
    // below.
    PromotionDisplayData = std::dynamic_pointer_cast<ShopPromotionDisplayData>(
        PromotionData->GetDisplayOfType(DisplayInfoType::ShopWidget));
    if (PromotionDisplayData) {
        if (!PromotionData->ProductsData.empty()) {
            // Only the first product goes to the inner widget. The display data is already set at
            // this point, so an override of BuildProduct can read it.
            ProductData = PromotionData->ProductsData.front();
            BuildProduct();
        }
        return;
    }
    const auto& products = PromotionData->ProductsData;
    UILog().Error(fmt::format("There is not a valid display of type SHOP for {0}",
                              products.empty() || !products.front() ? std::string() : products.front()->Id));
}

void ProductShopWidget::BuildProduct() {
    if (_productWidget) _productWidget->SetData(ProductData);
}

void ProductShopWidget::UpdatePromotionInfo() {
    // Shared texts are optional, and an empty key leaves its label as the template has it.
    if (const auto& shared = PromotionDisplayData->SharedDisplayData) {
        if (_promotionHeaderText && !shared->HeadlineTextKey.empty())
            BindKey(_promotionHeaderText, shared->HeadlineTextKey);
        if (_promotionBodyText && !shared->DescriptionTextKey.empty())
            BindKey(_promotionBodyText, shared->DescriptionTextKey);
    }
    // The clock is read once here and OnUpdate does the rest. With an end at 12:00:00 and a client
    // time of 11:58:30 this gives 90.0.
    _timeLeft = (PromotionEnd(*ScheduledPromotionData) - AppCore::Time().ClientTime()).TotalSeconds();
    // Drops the reading of an earlier promotion, so the first formatting is not compared with it.
    _previousTimeLeft = TimeSpan::MinValue();
    SetLowerPanelButtons();
}

// The purchase button shows only in the Purchase state and the view button only in View, so the
// two never show together, and None hides both.
void ProductShopWidget::SetLowerPanelButtons() {
    const PurchaseDisplayState state = PromotionsHelper::GetButtonVisualState(*PromotionDisplayData, *PromotionData);
    SetActive(_purchaseButton ? _purchaseButton->GetNode() : nullptr, state == PurchaseDisplayState::Purchase);
    SetActive(_viewButton ? _viewButton->GetNode() : nullptr, state == PurchaseDisplayState::View);
    SetActive(_alreadyOwned, state == PurchaseDisplayState::View);
}

// The action is made at the click from the promotion shown at that moment. It can be empty, and
// then the click does nothing.
void ProductShopWidget::HandleOnClickViewButton() {
    const auto action =
        PromotionsHelper::GetAction(&_purchaseFlowController, PromotionDisplayData, ScheduledPromotionData, false);
    if (action) action();
}

// Shows the time first and subtracts afterwards, so the first frame has the full value. A
// remainder of 0.01 less a frame of 0.02 gives -0.01, and from the next frame on the label keeps
// its last text. Without a label nothing is counted.
void ProductShopWidget::OnUpdate() {
    ShopWidget::OnUpdate();
    if (_timeLeft <= 0.0 || !_timeLeftText) return;
    UpdateTimeLeftText();
    // Unscaled time keeps the countdown running at real speed when game time is slowed or stopped.
    _timeLeft -= Time::UnscaledDeltaTime();
}

// Runs every frame, so two tests stand before the label is touched: the formatter can decline, and
// a text equal to the last one is dropped.
void ProductShopWidget::UpdateTimeLeftText() {
    const TimeSpan current = TimeSpan::FromSeconds(_timeLeft);
    std::string text;
    if (!UIHelper::TryFormatTime(_previousTimeLeft, current, text, 2)) return;
    if (text == _lastTimeLeftText) return;
    _lastTimeLeftText = text;
    // Moves on only when the text changes, so the next comparison starts from the reading behind
    // the shown text and not from the last frame.
    _previousTimeLeft = current;
    _timeLeftText->SetText([text] { return text; });
}

// Currency packs.

QUARN_DESCRIBE(CurrencyShopWidget) {
    QUARN_FIELD(_packImage);
    QUARN_FIELD(_previousProductName);
    QUARN_FIELD(_currentProductName, Required);
    QUARN_FIELD(_purchaseDisplay, Required);
    QUARN_FIELD(_bannerGroup);
    QUARN_FIELD(_bannerText);
    QUARN_FIELD(_colorSchemaReceiver);
}

// Packs on sale share one notification path, whichever entry they come from. Other packs use the
// path of the base class.
std::string CurrencyShopWidget::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const {
    if (data.Product && data.Product->ProductSalesInfo) return InGameNotificationsHelper::CoinOrKeySaleNotification();
    return ProductShopWidget::GetBreadcrumbNotificationPath(data);
}

// The base call sets ProductData, which the price needs. The banner is switched both ways, so a
// refresh with an empty text hides one shown earlier.
void CurrencyShopWidget::RefreshWidget() {
    ProductShopWidget::RefreshWidget();
    const std::string& key = ShopWidgetData->Text;
    SetActive(_bannerGroup, !key.empty());
    if (!key.empty()) BindKey(_bannerText, key);
    if (ProductData && ProductData->Cost) {
        _purchaseDisplay->Refresh(PurchaseDisplayState::Purchase, *ProductData->Cost, IsAlreadyOwned());
    }
}

// Shows the pack's amount and, for a sale that replaces another product, the amount of that
// product too. The colour schema is chosen along the way and applied last.
void CurrencyShopWidget::BuildProduct() {
    ProductShopWidget::BuildProduct();
    // Hidden first because only a sale with a replaced product turns it on again. A card that
    // showed a sale before would otherwise keep the old amount.
    SetActive(_previousProductName ? _previousProductName->GetNode() : nullptr, false);
    // The receiver's default is the starting choice, and a sale that replaces a product overrides
    // it below.
    std::string schemaId = _colorSchemaReceiver ? _colorSchemaReceiver->DefaultColorSchemaId() : std::string();

    const ProductPtr& product = ShopWidgetData->Product;
    if (!product) return;
    const auto& sale = product->ProductSalesInfo;
    if (sale && sale->ReplacedProduct) {
        if (const RewardPtr replaced = sale->ReplacedProduct->GetMainItem(); replaced && _previousProductName) {
            _previousProductName->SetText(
                [replaced] { return LocalizationHelper::GetShortenCurrencyValue(*replaced); });
            _previousProductName->GetNode()->SetActive(true);
        }
        // The display is looked up by the pair of replaced and new product. If none is found the
        // id becomes empty, not the default, and ApplyColorSchema then applies nothing.
        const auto display = AppManagers::Shop().GetPromotionDisplayDataBySubtypeForProduct(
            PromotionShopWidgetType::CurrencyPack, sale->ReplacedProduct->Id, product->Id);
        schemaId = display && display->SharedDisplayData ? display->SharedDisplayData->ColorSchema : std::string();
    }
    if (const RewardPtr item = product->GetMainItem()) {
        if (_packImage) _packImage->SetCurrencyAsPack(Currency::ToCurrency(item->ID), item->Value);
        _currentProductName->SetText([item] { return LocalizationHelper::GetShortenCurrencyValue(*item); });
    }
    ApplyColorSchema(schemaId);
}

// An empty id or a missing receiver leaves the colours as they are. A card with neither is silent,
// as it has nothing to colour.
void CurrencyShopWidget::ApplyColorSchema(const std::string& schemaId) {
    if (schemaId.empty()) {
        // A pack with no colours of its own keeps the template's.
        if (_colorSchemaReceiver) UILog().Warning("[CurrencyShopWidget] ColorSchemaID provided not valid!");
        return;
    }
    if (!_colorSchemaReceiver) {
        UILog().Warning(
            "[CurrencyShopWidget] Missing reference for the ColorSchemaReceiver. Please, check the widget and fix the "
            "null ref in case you want to apply color schemas!");
        return;
    }
    _colorSchemaReceiver->ApplySchema(schemaId);
}

// Characters.

QUARN_DESCRIBE(CharacterShopWidget) { QUARN_FIELD(_characterRenderImage, Required); }

void CharacterShopWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                            ViewportCallback onViewportChange) {
    ProductShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, std::move(onViewportChange));
    _characterRenderImage->SetRenderElements(renderCamera, modelRoot);
}

void CharacterShopWidget::BuildProduct() {
    ProductShopWidget::BuildProduct();
    const RewardPtr item = ProductData->GetMainItem();
    if (!item) return;
    const CharacterOutfitIdentifier identifier = CharacterOutfitIdentifier::FromID(item->ID);
    // A refresh that brings the same outfit stops here, so the model is not shown anew.
    if (identifier == _currentCharacter) return;
    _currentCharacter = identifier;
    _characterRenderImage->ShowCharacter(identifier, OutfitVisualMode::Menu, true);
}

void CharacterShopWidget::CleanupElement() {
    ProductShopWidget::CleanupElement();
    _characterRenderImage->Cleanup();
    // Forgetting the outfit matters as much as the image cleanup: if it were kept, the next build
    // with the same character would return early and show no model.
    _currentCharacter = CharacterOutfitIdentifier::None;
}

// Answers for the outfit last recorded by BuildProduct, so it is meaningful only after a build.
bool CharacterShopWidget::IsAlreadyOwned() const {
    return AppManagers::Characters().IsOwned(_currentCharacter.Character, _currentCharacter.Outfit);
}

// Value packs.

QUARN_DESCRIBE(DynamicBundleShopWidget) {
    QUARN_FIELD(_purchaseDisplay, Required);
    QUARN_FIELD(_purchaseFlowButton, Required);
}

// The entry is ignored, since the shop decides which pack comes next. The card goes away when no
// pack is left.
bool DynamicBundleShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    return AppManagers::Shop().GetNextValuePackProduct() != nullptr;
}

// The base refresh works from the entry, so the next value pack is put in afterwards and built
// over it. In the other order the base would clear ProductData again.
void DynamicBundleShopWidget::RefreshWidget() {
    ProductShopWidget::RefreshWidget();
    ProductData = AppManagers::Shop().GetNextValuePackProduct();
    if (!ProductData) return;
    BuildProduct();
    // A completed purchase refreshes the card, so this line can be reached many times for one
    // button.
    BindClickOnce(_purchaseFlowButton, Delegate<>(this, &DynamicBundleShopWidget::HandleOnClickPurchaseButton));
    if (ProductData->Cost) {
        _purchaseDisplay->Refresh(PurchaseDisplayState::Purchase, *ProductData->Cost,
                                  AppManagers::Shop().IsProductOwned(*ProductData));
    }
}

// Reacts to a purchase without looking at which product it was, because any of them may change the
// next pack. The card moves on to that pack, or hides and closes the gap when there is none.
void DynamicBundleShopWidget::HandlePurchaseCompleted(const ProductPtr&) {
    if (!ShopWidgetData) return;
    if (AppManagers::Shop().GetNextValuePackProduct()) {
        RefreshWidget();
    } else {
        HideAndUpdateLayout();
    }
}

// This binding is made in RefreshWidget and not in BuildElement, so it is undone here and not in
// OnDestroy.
void DynamicBundleShopWidget::CleanupElement() {
    ProductShopWidget::CleanupElement();
    UnbindClick(_purchaseFlowButton, Delegate<>(this, &DynamicBundleShopWidget::HandleOnClickPurchaseButton));
}

QUARN_DESCRIBE(BundleShopWidget) { QUARN_FIELD(_isValuePack); }

// Packs are compared by id. With packs A, B and C on the page and B next to buy, only the card for
// B shows.
bool BundleShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    if (!_isValuePack) return ProductShopWidget::ShouldShowWidget(data);
    const ProductPtr next = AppManagers::Shop().GetNextValuePackProduct();
    return next && data.Product && next->Id == data.Product->Id;
}

// Several items of one promotion.

QUARN_DESCRIBE(ThreeSeparateItemsShopWidget) {
    QUARN_FIELD(_productsRoot);
    QUARN_FIELD(_rewardItemWidgets);
    QUARN_FIELD(_promotedImage);
    QUARN_FIELD(_promotedImageLoader);
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_badgeRoot);
    QUARN_FIELD(_badgeText);
}

void ThreeSeparateItemsShopWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                                     ViewportCallback onViewportChange) {
    ProductShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, std::move(onViewportChange));
    for (BaseRewardWidget* widget : _rewardItemWidgets) {
        if (widget) widget->SetRenderElements(renderCamera, modelRoot);
    }
}

// A promotion without a background image shows its products one by one, and one with an image
// shows only that picture. Each branch sets both the picture and the products' root, so a card can
// change from one face to the other.
void ThreeSeparateItemsShopWidget::BuildPromotion() {
    ProductShopWidget::BuildPromotion();
    if (!PromotionDisplayData) return;
    if (PromotionDisplayData->BackgroundImageId.empty()) {
        if (_promotedImage) _promotedImage->SetEnabled(false);
        SetActive(_productsRoot, true);
        const auto& products = PromotionData->ProductsData;
        // Products and widgets are matched by index, so unequal counts are not shown in part.
        if (products.size() != _rewardItemWidgets.size()) {
            UILog().Warning(fmt::format(
                "Different number of reward item widgets and products for {0}. Please fix! Products: {1} Reward item "
                "widgets: {2}",
                GetNode()->Name(), products.size(), _rewardItemWidgets.size()));
            return;
        }
        for (size_t i = 0; i < products.size(); ++i) {
            // Each product is shown by its first item. A product that is null or has no items
            // leaves its widget unchanged.
            const RewardPtr item = products[i] && !products[i]->Items.empty() ? products[i]->Items.front() : nullptr;
            if (_rewardItemWidgets[i] && item) _rewardItemWidgets[i]->SetData(item);
        }
    } else {
        if (_promotedImage) _promotedImage->SetEnabled(true);
        SetActive(_productsRoot, false);
        _currentPromotionSprite = PromotionDisplayData->BackgroundImageId;
        if (_promotedImageLoader) _promotedImageLoader->Request(_currentPromotionSprite, nullptr);
    }
    RefreshBadge();
    if (_timeIndicator) _timeIndicator->SetTargetTime(PromotionEnd(*ScheduledPromotionData));
}

// An amount below 1 hides the badge: 0 shows nothing, while 20 is formatted and put into the
// promotion's localized text.
void ThreeSeparateItemsShopWidget::RefreshBadge() {
    if (!_badgeRoot) return;
    const int amount = PromotionData->AdvertisedAddedValueAmount;
    if (amount < 1) {
        _badgeRoot->SetActive(false);
        return;
    }
    const auto& shared = PromotionDisplayData->SharedDisplayData;
    if (!shared || shared->AddedValueTextKey.empty()) {
        UILog().Warning(
            "You are trying to refresh the text of the badge but the config doesn't contain a localization key");
        return;
    }
    _badgeRoot->SetActive(true);
    if (_badgeText) {
        // The label's function holds copies of the key and the amount, so it can run again without
        // the promotion's data.
        const std::string key = shared->AddedValueTextKey;
        _badgeText->SetText(
            [key, amount] { return AppManagers::Localization().FormatString(key, ToFormattedNumber(amount)); });
    }
}

// The base cleans only its own inner widget, so the reward widgets are released here.
void ThreeSeparateItemsShopWidget::CleanupElement() {
    ProductShopWidget::CleanupElement();
    for (BaseRewardWidget* widget : _rewardItemWidgets) {
        if (widget) widget->Cleanup();
    }
}

}  // namespace Quarn::Corvane
