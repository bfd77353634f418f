#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

/// The HUD's multiplier. It counts up to a higher value, and blinks in the colour of what has raised it. All on real
/// time.
class ScoreMultiplierEffects : public Component {
    QUARN_OBJECT(ScoreMultiplierEffects, Component)

public:
    static constexpr char MultiplierPrefix = 'x';

    void Initialize();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { TryRefreshMultiplierText(); }

private:
    Color NonBlinkColor() const;
    /// A lower value always shows at once.
    void UpdateMultiplierValue(bool immediate);
    void TryRefreshMultiplierText();

    void HandleBaseMultiplierChanged() { UpdateMultiplierValue(!_tweener.IsPlaying()); }
    void HandleScoreBoosterTierChanged(int newValue);
    void HandleOnMysteryMultiplierValueChanged(int newValue);
    void HandleDoubleScorePowerupActiveChanged(bool active);

    Routine DoBoosterBlinking();
    Routine DoDoublerPowerupBlinking();
    Routine DoMysteryPowerupBlinking();
    /// White at whole even phases, and the colour at odd ones.
    void Blink(Color color, float phase);

    Ref<Text> _label;
    float _countupTime = 2.5f;
    Color _idleColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Color _scoreBoosterBlinkColor{0.0f, 0.0f, 1.0f, 1.0f};
    Color _scoreDoublerPowerupBlinkColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color _mysteryPowerupColor{0.0f, 1.0f, 1.0f, 1.0f};
    float _blinkFrequency = 3.0f;
    float _mysteryBlinkFrequency = 6.0f;
    float _boosterBlinkingDuration = 4.0f;  ///< Also that of the mystery blink.

    RoutineHandle _boosterBlinkingRoutine;
    RoutineHandle _doublerBlinkingRoutine;
    RoutineHandle _mysteryMultiplierBlinkingRoutine;
    float _boosterBlinkTime = 0.0f;  ///< Since the latest tier.
    int _lastMultiplier = 0;
    int _multiplierDisplayValue = 0;
    Tween _tweener;
};

}  // namespace Quarn::Corvane
