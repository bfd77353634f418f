#pragma once

#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {

/// One promotion that a group places.
struct PromotionWidgetInfo {
    Ref<ShopWidget> WidgetTemplate;
    Ref<ShopWidget> WidgetInstance;  ///< Once placed.
    std::shared_ptr<Corvane::ShopWidgetData> WidgetData;
    int LocalIndex = -1;  ///< In its row or grid; -1 until placed.
};

/// Every running promotion of a group that still has something to sell, each as a widget of its own: the wide ones in
/// rows of their own, then the small ones together in a grid. Its height follows what it holds.
class SmartPromotionGroupWidget : public ShopWidget {
    QUARN_OBJECT(SmartPromotionGroupWidget, ShopWidget)

public:
    static constexpr const char* LayoutGroupRowName = "widget_rowLayoutGroup";
    static constexpr const char* LayoutGroupGridName = "widget_gridLayoutGroup";

    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;
    bool InterestedInProduct(const Corvane::ProductData& bought) const override;
    /// Asked of the template: the height of the rows and the grid that the promotions running now would take.
    float GetSlotHeight(const Corvane::ShopWidgetData& data) const override;

    bool IsEmpty() const { return _widgetsInfo.empty(); }
    /// The placed widgets, in placing order.
    const std::vector<PromotionWidgetInfo>& WidgetsInfo() const { return _widgetsInfo; }
    const std::vector<Ref<Node>>& UsedLayoutGroups() const { return _usedLayoutGroups; }

protected:
    void RefreshWidget() override;
    void HandlePurchaseCompleted(const ProductPtr& bought) override;

private:
    void EmptyGroup();
    /// The cards of the promotions that would be placed, small and wide, in order.
    void CollectRecords(const std::vector<std::shared_ptr<ScheduledPromotionData>>& promotions,
                        const std::string& groupId, std::vector<PromotionWidgetInfo>& small,
                        std::vector<PromotionWidgetInfo>& wide) const;
    static void OfferRecord(std::vector<PromotionWidgetInfo>& list, const LayoutCellSize& size,
                            const PromotionWidgetInfo& record);
    Node* PlaceLayoutGroup(const char* name);
    void PlaceWidget(PromotionWidgetInfo record, Node* parent);
    /// Takes away the widgets whose promotion no longer shows; true when any went.
    bool UpdateContent();
    void OnPlacedWidgetHidden(ShopWidget& widget);
    void FitSlotToContent();

    Ref<ShopLayoutGroupCollection> _shopLayoutGroupCollection;
    Ref<ShopWidgetCollection> _shopWidgetCollection;
    Ref<Node> _contentRoot;

    std::vector<std::shared_ptr<ScheduledPromotionData>> _groupPromotions;
    std::vector<PromotionWidgetInfo> _shopWidgets1x1;
    std::vector<PromotionWidgetInfo> _shopWidgets3x1;
    std::vector<Ref<Node>> _usedLayoutGroups;
    std::vector<PromotionWidgetInfo> _widgetsInfo;
    std::string _groupId;
    Ref<Camera> _renderCamera;
    Ref<Camera> _orthoCamera;
    Ref<Node> _modelRoot;
};

}  // namespace Quarn::Corvane
