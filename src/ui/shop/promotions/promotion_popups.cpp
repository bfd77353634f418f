/*
 * Fills promotion popups from the state passed in navigation and wires their buttons to buying or
 * viewing. PrepareShow reads that state and calls the virtual ApplyStateInfo, where the base class
 * stores the promotion, its display data and its time slot before a derived popup fills its own
 * products and buttons. Later steps read those stored pointers, so an override has to call its
 * base first. Purchases run through one flow controller per popup, and the popups that bind button
 * listeners or item widgets themselves release them in Hide before passing the call on.
 */
#include "ui/shop/promotions/promotion_popups.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/live_event_data.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/browser/item_panels.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/items/rewards/reward_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/product_widget.h"
#include "ui/shop/promotions/promotions_helper.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {
namespace {

const Log& MetaLog() { return AppLegacyLoggers::Instance().Meta; }

/// An empty key hides the label; a missing label is skipped.
void SetLabel(RichTextLocalized* label, const std::string& key) {
    // The key is captured by value because callers often pass a temporary string, which is gone
    // before the text callable might run again.
    if (!label) return;
    label->GetNode()->SetActive(!key.empty());
    if (!key.empty()) label->SetText([key] { return AppManagers::Localization().GetString(key); });
}

/// Nothing to apply leaves the template's colours.
void ApplySchemaTo(PromotionColorSchemaReceiver* receiver, const SharedPromotionDisplayData* shared) {
    // This test comes before the receiver check, so a popup without a receiver logs the warning
    // only when its promotion really brings a schema.
    if (!shared || shared->ColorSchema.empty()) return;
    if (!receiver) {
        UILog().Warning(
            "[BasePromotionShopWidget] Missing reference for the ColorSchemaReceiver. Please, check the widget and fix "
            "the null ref in case you want to apply color schemas!");
        return;
    }
    receiver->ApplySchema(shared->ColorSchema);
}

// A static list lets Products() return a reference even when there is no promotion; a local vector
// would leave that reference dangling.
const std::vector<ProductPtr>& NoProducts() {
    static const std::vector<ProductPtr> none;
    return none;
}

}  // namespace

QUARN_DESCRIBE(PromotionPopupBanner) {}

QUARN_DESCRIBE(ScoreBonusEventBanner) {
    // SetData uses these three references without a null check, so it relies on them being
    // Required. The two default keys are optional and stand in for empty keys in the event data.
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_eventNameLabel, Required);
    QUARN_FIELD(_eventDescriptionLabel, Required);
    QUARN_FIELD(_defaultNameKey);
    QUARN_FIELD(_defaultDescriptionKey);
}

// Shows the linked event only while it is running. An empty LinkedEventId counts as not happening,
// and in that case, as when the event has no data, the banner hides itself and its labels stay
// untouched.
void ScoreBonusEventBanner::SetData(const PromotionData& promotion) {
    const LiveEventsManager& events = AppManagers::LiveEvents();
    const TimeSlotStatus status = promotion.LinkedEventId.empty()
                                      ? TimeSlotStatus::NotHappening
                                      : events.GetTimeStatusForEvent(promotion.LinkedEventId);
    const auto data = status.Happening ? events.GetEventData(promotion.LinkedEventId) : nullptr;
    if (!data) return Hide();
    _timeIndicator->SetTargetTime(status.EndTime);
    // Name and description fall back separately: an event with a name key but no description key
    // shows its own name above the default description.
    _eventName = data->DisplayNameKey.empty() ? _defaultNameKey : data->DisplayNameKey;
    _eventDescription = data->DescriptionKey.empty() ? _defaultDescriptionKey : data->DescriptionKey;
    _eventNameLabel->SetText([key = _eventName] { return AppManagers::Localization().GetString(key); });
    _eventDescriptionLabel->SetText([key = _eventDescription] { return AppManagers::Localization().GetString(key); });
}

QUARN_DESCRIBE(PromotionPopup) {
    // None of these is Required, so a template may leave pieces out. Code that uses one of the
    // references checks it for null first.
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_headlineText);
    QUARN_FIELD(_descriptionText);
    QUARN_FIELD(_additionalText);
    QUARN_FIELD(_saleLabelRoot);
    QUARN_FIELD(_saleText);
    QUARN_FIELD(_bannerRoot);
    QUARN_FIELD(_availableBanners);
    QUARN_FIELD(_colorSchemaReceiver);
    QUARN_FIELD(_purchaseButton);
    QUARN_FIELD(_rewardViewSystem);
    QUARN_FIELD(_debug);
    QUARN_METHOD(CloseView);
}

