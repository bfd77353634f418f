/*
 * Builds a row of page dots and colours them by the current page. `SetData` spawns the dots,
 * `SetCurrentPage` and `Refresh` put them in their resting states, and `AnimatePageTransition`
 * blends two of them during a swipe. Clicks are only passed on as a page index; the row does not
 * change its page by itself.
 */
#include "ui/framework/widgets/pagination.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "ui/framework/ui_helpers.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PageIndicator) {
    QUARN_FIELD(_image);
    QUARN_FIELD(_canvasGroup);
    QUARN_FIELD(_currentPageColor);
    QUARN_FIELD(_defaultColor);
    QUARN_FIELD(_noPageSelectedColor);
    QUARN_METHOD(OnIndicatorClicked);
}

void PageIndicator::Apply(Color color) {
    if (_image) {
        _image->SetColor(color);
    } else if (_canvasGroup) {
        // A group takes just the alpha, so states that differ only in hue look the same on it.
        _canvasGroup->SetAlpha(color.a);
    }
}

QUARN_DESCRIBE(PaginationWidget) {
    QUARN_FIELD(_uiElementSpawner, Required);
    QUARN_FIELD(_indicatorTemplate, Required);
    QUARN_FIELD(_hideMode);
}

void PaginationWidget::SetData(int pages, int currentPage) {
    SetCurrentPage(currentPage);
    for (int page = 0; page < pages; ++page) {
        PageIndicator* dot = _uiElementSpawner->Spawn(_indicatorTemplate);
        // `page` is captured by value, so each dot reports its own index.
        dot->OnClicked.AddListener(this, [this, page] { OnPageIndicatorClicked.Raise(page); });
        OnPageIndicatorBuilt.Raise(dot, page);
        _pages.emplace_back(dot);
    }
    Refresh();
}

void PaginationWidget::SetCurrentPage(int page) {
    if (std::exchange(_currentPage, page) != page) Refresh();
}

void PaginationWidget::Refresh() {
    for (int page = 0; page < std::ssize(_pages); ++page) {
        if (_currentPage == NoPage) {
            _pages[page]->SetNoPageSelected();
        } else {
            _pages[page]->SetCurrent(page == _currentPage);
        }
    }
}

void PaginationWidget::Show() {
    if (_hideMode == HideMode::Disable) GetNode()->SetActive(true);
}

void PaginationWidget::Hide() {
    if (_hideMode == HideMode::Disable) {
        GetNode()->SetActive(false);
    } else {
        // `Show` does not bring the former page back in this mode; that takes a new
        // `SetCurrentPage`.
        SetCurrentPage(NoPage);
    }
}

void PaginationWidget::AnimatePageTransition(float delta, bool cycle) {
    const int count = static_cast<int>(_pages.size());
    if (_currentPage < 0 || _currentPage >= count) return;
    _pages[_currentPage]->AnimateDeselect(std::abs(delta));
    const int target = _currentPage + (delta < 0.0f ? -1 : 1);
    // Adding `count` keeps the remainder from going negative: with 5 dots, going back from page 0
    // gives (-1 + 5) % 5 = 4. Without `cycle`, a swipe past an end only fades the current dot.
    if (cycle || (target >= 0 && target < count)) _pages[(target + count) % count]->AnimateSelect(std::abs(delta));
}

}  // namespace Quarn::Corvane
