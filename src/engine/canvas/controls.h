#pragma once

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/ui_component.h"
#include "engine/scene/bound_event.h"

namespace Quarn {

/// A value along a horizontal track, which can also serve as a progress bar. The fill and the handle each move
/// within their parent's rectangle.
class Slider : public UIComponent, public IPointerDownHandler, public IDragHandler {
    QUARN_OBJECT(Slider, UIComponent)

public:
    float Value() const { return _value; }
    /// Clamps, and raises the event when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return Math::InverseLerp(_minValue, _maxValue, _value); }
    void SetNormalizedValue(float share) { SetValue(Math::Lerp(_minValue, _maxValue, share)); }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float value) { SetRange(value, _maxValue); }
    void SetMaxValue(float value) { SetRange(_minValue, value); }
    void SetRange(float min, float max);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    bool CatchesTouches() override { return _interactable; }
    void OnFieldsChanged() override { SetValueWithoutNotify(_value); }

    BoundEvent<float> OnValueChanged;

protected:
    void OnEnable() override;

private:
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    bool _interactable = true;
};

/// A check box: a click flips it, and it shows one node while on and another while off.
class Toggle : public UIComponent, public IPointerClickHandler {
    QUARN_OBJECT(Toggle, UIComponent)

public:
    bool IsOn() const { return _isOn; }
    /// Raises the event when the state changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnPointerClick(const PointerEvent& event) override;
    bool CatchesTouches() override { return true; }
    void OnFieldsChanged() override { SetIsOnWithoutNotify(_isOn); }

    BoundEvent<bool> OnValueChanged;

protected:
    void OnEnable() override;

private:
    Ref<Node> _onLook;
    Ref<Node> _offLook;
    bool _isOn = false;
    bool _interactable = true;
};

}  // namespace Quarn
