#pragma once

#include "engine/canvas/pointer_events.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_event.h"

namespace Quarn {
class ParticleSystem;
}

/// Lets content react to what happens on a node. An invoker watches one source and has a described event for each
/// happening, named after it; an `EventType` asset picks one of those; an `EventTrigger` listens to it.
namespace Quarn::Corvane::ComponentEvents {

/// Carries the component that the happening concerns.
using BaseInvokerEvent = BoundEvent<Object*>;

class EventInvoker : public Component {
    QUARN_OBJECT(EventInvoker, Component)

public:
    bool IsInitialized() const { return _isInitialized; }

protected:
    /// Runs once, at the start. Throws when what it should watch is missing.
    virtual void Initialize() {}
    void OnStart() override;

    /// The sibling to watch. Throws when there is none.
    template <class T>
    T* Require() const {
        T* sibling = GetComponent<T>();
        if (!sibling) ThrowMissing(typeid(T));
        return sibling;
    }
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

private:
    bool _isInitialized = false;
};

/// Watches the node's life and its triggers. The overlap events carry the other collider.
class ComponentEventInvoker : public EventInvoker, public ITriggerListener {
    QUARN_OBJECT(ComponentEventInvoker, EventInvoker)

public:
    void OnTriggerEnter(Collider& other) override { _onOverlapEnter.Raise(&other); }
    void OnTriggerStay(Collider& other) override { _onOverlapStay.Raise(&other); }
    void OnTriggerExit(Collider& other) override { _onOverlapExit.Raise(&other); }

protected:
    void OnStart() override;
    void OnEnable() override { _onEnabled.Raise(this); }
    void OnDisable() override { _onDisabled.Raise(this); }
    void OnDestroy() override { _onDestroyed.Raise(this); }

private:
    BaseInvokerEvent _onStart;
    BaseInvokerEvent _onEnabled;
    BaseInvokerEvent _onDisabled;
    BaseInvokerEvent _onDestroyed;
    BaseInvokerEvent _onOverlapEnter;
    BaseInvokerEvent _onOverlapStay;
    BaseInvokerEvent _onOverlapExit;
};

/// Looks once a frame whether the particle system has started or stopped playing or emitting.
class ParticleSystemEventInvoker : public EventInvoker {
    QUARN_OBJECT(ParticleSystemEventInvoker, EventInvoker)

protected:
    void Initialize() override;
    void OnUpdate() override;

private:
    BaseInvokerEvent _onParticleSystemPlay;
    BaseInvokerEvent _onParticleSystemStop;
    BaseInvokerEvent _onParticleSystemEmissionEnabled;
    BaseInvokerEvent _onParticleSystemEmissionDisabled;
    Ref<ParticleSystem> _target;
    bool _isPlaying = false;
    bool _isEmissionEnabled = false;
};

/// Watches presses on the node.
class UIEventInvoker : public EventInvoker, public IPointerDownHandler, public IPointerUpHandler {
    QUARN_OBJECT(UIEventInvoker, EventInvoker)

public:
    void OnPointerDown(const PointerEvent&) override { _onPointerDown.Raise(this); }
    void OnPointerUp(const PointerEvent&) override { _onPointerUp.Raise(this); }

private:
    BaseInvokerEvent _onPointerDown;
    BaseInvokerEvent _onPointerUp;
};

/// For a component that plays an effect of its own making.
class IVisualEffect {
public:
    virtual ~IVisualEffect() = default;

    virtual bool IsAutoPlay() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

    Event<IVisualEffect*> OnPlay;
    Event<IVisualEffect*> OnLoop;
    Event<IVisualEffect*> OnStop;
};

/// Passes on the events of the visual effect on a node, its own unless another is set.
class VisualEffectEventInvoker : public EventInvoker {
    QUARN_OBJECT(VisualEffectEventInvoker, EventInvoker)

protected:
    void Initialize() override;

private:
    BaseInvokerEvent _onVisualEffectPlay;
    BaseInvokerEvent _onVisualEffectLoop;
    BaseInvokerEvent _onVisualEffectStop;
    Ref<Node> _targetSceneObject;
};

}  // namespace Quarn::Corvane::ComponentEvents