// ApplyStateInfo is virtual, so a derived popup is filled completely within this call. Without a
// promotion state nothing is applied and the promotion popup isn't marked as seen.
void PromotionPopup::PrepareShow() {
    Slice::PrepareShow();
    if (const auto info = TryGetState<ProductPromotionStateInfo>()) {
        ApplyStateInfo(*info);
        AppManagers::Popups().MarkAsSeen(PopupType::Promotions, true, false);
    }
}

const std::vector<ProductPtr>& PromotionPopup::Products() const {
    return _promotionData ? _promotionData->ProductsData : NoProducts();
}

// Each pointer is taken from the one before it and becomes null when that one is missing, so a
// popup shown again never keeps part of an earlier promotion. The fields must be set before
// Refresh, because the texts and the banner are built from them.
void PromotionPopup::ApplyStateInfo(const ProductPromotionStateInfo& info) {
    _scheduledPromotionData = info.ScheduledPromotionData;
    _promotionData = _scheduledPromotionData ? _scheduledPromotionData->PromotionData : nullptr;
    _promotionDisplayData = info.PromotionDisplayData;
    _commonDisplayData = _promotionDisplayData ? _promotionDisplayData->SharedDisplayData : nullptr;
    _timeSlotStatus = _scheduledPromotionData
                          ? AppManagers::Scheduler().GetTimeSlotStatus(_scheduledPromotionData->TimeSlotData)
                          : TimeSlotStatus::NotHappening;
    Refresh();
    ApplyColorSchema();
}

void PromotionPopup::ApplyColorSchema() { ApplySchemaTo(_colorSchemaReceiver, _commonDisplayData.get()); }

void PromotionPopup::Refresh() {
    SetTexts();
    SetBanner();
}

void PromotionPopup::UpdateSlice() {
    Slice::UpdateSlice();
    // The end time comes from the status stored by ApplyStateInfo; the scheduler isn't asked again
    // here.
    if (_timeIndicator) _timeIndicator->SetTargetTime(_timeSlotStatus.EndTime);
}

// Missing shared data gives empty keys, which hides the three labels instead of leaving the
// template's text in them. The sale label is handled separately and needs both its root and its
// text.
void PromotionPopup::SetTexts() {
    const SharedPromotionDisplayData* shared = _commonDisplayData.get();
    SetLabel(_headlineText, shared ? shared->HeadlineTextKey : std::string());
    SetLabel(_descriptionText, shared ? shared->DescriptionTextKey : std::string());
    SetLabel(_additionalText, shared ? shared->AdditionalTextKey : std::string());
    if (!_saleLabelRoot || !_saleText) return;
    // The call is virtual. A true result has to imply that _promotionData is set, because the
    // capture below dereferences it; the override in MultipleBundlesPromotionPopup keeps this by
    // ending in the base check.
    const bool show = ShouldShowAddedValueLabel();
    _saleLabelRoot->SetActive(show);
    if (show && shared && !shared->AddedValueTextKey.empty()) {
        // Key and amount are copied into the callable, so it doesn't depend on _promotionData
        // still pointing to the same promotion when it runs.
        _saleText->SetText([key = shared->AddedValueTextKey, amount = _promotionData->AdvertisedAddedValueAmount] {
            return AppManagers::Localization().FormatString(key, ToFormattedNumber(amount));
        });
    }
}

bool PromotionPopup::ShouldShowAddedValueLabel() const {
    return _promotionData && _promotionData->AdvertisedAddedValueAmount > 0;
}

// Picks a banner by comparing the node name of each template with BannerType, so renaming a
// template's node breaks the match. The first match wins, and without one no banner is shown.
void PromotionPopup::SetBanner() {
    if (!_bannerRoot || _availableBanners.empty()) return;
    // Refresh can run several times while the popup is open, for example after a bundle is bought.
    // The earlier copy is destroyed first, or banners would pile up under the root.
    if (_shownBanner) Destroy(_shownBanner->GetNode());
    _shownBanner = nullptr;
    if (!_promotionDisplayData || !_promotionData) return;
    for (const Ref<PromotionPopupBanner>& banner : _availableBanners) {
        if (!banner || banner->GetNode()->Name() != _promotionDisplayData->BannerType) continue;
        _shownBanner = Instantiate(banner.Get(), _bannerRoot.Get());
        // The data goes to the new copy, not to the template, so a banner that hides itself here
        // affects only this showing.
        _shownBanner->SetData(*_promotionData);
        return;
    }
}

