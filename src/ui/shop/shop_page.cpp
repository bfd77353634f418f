/*
 * Builds a scrolling shop page from layout data, keeps it in step with profile, purchase and game
 * data events, and picks the tab that the shop opens on. BuildShopPage filters the layout's
 * entries into _widgetInfo, and the recycling list then asks the page, as its provider, for count,
 * parent, template and content by index into that vector. Slots and _widgetInfo therefore have to
 * share one order, which sizing, naming, snapping and slot removal all rely on. Scroll offsets are
 * kept in the parent slice's navigation context, written when a page is disabled and used up by
 * its next build.
 */
#include "ui/shop/shop_page.h"

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/in_game_notifications_model.h"
#include "presentation/menu/menu_character.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/controls/touch_areas.h"
#include "ui/framework/effects/render_image.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(StorePanel) {
    QUARN_FIELD(_renderImage);
    QUARN_FIELD(_menuCharacter);
    QUARN_FIELD(_decorationAnimator);
    QUARN_FIELD(_characterBundle);
    QUARN_FIELD(_outfitId);
    QUARN_FIELD(_unloadCharacterBehaviour);
}

// The render image stays off until the load callback turns it on, so it doesn't show a target
// whose outfit hasn't arrived. A panel without a character leaves the image as it was set up.
void StorePanel::OnEnable() {
    TabbedPanel::OnEnable();
    if (!_menuCharacter) return;
    if (_renderImage) _renderImage->SetEnabled(false);
    _menuCharacter->LoadAndShowCharacter(_characterBundle, _outfitId, OutfitVisualMode::Menu, false,
                                         [this] { OnOutfitLoadSuccess(); });
}

void StorePanel::OnOutfitLoadSuccess() {
    _menuCharacter->ShowCustomAnimator(_decorationAnimator);
    if (!_renderImage) return;
    _renderImage->SetEnabled(true);
    _renderImage->SetTarget(_menuCharacter->GetNode());
    _renderImage->SetDirty();
}

// The load request is cleaned either here or in OnDestroy, depending on _unloadCharacterBehaviour;
// with DontUnload neither does it, and the character is left as it is when the tab closes.
void StorePanel::OnDisable() {
    TabbedPanel::OnDisable();
    if (_unloadCharacterBehaviour == UnloadBehaviour::UnloadOnDisable && _menuCharacter) {
        _menuCharacter->CleanLoadRequest();
    }
}

void StorePanel::OnDestroy() {
    if (_unloadCharacterBehaviour == UnloadBehaviour::UnloadOnDestroy && _menuCharacter) {
        _menuCharacter->CleanLoadRequest();
    }
    TabbedPanel::OnDestroy();
}

QUARN_DESCRIBE(ShopScrollablePanel) {
    QUARN_FIELD(_scrollListSnapping);
    QUARN_FIELD(_panelRoot, Required);
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_renderCamera);
    QUARN_FIELD(_orthoCamera);
    QUARN_FIELD(_shopLayoutGroupCollection);
    QUARN_FIELD(_shopWidgetCollection, Required);
    QUARN_FIELD(_modelRoot);
}

/// How far each page of the shop was scrolled when the player last left it.
struct ShopPagePlaces : StateInfo {
    std::unordered_map<std::string, float> Offsets;  ///< Canvas units from the top, by page.
};

// The provider and the parent slice have to be set before the first build: NotifyNewData works
// from the provider's answers, and Places finds no saved offset without the slice. Each listener
// added here has its counterpart in OnDestroy, so a new one needs both.
void ShopScrollablePanel::OnCreate() {
    StorePanel::OnCreate();
    _recycleScrolling->SetProvider(this);
    _parentSlice = GetComponentInParent<Slice>();
    BuildShopPage();
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &ShopScrollablePanel::BuildShopPage);
    // A merged or reloaded profile changes ownership behind the widgets' backs, and a purchase reaches only the
    // widgets that exist, not the entries that are out of view.
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &ShopScrollablePanel::HandleOnRefreshShop);
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &ShopScrollablePanel::HandleOnRefreshShop);
    AppManagers::Shop().PurchaseComplete.AddListener(this, &ShopScrollablePanel::HandleOnRefreshShop);
}

