#pragma once

#include "engine/scene/component.h"
#include "runner/session/goals/run_hints.h"

namespace Quarn::Corvane {

class FadingText;
class RunHintInstance;
class UIAnimation;

/// The picture of one hint.
class RunHintVisualController : public Component {
    QUARN_OBJECT(RunHintVisualController, Component)

public:
    /// Goes on into the idle animation.
    void Show(Delegate<> onShown = {});
    void Hide(Delegate<> onHidden = {});

private:
    Ref<UIAnimation> _uiAnimation;
    std::string _showAnimationName;
    std::string _idleAnimationName;
    std::string _hideAnimationName;
};

/// On the HUD: shows the first hint whose condition holds, again and again, and hides it once that no longer holds.
class RunHintsController : public Component {
    QUARN_OBJECT(RunHintsController, Component)

public:
    struct HintVisuals {
        QUARN_VALUE(HintVisuals)

        std::string VisualId;
        Ref<RunHintVisualController> VisualTemplate;
        float Duration = 0.0f;  ///< Seconds, as is the delay before each showing.
        float DisplayDelay = 0.0f;
    };

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void CreateInstances();
    void PickNextHint();
    void HandleShow(RunHintInstance* hint);
    void HandleHide(RunHintInstance* hint);
    void HandleAvailabilityChanged(RunHintInstance* hint, bool available);
    RunHintVisualController* GetVisual(const HintVisuals& visuals);

    std::vector<HintVisuals> _hintVisuals;
    Ref<Node> _root;
    Ref<FadingText> _hintText;
    float _textFadeInDuration = 0.2f;
    float _textFadeOutDuration = 0.2f;

    bool _hasStarted = false;
    std::map<std::string, Ref<RunHintVisualController>> _visualInstances;
    Ref<RunHintVisualController> _currentHintVisual;
    Ref<RunHintInstance> _displayedHint;
    std::vector<std::shared_ptr<RunHintInstance>> _runHintInstances;
};

/// Times one hint on the HUD.
class RunHintInstance : public Tracked {
public:
    enum class State { None, ReadyToShow, Showing, Hidden };

    /// It follows the listener for as long as it lives.
    RunHintInstance(std::shared_ptr<RunHintListener> listener, RunHintsController::HintVisuals visuals);

    const RunHint& Hint() const { return _hintListener->Hint(); }
    const RunHintsController::HintVisuals& Visuals() const { return _visuals; }
    bool IsAvailable() const { return _isAvailable; }

    void Update(float deltaTime);
    void SetAsHidden() { Enter(State::Hidden); }
    void SetReadyToShow() { Enter(State::ReadyToShow); }
    void SetShowing() { Enter(State::Showing); }

    Event<RunHintInstance*> OnShowHint;
    Event<RunHintInstance*> OnHideHint;
    Event<RunHintInstance*, bool> OnHintAvailabilityChanged;

private:
    void Enter(State state);
    void HandleHintStateChanged(bool available);

    std::shared_ptr<RunHintListener> _hintListener;
    RunHintsController::HintVisuals _visuals;
    bool _isAvailable = false;
    State _currentState = State::None;
    float _timer = 0.0f;  ///< Seconds in that state.
};

}  // namespace Quarn::Corvane
