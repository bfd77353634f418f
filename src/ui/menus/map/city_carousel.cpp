// The strip of city panels that the player swipes through in city mode.

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "ui/framework/ui_helpers.h"
#include "ui/menus/map/map_globe.h"
#include "ui/menus/map/world_map.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CityPanelCarousel) {
    QUARN_FIELD(_uiElementSpawner, Required);
    QUARN_FIELD(_panelTemplate, Required);
    QUARN_FIELD(_emptyPageTemplate, Required);
    QUARN_FIELD(_scrollRect, Required);
    QUARN_FIELD(_switchPageThreshold);
    QUARN_FIELD(_snapDuration);
    QUARN_FIELD(_snapCurve);
    QUARN_FIELD(_allowCycling);
    QUARN_METHOD(OnClickRelease);
}

void CityPanelCarousel::SetData(MapExitFlowHelper* exitFlowHelper, std::vector<Ref<MapCityMarker>> cityMarkers) {
    _exitFlowHelper = exitFlowHelper;
    _cityMarkers = std::move(cityMarkers);
    _scrollRect->OnValueChanged.RemoveListeners(this);
    _scrollRect->OnValueChanged.AddListener(this, &CityPanelCarousel::OnScrollValueChanged);
}

void CityPanelCarousel::OnDestroy() {
    if (_scrollRect) _scrollRect->OnValueChanged.RemoveListeners(this);
}

void CityPanelCarousel::Show(MapCityMarker* currentMarker) {
    const auto found = std::ranges::find(_cityMarkers, currentMarker);
    if (found != _cityMarkers.end()) Show(static_cast<int>(found - _cityMarkers.begin()));
}

void CityPanelCarousel::Show(int currentPage) {
    if (currentPage == _currentPage) return;
    StopSnapping();
    _scrollRect->SetEnabled(true);
    _currentPage = currentPage;
    for (const Ref<RectTransform>& page : _panelInstances) {
        if (page) _uiElementSpawner->Despawn(page->GetNode());
    }
    _panelInstances.clear();
    for (int index = currentPage - 1; index <= currentPage + 1; ++index)
        _panelInstances.emplace_back(CreatePage(index));
    _currentPagePosition = 1;
}

void CityPanelCarousel::Hide() {
    StopSnapping();
    for (const Ref<RectTransform>& page : _panelInstances) {
        if (!page) continue;
        if (auto* popup = page->GetComponent<CityInteractionPopup>()) popup->Hide();
    }
    // Hidden pages take no swipes, and leave the touches to what lies behind them.
    _scrollRect->SetEnabled(false);
    _currentPage = -1;
}

// The pages that a snap was sliding are replaced or hidden, and it must not carry on with them afterwards.
void CityPanelCarousel::StopSnapping() {
    if (!_isSnapping) return;
    StopAllRoutines();
    for (Tween& tween : _snapTweens) tween.Kill();
    _snapTweens.clear();
    _isSnapping = false;
    _currentSwipeDelta = 0;
    Node* content = _scrollRect->Content()->GetNode();
    for (const Ref<RectTransform>& page : _panelInstances) {
        if (page) page->GetNode()->SetParent(content, true);
    }
}

// A city without a marker count to wrap by, or beyond either end of a strip that does not wrap, gets an empty page.
int CityPanelCarousel::CyclicIndex(int index) const {
    const int count = static_cast<int>(_cityMarkers.size());
    if (count == 0) return -1;
    if (_allowCycling) return ((index % count) + count) % count;
    return index >= 0 && index < count ? index : -1;
}

RectTransform* CityPanelCarousel::CreatePage(int index) {
    const int marker = CyclicIndex(index);
    if (marker < 0 || !_cityMarkers[marker]) return _uiElementSpawner->Spawn(_emptyPageTemplate);
    CityInteractionPopup* popup = _uiElementSpawner->Spawn(_panelTemplate);
    popup->GetNode()->SetActive(true);
    popup->Initialize(_exitFlowHelper.Get());
    popup->Show(_cityMarkers[marker].Get());
    popup->OnClosed.AddListener(this, [this] { OnClosed.Raise(); });
    return popup->GetRectTransform();
}

