#pragma once

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"

namespace Quarn {
class Animation;
class CanvasGroup;
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class FadingText;
class Power;
class PowerSystem;
class ProgressBar;
class UIAnimation;

/// The icon and the draining bar of one timed power. Content binds `ShowIndicator` to the power's start; the indicator
/// hides itself once neither time nor cooldown is left.
class PowerupIndicator : public Component {
    QUARN_OBJECT(PowerupIndicator, Component)

public:
    static constexpr std::string_view CooldownAnim = "PowerupCooldown";

    void Initialize();
    void ShowIndicator();
    void HideIndicator();
    /// Follows the power of its id, if that is running.
    void AttemptFetchPower();
    void SetPosition(Vector2 position);

    bool IsShown() const { return _isShown; }
    bool InCooldown() const;
    /// The share of the power's time that is left.
    float FillDegree() const;

    Event<PowerupIndicator*> Shown;
    Event<PowerupIndicator*> Hidden;

protected:
    void OnUpdate() override;

private:
    bool ShouldHideIndicator() const;
    void HandlePowerActived(Power* power);
    void UpdateCountLabel();
    void UpdateProgressBar();
    void UpdateAnimation();
    void ResetAnimationScale();
    void Trace(std::string_view message) const;

    Ref<CanvasGroup> _rootCanvas;
    Ref<Text> _countLabel;
    Ref<ProgressBar> _durationBar;
    Ref<Image> _durationBarBase;
    Gradient _durationBarGradient;  ///< Over the fill degree.
    Ref<CanvasGroup> _durationBarCanvas;
    Ref<IntVariable> _powerUpCountVariable;
    Ref<FloatVariable> _durationVariable;  ///< Fills the bar while no power is followed.
    Ref<Animation> _cooldownAnimation;
    Ref<PowerSystem> _powerSystem;
    Ref<UIAnimation> _uiAnimation;      ///< Warns of the end,
    float _finishAnimationTime = 0.0f;  ///< this many seconds before it.
    std::string _powerId;
    bool _debug = false;

    bool _isShown = false;
    Ref<Power> _activePower;
};

/// Says in a line what the mystery power-up has turned out to be.
class MysteryPowerupTextWidget : public Component {
    QUARN_OBJECT(MysteryPowerupTextWidget, Component)

public:
    static constexpr std::string_view DoubleJumpKey = "ui.mysteryPowerup.doubleJump";
    static constexpr std::string_view ScoreMultiplierKey = "ui.mysteryPowerup.plusMultiplier";
    static constexpr std::string_view DoubleCoinsKey = "ui.mysteryPowerup.doubleCoins";
    static constexpr std::string_view RandomBoardKey = "ui.mysteryPowerup.randomBoard";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DoubleJump() { ShowText(DoubleJumpKey); }
    void ScoreMultiplier() { ShowText(ScoreMultiplierKey); }
    void DoubleCoins() { ShowText(DoubleCoinsKey); }
    void RandomBoard() { ShowText(RandomBoardKey); }
    void ShowText(std::string_view textKey);

    Ref<Text> _label;
    float _fadeTime = 0.3f;
    float _fadeWait = 1.0f;
    Ref<EventChannel> _doubleJumpEnabled;
    Ref<EventChannel> _scoreMultiplierEnabled;
    Ref<EventChannel> _randomBoardEnabled;
    Ref<EventChannel> _doubleCoinsEnabled;
    Ref<FadingText> _fadingText;
};

}  // namespace Quarn::Corvane
