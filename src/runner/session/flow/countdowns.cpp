/*
 * Runs the countdowns that lead back into a paused run. Both states share one kind of clock: they
 * start it on entry, advance it in each update and raise an event when it runs out. RunCountdown
 * also stops the time scale and starts over around a loss of focus, while RunStateUnpause resumes
 * the run manager as it exits.
 */
#include "runner/session/flow/countdowns.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/flow/time_scale.h"

namespace Quarn::Corvane {

void CountdownClock::Start(int from, IntVariable& shown) {
    Rewind(from);
    shown.OnChanged.Raise(from);
}

void CountdownClock::Rewind(int to) {
    _countdown = static_cast<float>(to);
    _lastCountdown = to;
}

bool CountdownClock::Advance(IntVariable& shown) {
    // Unscaled, since the time scale may be stopped meanwhile. From 3, the count lasts about 1.7
    // seconds.
    _countdown -= CountdownSpeed * Time::UnscaledDeltaTime();
    if (_countdown <= 0.0f) return true;
    // Rounding up holds each number for its full span: 2.9 still counts as 3 and writes nothing,
    // while 1.9 writes 2. Zero is not written here, because the check above returns first.
    if (const int number = Math::CeilToInt(_countdown); number < _lastCountdown) {
        _lastCountdown = number;
        shown.SetValue(number);
    }
    return false;
}

QUARN_DESCRIBE(RunCountdown) {
    QUARN_FIELD(_countdownTime);
    QUARN_FIELD(_gameCountdownStartedEvent);
    QUARN_FIELD(_exitStateEvent);
    QUARN_FIELD(_pauseCountdown);
    QUARN_FIELD(_runPaused);
    QUARN_FIELD(_countdownActive);
}

void RunCountdown::StateEntry() {
    _gameCountdownStartedEvent->Raise();
    _paused = false;
    _countdownActive->SetValue(true);
    _clock.Start(_countdownTime, *_pauseCountdown);
    AppManagers::CoreRunner().Pause();
    TimeScaleController::Pause();
    AppCore::LifeCycle().OnApplicationFocusEvent.AddListener(this, &RunCountdown::HandleFocusChanged);
}

void RunCountdown::StateUpdate() {
    // The flag is left alone while paused and swallows a single update after the return.
    if (_paused || std::exchange(_skipFrame, false)) return;
    if (!_clock.Advance(*_pauseCountdown)) return;
    _runPaused->SetValue(false);
    _exitStateEvent->Raise();
    _countdownActive->SetValue(false);
    TimeScaleController::Resume();
}

void RunCountdown::HandleFocusChanged(bool hasFocus) {
    _paused = !hasFocus;
    _skipFrame = hasFocus;
    _clock.Rewind(_countdownTime);
    _pauseCountdown->SetValue(_countdownTime);
}

void RunCountdown::StateExit() {
    _countdownActive->SetValue(false);
    _pauseCountdown->SetValue(0);
    _runPaused->SetValue(false);
    // A later change of focus would otherwise write the full count into the variable after the
    // state has ended.
    AppCore::LifeCycle().OnApplicationFocusEvent.RemoveListeners(this);
}

QUARN_DESCRIBE(RunStateUnpause) {
    QUARN_FIELD(_gameUnpausedRun);
    QUARN_FIELD(_runPaused);
    QUARN_FIELD(_countdownVariable);
}

void RunStateUnpause::StateUpdate() {
    if (_clock.Advance(*_countdownVariable)) _gameUnpausedRun->Raise();
}

void RunStateUnpause::StateExit() {
    _runPaused->SetValue(false);
    AppManagers::CoreRunner().Resume();
}

}  // namespace Quarn::Corvane
