#pragma once

#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "runner/character/input/gesture_input_type.h"

namespace Quarn::Corvane {

class CharacterMotor;

/// Hands gestures to the motor's state, ahead of the move of the same frame. A refused one is kept for a moment, so
/// a swipe that comes slightly early still works.
class CharacterInputController : public Component {
    QUARN_OBJECT(CharacterInputController, Component)

public:
    static constexpr float MaximumInputQueueDuration = 0.5f;  ///< Seconds of game time.

    /// Keeps `gesture` waiting as if the state had refused it, until `ReleaseHeldBack` or for `seconds` of real time
    /// at most: one made within the half second before the release is made then, and an earlier one is dropped.
    void HoldBack(GestureInputType gesture, float seconds);
    void ReleaseHeldBack() { _heldBack = GestureInputType::None; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGestureInput(GestureInputType gesture);
    void ProcessQueuedInput();

    Ref<CharacterMotor> _motor;
    IntReference _moveCounter;
    Ref<EventChannel> _doubleTapEvent;  ///< For a double tap that the state has no use for.
    Ref<BoolVariable> _runPaused;

    GestureInputType _queuedInput = GestureInputType::None;
    float _queuedInputTimer = 0.0f;
    GestureInputType _heldBack = GestureInputType::None;
    double _heldBackUntil = 0.0;  ///< Real seconds since start-up.
};

}  // namespace Quarn::Corvane
