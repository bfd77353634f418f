/*
 * Turns a promotion group's id into placed child widgets and keeps the page slot as tall as what
 * they take. A refresh empties the group, collects one record per promotion that shows, sorts them
 * by cell size and instantiates rows first, then the grid. Later purchases and widgets that hide
 * themselves go through UpdateContent, which drops records and resizes the slot. The height
 * estimate runs the same collection without instantiating, so both go by the same filter. The
 * cameras and model root are passed on while placing, so they have to be set before a refresh.
 */
#include "ui/shop/promotions/smart_promotion_group.h"

#include <numeric>

#include "app/app_managers.h"
#include "content/data/promotion_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "meta/economy/shop/shop_manager.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SmartPromotionGroupWidget) {
    QUARN_FIELD(_shopLayoutGroupCollection, Required);
    QUARN_FIELD(_shopWidgetCollection, Required);
    QUARN_FIELD(_contentRoot, Required);
}

void SmartPromotionGroupWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                                  ViewportCallback onViewportChange) {
    ShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, std::move(onViewportChange));
    // Kept because widgets are placed later, and PlaceWidget hands these on to each one. The
    // viewport callback goes to the base class alone; placed widgets get an empty one.
    _renderCamera = renderCamera;
    _modelRoot = modelRoot;
    _orthoCamera = orthoCamera;
}

void SmartPromotionGroupWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    EmptyGroup();
}

void SmartPromotionGroupWidget::EmptyGroup() {
    // A copy of the list, so that destroying children cannot disturb the loop over them.
    const std::vector<Node*> children = _contentRoot->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Hidden at once, so that this frame's layout no longer counts what goes at its end.
        (*child)->SetActive(false);
        Destroy(*child);
    }
    // The nodes go at the end of the frame, so the instances can still be reached for their own
    // cleanup here. The records are cleared after this loop because it reads them.
    for (const PromotionWidgetInfo& record : _widgetsInfo) {
        if (record.WidgetInstance) record.WidgetInstance->CleanupElement();
    }
    _usedLayoutGroups.clear();
    _widgetsInfo.clear();
    // CollectRecords appends to these two lists and skips a promotion that is already in them, so
    // leftovers would carry old records into the next refresh.
    _shopWidgets1x1.clear();
    _shopWidgets3x1.clear();
}

void SmartPromotionGroupWidget::RefreshWidget() {
    _groupId = ShopWidgetData ? ShopWidgetData->PromotionGroupId : std::string();
    EmptyGroup();
    if (_groupId.empty()) {
        UILog().Error(
            "[SmartPromotionWidget] Attempt to use a smartGroupWidget without a 'promotionGroupId' set in "
            "ShopWidgetData!");
        // With no promotions left, InterestedInProduct answers false and later purchases pass this
        // group by.
        _groupPromotions.clear();
        return FitSlotToContent();
    }
    // The full result is kept, including promotions that end up with no widget, because
    // InterestedInProduct searches it after a purchase.
    _groupPromotions = AppManagers::Shop().FindPromotionsByGroupId(_groupId);
    CollectRecords(_groupPromotions, _groupId, _shopWidgets1x1, _shopWidgets3x1);

    // Each wide record gets a row of its own, and its index counts on across the rows; the grid
    // starts again at 0. Two wide and three small promotions give 0, 1 and then 0, 1, 2. The
    // record is copied, so the collected lists keep their index of -1.
    for (size_t i = 0; i < _shopWidgets3x1.size(); ++i) {
        PromotionWidgetInfo record = _shopWidgets3x1[i];
        record.LocalIndex = static_cast<int>(i);
        PlaceWidget(std::move(record), PlaceLayoutGroup(LayoutGroupRowName));
    }
    // No grid is made for an empty list, which agrees with GetSlotHeight, where an empty list adds
    // no block.
    if (!_shopWidgets1x1.empty()) {
        Node* grid = PlaceLayoutGroup(LayoutGroupGridName);
        for (size_t i = 0; i < _shopWidgets1x1.size(); ++i) {
            PromotionWidgetInfo record = _shopWidgets1x1[i];
            record.LocalIndex = static_cast<int>(i);
            PlaceWidget(std::move(record), grid);
        }
    }
    FitSlotToContent();
}

