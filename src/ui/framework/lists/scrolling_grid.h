#pragma once

#include "ui/framework/lists/recycle_scrolling.h"

namespace Quarn::Corvane {

class ScrollListSnapping;

using BuildElementCallback = std::function<void(UIRecycleScrollingElement& element, int index)>;

/// Puts items into a grid on a recycling list, and pads it with empty cells to a least shape.
class ScrollingGridController : public Component, public IRecycleScrollingProvider {
    QUARN_OBJECT(ScrollingGridController, Component)

public:
    void Setup(int numberOfElements, UIRecycleScrollingElement* contentTemplate, BuildElementCallback buildElement);
    /// A negative count keeps the old one.
    void RebuildGrid(int newNumberOfElements = -1);
    /// Frees the cells and keeps their slots.
    void CleanupSlots();
    /// At the end of the frame, when the grid has snapping.
    void ScrollToSlot(int slotIndex);

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

private:
    Routine ScrollAfterLayout(Ref<UIRecycleScrollingSlot> slot);

    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<Node> _elementsRoot;
    Ref<UIRecycleScrollingElement> _emptyCellTemplate;
    int _maxCellsPerRow = 5;  ///< The columns of the layout group.
    int _minCellsPerRow = 0;
    int _minRows = 0;
    Ref<ScrollListSnapping> _scrollListSnapping;

    int _numberOfElements = 0;
    Ref<UIRecycleScrollingElement> _contentTemplate;
    BuildElementCallback _buildElementCallback;
};

}  // namespace Quarn::Corvane
