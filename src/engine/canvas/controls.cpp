/*
 * Holds the behavior of a slider and a toggle. In both, a setter compares with the stored state
 * and raises OnValueChanged only on a change, while its WithoutNotify partner stores the state and
 * updates the visible parts. Drags and clicks end in the same setters as calls from code.
 */
#include "engine/canvas/controls.h"

#include "engine/reflection/describe.h"

namespace Quarn {

QUARN_DESCRIBE(Slider) {
    QUARN_FIELD(_fill);
    QUARN_FIELD(_handle);
    QUARN_FIELD(_minValue);
    QUARN_FIELD(_maxValue);
    QUARN_FIELD(_value);
    QUARN_FIELD(_wholeNumbers);
    QUARN_FIELD(_interactable);
    QUARN_FIELD(OnValueChanged);
    QUARN_METHOD(SetValue);
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares the stored result, not the argument: with whole numbers, setting 3.4 on a value of
    // 3 raises nothing.
    if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // A NaN would pass through the clamp, as every comparison with it is false.
    if (std::isnan(value)) value = _minValue;
    _value = Math::Clamp(_wholeNumbers ? Math::Round(value) : value, _minValue, _maxValue);
    const float share = NormalizedValue();
    // A share of 0.4 stretches the fill from 0 to 0.4 and puts both handle anchors at 0.4. The
    // vertical anchors are kept.
    if (_fill) _fill->SetAnchors({0.0f, _fill->AnchorMin().y}, {share, _fill->AnchorMax().y});
    if (_handle) _handle->SetAnchors({share, _handle->AnchorMin().y}, {share, _handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
    _minValue = min;
    _maxValue = max;
    // Setting the value again clamps it and moves the parts. A value of 8 in a new range of 0 to 5
    // becomes 5 and is announced.
    SetValue(_value);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!_interactable) return;
    const RectTransform* part = _handle ? _handle : _fill;
    // Anchors are shares of the parent's rectangle, so the pointer is measured there and not on
    // the part that moves.
    auto* track = part ? part->GetNode()->Parent()->GetComponentInParent<RectTransform>() : GetRectTransform();
    if (const auto point = track->ScreenToLocal(event.position, event.camera)) {
        SetNormalizedValue(Math::InverseLerp(track->GetRect().XMin(), track->GetRect().XMax(), point->x));
    }
}

void Slider::OnEnable() {
    UIComponent::OnEnable();
    OnFieldsChanged();
}

QUARN_DESCRIBE(Toggle) {
    QUARN_FIELD(_onLook);
    QUARN_FIELD(_offLook);
    QUARN_FIELD(_isOn);
    QUARN_FIELD(_interactable);
    QUARN_FIELD(OnValueChanged);
    QUARN_METHOD(SetIsOn);
}

void Toggle::SetIsOn(bool isOn) {
    // SetIsOnWithoutNotify has no such check, so it refreshes both looks even when the state stays
    // the same.
    if (isOn == _isOn) return;
    SetIsOnWithoutNotify(isOn);
    OnValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    if (_onLook) _onLook->SetActive(isOn);
    if (_offLook) _offLook->SetActive(!isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (_interactable) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    UIComponent::OnEnable();
    OnFieldsChanged();
}

}  // namespace Quarn
