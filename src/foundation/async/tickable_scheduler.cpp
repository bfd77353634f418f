/*
 * Keeps a list of tickables, passes them the frame's focus, pause and time values on update, and
 * raises an event when registration calls are made. The pause flag arrives through the
 * application's pause event. `DelayedTickTimer` stands apart and limits a caller's rate by UTC
 * time.
 */
#include "foundation/async/tickable_scheduler.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "foundation/collections/lists.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TickableScheduler) { QUARN_FIELD(OnRegisteredTickablesChanged); }

void TickableScheduler::RegisterTickable(ITickable* tickable) {
    _registeredTickables.emplace_back(tickable);
    OnRegisteredTickablesChanged.Raise(tickable);
}

void TickableScheduler::UnregisterTickable(ITickable* tickable) {
    const auto found = std::find(_registeredTickables.begin(), _registeredTickables.end(), tickable);
    if (found != _registeredTickables.end()) {
        // Removes one entry only, so an object registered twice needs two calls.
        _registeredTickables.erase(found);
    } else {
        AppLegacyLoggers::Instance().Utilities.WarningFormat(
            "{0}.UnregisterTickable() Fail. This not previously registered, tickable={1}.", GetType().FullName(),
            tickable ? Demangle(typeid(*tickable)) : "");
    }
    OnRegisteredTickablesChanged.Raise(tickable);
}

void TickableScheduler::UnregisterAllTickables() {
    _registeredTickables.clear();
    OnRegisteredTickablesChanged.Raise(nullptr);
}

bool TickableScheduler::HasRegisteredTickable(const ITickable* tickable) const {
    return IListExtensions::Contains(_registeredTickables, tickable);
}

void TickableScheduler::SubclassInitialize() {
    Application::Current().OnPause.AddListener(this, &TickableScheduler::SetIsPaused);
}

void TickableScheduler::OnUpdate() {
    const bool isFocused = Application::Current().HasFocus();
    const float whilePlaying = Time::TimeScale() == 0.0f ? 0.0f : Time::DeltaTime() / Time::TimeScale();
    // Going backwards lets a tick unregister itself: the erase shifts only entries already
    // visited. One registered during the loop lands at the end and waits for the next frame.
    for (int index = RegisteredTickablesCount() - 1; index >= 0; --index) {
        if (index >= RegisteredTickablesCount()) continue;  // A tick unregistered several.
        // A null entry is skipped but stays in the list and in the count.
        if (ITickable* tickable = _registeredTickables[index]) {
            tickable->OnTick(isFocused, _isApplicationPaused, Time::DeltaTime(), Time::UnscaledDeltaTime(),
                             whilePlaying);
        }
    }
}

void TickableScheduler::OnDestroy() {
    SingletonComponent::OnDestroy();
    UnregisterAllTickables();
}

bool DelayedTickTimer::Tick() {
    const DateTime now = DateTime::UtcNow();
    DeltaTime = static_cast<float>((now - _lastTick).TotalSeconds());
    // `_lastTick` moves only on success, so refused calls add up: at 10 FPS, calls after 0.04,
    // 0.08 and 0.12 s give false, false, true. The extra 0.02 is not carried over.
    if (DeltaTime < 1.0f / TargetFPS) return false;
    _lastTick = now;
    return true;
}

}  // namespace Quarn::Corvane