void SmartPromotionGroupWidget::CollectRecords(const std::vector<std::shared_ptr<ScheduledPromotionData>>& promotions,
                                               const std::string& groupId, std::vector<PromotionWidgetInfo>& small,
                                               std::vector<PromotionWidgetInfo>& wide) const {
    for (const auto& promotion : promotions) {
        const auto& data = promotion->PromotionData;
        const auto display = std::dynamic_pointer_cast<ShopPromotionDisplayData>(
            data ? data->GetDisplayOfType(DisplayInfoType::ShopWidget) : nullptr);
        // Null data leaves display null as well, so the first test ends the condition before data
        // is dereferenced. A non-empty product list is needed for front() below.
        if (!display || data->ProductsData.empty()) continue;
        ShopWidget* widgetTemplate = nullptr;
        if (!_shopWidgetCollection->TryGetAsset(display->Widget, widgetTemplate) || !widgetTemplate) {
            UILog().Warning("No ShopWidget found for Widget Type '" + display->Widget + "'");
            continue;
        }
        PromotionWidgetInfo record;
        record.WidgetTemplate = widgetTemplate;
        record.WidgetData = std::make_shared<Corvane::ShopWidgetData>();
        record.WidgetData->Widget = display->Widget;
        record.WidgetData->Promotion = promotion->ID;
        record.WidgetData->PromotionGroupId = groupId;
        record.WidgetData->Product = data->ProductsData.front();
        // The record is offered to both lists and OfferRecord compares the sizes, so a template of
        // another size ends up in neither.
        OfferRecord(small, LayoutCellSize::Size1x1, record);
        OfferRecord(wide, LayoutCellSize::Size3x1, record);
    }
}

// Takes the record if its size fits, its promotion is not yet in the list and it wants to show. Of
// two records for the same promotion the first stays. The template answers ShouldShowWidget, as no
// instance exists yet; UpdateContent later puts the same question to the instance.
void SmartPromotionGroupWidget::OfferRecord(std::vector<PromotionWidgetInfo>& list, const LayoutCellSize& size,
                                            const PromotionWidgetInfo& record) {
    if (!record.WidgetTemplate->WidgetLayoutCellSize.Equals(size)) return;
    const bool held = std::ranges::any_of(list, [&](const PromotionWidgetInfo& other) {
        return other.WidgetData->Promotion == record.WidgetData->Promotion;
    });
    if (held || !record.WidgetTemplate->ShouldShowWidget(*record.WidgetData)) return;
    list.push_back(record);
}

// Works from the data passed in and local lists, leaving the members that describe placed content
// untouched.
float SmartPromotionGroupWidget::GetSlotHeight(const Corvane::ShopWidgetData& data) const {
    if (data.PromotionGroupId.empty()) return 0.0f;
    std::vector<PromotionWidgetInfo> small;
    std::vector<PromotionWidgetInfo> wide;
    CollectRecords(AppManagers::Shop().FindPromotionsByGroupId(data.PromotionGroupId), data.PromotionGroupId, small,
                   wide);
    // What the layout will make of the rows and the grid, without making them.
    std::vector<float> blocks;
    Node* row = nullptr;
    if (!wide.empty() && _shopLayoutGroupCollection->TryGetAsset(LayoutGroupRowName, row) && row) {
        blocks.insert(blocks.end(), wide.size(), Layout::PreferredHeight(*RectTransform::Of(row)));
    }
    Node* grid = nullptr;
    if (!small.empty() && _shopLayoutGroupCollection->TryGetAsset(LayoutGroupGridName, grid) && grid) {
        if (const auto* cells = grid->GetComponent<GridLayoutGroup>()) {
            // Division rounded up: five cells in two columns give (5 - 1) / 2 + 1 = 3 rows, four
            // give 2. The list is not empty here, so the subtraction stays at 0 or above, and the
            // max keeps a column count of 0 from dividing.
            const int rows = (static_cast<int>(small.size()) - 1) / std::max(cells->Columns(), 1) + 1;
            // Spacing lies between rows, so one is taken off again. With padding 10 and 10, cells
            // 100 high, spacing 8 and 3 rows: 20 + 3 * 108 - 8 = 336.
            blocks.push_back(cells->Padding().bottom + cells->Padding().top +
                             static_cast<float>(rows) * (cells->CellSize().y + cells->Spacing().y) -
                             cells->Spacing().y);
        }
    }
    // Must come before the sum below: size() - 1 is unsigned and would wrap to a huge number for
    // an empty list.
    if (blocks.empty()) return 0.0f;
    const auto* column = _contentRoot->GetComponent<VerticalLayoutGroup>();
    const float spacing = column ? column->Spacing() : 0.0f;
    return std::accumulate(blocks.begin(), blocks.end(), 0.0f) + spacing * static_cast<float>(blocks.size() - 1);
}

