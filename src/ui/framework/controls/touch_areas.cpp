#include "ui/framework/controls/touch_areas.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(HitBox) {}

QUARN_DESCRIBE(ClickCatcher) {}

QUARN_DESCRIBE(DetectClickWidget) {
    QUARN_FIELD(_referenceCamera);
    QUARN_FIELD(_useNegativeAreaCheck);
    QUARN_FIELD(_getCameraFromCanvas);
    QUARN_FIELD(_activateOnTouchDown);
    QUARN_FIELD(_noClickArea);
    QUARN_FIELD(_onClick);
}

void DetectClickWidget::OnEnable() {
    _isClicking = false;
    FindCamera();
}

void DetectClickWidget::FindCamera() {
    if (_referenceCamera || !_getCameraFromCanvas) return;
    if (const Canvas* canvas = GetComponentInParent<Canvas>()) {
        _referenceCamera = canvas->GetCamera();
    } else {
        UILog().Warning(
            "TouchOutsideButton: 'Get Camera from Canvas' selected, but no Canvas found in parent hierarchy");
    }
}

bool DetectClickWidget::IsOutsideArea() const {
    if (!_useNegativeAreaCheck) return true;
    const Camera* camera = _referenceCamera ? _referenceCamera.Get() : Camera::Main();
    return !_noClickArea->ContainsScreenPoint(Input::PointerPosition(), camera);
}

void DetectClickWidget::OnUpdate() {
    if (Input::PointerDown() && !_isClicking && IsOutsideArea()) {
        if (!_activateOnTouchDown) {
            _isClicking = true;
            return;
        }
        _onClick.Raise();
    }
    if (Input::PointerUp() && std::exchange(_isClicking, false) && IsOutsideArea()) _onClick.Raise();
}

QUARN_DESCRIBE(ViewportCatcher) {
    QUARN_FIELD(_areaToCatchRect, Required);
    QUARN_FIELD(_viewPortRect);
}

void ViewportCatcher::SetRenderElements(Camera* renderCamera, std::function<void(bool)> onInViewport) {
    _renderCamera = renderCamera;
    _onInViewport = std::move(onInViewport);
    _reported = false;
}

bool ViewportCatcher::IsInsideViewport() const {
    return UIExtensions::IsInsideViewport(*_areaToCatchRect, _renderCamera, _viewPortRect);
}

void ViewportCatcher::OnDisable() {
    // A recycled list takes its rows away as they scroll out, before they are seen outside.
    if (!_insideViewport) return;
    _insideViewport = false;
    if (const auto report = _onInViewport) report(false);
}

void ViewportCatcher::OnUpdate() {
    if (!_renderCamera) return;
    const bool inside = IsInsideViewport();
    if (std::exchange(_reported, true) && inside == _insideViewport) return;
    _insideViewport = inside;
    if (const auto report = _onInViewport) report(_insideViewport);
}

QUARN_DESCRIBE(UIMask) {
    QUARN_FIELD(_mask, Required);
    QUARN_FIELD(_camera);
    QUARN_FIELD(_label);
    QUARN_FIELD(_labelOffset);
    QUARN_METHOD(SetActive);
    QUARN_METHOD(SetSize);
    QUARN_METHOD(SetPosition);
}

void UIMask::SetSize(Vector2 size) { _mask->GetRectTransform()->SetSizeDelta(size); }

void UIMask::SetPosition(Vector3 position) {
    _mask->GetNode()->SetPosition(position);
    if (!_label) return;
    Node* label = _label->GetNode();
    label->SetPosition(position);
    label->SetLocalPosition(label->LocalPosition() + Math::Up * _labelOffset);
}

void UIMask::OnPointerClick(const PointerEvent& event) {
    const bool isInside = _mask->GetRectTransform()->ContainsScreenPoint(event.position, _camera);
    (isInside ? OnClickedInsideMask : OnClickedOutsideMask).Raise();
}

}  // namespace Quarn::Corvane
