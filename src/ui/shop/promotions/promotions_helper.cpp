/*
 * Turns a promotion's call to action into a function that a button can invoke, and decides which
 * promotion may pop up by itself. An action ends in a purchase through the controller passed in,
 * or in a navigation context that holds a view from the view library and, where there is one, a
 * state telling that view what to select. Popups that open by themselves take the same route as
 * tapped ones: the scheduler, cooldown and ownership are checked first, then the popup action
 * runs, then the cooldown restarts. The cooldown times are the only state kept here, in a map that
 * lasts as long as the process and is consulted before the profile.
 */
#include "ui/shop/promotions/promotions_helper.h"

#include <map>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_model.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/ui_log.h"
#include "ui/items/browser/item_panels.h"
#include "ui/shop/price_display.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view StoreViewName = "store_view";
constexpr std::string_view CharactersViewName = "characters_view";
constexpr std::string_view BoardsViewName = "boards_view";
// Tab indexes count within one screen, so equal values don't clash: 0 is offers in the store view
// but characters in the characters view. Each must be paired with its own view name.
constexpr int OffersTab = 0;
constexpr int StoreTab = 1;
constexpr int CharactersTab = 0;
constexpr int BoardsTab = 1;

/// When each promotion may pop up again, since the game was launched.
std::map<std::string, DateTime, std::less<>>& SessionData() {
    // Created on first use and keyed by promotion ID. A promotion has no entry until its cooldown
    // is first restarted in this run, and until then its time comes from the profile.
    static std::map<std::string, DateTime, std::less<>> data;
    return data;
}

const Log& MetaLog() { return AppLegacyLoggers::Instance().Meta; }

// Null either when the view library isn't available or when it maps nothing to the name; callers
// test the result before building a context.
ViewConfig* ViewForPopup(std::string_view name) {
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    return library ? library->GetViewForPopup(name) : nullptr;
}

/// A tab of one of the tabbed screens, queued.
PromotionsHelper::ClickAction QueueTab(std::string_view viewName, int tab) {
    // The view is looked up on each tap, not when the action is made. The name is captured as a
    // view without a copy, so its characters must outlive the action, as those of the constants
    // above do.
    return [viewName, tab] {
        ViewConfig* view = ViewForPopup(viewName);
        if (!view) {
            UILog().WarningFormat(" Navigation failed! There isn't a view mapped for {0}!", viewName);
            return;
        }
        const auto context = std::make_shared<NavigationContext>(view);
        const auto state = std::make_shared<TabbedSliceStateInfo>();
        state->SelectedIndex = tab;
        context->Set(state);
        Navigator().QueueNavigation(context);
    };
}

// Carries the caller's choice between waiting in the navigation queue and moving at once, for
// popups and inspect views.
void Go(const NavigationContextPtr& context, bool queue) {
    if (queue) {
        Navigator().QueueNavigation(context, true);
    } else {
        Navigator().NavigateTo(context);
    }
}

// Prefers the record attached to the scheduled promotion and falls back to a lookup by ID. The
// record found is returned but not stored in the promotion, so code that reads its PromotionData
// directly still sees null. Null when both sources fail.
std::shared_ptr<PromotionData> Resolved(const ScheduledPromotionData& promotion) {
    if (promotion.PromotionData) return promotion.PromotionData;
    const auto promotions = GameDataManager::Instance().Promotions();
    return promotions ? promotions->GetPromotionData(promotion.ID) : nullptr;
}

// The product matters only for the fallback to OpenView; the popup itself is built from the
// promotion alone. No cooldown is checked here, so a tap can open a popup that wouldn't yet appear
// by itself.
void OpenPopup(const std::shared_ptr<ScheduledPromotionData>& scheduled, const ProductPtr& product, bool queue) {
    const auto promotion = scheduled ? Resolved(*scheduled) : nullptr;
    if (!promotion) return;
    if (!promotion->PopupPromotionDisplayData) {
        MetaLog().WarningFormat(
            " Promotion id {0} doesn't have a valid Popup Display set in game data. Will proceed to open a view...",
            promotion->ID);
        PromotionsHelper::OpenView(scheduled, product, queue);
        return;
    }
    // The popup type's name is the key into the view library, so a new popup type needs a view
    // mapped under that name before it can open.
    const std::string name = EnumName(PromotionsHelper::GetPromotionPopupTypeByPromotionProduct(*promotion));
    ViewConfig* view = ViewForPopup(name);
    if (!view) {
        MetaLog().ErrorFormat("OpenPopup Action: No ViewConfig is mapped to subtype {0}", name);
        return;
    }
    const auto context = std::make_shared<NavigationContext>(view);
    // The state can't be null here: the promotion has resolved and its popup display data was
    // tested above.
    context->Set(PromotionsHelper::GetPromotionPopupStateInfo(scheduled));
    Go(context, queue);
}

