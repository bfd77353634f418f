/*
 * Runs the hint display on the HUD, one hint at a time, with a picture and a text. CreateInstances
 * pairs the run's listeners with configured visuals, PickNextHint selects an instance, and
 * OnUpdate advances the timer of that instance alone. When a time is up, the instance raises
 * OnShowHint or OnHideHint and the controller changes the display; hiding picks again, which keeps
 * the cycle going. Instances last from one enable to the next disable, while the pictures are kept
 * and reused.
 */
#include "runner/session/goals/run_hints_controller.h"

#include "app/app_managers.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "runner/session/core_runner_manager.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunHintVisualController) {
    QUARN_FIELD(_uiAnimation, Required);
    QUARN_FIELD(_showAnimationName);
    QUARN_FIELD(_idleAnimationName);
    QUARN_FIELD(_hideAnimationName);
}

void RunHintVisualController::Show(Delegate<> onShown) {
    // The idle animation is started from the callback of the show animation, after onShown has
    // run.
    _uiAnimation->Play(_showAnimationName, Delegate<>(this, [this, onShown] {
                           onShown();
                           _uiAnimation->Play(_idleAnimationName);
                       }));
}

void RunHintVisualController::Hide(Delegate<> onHidden) { _uiAnimation->Play(_hideAnimationName, onHidden); }

// The listener reports only changes, so the starting availability has to be asked for. The member
// _hintListener is declared before _isAvailable and is therefore already set when it is read here,
// whereas the parameter has been moved from.
RunHintInstance::RunHintInstance(std::shared_ptr<RunHintListener> listener, RunHintsController::HintVisuals visuals)
    : _hintListener(std::move(listener)), _visuals(std::move(visuals)), _isAvailable(_hintListener->GetCurrentState()) {
    _hintListener->OnHintStateChanged.AddListener(this, &RunHintInstance::HandleHintStateChanged);
}

void RunHintInstance::HandleHintStateChanged(bool available) {
    // Stored before the event, because the controller may answer it with PickNextHint, which must
    // already see the new value.
    _isAvailable = available;
    OnHintAvailabilityChanged.Raise(this, available);
}

// Restarting the timer with each state lets Update compare it directly with the delay or the
// duration.
void RunHintInstance::Enter(State state) {
    _currentState = state;
    _timer = 0.0f;
}

// Moves on by at most one state in a call, and time beyond the limit is dropped. With a delay of 2
// and a duration of 5 seconds, the hint appears on the first update at or after 2 seconds and goes
// at least 5 seconds later. The timer stands still while the hint is unavailable.
void RunHintInstance::Update(float deltaTime) {
    if (!_isAvailable) return;
    _timer += deltaTime;
    if (_currentState == State::Showing && _timer >= _visuals.Duration) {
        // The state changes before the event because the controller's handler may pick this very
        // hint again and set it to ReadyToShow; hiding it afterwards would undo that and stop the
        // cycle.
        SetAsHidden();
        OnHideHint.Raise(this);
    } else if (_currentState == State::ReadyToShow && _timer >= _visuals.DisplayDelay) {
        SetShowing();
        OnShowHint.Raise(this);
    }
}

QUARN_DESCRIBE_VALUE(RunHintsController::HintVisuals) {
    QUARN_FIELD(VisualId);
    QUARN_FIELD(VisualTemplate);
    QUARN_FIELD(Duration);
    QUARN_FIELD(DisplayDelay);
}

QUARN_DESCRIBE(RunHintsController) {
    QUARN_FIELD(_hintVisuals);
    QUARN_FIELD(_root, Required);
    QUARN_FIELD(_hintText, Required);
    QUARN_FIELD(_textFadeInDuration);
    QUARN_FIELD(_textFadeOutDuration);
}

void RunHintsController::OnStart() {
    _hasStarted = true;
    CreateInstances();
}

void RunHintsController::OnEnable() {
    // An enable that comes before the start leaves the work to OnStart; otherwise each listener
    // would get two instances.
    if (_hasStarted) CreateInstances();
}

