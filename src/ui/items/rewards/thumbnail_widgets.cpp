/*
 * Turns a list of rewards into one widget each and lays them out, either in a single row or in
 * nested rows and columns. SetData stores the list and calls Refresh, which cleans up the old
 * widgets, shows or hides the visual root and passes a list with items to the subclass's Build.
 * Both Build methods create their widgets through AddWidget, which also records them for the next
 * Cleanup. The camera and model root reach a widget only at its creation, so they have to be set
 * before the refresh that should use them.
 */
#include "ui/items/rewards/thumbnail_widgets.h"

#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ThumbnailsWidget) {}

void ThumbnailsWidget::SetData(RewardList items) {
    _items = std::move(items);
    Refresh();
}

void ThumbnailsWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _renderCamera = renderCamera;
    _modelRoot = modelRoot;
}

void ThumbnailsWidget::Refresh() {
    // Their models stand elsewhere until they are cleaned.
    Cleanup();
    // The nested layout's Cleanup leaves the list filled, so it is emptied here before Build
    // destroys the nodes of those widgets.
    _rewardItemWidgets.clear();
    VisualRoot()->SetActive(!_items.empty());
    if (_items.empty()) {
        UILog().WarningFormat("No RewardItems to display in the thumbnails layout : {0} items", 0);
    } else {
        Build(_items);
    }
}

void ThumbnailsWidget::Cleanup() {
    for (const auto& widget : _rewardItemWidgets) widget->Cleanup();
}

BaseRewardWidget* ThumbnailsWidget::AddWidget(const BaseRewardWidget& original, Node* parent, const RewardPtr& item) {
    BaseRewardWidget* widget = Instantiate(&original, parent);
    widget->GetNode()->SetActive(true);
    // Comes before SetData, so that the widget has its camera and model root when it gets the
    // item.
    if (_renderCamera) widget->SetRenderElements(_renderCamera, _modelRoot);
    widget->SetData(item);
    _rewardItemWidgets.emplace_back(widget);
    return widget;
}

void ThumbnailsWidget::Discard(Node* node) {
    node->SetActive(false);
    Destroy(node);
}

QUARN_DESCRIBE(ThumbnailsElasticRowWidget) {
    QUARN_FIELD(_rewardsRoot, Required);
    QUARN_FIELD(_rewardTemplate, Required);
    QUARN_FIELD(_colorReceiver);
}

void ThumbnailsElasticRowWidget::Cleanup() {
    ThumbnailsWidget::Cleanup();
    // The exchange empties the member first, so a second Cleanup finds nothing left to discard.
    for (const auto& widget : std::exchange(_rewardItemWidgets, {})) Discard(widget->GetNode());
}

void ThumbnailsElasticRowWidget::Build(const RewardList& items) {
    _rewardTemplate->GetNode()->SetActive(false);
    std::vector<Ref<Text>> numberTexts;
    for (const RewardPtr& item : items) {
        const BaseRewardWidget* widget = AddWidget(*_rewardTemplate, _rewardsRoot, item);
        // The list has not grown for this item yet, so its size is the item's index: reward_0,
        // reward_1 and so on.
        widget->GetNode()->SetName(fmt::format("{}{}", RewardHolderPrefix, numberTexts.size()));
        numberTexts.emplace_back(widget->NumberText());
    }
    if (_colorReceiver) _colorReceiver->SetTextReceivers(std::move(numberTexts));
}

QUARN_DESCRIBE_VALUE(ThumbnailsLayoutWidget::MixedLayoutConfig) {
    QUARN_FIELD(StartWithRow);
    QUARN_FIELD(ChildLayoutCount);
    QUARN_FIELD(RowTemplate);
    QUARN_FIELD(ColumnTemplate);
}

QUARN_DESCRIBE(ThumbnailsLayoutWidget) {
    QUARN_FIELD(_layoutRoot, Required);
    QUARN_FIELD(_bundleRewardTemplate, Required);
    QUARN_FIELD(_columnTemplate, Required);
    QUARN_FIELD(_rowTemplate, Required);
    QUARN_FIELD(_layoutsPerItemCount);
    QUARN_FIELD(_thumbnailsColorReceiver);
}

std::vector<Node*> ThumbnailsLayoutWidget::BuildLayout(const MixedLayoutConfig& layoutConfig) const {
    const Node* row = layoutConfig.RowTemplate ? layoutConfig.RowTemplate : _rowTemplate;
    const Node* column = layoutConfig.ColumnTemplate ? layoutConfig.ColumnTemplate : _columnTemplate;
    Node* outer = Instantiate(layoutConfig.StartWithRow ? row : column, _layoutRoot);
    outer->SetActive(true);
    // A count of zero or less still gives one group, which keeps the modulo in Build defined.
    std::vector<Node*> groups(std::max(1, layoutConfig.ChildLayoutCount));
    for (Node*& group : groups) {
        group = Instantiate(layoutConfig.StartWithRow ? column : row, outer);
        group->SetActive(true);
    }
    return groups;
}

void ThumbnailsLayoutWidget::Build(const RewardList& items) {
    for (Node* child : _layoutRoot->Children()) Discard(child);
    // Refresh calls Build only with items, so the subtraction cannot wrap below zero. With four
    // configurations, one item takes index 0, four take index 3 and five start over at index 0.
    const std::vector<Node*> groups = BuildLayout(
        _layoutsPerItemCount.empty() ? MixedLayoutConfig()
                                     : _layoutsPerItemCount[(items.size() - 1) % _layoutsPerItemCount.size()]);
    std::vector<Ref<ThumbnailColorReceiver>> receivers;
    for (size_t i = 0; i < items.size(); ++i) {
        // With five items and two groups, the first group gets items 0, 2 and 4 and the second
        // gets 1 and 3.
        const BaseRewardWidget* widget = AddWidget(*_bundleRewardTemplate, groups[i % groups.size()], items[i]);
        if (auto* receiver = widget->GetComponent<ThumbnailColorReceiver>()) receivers.emplace_back(receiver);
    }
    if (!_thumbnailsColorReceiver) return;
    _thumbnailsColorReceiver->SetColorReceivers(std::move(receivers));
    _thumbnailsColorReceiver->ApplyLatestColorData();
}

}  // namespace Quarn::Corvane