void Inspect(const ProductPtr& product, bool queue) {
    if (!product) return;
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    ViewConfig* view = library ? library->GetInspectViewForProductType(product->ProductType) : nullptr;
    if (!view) {
        MetaLog().ErrorFormat("Inspect Action: No ViewConfig is mapped to product type {0}", product->ProductType);
        return;
    }
    Go(PromotionsHelper::GetInspectNavigationContext(product, view), queue);
}

// These are the types for which GetInspectStateInfo builds a consumable purchase state. Keep the
// two lists in step, or a product gets that state without the tracking context, or the reverse.
bool IsConsumableProductType(ProductType type) {
    return type == ProductType::CurrencyPack || type == ProductType::LootBox || type == ProductType::SeasonHuntToken;
}

}  // namespace

PromotionsHelper::ClickAction PromotionsHelper::GetAction(PurchaseFlowController* purchaseFlowController,
                                                          const std::shared_ptr<BasePromotionDisplayData>& displayData,
                                                          const std::shared_ptr<ScheduledPromotionData>& promotion,
                                                          bool queue) {
    // An empty function must not be invoked, since std::function then throws
    // std::bad_function_call; test the result first, as TryShowPromotionPopup does.
    if (!displayData) return {};
    ProductPtr product;
    // Only attached data is read, with no lookup by ID. Without it the product stays null, and a
    // purchase action then does nothing when tapped.
    if (promotion && promotion->PromotionData && !promotion->PromotionData->ProductsData.empty()) {
        product = promotion->PromotionData->ProductsData.front();
    }
    return GetAction(purchaseFlowController, displayData->GetCallActionType(), product, promotion, queue);
}

// The queue flag reaches only the popup and inspect actions. Viewing owned products navigates at
// once, while the tab and challenge actions go through the queue whatever the flag says. Promotion
// and product are captured as shared pointers, so the action keeps them alive; the controller is a
// raw pointer.
PromotionsHelper::ClickAction PromotionsHelper::GetAction(PurchaseFlowController* purchaseFlowController,
                                                          CallToActionType type, const ProductPtr& product,
                                                          const std::shared_ptr<ScheduledPromotionData>& promotion,
                                                          bool queue) {
    switch (type) {
        case CallToActionType::OpenPopup:
            return [promotion, product, queue] { OpenPopup(promotion, product, queue); };
        case CallToActionType::PurchaseOrView: {
            // An action made before the products are bought goes on purchasing after that. To get
            // the one that opens the view, ask for a new action once ownership has changed.
            const auto data = promotion ? Resolved(*promotion) : nullptr;
            if (data && AppManagers::Shop().ArePromotionProductsOwned(*data)) {
                return [promotion, product] { OpenView(promotion, product, false); };
            }
            return [purchaseFlowController, product] {
                if (purchaseFlowController && product) purchaseFlowController->DoPurchase(product);
            };
        }
        case CallToActionType::Inspect:
            return [product, queue] { Inspect(product, queue); };
        case CallToActionType::OpenStore:
            return QueueTab(StoreViewName, StoreTab);
        case CallToActionType::OpenOffers:
            return QueueTab(StoreViewName, OffersTab);
        case CallToActionType::OpenChallenge:
            return [promotion] {
                // The conditional yields a temporary shared pointer, not a reference into the
                // promotion; binding it to a const reference keeps it alive until the lambda ends.
                const auto& data = promotion ? promotion->PromotionData : nullptr;
                if (auto context = GetNavigationToChallengeTab(data ? data->LinkedChallengeId : std::string())) {
                    Navigator().QueueNavigation(std::move(context));
                }
            };
        case CallToActionType::OpenMeCharacters:
            return QueueTab(CharactersViewName, CharactersTab);
        case CallToActionType::OpenMeBoards:
            return QueueTab(BoardsViewName, BoardsTab);
    }
    // Each case above returns, so only a value without a case gets here. Leaving out a default
    // label lets compilers warn when a new enumerator isn't handled.
    EngineLog::Warning("PromotionsHelper", "Unhandled call to action type: {0}", int(type));
    return {};
}