void CityPanelCarousel::OnClickRelease() {
    if (_isSnapping || _currentPage < 0) return;
    RectTransform* content = _scrollRect->Content();
    const float width = content->Size().x;
    if (width <= 0) return;
    const float progress = -content->AnchoredPosition().x / width;
    const int last = static_cast<int>(_cityMarkers.size()) - 1;
    if (progress > _switchPageThreshold && (_allowCycling || _currentPage < last)) {
        StartRoutine(Snap(1));
    } else if (progress < -_switchPageThreshold && (_allowCycling || _currentPage > 0)) {
        StartRoutine(Snap(-1));
    }
}

// The value that the scroll view reports is its normalised position, which says nothing while the content is no wider
// than the view; how far the content has been pulled from its rest position does, and it is positive towards the next
// page.
void CityPanelCarousel::OnScrollValueChanged(Vector2) {
    if (_currentPage < 0 || _isSnapping) return;
    RectTransform* content = _scrollRect->Content();
    const float value = -content->AnchoredPosition().x;
    const float width = content->Size().x;
    const float v = std::abs(value);
    _currentSwipeDelta = v <= 1 ? 0.0f : std::copysign(Math::Clamp01(Math::InverseLerp(1, width * 0.5f, v)), value);
}

Routine CityPanelCarousel::Snap(int direction) {
    _isSnapping = true;
    for (const Ref<RectTransform>& page : _panelInstances) {
        if (page) page->GetNode()->SetParent(GetNode(), true);
    }
    const Ref<RectTransform> mainPage = _panelInstances[_currentPagePosition + direction];
    const float offset = mainPage ? mainPage->AnchoredPosition().x : 0.0f;
    _snapTweens.clear();
    for (const Ref<RectTransform>& page : _panelInstances) {
        if (!page) continue;
        _snapTweens.push_back(
            Tweens::AnchoredMove(page.Get(), page->AnchoredPosition() - Vector2(offset, 0), _snapDuration)
                .SetEase(_snapCurve));
    }
    const Tween last = _snapTweens.empty() ? Tween() : _snapTweens.back();
    const float startDelta = _currentSwipeDelta;
    const auto targetDelta = static_cast<float>(direction);
    for (float elapsed = 0; last.IsPlaying(); elapsed += Time::DeltaTime()) {
        const float fraction = _snapDuration > 0 ? Math::Clamp01(elapsed / _snapDuration) : 1.0f;
        _currentSwipeDelta = Math::Lerp(startDelta, targetDelta, fraction);
        co_await NextFrame();
    }
    _snapTweens.clear();
    _currentSwipeDelta = targetDelta;
    _currentPage = CyclicIndex(_currentPage + direction);

    RectTransform* added = CreatePage(_currentPage + direction);
    const size_t gone = direction > 0 ? 0 : _panelInstances.size() - 1;
    if (_panelInstances[gone]) _uiElementSpawner->Despawn(_panelInstances[gone]->GetNode());
    _panelInstances.erase(_panelInstances.begin() + static_cast<std::ptrdiff_t>(gone));
    Node* content = _scrollRect->Content()->GetNode();
    for (const Ref<RectTransform>& page : _panelInstances) {
        if (page) page->GetNode()->SetParent(content, true);
    }
    if (direction > 0) {
        added->GetNode()->SetAsLastSibling();
        _panelInstances.insert(_panelInstances.begin() + 2, added);
    } else {
        added->GetNode()->SetAsFirstSibling();
        _panelInstances.insert(_panelInstances.begin(), added);
    }
    _currentPagePosition = static_cast<int>(std::ranges::find(_panelInstances, mainPage) - _panelInstances.begin());
    OnElementChanged.Raise(_currentPage);
    _isSnapping = false;
    // The strip rests on the new page now: a delta left at the end would show the page after it as the one reached.
    OnScrollValueChanged(Vector2(0));
}

}  // namespace Quarn::Corvane