void ShopScrollablePanel::OnDestroy() {
    StorePanel::OnDestroy();
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &ShopScrollablePanel::BuildShopPage);
    AppManagers::Profiles().OnProfileMerged.RemoveListener(this, &ShopScrollablePanel::HandleOnRefreshShop);
    AppManagers::Profiles().OnProfileLoaded.RemoveListener(this, &ShopScrollablePanel::HandleOnRefreshShop);
    AppManagers::Shop().PurchaseComplete.RemoveListener(this, &ShopScrollablePanel::HandleOnRefreshShop);
}

// Runs at creation and after each processing of the game data, so it first drops what an earlier
// build left. Entries are gathered in full before the list is notified, because the list reads
// _widgetInfo through the provider methods.
void ShopScrollablePanel::BuildShopPage() {
    _widgetInfo.clear();
    _recycleScrolling->CleanupElements(true);
    for (Node* group : _shopLayoutGroups) {
        if (group) Destroy(group);
    }
    _shopLayoutGroups.clear();

    for (const auto& layout : GetLayoutData()) {
        if (!layout) continue;
        // Entries of a layout without a name sit directly under the page's root, beside the groups
        // of the others.
        Node* parent = layout->Layout.empty() ? _panelRoot.Get() : AddShopLayoutGroup(layout->Layout);
        for (const auto& entry : layout->Widgets) {
            if (entry) AddShopWidget(parent, entry);
        }
    }
    _recycleScrolling->NotifyNewData(true);
    // These steps work on the slots, so they follow NotifyNewData. Groups can be tested for
    // emptiness only once the slots have been parented to them.
    SizeSlots();
    NameSlots();
    HideEmptyLayoutGroups();
    SetCorrectSiblingOrder();

    // Back on the page, the list stands where the player left it rather than on a badge, from the first frame that it
    // is drawn in: the rows in view are filled there, and none are filled at the top only to be left.
    if (const auto places = Places(false); places && places->Offsets.contains(GetNode()->Name())) {
        const float place = places->Offsets.at(GetNode()->Name());
        // A saved place serves one build. If the game data is processed again while the page is
        // open, that build finds no place and looks for an unseen badge instead.
        places->Offsets.erase(GetNode()->Name());
        if (RectTransform* content = ListContent()) {
            // The slots were given their heights just above, so the layout is settled before the
            // content is moved; otherwise the offset would be applied to a list that is still
            // measured the old way.
            Layout::Flush();
            content->SetAnchoredPosition({content->AnchoredPosition().x, place});
        }
        return;
    }
    const int snapTo = FindSnapToPosition();
    if (snapTo < 0) return;
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    if (snapTo < static_cast<int>(slots.size()) && slots[snapTo]) StartRoutine(Snap(slots[snapTo]->GetNode()));
}

// A name that can't be resolved costs only the grouping: the root is returned as the parent, and
// the entries still appear. Groups made here are recorded for the next build to destroy; the root
// never joins that list.
Node* ShopScrollablePanel::AddShopLayoutGroup(const std::string& layout) {
    Node* original = nullptr;
    if (!_shopLayoutGroupCollection || !_shopLayoutGroupCollection->TryGetAsset(layout, original) || !original) {
        EngineLog::Warning("UI", "The shop has no layout group named '{0}'; its widgets go to the page itself", layout);
        return _panelRoot;
    }
    Node* group = Instantiate(original, _panelRoot.Get());
    _shopLayoutGroups.emplace_back(group);
    return group;
}

// Entries without a template, or whose template declines them, are left out altogether and leave
// no gap: if the second of three is declined, the third gets index 1. Such an entry can't turn up
// in a later refresh, only in a new build.
void ShopScrollablePanel::AddShopWidget(Node* parent, const std::shared_ptr<ShopWidgetData>& data) {
    ShopWidget* widgetTemplate = nullptr;
    if (!_shopWidgetCollection->TryGetAsset(data->Widget, widgetTemplate) || !widgetTemplate) {
        UILog().Warning("No ShopWidget found for Widget Type '" + data->Widget + "'");
        return;
    }
    // The question goes to the template, since no widget exists for the entry yet. An override of
    // ShouldShowWidget must therefore not depend on state that BuildElement sets.
    if (!widgetTemplate->ShouldShowWidget(*data)) return;

    ShopWidgetInfo info;
    info.Parent = parent;
    info.WidgetTemplate = widgetTemplate;
    info.Data = data;
    info.ViewportCatcher = widgetTemplate->GetComponent<ViewportCatcher>();
    const std::string path = widgetTemplate->GetBreadcrumbNotificationPath(*data);
    // An empty path means that the entry has no badge, and FindSnapToPosition then passes over it.
    if (!path.empty())
        info.InGameNotificationInstance =
            CurrentProfile().InGameNotifications().GetById(path, UINotificationType::Generic);
    _widgetInfo.push_back(std::move(info));
}

