/*
 * Runs a shop entry's widget from binding to sale. BuildElement stores the entry and draws it
 * through the subclass's RefreshWidget, a click starts a purchase or opens a popup, and the shop's
 * PurchaseComplete event leads back to a redraw or a hide. Headers, the season subheader and the
 * banners sit on the same base and differ in what they draw and when they want to be shown.
 * ShopWidgetData is the state they share: it is null until the first build, so code that an event
 * or a click can reach checks it first.
 */
#include "ui/shop/shop_widgets.h"

#include "app/app_managers.h"
#include "content/data/progression_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/reflection/describe.h"
#include "foundation/systems/system_provider.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PurchasingWidget) {}

// The type is still incomplete inside its own body, so its constants are declared there and
// defined here. The first number is SizeX.
const LayoutCellSize LayoutCellSize::Size3x1{3, 1};
const LayoutCellSize LayoutCellSize::Size1x1{1, 1};

QUARN_DESCRIBE_VALUE(LayoutCellSize) {
    QUARN_FIELD(SizeX);
    QUARN_FIELD(SizeY);
}

QUARN_DESCRIBE(ShopWidget) {
    QUARN_FIELD(WidgetLayoutCellSize);
    QUARN_METHOD(HandleOnClickPurchaseButton);
}

InGameNotificationsManager& ShopWidget::InGameNotificationsManager() { return AppManagers::InGameNotifications(); }

bool ShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const { return true; }

std::string ShopWidget::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const {
    if (data.Promotion.empty()) return {};
    return InGameNotificationsHelper::ShopNotification(data.Promotion);
}

void ShopWidget::SetRenderElements(Camera*, Node*, Camera*, ViewportCallback) {}

// RefreshWidget comes last because it reads the fields set above it. ProductData is cleared first,
// so a reused widget cannot sell the product of its former entry: until a refresh sets a new one,
// a click on a Purchase entry does nothing.
void ShopWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) {
    Index = index;
    ShopWidgetData = std::move(data);
    _onUpdateLayout = std::move(onUpdateLayout);
    ProductData = nullptr;
    RefreshWidget();
}

void ShopWidget::OnPurchaseCompleted(const ProductPtr& bought) {
    // A spare widget of the list, switched off, keeps the entry that it showed last: a purchase of it is not its
    // business.
    if (ShopWidgetData && GetNode()->ActiveSelf()) HandlePurchaseCompleted(bought);
}

// The listener lives from creation to destruction, not from enable to disable, so switched-off
// widgets are called too and OnPurchaseCompleted has to filter them.
void ShopWidget::OnCreate() {
    UIRecycleScrollingElement::OnCreate();
    AppManagers::Shop().PurchaseComplete.AddListener(this, &ShopWidget::OnPurchaseCompleted);
}

// The shop's event is dropped first, so no purchase can reach a widget that is partly torn down.
// The base class comes last, mirroring OnCreate.
void ShopWidget::OnDestroy() {
    AppManagers::Shop().PurchaseComplete.RemoveListener(this, &ShopWidget::OnPurchaseCompleted);
    _purchaseFlowController.OnDestroy();
    CleanupElement();
    UIRecycleScrollingElement::OnDestroy();
}

// Relies on OnPurchaseCompleted having checked ShopWidgetData, which is dereferenced here without
// a test. The visibility rule is asked again after the sale: an entry that still qualifies is
// redrawn in place, and one that no longer does gives up its slot.
void ShopWidget::HandlePurchaseCompleted(const ProductPtr& bought) {
    if (!bought || !InterestedInProduct(*bought)) return;
    if (ShouldShowWidget(*ShopWidgetData)) {
        RefreshWidget();
    } else {
        HideAndUpdateLayout();
    }
}

// The node goes off before the callback, so the page already sees the widget as inactive when it
// lays out again. Widgets built through the overload without a callback just disappear.
void ShopWidget::HideAndUpdateLayout() {
    GetNode()->SetActive(false);
    if (_onUpdateLayout) _onUpdateLayout(*this);
}

// An equal id always counts. Otherwise only a bundle can matter, through at least one of its
// items: a widget selling board A reacts to a bundle that holds A, but not to a single product
// with another id, even if that one contains A. Null items are skipped.
bool ShopWidget::InterestedInProduct(const Corvane::ProductData& bought) const {
    if (!ShopWidgetData || !ShopWidgetData->Product) return false;
    const Corvane::ProductData& product = *ShopWidgetData->Product;
    if (bought.Id == product.Id) return true;
    if (bought.ProductType != ProductType::Bundle) return false;
    return std::ranges::any_of(bought.Items, [&](const RewardPtr& item) {
        return item && (CompareBaseSkinnables(*item, product) || product.ContainsItem(*item));
    });
}