Node* SmartPromotionGroupWidget::PlaceLayoutGroup(const char* name) {
    Node* original = nullptr;
    if (!_shopLayoutGroupCollection->TryGetAsset(name, original) || !original) {
        UILog().Warning(
            fmt::format("No Layout group found for: '{}'; its promotions go straight into the group", name));
        // The content root takes the widgets directly and is not added to _usedLayoutGroups, which
        // lists only the groups instantiated here.
        return _contentRoot;
    }
    Node* group = Instantiate(original, _contentRoot.Get());
    _usedLayoutGroups.emplace_back(group);
    return group;
}

void SmartPromotionGroupWidget::PlaceWidget(PromotionWidgetInfo record, Node* parent) {
    ShopWidget* widget = Instantiate(record.WidgetTemplate.Get(), parent);
    if (!widget) {
        UILog().Warning(fmt::format("Could not create the widget '{}'; the promotion {} is skipped",
                                    record.WidgetTemplate->GetNode()->Name(), record.WidgetData->Promotion));
        return;
    }
    // Named for its promotion, so that a tap can find it.
    widget->GetNode()->SetName(record.WidgetData->Promotion);
    record.WidgetInstance = widget;
    widget->SetRenderElements(_renderCamera, _modelRoot, _orthoCamera, {});
    // A placed widget may outlive the group, parked among the destroyed, so it holds the group weakly.
    widget->BuildElement(record.WidgetData, record.LocalIndex, [group = Ref(this)](ShopWidget& hidden) {
        if (group) group->OnPlacedWidgetHidden(hidden);
    });
    // Recorded last, since the steps above still read the record before it is moved away.
    _widgetsInfo.push_back(std::move(record));
}

// Matches by product id rather than by pointer, and looks through all products of each promotion,
// not just the first one that its widget shows.
bool SmartPromotionGroupWidget::InterestedInProduct(const Corvane::ProductData& bought) const {
    return std::ranges::any_of(_groupPromotions, [&](const std::shared_ptr<ScheduledPromotionData>& promotion) {
        const auto& data = promotion->PromotionData;
        return data && std::ranges::any_of(data->ProductsData, [&](const ProductPtr& product) {
                   return product && product->Id == bought.Id;
               });
    });
}

void SmartPromotionGroupWidget::HandlePurchaseCompleted(const ProductPtr& bought) {
    if (!bought || !InterestedInProduct(*bought)) return;
    if (!UpdateContent()) return;
    FitSlotToContent();
    // A group that still holds something just resizes its slot; the layout callback is for the
    // moment when the last widget has gone.
    if (IsEmpty() && _onUpdateLayout) _onUpdateLayout(*this);
}

bool SmartPromotionGroupWidget::UpdateContent() {
    bool removed = false;
    // Runs backwards, so that erasing an entry shifts only those already checked. A record whose
    // instance is gone is erased too.
    for (auto i = std::ssize(_widgetsInfo) - 1; i >= 0; --i) {
        ShopWidget* widget = _widgetsInfo[i].WidgetInstance;
        if (widget && widget->ShouldShowWidget(*_widgetsInfo[i].WidgetData)) continue;
        if (widget) {
            widget->CleanupElement();
            // Hidden before it is destroyed, so that the height measured right afterwards no
            // longer includes it.
            widget->GetNode()->SetActive(false);
            Destroy(widget->GetNode());
        }
        _widgetsInfo.erase(_widgetsInfo.begin() + i);
        removed = true;
    }
    return removed;
}

void SmartPromotionGroupWidget::OnPlacedWidgetHidden(ShopWidget& widget) {
    // A report from a widget without a record is ignored. For a known one, UpdateContent still
    // decides by ShouldShowWidget what goes, so the report alone removes nothing.
    const bool placed = std::ranges::any_of(
        _widgetsInfo, [&](const PromotionWidgetInfo& record) { return record.WidgetInstance.Get() == &widget; });
    if (!placed || !UpdateContent()) return;
    FitSlotToContent();
    if (IsEmpty() && _onUpdateLayout) _onUpdateLayout(*this);
}

void SmartPromotionGroupWidget::FitSlotToContent() {
    // The page's slot takes its height from the template; this group's changes with what it holds, and the slot
    // keeps the last height while the group is elsewhere.
    Node* parent = GetNode()->Parent();
    const auto* slot = parent ? parent->GetComponent<UIRecycleScrollingSlot>() : nullptr;
    if (!slot || !slot->LayoutElement()) return;
    slot->LayoutElement()->SetPreferredHeight(Layout::PreferredHeight(*RectTransform::Of(_contentRoot)));
}

}  // namespace Quarn::Corvane