void ShopScrollablePanel::SizeSlots() {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    for (size_t i = 0; i < slots.size() && i < _widgetInfo.size(); ++i) {
        if (!slots[i] || !slots[i]->LayoutElement()) continue;
        const float height = _widgetInfo[i].WidgetTemplate->GetSlotHeight(*_widgetInfo[i].Data);
        // A negative height leaves the slot's own preferred height alone, while zero is applied as
        // a height.
        if (height >= 0.0f) slots[i]->LayoutElement()->SetPreferredHeight(height);
    }
}

void ShopScrollablePanel::NameSlots() {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    for (size_t i = 0; i < slots.size() && i < _widgetInfo.size(); ++i) {
        const ShopWidgetData& data = *_widgetInfo[i].Data;
        if (!slots[i]) continue;
        const std::string& name = data.Product              ? data.Product->Id
                                  : !data.Promotion.empty() ? data.Promotion
                                                            : data.Widget;
        slots[i]->GetNode()->SetName(name);
    }
}

void ShopScrollablePanel::HideEmptyLayoutGroups() {
    for (Node* group : _shopLayoutGroups) {
        // Any child counts, so a group whose original brings children of its own stays visible
        // even without slots.
        if (group) group->SetActive(!group->Children().empty());
    }
}

// Slots under the root are ordered themselves; for a slot in a group it is the group that moves.
// With slot A under the root and B and C in one group, A is given 1 and the group 2, then 3, so
// the group's last slot decides. Numbering starts at 1, not 0.
void ShopScrollablePanel::SetCorrectSiblingOrder() {
    int i = 0;
    for (const auto& slot : _recycleScrolling->RecycleScrollingSlots()) {
        if (!slot) continue;
        Node* node = slot->GetNode();
        if (node->Parent() != _panelRoot.Get()) node = node->Parent();
        node->SetSiblingIndex(++i);
    }
}

// Seen is read from the shared badge at the time of the call, so a badge that was seen since the
// build no longer attracts the page. The result is an index into _widgetInfo and so also a slot
// index.
int ShopScrollablePanel::FindSnapToPosition() const {
    for (size_t i = 0; i < _widgetInfo.size(); ++i) {
        const auto& badge = _widgetInfo[i].InGameNotificationInstance;
        if (badge && !badge->Seen()) return static_cast<int>(i);
    }
    return -1;
}

Routine ShopScrollablePanel::Snap(Ref<Node> element) {
    // The wait lets the frame that built the slots finish laying them out. The element is held as
    // a Ref and tested afterwards, because a rebuild in the meantime can destroy it.
    co_await EndOfFrame();
    if (element && _scrollListSnapping) _scrollListSnapping->ScrollToElement(*RectTransform::Of(element));
}

// A page is switched off when another tab opens and when the screen goes, for a view on top or for good.
void ShopScrollablePanel::OnDisable() {
    StorePanel::OnDisable();
    RememberPlace();
}

void ShopScrollablePanel::RememberPlace() {
    RectTransform* content = ListContent();
    if (const auto places = content ? Places(true) : nullptr) {
        // The offset is filed under the node's name, so pages that share a slice need different
        // names or they overwrite each other's place. The value is the raw anchored y that
        // BuildShopPage later puts back.
        places->Offsets[GetNode()->Name()] = content->AnchoredPosition().y;
    }
}

RectTransform* ShopScrollablePanel::ListContent() const {
    const auto* list = _recycleScrolling ? _recycleScrolling->GetComponent<ScrollRect>() : nullptr;
    return list ? list->Content() : nullptr;
}

