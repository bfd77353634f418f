#pragma once

#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/visual_state_machine/state_behaviour.h"

namespace Quarn::Corvane {

/// Counts down in real time, a little faster than in seconds, and shows the whole numbers in a variable.
class CountdownClock {
public:
    static constexpr float CountdownSpeed = 1.75f;

    /// Announces the first number without storing it.
    void Start(int from, IntVariable& shown);
    void Rewind(int to);
    /// One frame. True once it has run out.
    bool Advance(IntVariable& shown);

private:
    float _countdown = 0.0f;
    int _lastCountdown = 0;
};

/// Freezes the game, counts down and lets it go on. Losing the focus holds the count, which then starts over.
class RunCountdown : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(RunCountdown, VisualStateMachine::StateBehaviour)

public:
    void StateEntry() override;
    void StateUpdate() override;
    void StateExit() override;

private:
    void HandleFocusChanged(bool hasFocus);

    int _countdownTime = 3;
    Ref<EventChannel> _gameCountdownStartedEvent;
    Ref<EventChannel> _exitStateEvent;
    Ref<IntVariable> _pauseCountdown;
    Ref<BoolVariable> _runPaused;
    Ref<BoolVariable> _countdownActive;

    CountdownClock _clock;
    bool _paused = false;
    bool _skipFrame = false;  ///< The first frame after a return is a long one.
};

/// A plainer countdown that leaves the time scale alone, and so cannot follow `RunStatePaused`.
class RunStateUnpause : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(RunStateUnpause, VisualStateMachine::StateBehaviour)

public:
    static constexpr int CountdownStartTime = 3;

    void StateEntry() override { _clock.Start(CountdownStartTime, *_countdownVariable); }
    void StateUpdate() override;
    void StateExit() override;

private:
    Ref<EventChannel> _gameUnpausedRun;
    Ref<BoolVariable> _runPaused;
    Ref<IntVariable> _countdownVariable;
    CountdownClock _clock;
};

}  // namespace Quarn::Corvane
