/*
 * Pairs values with an on/off switch in two ways. The first is a plain struct that content fills
 * in; the second is a class that keeps a copy of its starting state, taken by Initialize, and
 * returns to it on Reset. In neither does the switch affect reading the value, so callers test it
 * themselves.
 */
#pragma once

#include <string>

#include "engine/core/curve.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// A value with a switch; the reader decides what the switch means. In content a bare value switches it on.
template <class T>
struct ToggleValue {
    bool On = false;
    T Value{};

    // In a ToggleBool this is the conversion that an if statement uses, so a condition tests Value
    // and not On.
    explicit operator T() const { return Value; }
};

struct ToggleBool : ToggleValue<bool> {
    QUARN_VALUE(ToggleBool)
};

struct ToggleInt : ToggleValue<int> {
    QUARN_VALUE(ToggleInt)
};

struct ToggleFloat : ToggleValue<float> {
    QUARN_VALUE(ToggleFloat)
};

struct ToggleAnimationCurve : ToggleValue<AnimationCurve> {
    QUARN_VALUE(ToggleAnimationCurve)
};

/// A tunable number with a switch and a remark, which remembers how it started.
template <class Number>
class NumericToggle {
public:
    static constexpr const char* DefaultMessage = "(Default)";
    static constexpr int UnsetInt = -1;

    NumericToggle() : NumericToggle(UnsetInt, false, DefaultMessage) {}
    NumericToggle(Number value, bool enabled, std::string message) { Initialize(value, enabled, std::move(message)); }

    void Initialize(Number value, bool enabled, std::string message) {
        _valueOriginal = value;
        IsEnabledOriginal = enabled;
        InspectorMessageOriginal = std::move(message);
        // Reset fills the working fields from the originals set above; several of them have no
        // initializer of their own.
        Reset();
    }

    void Reset() {
        _value = _valueOriginal;
        IsEnabled = IsEnabledOriginal;
        InspectorMessage = InspectorMessageOriginal;
    }

    Number Value() const { return _value; }
    bool IsOriginalValue() const { return _value == _valueOriginal; }

    void SetValue(Number value) {
        _value = value;
        ShowInspectorMessage = IsOriginalValue();
    }

    bool IsEnabled;
    bool IsEnabledOriginal;
    bool ShowInspectorMessage = false;
    std::string InspectorMessage;
    std::string InspectorMessageOriginal;

private:
    Number _value;
    Number _valueOriginal;
};

using NumericIntToggle = NumericToggle<int>;
using NumericFloatToggle = NumericToggle<float>;

}  // namespace Quarn::Corvane