void PromotionPopup::CloseView() { Navigator().GoBack(); }

QUARN_DESCRIBE(SingleProductPromotionPopup) {
    QUARN_FIELD(_promotionIcon);
    QUARN_FIELD(_promotionIconLoader);
    QUARN_FIELD(_promotionWidgetImage);
    QUARN_FIELD(_promotionImageLoader);
    QUARN_FIELD(_productWidget);
    QUARN_FIELD(_priceDisplay);
    QUARN_FIELD(_viewButton);
}

// The purchase listener is tied to _listening, which Hide resets. The lambda holds a plain this
// pointer, so the subscription must not outlive the popup.
void SingleProductPromotionPopup::PrepareShow() {
    PromotionPopup::PrepareShow();
    AppManagers::Shop().PurchaseComplete.AddListener(
        &_listening, [this](const ProductPtr& product) { OnPurchaseComplete(product); });
}

// The base call must come first, since SetProducts and UpdateButtons read the promotion it stores.
// SetProducts is virtual, which is how BundleWithHighlightPopup adds its large item without
// repeating the rest.
void SingleProductPromotionPopup::ApplyStateInfo(const ProductPromotionStateInfo& info) {
    if (_debug) EngineLog::Info("PromotionPopup", "SingleProductPromotionPopup - Apply state info");
    PromotionPopup::ApplyStateInfo(info);
    SetProducts();
    UpdateButtons();
    if (_promotionDisplayData) {
        if (_promotionIcon && _promotionIconLoader) _promotionIconLoader->Request(_promotionDisplayData->IconId);
        if (_promotionWidgetImage && _promotionImageLoader) {
            _promotionImageLoader->Request(_promotionDisplayData->BackgroundImageId);
        }
    }
}

void SingleProductPromotionPopup::SetProducts() {
    if (_productWidget && !Products().empty()) _productWidget->SetData(Products().front());
}

// Shows at most one of the two buttons. A state other than View or Purchase leaves shown null, as
// does a button missing from the template, and then both are hidden and nothing is bound.
void SingleProductPromotionPopup::UpdateButtons() {
    if (!_promotionDisplayData || !_promotionData) return;
    const PurchaseDisplayState state = PromotionsHelper::GetButtonVisualState(*_promotionDisplayData, *_promotionData);
    QUARNButton* shown = nullptr;
    if (state == PurchaseDisplayState::View) shown = _viewButton;
    if (state == PurchaseDisplayState::Purchase) shown = _purchaseButton;
    if (_purchaseButton) _purchaseButton->GetNode()->SetActive(shown == _purchaseButton.Get() && shown);
    if (_viewButton) _viewButton->GetNode()->SetActive(shown == _viewButton.Get() && shown);
    if (!shown) return;
    if (shown == _purchaseButton.Get() && _priceDisplay && Products().front()->Cost) {
        _priceDisplay->SetPrice(*Products().front()->Cost, false);
    }
    // Old listeners go first, so applying a new state replaces the click action instead of adding
    // a second one to the same button.
    shown->OnClick.RemoveListeners(this);
    // GetAction may return an empty action; the button then stays visible but gets no listener.
    if (auto action = PromotionsHelper::GetAction(&_purchaseFlowController, _promotionDisplayData,
                                                  _scheduledPromotionData, false)) {
        shown->OnClick.AddListener(this, std::move(action));
    }
}

// The shop reports purchases that may have nothing to do with this promotion, so the product's id
// is looked up among the promotion's sales. With sales for products A and B, buying A closes the
// popup, while buying C leaves it open.
void SingleProductPromotionPopup::OnPurchaseComplete(const ProductPtr& product) {
    if (!product || !_promotionData) return;
    const bool ours = std::ranges::any_of(_promotionData->ProductSales,
                                          [&](const auto& sale) { return sale && sale->ProductID == product->Id; });
    // The reward views replace this popup, and it closes once they have been seen.
    if (ours && NavigationContext()) CloseAfterRewardViews(NavigationContext()->ViewConfig());
}