// Must agree with GetAction: for PurchaseOrView both ask the shop manager about ownership, so the
// button shows View when a tap opens the view and Purchase when it buys.
PurchaseDisplayState PromotionsHelper::GetButtonVisualState(const BasePromotionDisplayData& displayData,
                                                            const PromotionData& promotion) {
    const CallToActionType type = displayData.GetCallActionType();
    // Tested before the switch, so ownership is not asked for a promotion without products.
    if (type == CallToActionType::PurchaseOrView && promotion.ProductsData.empty()) {
        MetaLog().Warning(" Error fetching the product from the promotion " + promotion.ID +
                          " . This shouldn't happen, please check the config for this promotion!");
        return PurchaseDisplayState::None;
    }
    switch (type) {
        case CallToActionType::PurchaseOrView:
            return AppManagers::Shop().ArePromotionProductsOwned(promotion) ? PurchaseDisplayState::View
                                                                            : PurchaseDisplayState::Purchase;
        case CallToActionType::Inspect:
            return PurchaseDisplayState::None;
        default:
            return PurchaseDisplayState::View;
    }
}

// A subtype set in the display data wins over the product count. Otherwise exactly three products
// give ThreeSeparateItems, and any other count, such as 0, 2 or 4, gives SingleProduct.
PromotionPopupType PromotionsHelper::GetPromotionPopupTypeByPromotionProduct(const PromotionData& promotion) {
    const auto& display = promotion.PopupPromotionDisplayData;
    if (display && display->SubType != PromotionPopupType::Default) return display->SubType;
    return promotion.ProductsData.size() == 3 ? PromotionPopupType::ThreeSeparateItems
                                              : PromotionPopupType::SingleProduct;
}

// The first match wins, so the order matters. With no explicit subtype and at least one sale, a
// lone bundle with mixed content gives MixedContent, because that is tested before the bundle;
// without mixed content it gives SingleProduct. A lone character without mixed content falls
// through to Default.
PromotionEndRunBannerWidgetType PromotionsHelper::GetEndRunBannerTypeByPromotionProduct(
    const PromotionData& promotion) {
    const auto& display = promotion.EndRunBannerDisplayData;
    if (display && display->SubType != PromotionEndRunBannerWidgetType::Default) return display->SubType;
    if (promotion.ProductSales.empty()) return PromotionEndRunBannerWidgetType::Default;
    if (promotion.HasMixedContent()) return PromotionEndRunBannerWidgetType::MixedContent;
    if (promotion.ProductsData.size() == 1 && promotion.ProductsData.front()->ProductType == ProductType::Bundle) {
        return PromotionEndRunBannerWidgetType::SingleProduct;
    }
    return PromotionEndRunBannerWidgetType::Default;
}

bool PromotionsHelper::ShouldShowThumbnails(const PromotionData& promotion) {
    if (promotion.ProductsData.size() != 1) return true;
    const ProductData& product = *promotion.ProductsData.front();
    if (product.ProductType != ProductType::Bundle) return true;
    // Null items are skipped, and a bundle with no items counts as having nothing consumable, so
    // it gives false.
    return std::ranges::any_of(product.Items, [](const auto& item) { return item && item->IsConsumable(); });
}

// Carries the scheduled promotion as it was passed in, with the display data taken from the
// resolved record.
std::shared_ptr<ProductPromotionStateInfo> PromotionsHelper::GetPromotionPopupStateInfo(
    const std::shared_ptr<ScheduledPromotionData>& promotion) {
    const auto data = promotion ? Resolved(*promotion) : nullptr;
    if (!data || !data->PopupPromotionDisplayData) return nullptr;
    auto state = std::make_shared<ProductPromotionStateInfo>();
    state->ScheduledPromotionData = promotion;
    state->PromotionDisplayData = data->PopupPromotionDisplayData;
    return state;
}