// Null when the page has no slice or the slice no context; callers then do without a saved place.
// BuildShopPage passes false, so that merely looking doesn't create a state.
std::shared_ptr<ShopPagePlaces> ShopScrollablePanel::Places(bool create) const {
    if (!_parentSlice || !_parentSlice->NavigationContext()) return nullptr;
    auto places = _parentSlice->TryGetState<ShopPagePlaces>();
    if (!places && create) {
        places = std::make_shared<ShopPagePlaces>();
        _parentSlice->NavigationContext()->Set(places);
    }
    return places;
}

int ShopScrollablePanel::GetNumberOfChildren(UIRecycleScrolling&) { return static_cast<int>(_widgetInfo.size()); }

Node* ShopScrollablePanel::GetElementParent(UIRecycleScrolling&, int index) { return _widgetInfo.at(index).Parent; }

UIRecycleScrollingElement* ShopScrollablePanel::GetElementTemplate(UIRecycleScrolling&, int index) {
    return _widgetInfo.at(index).WidgetTemplate;
}

void ShopScrollablePanel::BuildElement(UIRecycleScrollingElement& element, int index) {
    auto& widget = static_cast<ShopWidget&>(element);
    const ShopWidgetInfo& info = _widgetInfo.at(index);
    // The same data object means that the widget already shows this entry, so a refresh is enough.
    // The comparison is by pointer: reloaded game data with equal content but new objects leads to
    // a full build.
    if (widget.ShopWidgetData == info.Data) {
        widget.Refresh();
        return;
    }
    // Render elements go in before BuildElement, so that the cameras and the viewport callback are
    // in place when the widget builds its content.
    widget.SetRenderElements(_renderCamera, _modelRoot, _orthoCamera, _onHandleViewportChange);
    widget.BuildElement(info.Data, index, [this](ShopWidget& hidden) { OnWidgetVisibilityUpdate(hidden); });
}

void ShopScrollablePanel::OnWidgetVisibilityUpdate(ShopWidget& widget) {
    // A pooled widget may hold an entry of an earlier build, whose index means another entry now.
    const auto held = std::ranges::find_if(_widgetInfo, [&](const ShopWidgetInfo& info) {
        return widget.ShopWidgetData && info.Data == widget.ShopWidgetData;
    });
    if (held != _widgetInfo.end()) _recycleScrolling->RemoveSpecificSlot(static_cast<int>(held - _widgetInfo.begin()));
    HideEmptyLayoutGroups();
}

// Slots are removed but _widgetInfo is not shortened, so the remaining indices keep their meaning
// while the loop runs and afterwards. Erasing entries here would make the list's later indices
// point at the wrong data.
void ShopScrollablePanel::HandleOnRefreshShop() {
    for (size_t i = 0; i < _widgetInfo.size(); ++i) {
        const ShopWidgetInfo& info = _widgetInfo[i];
        if (info.WidgetTemplate && !info.WidgetTemplate->ShouldShowWidget(*info.Data)) {
            _recycleScrolling->RemoveSpecificSlot(static_cast<int>(i));
        }
    }
    _recycleScrolling->RefreshElements();
}

QUARN_DESCRIBE(ShopPanel) {}

const std::vector<std::shared_ptr<ShopLayoutData>>& ShopPanel::GetLayoutData() const {
    return GameDataManager::Instance().Shop()->GetShopLayout();
}

QUARN_DESCRIBE(ShopNavigationContext) {
    QUARN_FIELD(_offersIndex);
    QUARN_FIELD(_storeIndex);
}

std::shared_ptr<StateInfo> ShopNavigationContext::GetStateInfo() const {
    auto state = std::make_shared<TabbedSliceStateInfo>();
    state->SelectedIndex = GetDefaultIndex();
    return state;
}

int ShopNavigationContext::GetDefaultIndex() const {
    const InGameNotificationsManager& badges = AppManagers::InGameNotifications();
    // Offers win whenever they have something new, and also when nothing is new. Only new store
    // items without new offers give _storeIndex: by default 1 rather than 0.
    if (badges.AreOfferNotifications() || !badges.AreStoreNotifications()) return _offersIndex;
    return _storeIndex;
}

}  // namespace Quarn::Corvane