// Undoes the bindings made by ApplyStateInfo and PrepareShow. Both buttons are cleared whichever
// one was shown, because the state may have changed between the two.
void SingleProductPromotionPopup::Hide() {
    for (QUARNButton* button : {_purchaseButton.Get(), _viewButton.Get()}) {
        if (button) button->OnClick.RemoveListeners(this);
    }
    _listening.Reset();
    if (_productWidget) _productWidget->Cleanup();
    PromotionPopup::Hide();
}

QUARN_DESCRIBE(BundleWithHighlightPopup) {
    QUARN_FIELD(_highlightedItemWidget);
    QUARN_FIELD(_3dModelRoot);
    QUARN_FIELD(_3dRenderCamera);
}

// The base fills the normal product widget first, so that part still appears when the product has
// no item to highlight and the method stops with a warning.
void BundleWithHighlightPopup::SetProducts() {
    SingleProductPromotionPopup::SetProducts();
    if (Products().empty()) {
        return UILog().Warning(
            "BundleWithHighlightPopup - Promotion contains no products or haven't been initialized.");
    }
    const ProductData& first = *Products().front();
    if (first.Items.empty())
        return UILog().Warning("BundleWithHighlightPopup - Promotion product needs at least 1 item!");
    if (!_highlightedItemWidget) return;
    // The camera and model root are handed over before the item, so they are in place when the
    // widget receives its data. Without a camera the widget keeps its own setup.
    if (_3dRenderCamera) _highlightedItemWidget->SetRenderElements(_3dRenderCamera, _3dModelRoot);
    _highlightedItemWidget->SetData(first.Items.front(), false, true);
}

QUARN_DESCRIBE(MultipleBundlesPromotionPopup) {
    QUARN_FIELD(_productWidgets);
    QUARN_FIELD(_mustMatchProductCount);
    QUARN_FIELD(_moreValueBundleIndex);
}

// The base call already decides on the sale label, before the product widgets are filled. That
// works because the decision reads the promotion's data and not the widgets.
void MultipleBundlesPromotionPopup::ApplyStateInfo(const ProductPromotionStateInfo& info) {
    PromotionPopup::ApplyStateInfo(info);
    SetProducts();
}

// The label advertises one particular bundle, so it disappears once that bundle is owned, even if
// others can still be bought. An index outside the list, such as -1 or 3 with three products,
// turns the label off.
bool MultipleBundlesPromotionPopup::ShouldShowAddedValueLabel() const {
    const auto& products = Products();
    if (_moreValueBundleIndex < 0 || _moreValueBundleIndex >= std::ssize(products)) return false;
    if (AppManagers::Shop().IsProductOwned(*products[_moreValueBundleIndex])) return false;
    return PromotionPopup::ShouldShowAddedValueLabel();
}

// Matches products to widgets by position. With the count check on, a mismatch logs an error and
// leaves the widgets as they were. With it off, two products on three widgets hide the third, and
// a fourth product on three widgets isn't shown.
void MultipleBundlesPromotionPopup::SetProducts() {
    if (!_promotionData) return;
    const auto& products = Products();
    if (_mustMatchProductCount && products.size() != _productWidgets.size()) {
        return UILog().ErrorFormat("Promotion {0} should have {1} products for popup: {2}.", _promotionData->ID,
                                   _productWidgets.size(), GetNode()->Name());
    }
    if (products.empty()) return;
    for (size_t i = 0; i < _productWidgets.size(); ++i) {
        ProductWidget* widget = _productWidgets[i];
        if (!widget) continue;
        const bool hasProduct = i < products.size();
        widget->GetNode()->SetActive(hasProduct);
        if (!hasProduct) continue;
        widget->SetData(products[i], [this](const ProductPtr& product) {
            // All bundles share the popup's flow controller, which the popup updates in OnUpdate.
            // The inner callback refreshes the whole popup, not just the widget that was clicked.
            _purchaseFlowController.DoPurchase(product, [this] { OnBundleBought(); });
        });
    }
}

// Refresh comes from the base and checks the sale label again, as the bundle just bought may be
// the one it advertises. The product widgets aren't part of Refresh, so they are updated here.
void MultipleBundlesPromotionPopup::OnBundleBought() {
    Refresh();
    for (ProductWidget* widget : _productWidgets) {
        if (widget) widget->Refresh();
    }
}

QUARN_DESCRIBE(ThreeSeparateProductsPromotionsPopup) {
    QUARN_FIELD(_purchaseButtons);
    QUARN_FIELD(_viewButtons);
    QUARN_FIELD(_rewardItemWidgets);
    QUARN_FIELD(_eventMultipliers);
    QUARN_FIELD(_promotionImageLoader);
    QUARN_FIELD(_defaultPromotionImage);
    QUARN_FIELD(_rewardItemRoot);
    QUARN_FIELD(_3dCamera);
}