// Default skins are matched against the product's own items. For any other skin the answer is
// whether its base character or board is owned, and the product is not looked at. Types other than
// characters and boards give false, which leaves them to the caller's ContainsItem test.
bool ShopWidget::CompareBaseSkinnables(const RewardItemData& item, const Corvane::ProductData& product) {
    if (item.Type == RewardType::Character) {
        const CharacterOutfitIdentifier outfit = item.GetCharacterOutfitId();
        if (outfit.IsDefault()) return product.ContainsItem(item);
        return AppManagers::Characters().IsOwned(outfit.Character);
    }
    if (item.Type == RewardType::Hoverboard) {
        const BoardUpgradeIdentifier upgrade = item.GetBoardUpgradeId();
        if (upgrade.IsDefault()) return product.ContainsItem(item);
        return AppManagers::Boards().IsOwned(upgrade.Board);
    }
    return false;
}

std::shared_ptr<ScheduledPromotionData> ShopWidget::FindValidPromotionData(const Corvane::ShopWidgetData& data) const {
    return AppManagers::Shop().FindValidPromotionForWidget(data);
}

void ShopWidget::HandleOnClickPurchaseButton() {
    if (!ShopWidgetData) return;
    switch (ShopWidgetData->Action) {
        case ShopWidgetAction::Purchase:
            if (ProductData) TryToPurchase(ProductData, RewardOrigin::Default);
            break;
        case ShopWidgetAction::MultiplierPopup: {
            const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
            ViewConfig* view = library ? library->GetViewForPopup("MultiplierPopup") : nullptr;
            // With no library or no view of that name the click ends here, before any state is
            // built or navigation queued.
            if (!view) return;
            auto state = std::make_shared<MultiplierUpgradeStateInfo>();
            state->Description = ShopWidgetData->Description;
            state->Text = ShopWidgetData->Text;
            state->Product = ShopWidgetData->Product;
            const auto context = std::make_shared<NavigationContext>(view);
            context->Set(std::move(state));
            Navigator().QueueNavigation(context, true);
            break;
        }
    }
}

void ShopWidget::TryToPurchase(ProductPtr product, RewardOrigin origin) {
    if (!product || _isPurchaseInProgress) return;
    // Set before the flow starts, because a flow that ended inside DoPurchase would otherwise
    // clear the flag first and leave it stuck on. Success and failure share one callback, so
    // either outcome lets the player try again.
    _isPurchaseInProgress = true;
    const auto ended = [this] { _isPurchaseInProgress = false; };
    // Keys for a revive resume the run, which a reward's view would then cover.
    const bool showRewardView = !AppManagers::CoreRunner().IsInActiveRun();
    _purchaseFlowController.DoPurchase(std::move(product), ended, ended, origin, RewardPlacement::Store,
                                       showRewardView);
}

// Recycled widgets are built many times, and a plain AddListener on each build would make one
// click fire several times. Removing first keeps it at one, provided the caller passes a delegate
// equal to the earlier one, that is, the same object and method.
void ShopWidget::BindClickOnce(QUARNButton* button, const Delegate<>& call) {
    if (!button) return;
    button->OnClick.RemoveListener(call);
    button->OnClick.AddListener(call);
}

void ShopWidget::UnbindClick(QUARNButton* button, const Delegate<>& call) {
    if (button) button->OnClick.RemoveListener(call);
}

// Section headers and banners.

QUARN_DESCRIBE(SectionHeaderWidget) {
    QUARN_FIELD(_headerText);
    QUARN_FIELD(_descriptionText);
    QUARN_FIELD(_infoButton);
    QUARN_FIELD(_tooltipAnchor);
    QUARN_FIELD(_cooltipContainer);
    QUARN_METHOD(HandleInfoClick);
}

// The keys must be copied before the base call, which runs RefreshWidget and so reads them, and
// which also moves the data away. Null data leaves the header as it was.
void SectionHeaderWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                       LayoutCallback onUpdateLayout) {
    if (!data) return;
    _headlineTextKey = data->Text;
    _descriptionTextKey = data->Description;
    _tooltipTextKey = data->Tooltip;
    _showInfo = !_tooltipTextKey.empty();
    BindClickOnce(_infoButton, Delegate<>(this, &SectionHeaderWidget::HandleInfoClick));
    ShopWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
}

std::string SectionHeaderWidget::LocalizedHeadline() const {
    return AppManagers::Localization().GetString(_headlineTextKey);
}

std::string SectionHeaderWidget::LocalizedDescription() const {
    return AppManagers::Localization().GetString(_descriptionTextKey);
}

