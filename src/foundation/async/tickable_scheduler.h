#pragma once

#include <vector>

#include "engine/core/date_time.h"
#include "engine/scene/bound_event.h"
#include "foundation/systems/singletons.h"

namespace Quarn::Corvane {

/// An object that wants a call each frame. Its class also derives from `Tracked`.
class ITickable {
public:
    virtual ~ITickable() = default;

    /// The scheduler does not consult this; each tickable checks it itself.
    virtual bool IsTickable() const = 0;
    /// Times are in seconds. The last is the unscaled time again, but 0 while the time scale is 0.
    virtual void OnTick(bool isFocused, bool isPaused, float deltaTime, float unscaledDeltaTime,
                        float unscaledDeltaTimeWhilePlaying) = 0;
};

/// Ticks the registered objects once a frame, the newest first. Enabling it clears the list.
class TickableScheduler : public SingletonComponent<TickableScheduler> {
    QUARN_OBJECT(TickableScheduler, SingletonComponent<TickableScheduler>)

public:
    /// One that is registered twice ticks twice.
    void RegisterTickable(ITickable* tickable);
    void UnregisterTickable(ITickable* tickable);
    void UnregisterAllTickables();
    bool HasRegisteredTickable(const ITickable* tickable) const;
    int RegisteredTickablesCount() const { return static_cast<int>(_registeredTickables.size()); }

    bool IsPaused() const { return _isApplicationPaused; }
    void SetIsPaused(bool paused) { _isApplicationPaused = paused; }

    /// Carries the tickable concerned, or null when all were removed.
    BoundEvent<ITickable*> OnRegisteredTickablesChanged;

protected:
    void SubclassInitialize() override;
    void OnEnable() override { UnregisterAllTickables(); }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Ref<ITickable>> _registeredTickables;
    bool _isApplicationPaused = false;
};

/// Says whether enough wall-clock time has passed for the next tick at a target rate.
class DelayedTickTimer {
public:
    explicit DelayedTickTimer(float targetFPS) : TargetFPS(targetFPS) {}

    bool Tick();

    float TargetFPS;
    float DeltaTime = 0.0f;  ///< Seconds from the last tick to the last call.

private:
    DateTime _lastTick = DateTime::UtcNow();
};

}  // namespace Quarn::Corvane