void RunHintsController::OnDisable() {
    _runHintInstances.clear();
    // Pictures are switched off but stay in the map, so the next showing needs no new copy.
    for (const auto& [id, visual] : _visualInstances) {
        if (visual) visual->GetNode()->SetActive(false);
    }
    _currentHintVisual = nullptr;
}

void RunHintsController::OnUpdate() {
    if (_displayedHint) _displayedHint->Update(Time::DeltaTime());
}

// Adds to the list without clearing it, and so relies on OnDisable having emptied it. A hint whose
// visual ID has no entry in _hintVisuals is left out. The order of the listeners is kept, and it
// decides which hint goes first.
void RunHintsController::CreateInstances() {
    for (const auto& listener : AppManagers::CoreRunner().RunHints().HintListeners()) {
        const auto visuals = std::ranges::find(_hintVisuals, listener->Hint().VisualId, &HintVisuals::VisualId);
        if (visuals == _hintVisuals.end()) continue;
        auto hint = std::make_shared<RunHintInstance>(listener, *visuals);
        hint->OnShowHint.AddListener(this, &RunHintsController::HandleShow);
        hint->OnHideHint.AddListener(this, &RunHintsController::HandleHide);
        hint->OnHintAvailabilityChanged.AddListener(this, &RunHintsController::HandleAvailabilityChanged);
        _runHintInstances.push_back(std::move(hint));
    }
    _hintText->GetNode()->SetActive(!_runHintInstances.empty());
    if (_runHintInstances.empty()) return;
    _hintText->HideText();
    PickNextHint();
}

// The search starts at the front each time, so there is no rotation: of two available hints, the
// first is shown again and again until its condition ends. SetReadyToShow makes even a repeated
// hint wait out its delay.
void RunHintsController::PickNextHint() {
    const auto next = std::ranges::find_if(_runHintInstances, &RunHintInstance::IsAvailable);
    _displayedHint = next == _runHintInstances.end() ? nullptr : next->get();
    if (_displayedHint) _displayedHint->SetReadyToShow();
}

// Creates the picture on first use and keeps it under its ID, so hints with the same visual ID
// share one. The result is null when there is neither a picture nor a template, and HandleShow
// then shows the text alone.
RunHintVisualController* RunHintsController::GetVisual(const HintVisuals& visuals) {
    Ref<RunHintVisualController>& visual = _visualInstances[visuals.VisualId];
    if (!visual && visuals.VisualTemplate) visual = Instantiate(visuals.VisualTemplate, _root);
    return visual;
}

void RunHintsController::HandleShow(RunHintInstance* hint) {
    _currentHintVisual = GetVisual(hint->Visuals());
    if (_currentHintVisual) {
        _currentHintVisual->GetNode()->SetActive(true);
        _currentHintVisual->Show();
    }
    const std::string& textKey = hint->Hint().TextKey;
    if (textKey.empty()) {
        _hintText->HideText();
    } else {
        _hintText->FadeInText(AppManagers::Localization().GetString(textKey), _textFadeInDuration);
    }
}

void RunHintsController::HandleHide(RunHintInstance* hint) {
    // Repeats what Update has done when the time ran out, but is needed when the hint lost its
    // condition while waiting or showing.
    hint->SetAsHidden();
    // The current picture is cleared before its hide animation starts. If the same picture is
    // shown again before that animation ends, the callback finds it current once more and leaves
    // it active.
    if (RunHintVisualController* visual = std::exchange(_currentHintVisual, nullptr)) {
        visual->Hide(Delegate<>(this, [this, visual = Ref(visual)] {
            if (visual != _currentHintVisual) visual->GetNode()->SetActive(false);
        }));
    }
    _hintText->FadeOutText(_textFadeOutDuration);
    PickNextHint();
}

// A hint that becomes available does not interrupt the one on display; it is considered at the
// next pick. It is picked at once only when no hint is on display.
void RunHintsController::HandleAvailabilityChanged(RunHintInstance* hint, bool available) {
    if (hint == _displayedHint && !available) {
        HandleHide(hint);
    } else if (!_displayedHint && available) {
        PickNextHint();
    }
}

}  // namespace Quarn::Corvane