void SectionHeaderWidget::RefreshWidget() {
    UpdateHeader();
    if (_infoButton) _infoButton->GetNode()->SetActive(_showInfo);
    if (!_descriptionTextKey.empty() && _descriptionText) {
        _descriptionText->GetNode()->SetActive(true);
        // The label gets a function instead of a finished string, so the key and the translation
        // are looked up whenever it runs. It captures this widget and therefore reads the key held
        // at that moment.
        _descriptionText->SetText([this] { return LocalizedDescription(); });
    }
}

void SectionHeaderWidget::UpdateHeader() {
    if (_headerText) _headerText->SetText([this] { return LocalizedHeadline(); });
}

void SectionHeaderWidget::HandleInfoClick() {
    if (!_tooltipAnchor) return;
    // The fallback is stored, so after the first click without a container the anchor stays the
    // container.
    if (!_cooltipContainer) _cooltipContainer = _tooltipAnchor;
    const auto locale = std::make_shared<TooltipLocalesRaw>(_tooltipTextKey);
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::GenericDismissable, _tooltipAnchor, _cooltipContainer,
                                             GenericTooltip::CreateData(locale, TooltipArrowAnchor::TopRight));
}

void SectionHeaderWidget::OnDestroy() {
    UnbindClick(_infoButton, Delegate<>(this, &SectionHeaderWidget::HandleInfoClick));
    ShopWidget::OnDestroy();
}

// RefreshSubBanner uses all three references without a null check, whereas the section header
// tests its own before use.
QUARN_DESCRIBE(SeasonSubheaderWidget) {
    QUARN_FIELD(_subBannerRoot, Required);
    QUARN_FIELD(_ownedMultiplier, Required);
    QUARN_FIELD(_totalMultiplier, Required);
}

bool SeasonSubheaderWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    return !AppManagers::Shop().BonusEntriesForWidgetData(data).empty();
}

// The id carries no type, so it is tried as a character first and parsed as a board with its
// upgrade only when that fails.
bool SeasonSubheaderWidget::IsProductOwned(std::string_view id) {
    if (AppManagers::Characters().IsOwned(id)) return true;
    const BoardUpgradeIdentifier board = BoardUpgradeIdentifier::FromID(id);
    return AppManagers::Boards().IsOwned(board.Board, board.Upgrade);
}

// Listens only while enabled. Score changes missed while disabled are picked up by the next
// refresh.
void SeasonSubheaderWidget::OnEnable() {
    ShopWidget::OnEnable();
    AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.AddListener(this, &SeasonSubheaderWidget::RefreshSubBanner);
}

void SeasonSubheaderWidget::OnDisable() {
    AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.RemoveListener(this,
                                                                           &SeasonSubheaderWidget::RefreshSubBanner);
    ShopWidget::OnDisable();
}

void SeasonSubheaderWidget::RefreshSubBanner() {
    // The widget can be enabled, and hear a score update, before it has been built.
    if (!ShopWidgetData) return;
    const auto entries = AppManagers::Shop().BonusEntriesForWidgetData(*ShopWidgetData);
    _subBannerRoot->SetActive(!entries.empty());
    if (entries.empty()) return;
    // With bonuses of 2, 3 and 5, of which the first and last are owned, total is 10 and owned is
    // 7, so the labels read "+7" and "/10".
    int total = 0;
    int owned = 0;
    for (const auto& entry : entries) {
        total += entry->Bonus;
        if (IsProductOwned(entry->CrewId)) owned += entry->Bonus;
    }
    _ownedMultiplier->SetText(
        [owned] { return AppManagers::Localization().FormatText("+{0}", ToFormattedNumber(owned)); });
    _totalMultiplier->SetText(
        [total] { return AppManagers::Localization().FormatText("/{0}", ToFormattedNumber(total)); });
}

QUARN_DESCRIBE(BannerShopWidget) { QUARN_FIELD(_bannerText); }

void BannerShopWidget::RefreshWidget() {
    if (!_bannerText) return;
    // The key is copied into the function, so the text does not depend on which entry the widget
    // holds when the function runs.
    const std::string key = ShopWidgetData->Text;
    _bannerText->SetText([key] { return AppManagers::Localization().GetString(key); });
}

QUARN_DESCRIBE(LimitedDealsBannerWiget) {}

// The entry itself is ignored: any active promotion widget of the Default type is enough to show
// the banner.
bool LimitedDealsBannerWiget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    return AppManagers::Shop().IsAnyPromotionShopWidgetActive(PromotionShopWidgetType::Default);
}

QUARN_DESCRIBE(ShopWidgetCollection) {}
QUARN_DESCRIBE(ShopLayoutGroupCollection) {}

}  // namespace Quarn::Corvane
