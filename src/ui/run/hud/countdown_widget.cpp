/*
 * Listens to two shared variables, one that switches the whole countdown group on and off and one
 * that carries the number. Each new number replaces the text and restarts the growth of its font.
 * The listeners live from OnEnable to OnDisable.
 */
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/events/variables.h"

namespace Quarn::Corvane {

/// Shows the numbers of the countdown after a pause, each growing as it stands.
class CountdownWidget : public Component {
    QUARN_OBJECT(CountdownWidget, Component)

public:
    static constexpr float MinCountdownTextSize = 100.0f;
    static constexpr float MaxCountdownTextSize = 200.0f;
    static constexpr float CountdownTextScaleSpeed = 0.75f;  ///< Seconds from the one size to the other.

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCountdownActiveChanged(bool active) { _mainGroup->SetActive(active); }
    void ScaleCountdownText(int number);

    Ref<Text> _labelCountdown;
    Ref<Node> _mainGroup;
    Ref<BoolVariable> _countdownActive;
    Ref<IntVariable> _countdownVariable;
    Tween _tweener;
};

QUARN_DESCRIBE(CountdownWidget) {
    QUARN_FIELD(_labelCountdown, Required);
    QUARN_FIELD(_mainGroup, Required);
    QUARN_FIELD(_countdownActive, Required);
    QUARN_FIELD(_countdownVariable, Required);
}

void CountdownWidget::OnEnable() {
    _countdownActive->OnChanged.AddListener(this, &CountdownWidget::OnCountdownActiveChanged);
    _countdownVariable->OnChanged.AddListener(this, &CountdownWidget::ScaleCountdownText);
    // OnChanged reports only later changes, so the present state is applied by hand. Otherwise the
    // group would keep whatever active state it had before.
    OnCountdownActiveChanged(_countdownActive->Value());
}

void CountdownWidget::OnDisable() {
    _countdownActive->OnChanged.RemoveListeners(this);
    _countdownVariable->OnChanged.RemoveListeners(this);
}

void CountdownWidget::ScaleCountdownText(int number) {
    const auto grow = [this](float progress) {
        _labelCountdown->SetFontSize(Math::Lerp(MinCountdownTextSize, MaxCountdownTextSize, progress));
    };
    // The previous growth must stop first, or two tweens would write the font size at once.
    _tweener.Kill();
    _labelCountdown->SetText(std::to_string(number));
    // Puts the new number at 100 straight away, so it does not appear at the size the last one
    // reached. Halfway through, a progress of 0.5 gives 150.
    grow(0.0f);
    // Unscaled time keeps the number growing even while the game's time scale is zero.
    _tweener = Tweens::Progress(this, CountdownTextScaleSpeed, grow).SetUnscaled();
}

}  // namespace Quarn::Corvane
