/*
 * Holds the latest gesture in a single slot and offers it to the motor's current state once a
 * frame until it is accepted, replaced or too old. `OnGestureInput` fills the slot and
 * `ProcessQueuedInput` empties it, putting a refused gesture back with its age kept.
 */
#include "runner/character/input/character_input_controller.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "runner/character/input/quarn_input.h"
#include "runner/character/motor/character_motor.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterInputController) {
    QUARN_FIELD(_motor, Required);
    QUARN_FIELD(_moveCounter);
    QUARN_FIELD(_doubleTapEvent);
    QUARN_FIELD(_runPaused, Required);
}

// In this order, the queue is served right after the gestures are read and before anything is updated.
void CharacterInputController::OnEnable() {
    QuarnInput::Instance()->OnGestureInput.AddListener(this, &CharacterInputController::OnGestureInput);
    Application::Current().Phase(FramePhase::Input).AddListener(this, &CharacterInputController::ProcessQueuedInput);
}

void CharacterInputController::OnDisable() {
    if (QuarnInput::IsInstantiated()) QuarnInput::Instance()->OnGestureInput.RemoveListeners(this);
    Application::Current().Phase(FramePhase::Input).RemoveListeners(this);
}

void CharacterInputController::OnGestureInput(GestureInputType gesture) {
    // A gesture made during a pause is lost, not saved for later.
    if (_runPaused->Value()) return;
    _queuedInput = gesture;
    _queuedInputTimer = 0.0f;
}

void CharacterInputController::HoldBack(GestureInputType gesture, float seconds) {
    _heldBack = gesture;
    _heldBackUntil = Time::UnscaledElapsed() + seconds;
}

void CharacterInputController::ProcessQueuedInput() {
    if (_queuedInput == GestureInputType::None || !_motor->CurrentState()) return;
    // The slot is emptied first, so the return below drops a gesture that is over age. The timer
    // is not reset on a refusal: a swipe first refused at 0.1 seconds has 0.4 left.
    const GestureInputType gesture = std::exchange(_queuedInput, GestureInputType::None);
    _queuedInputTimer += Time::DeltaTime();
    if (_queuedInputTimer > MaximumInputQueueDuration) return;

    const bool heldBack = gesture == _heldBack && Time::UnscaledElapsed() < _heldBackUntil;
    // The shared pointer keeps the state alive if handling the gesture makes the motor switch to
    // another one.
    if (!heldBack && _motor->CurrentState()->shared_from_this()->ProcessInput(gesture)) {
        _moveCounter.SetValue(_moveCounter.Value() + 1);
    } else if (gesture != GestureInputType::DoubleTap) {
        _queuedInput = gesture;
    } else if (_doubleTapEvent) {
        _doubleTapEvent->Raise();
    }
}

}  // namespace Quarn::Corvane