// The render elements must be set before the base call, because that call runs ApplyStateInfo,
// which already gives the widgets their items.
void ThreeSeparateProductsPromotionsPopup::PrepareShow() {
    // Without a stage of the popup's, each picture keeps its own.
    for (RewardItemWidget* widget : _rewardItemWidgets) {
        if (widget && _3dCamera) widget->SetRenderElements(_3dCamera, _rewardItemRoot);
    }
    PromotionPopup::PrepareShow();
}

void ThreeSeparateProductsPromotionsPopup::ApplyStateInfo(const ProductPromotionStateInfo& info) {
    PromotionPopup::ApplyStateInfo(info);
    SetProducts();
    SetButtons();
    if (_promotionImageLoader && _promotionDisplayData) {
        // The fallback is registered before the request, so it is known by the time loading IconId
        // could fail. An empty IconId skips that route and requests the default picture directly.
        if (!_defaultPromotionImage.empty()) {
            _promotionImageLoader->RegisterAssetFallback(_promotionDisplayData->IconId, _defaultPromotionImage);
        }
        _promotionImageLoader->Request(_promotionDisplayData->IconId.empty() ? _defaultPromotionImage
                                                                             : _promotionDisplayData->IconId);
    }
    // The base has already applied the schema once; this second pass runs after the products and
    // buttons are set up.
    ApplyColorSchema();
}

// Products and widgets are paired by index, so the counts must be equal: two products for three
// widgets log a warning and fill nothing. Only the first item of a product is shown, and a product
// without items leaves its widget unchanged.
void ThreeSeparateProductsPromotionsPopup::SetProducts() {
    const auto& products = Products();
    if (!_promotionData) return;
    if (products.size() != _rewardItemWidgets.size()) {
        return MetaLog().WarningFormat(
            "Product widgets and producst numbers don't match! Product widgets: {0} Products: {1}",
            _rewardItemWidgets.size(), products.size());
    }
    for (size_t i = 0; i < products.size(); ++i) {
        const auto item = products[i]->Items.empty() ? nullptr : products[i]->Items.front();
        if (!item || !_rewardItemWidgets[i]) continue;
        _rewardItemWidgets[i]->SetData(item);
        SetEventMultiplier(i, *item);
    }
}

// SetProducts calls this only after checking _promotionData, which is used here without a test.
// The list of labels may be shorter than the list of products, so the index is checked.
void ThreeSeparateProductsPromotionsPopup::SetEventMultiplier(size_t index, const RewardItemData& item) {
    if (index >= _eventMultipliers.size() || !_eventMultipliers[index]) return;
    AddedMultiplierWidget& label = *_eventMultipliers[index];
    // Hidden first, so a label can't keep the multiplier of an earlier promotion when there is no
    // linked event or the item is neither a character nor a board.
    label.Hide();
    const std::string& eventId = _promotionData->LinkedEventId;
    if (eventId.empty()) return;
    if (item.Type == RewardType::Character) {
        label.SetMultiplier(AppManagers::ScoreMultiplier().GetCharacterEventMultiplierValue(
            item.GetCharacterOutfitId().Character, eventId));
    } else if (item.Type == RewardType::Hoverboard) {
        label.SetMultiplier(
            AppManagers::ScoreMultiplier().GetBoardEventMultiplierValue(item.GetBoardUpgradeId().Board, eventId));
    }
}

