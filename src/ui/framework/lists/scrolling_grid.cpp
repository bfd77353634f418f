/*
 * Answers a recycling list's questions about count, parent, template and content from the values
 * kept by the last set-up. Indices below the element count are content, and those from the count
 * upwards are padding that the callback never sees. `Setup` has to come before `RebuildGrid`,
 * because it alone makes this object the list's provider.
 */
#include "ui/framework/lists/scrolling_grid.h"

#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "ui/framework/lists/scroll_snapping.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ScrollingGridController) {
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_elementsRoot, Required);
    QUARN_FIELD(_emptyCellTemplate);
    QUARN_FIELD(_maxCellsPerRow);
    QUARN_FIELD(_minCellsPerRow);
    QUARN_FIELD(_minRows);
    QUARN_FIELD(_scrollListSnapping);
}

// The fields are stored before the list is notified, because the list reads them back through the
// provider methods.
void ScrollingGridController::Setup(int numberOfElements, UIRecycleScrollingElement* contentTemplate,
                                    BuildElementCallback buildElement) {
    _numberOfElements = numberOfElements;
    _contentTemplate = contentTemplate;
    _buildElementCallback = std::move(buildElement);
    _recycleScrolling->SetProvider(this);
    _recycleScrolling->NotifyNewData(true);
}

void ScrollingGridController::RebuildGrid(int newNumberOfElements) {
    if (newNumberOfElements >= 0) _numberOfElements = newNumberOfElements;
    _recycleScrolling->NotifyNewData(true);
}

void ScrollingGridController::CleanupSlots() { _recycleScrolling->CleanupElements(false); }

void ScrollingGridController::ScrollToSlot(int slotIndex) {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    if (!_scrollListSnapping || slotIndex < 0 || slotIndex >= std::ssize(slots)) return;
    StartRoutine(ScrollAfterLayout(slots[slotIndex]));
}

// The slot comes by value, so the routine holds its own `Ref` across the wait and not a reference
// into the list's vector. It is tested only afterwards, which also covers the null entry of a
// removed item.
Routine ScrollingGridController::ScrollAfterLayout(Ref<UIRecycleScrollingSlot> slot) {
    co_await EndOfFrame();
    if (slot) _scrollListSnapping->ScrollToElement(*RectTransform::Of(slot->GetNode()));
}

// Missing rows add `_minCellsPerRow` cells each, then a last row that is begun but too short is
// filled up to that number. With 5 columns, 5 cells and 3 rows as minimums, 7 elements take 2
// rows: 7 + 5 = 12, whose last row of 2 grows to 5, giving 15.
int ScrollingGridController::GetNumberOfChildren(UIRecycleScrolling&) {
    const int columns = std::max(_maxCellsPerRow, 1);
    const int rows = (_numberOfElements + columns - 1) / columns;
    const int count = _numberOfElements + std::max(_minRows - rows, 0) * _minCellsPerRow;
    const int inLastRow = count % columns;
    return inLastRow > 0 && inLastRow < _minCellsPerRow ? count - inLastRow + _minCellsPerRow : count;
}

Node* ScrollingGridController::GetElementParent(UIRecycleScrolling&, int) { return _elementsRoot; }

UIRecycleScrollingElement* ScrollingGridController::GetElementTemplate(UIRecycleScrolling&, int index) {
    return index < _numberOfElements ? _contentTemplate : _emptyCellTemplate;
}

void ScrollingGridController::BuildElement(UIRecycleScrollingElement& element, int index) {
    if (index >= _numberOfElements) return;
    // Elements are reused, so a scale left from an earlier showing is reset first. The callback
    // may then set its own.
    element.GetNode()->SetLocalScale(Vector3(1.0f));
    if (_buildElementCallback) _buildElementCallback(element, index);
}

}  // namespace Quarn::Corvane
