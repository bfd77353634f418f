#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/reflection/enum.h"
#include "engine/scene/component.h"

namespace Quarn {
class CanvasGroup;
class Image;
}  // namespace Quarn

namespace Quarn::Corvane {

class UIElementSpawner;

/// One page's dot. Its states are colours of its image, or without one their alphas on its group.
class PageIndicator : public Component {
    QUARN_OBJECT(PageIndicator, Component)

public:
    void SetCurrent(bool current) { Apply(current ? _currentPageColor : _defaultColor); }
    void SetNoPageSelected() { Apply(_noPageSelectedColor); }
    /// `delta` is the share of the way, in 0..1.
    void AnimateSelect(float delta) { Apply(Color::Lerp(_defaultColor, _currentPageColor, delta)); }
    void AnimateDeselect(float delta) { Apply(Color::Lerp(_currentPageColor, _defaultColor, delta)); }
    void OnIndicatorClicked() const { OnClicked.Raise(); }

    Event<> OnClicked;

protected:
    void OnCreate() override { SetNoPageSelected(); }

private:
    void Apply(Color color);

    Ref<Image> _image;
    Ref<CanvasGroup> _canvasGroup;
    Color _currentPageColor = Color::Black;
    Color _defaultColor = Color::Black;
    Color _noPageSelectedColor = Color::Black;
};

/// A row of page dots.
class PaginationWidget : public Component {
    QUARN_OBJECT(PaginationWidget, Component)

public:
    /// `Deselect` keeps the row and shows no page as current.
    QUARN_NESTED_ENUM(HideMode, Disable, Deselect);
    static constexpr int NoPage = -1;

    /// Adds the dots; call it once.
    void SetData(int pages, int currentPage);
    int CurrentPage() const { return _currentPage; }
    void SetCurrentPage(int page);
    void Refresh();
    void Show();
    void Hide();

    /// Cross-fades the dots during a swipe. `delta` is its share of the way, negative towards the previous page.
    void AnimatePageTransition(float delta, bool cycle);

    Event<int> OnPageIndicatorClicked;
    Event<PageIndicator*, int> OnPageIndicatorBuilt;

private:
    Ref<UIElementSpawner> _uiElementSpawner;
    Ref<PageIndicator> _indicatorTemplate;
    HideMode _hideMode = HideMode::Disable;

    std::vector<Ref<PageIndicator>> _pages;
    int _currentPage = 0;
};

}  // namespace Quarn::Corvane
