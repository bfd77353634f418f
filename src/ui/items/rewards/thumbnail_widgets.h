#pragma once

#include "ui/items/rewards/reward_widgets.h"

// The contents of a bundle, as one reward widget for each item.
namespace Quarn::Corvane {

class ThumbnailsColorReceiver;
class ThumbnailsContainerColorReceiver;

/// What the two layouts share. Without items they hide.
class ThumbnailsWidget : public Component {
    QUARN_OBJECT(ThumbnailsWidget, Component)

public:
    void SetData(RewardList items);
    /// Makes the widgets anew.
    void Refresh();
    /// From the next refresh on.
    void SetRenderElements(Camera* renderCamera, Node* modelRoot);
    virtual void Cleanup();

protected:
    virtual Node* VisualRoot() const = 0;
    /// Calls `AddWidget` for each item.
    virtual void Build(const RewardList& items) = 0;
    BaseRewardWidget* AddWidget(const BaseRewardWidget& original, Node* parent, const RewardPtr& item);
    /// Takes the node out of the layout at once.
    static void Discard(Node* node);

    std::vector<Ref<BaseRewardWidget>> _rewardItemWidgets;

private:
    RewardList _items;
    Ref<Camera> _renderCamera;
    Ref<Node> _modelRoot;
};

/// All in one row.
class ThumbnailsElasticRowWidget : public ThumbnailsWidget {
    QUARN_OBJECT(ThumbnailsElasticRowWidget, ThumbnailsWidget)

public:
    static constexpr std::string_view RewardHolderPrefix = "reward_";

    /// Also destroys the widgets.
    void Cleanup() override;

protected:
    Node* VisualRoot() const override { return GetNode(); }
    void Build(const RewardList& items) override;

private:
    Ref<Node> _rewardsRoot;
    Ref<BaseRewardWidget> _rewardTemplate;  ///< In the row, where it stays hidden.
    Ref<ThumbnailsContainerColorReceiver> _colorReceiver;
};

/// In rows and columns that depend on the number of items, which are dealt to the inner groups in turn.
class ThumbnailsLayoutWidget : public ThumbnailsWidget {
    QUARN_OBJECT(ThumbnailsLayoutWidget, ThumbnailsWidget)

public:
    struct MixedLayoutConfig {
        QUARN_VALUE(MixedLayoutConfig)

        bool StartWithRow = false;  ///< A row of columns instead of a column of rows.
        int ChildLayoutCount = 1;
        Ref<Node> RowTemplate;  ///< These two replace the widget's own.
        Ref<Node> ColumnTemplate;
    };

protected:
    Node* VisualRoot() const override { return _layoutRoot; }
    void Build(const RewardList& items) override;

private:
    /// Gives the inner groups, of which there is at least one.
    std::vector<Node*> BuildLayout(const MixedLayoutConfig& layoutConfig) const;

    Ref<Node> _layoutRoot;
    Ref<RewardItemWidget> _bundleRewardTemplate;
    Ref<Node> _columnTemplate;
    Ref<Node> _rowTemplate;
    std::vector<MixedLayoutConfig> _layoutsPerItemCount;  ///< From one item on; it wraps around.
    Ref<ThumbnailsColorReceiver> _thumbnailsColorReceiver;
};

}  // namespace Quarn::Corvane