// Gives each slot either a view or a purchase button. It only adds listeners and never removes
// them, so UnbindButtons has to run before it is called again on bound buttons.
void ThreeSeparateProductsPromotionsPopup::SetButtons() {
    if (!_promotionData || !_promotionDisplayData) return;
    const auto& products = Products();
    for (size_t i = 0; i < _purchaseButtons.size() && i < products.size(); ++i) {
        const ProductPtr& product = products[i];
        QUARNButton* purchase = _purchaseButtons[i];
        QUARNButton* view = i < _viewButtons.size() ? _viewButtons[i].Get() : nullptr;
        // A missing product or purchase button ends the whole pass, so the slots after it aren't
        // set up either.
        if (!product || !purchase) {
            MetaLog().Error(" Something is wrong with the set up of the promotion!");
            return;
        }
        const auto item = product->GetMainItem();
        std::shared_ptr<IItemSkinIdentifier> identifier;
        std::string itemView;
        bool owned = false;
        bool seasonReward = false;
        // Only boards and characters can be owned or be season rewards here. Other products, such
        // as packs, keep both flags false and no identifier, and so go to the purchase branch.
        if (item && product->ProductType == ProductType::Hoverboard) {
            auto board = std::make_shared<BoardUpgradeIdentifier>(item->GetBoardUpgradeId());
            owned = AppManagers::Boards().IsOwned(board->Board, board->Upgrade);
            seasonReward = AppManagers::Boards().IsSeasonHuntRewardBoard(board->Board, board->Upgrade);
            identifier = board;
            itemView = "boards_view";
        } else if (item && product->ProductType == ProductType::Character) {
            auto outfit = std::make_shared<CharacterOutfitIdentifier>(item->GetCharacterOutfitId());
            owned = AppManagers::Characters().IsOwned(outfit->Character, outfit->Outfit);
            seasonReward = AppManagers::Characters().IsSeasonHuntRewardCharacter(outfit->Character, outfit->Outfit);
            identifier = outfit;
            itemView = "characters_view";
        }
        const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
        // A season hunt reward is shown with the view button even when the player doesn't own it.
        // Without a view button the slot goes on to the purchase branch.
        if ((owned || seasonReward) && view) {
            purchase->GetNode()->SetActive(false);
            view->GetNode()->SetActive(true);
            if (owned) {
                // Being owned takes priority over being a season reward. The identifier is a
                // shared pointer captured by value, so it lives as long as the listener and can be
                // handed on as the item to select.
                view->OnClick.AddListener(this, [library, itemView, identifier] {
                    ViewConfig* target = library ? library->GetViewForPopup(itemView) : nullptr;
                    if (!target) return;
                    const auto context = std::make_shared<Corvane::NavigationContext>(target);
                    context->ApplyDefaults();
                    const auto state = std::make_shared<ItemPanelStateInfo>();
                    state->AutoSelectItem = identifier;
                    context->Set(state);
                    Navigator().NavigateTo(context);
                });
            } else {
                view->OnClick.AddListener(this, [library, identifier] {
                    ViewConfig* target = library ? library->GetViewForPopup("season_hunt_view") : nullptr;
                    if (!target) return;
                    const auto context = std::make_shared<Corvane::NavigationContext>(target);
                    const auto state = std::make_shared<SeasonHuntPanelStateInfo>();
                    // The reward is looked up on click, not when the button is bound. The
                    // identifier can't be null here, since seasonReward is set only in branches
                    // that also set it.
                    state->AutoScrollReward = AppManagers::SeasonHunt().FindSeasonHuntItemReward(*identifier);
                    context->Set(state);
                    Navigator().QueueNavigation(context);
                });
            }
            continue;
        }
        if (auto* price = purchase->GetComponentInChildren<PriceDisplay>(); price && product->Cost) {
            price->SetPrice(*product->Cost, false);
        }
        // The product is passed explicitly, so each button acts on its own product and not on the
        // promotion as a whole.
        if (auto action =
                PromotionsHelper::GetAction(&_purchaseFlowController, _promotionDisplayData->GetCallActionType(),
                                            product, _scheduledPromotionData, false)) {
            purchase->OnClick.AddListener(this, std::move(action));
        }
        purchase->GetNode()->SetActive(true);
        if (view) view->GetNode()->SetActive(false);
    }
}

// Clears both lists, since a slot may have been bound to either button depending on ownership at
// the time.
void ThreeSeparateProductsPromotionsPopup::UnbindButtons() {
    for (const auto* buttons : {&_purchaseButtons, &_viewButtons}) {
        for (QUARNButton* button : *buttons) {
            if (button) button->OnClick.RemoveListeners(this);
        }
    }
}

void ThreeSeparateProductsPromotionsPopup::UpdateContext() {
    PromotionPopup::UpdateContext();
    // Ownership may differ when the context is updated, so each slot is decided anew. Without
    // unbinding first, one click would run its action twice.
    UnbindButtons();
    SetButtons();
}

void ThreeSeparateProductsPromotionsPopup::Hide() {
    UnbindButtons();
    for (RewardItemWidget* widget : _rewardItemWidgets) {
        if (widget) widget->Cleanup();
    }
    PromotionPopup::Hide();
}

}  // namespace Quarn::Corvane