std::shared_ptr<StateInfo> PromotionsHelper::GetInspectStateInfo(const ProductPtr& product) {
    if (!product) return nullptr;
    // Fetched for all types, but only the character and board cases need it; upgrades and
    // consumables work without a main item.
    const auto item = product->GetMainItem();
    switch (product->ProductType) {
        case ProductType::Character: {
            if (!item) return nullptr;
            // One item ID encodes both the character and the outfit. The character part finds the
            // item to show, and the outfit part becomes the preselected skin; boards do the same
            // with board and upgrade.
            const auto id = CharacterOutfitIdentifier::FromID(item->ID);
            auto state = std::make_shared<SkinnableItemPurchasePopupStateInfo>();
            state->Item = AppManagers::Characters().GetCharacter(id.Character);
            state->SelectedSkinId = id.Outfit;
            return state;
        }
        case ProductType::Hoverboard: {
            if (!item) return nullptr;
            const auto id = BoardUpgradeIdentifier::FromID(item->ID);
            auto state = std::make_shared<SkinnableItemPurchasePopupStateInfo>();
            state->Item = AppManagers::Boards().GetBoard(id.Board);
            state->SelectedSkinId = id.Upgrade;
            return state;
        }
        case ProductType::Upgrade: {
            auto state = std::make_shared<MultiplierUpgradeStateInfo>();
            state->Product = product;
            state->Description = product->Description;
            state->Text = product->Name;
            return state;
        }
        case ProductType::CurrencyPack:
        case ProductType::LootBox:
        case ProductType::SeasonHuntToken: {
            auto state = std::make_shared<ConsumableItemPurchasePopupStateInfo>();
            state->Product = product;
            return state;
        }
        default:
            EngineLog::Error("PromotionsHelper", "Product type not supported : {0}", product->ProductType);
            return nullptr;
    }
}

// Returns a context even for a null or unsupported product; it then simply carries no state.
// Consumables get the analytics context, tagged with the product's ID.
NavigationContextPtr PromotionsHelper::GetInspectNavigationContext(const ProductPtr& product, ViewConfig* viewConfig) {
    NavigationContextPtr context;
    if (product && IsConsumableProductType(product->ProductType)) {
        auto tracked = std::make_shared<AnalyticsNavigationContext>(viewConfig);
        tracked->TrackingData = product->Id;
        context = tracked;
    } else {
        context = std::make_shared<NavigationContext>(viewConfig);
    }
    if (auto state = GetInspectStateInfo(product)) context->Set(std::move(state));
    return context;
}

void PromotionsHelper::OpenView(const std::shared_ptr<ScheduledPromotionData>& promotion, const ProductPtr& product,
                                bool queue) {
    std::shared_ptr<RewardItemData> item = product ? product->GetMainItem() : nullptr;
    const auto data = promotion ? Resolved(*promotion) : nullptr;
    // A promotion of one bundle opens on the first character or board in it, in place of the main
    // item. With items currency, board, character, the board is chosen. If the bundle has neither,
    // the main item stays and must pass the check below.
    if (data && data->ProductsData.size() == 1 && data->ProductsData.front()->ProductType == ProductType::Bundle) {
        for (const auto& candidate : data->ProductsData.front()->Items) {
            if (candidate && (candidate->Type == RewardType::Character || candidate->Type == RewardType::Hoverboard)) {
                item = candidate;
                break;
            }
        }
    }
    // Past this check the item is non-null and is either a character or a board, which the
    // dereferences and the two-way branch below depend on.
    if (!ValidNavigationForItem(item)) {
        UILog().WarningFormat("[PromotionsHelper] Product type {0} not valid! Unhandled navigation..",
                              item ? EnumName(item->Type) : std::string("None"));
        return;
    }
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    ViewConfig* view = library ? library->GetViewConfigByRewardType(item->Type) : nullptr;
    if (!view) {
        UILog().WarningFormat(" Navigation failed! There isn't a view mapped for {0}!", item->Type);
        return;
    }
    const auto context = std::make_shared<NavigationContext>(view);
    const auto state = std::make_shared<ItemPanelStateInfo>();
    if (item->Type == RewardType::Character) {
        state->AutoSelectItem =
            std::make_shared<CharacterOutfitIdentifier>(CharacterOutfitIdentifier::FromID(item->ID));
    } else {
        context->ApplyDefaults();
        state->AutoSelectItem = std::make_shared<BoardUpgradeIdentifier>(BoardUpgradeIdentifier::FromID(item->ID));
    }
    context->Set(state);
    // Doesn't use Go, because the queued case here calls QueueAndGoBack instead of
    // QueueNavigation.
    if (queue) {
        Navigator().QueueAndGoBack(context);
    } else {
        Navigator().NavigateTo(context);
    }
}

// Letting another reward type through also needs a branch in OpenView, where whatever isn't a
// character is treated as a board.
bool PromotionsHelper::ValidNavigationForItem(const std::shared_ptr<RewardItemData>& item) {
    return item && (item->Type == RewardType::Character || item->Type == RewardType::Hoverboard);
}

// Applies the same test as TryShowPromotionPopup, but opens nothing and restarts no cooldown.
bool PromotionsHelper::CanShowPromotionPopups() {
    const auto promotions = GameDataManager::Instance().Promotions();
    if (!promotions) return false;
    return std::ranges::any_of(promotions->AllPromotions, [](const auto& p) { return CanShowPromotionPopup(p); });
}

// The order of AllPromotions is the priority, and one call handles at most one promotion. As its
// cooldown restarts, a later call can pass over it and reach the next eligible one.
bool PromotionsHelper::TryShowPromotionPopup() {
    const auto promotions = GameDataManager::Instance().Promotions();
    if (!promotions) return false;
    for (const auto& scheduled : promotions->AllPromotions) {
        if (!CanShowPromotionPopup(scheduled)) continue;
        // The null controller and product are fine here: the popup action never uses the
        // controller, and needs the product only when there is no popup display data, which the
        // check above has ruled out.
        if (const ClickAction action = GetAction(nullptr, CallToActionType::OpenPopup, nullptr, scheduled, true)) {
            action();
        }
        // Both dereferences rely on CanShowPromotionPopup having found the promotion data and its
        // popup display data.
        ResetCooldownForPopup(*scheduled->PromotionData->PopupPromotionDisplayData, *scheduled->PromotionData);
        return true;
    }
    return false;
}

// Requires a time slot that is happening now and data already attached to the promotion; unlike
// OpenPopup, it doesn't look the data up by ID.
bool PromotionsHelper::CanShowPromotionPopup(const std::shared_ptr<ScheduledPromotionData>& promotion) {
    if (!promotion || !AppManagers::Scheduler().GetTimeSlotStatus(promotion->TimeSlotData).Happening) return false;
    if (!promotion->PromotionData) {
        EngineLog::Warning("PromotionsHelper", "Trying to show a promotion with no data - {0}", promotion->ID);
        return false;
    }
    const PromotionData& data = *promotion->PromotionData;
    // The display data is tested before its cooldown is read. A cooldown of 0 or less keeps the
    // promotion from popping up by itself at all, though a call to action can still open its
    // popup.
    return data.PopupPromotionDisplayData && data.PopupPromotionDisplayData->MainScreenCooldownSeconds > 0 &&
           CanShowPopup(data) && !AppManagers::Shop().ArePromotionProductsOwned(data);
}

bool PromotionsHelper::CanShowPopup(const PromotionData& promotion) {
    // The bound is inclusive: with a next show time of 12:00:00, the popup is held back at
    // 11:59:59 and allowed at 12:00:00.
    return GetMainPromotionTimestamp(promotion) <= AppCore::Time().ClientTime();
}

// Once a promotion has an entry in memory, a change to its time in the profile goes unnoticed
// until the entry is replaced or the session data is cleared.
DateTime PromotionsHelper::GetMainPromotionTimestamp(const PromotionData& promotion) {
    const auto& session = SessionData();
    if (const auto found = session.find(promotion.ID); found != session.end()) return found->second;
    return CurrentProfile().UISeen().GetOrCreatePromotionSeenInfo(promotion.ID).NextShowTime;
}

void PromotionsHelper::ResetCooldownForPopup(const PopupPromotionDisplayData& displayData,
                                             const PromotionData& promotion) {
    // Uses the same clock that CanShowPopup compares against, so the stored time and the later
    // test agree.
    const DateTime now = AppCore::Time().ClientTime();
    const PromotionSeenInfo& info = CurrentProfile().UISeen().CreateOrUpdatePromotionSeenInfo(
        promotion.ID, now, displayData.MainScreenCooldownSeconds);
    // Copies the time that the profile's record now holds, so memory and profile start out equal
    // after each restart.
    SessionData()[promotion.ID] = info.NextShowTime;
}

// Leaves the profile alone, so a promotion whose stored time is still ahead stays held back.
void PromotionsHelper::ResetSessionData() { SessionData().clear(); }

}  // namespace Quarn::Corvane
