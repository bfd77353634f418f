#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

class CharacterGraphicsController;
class CharacterMotor;
class ModelAttachPointType;
class Pickup;

/// Lets a magnet pull a pickup.
class Magnetizable : public Component {
    QUARN_OBJECT(Magnetizable, Component)

public:
    /// Does nothing when this magnet may not pull it, or an upper floor lies between it and the runner's centre.
    void StartMagnetizer(Node* goal, Vector3 center, float speed, bool isSneakersMagnet,
                         Delegate<Magnetizable*> onCompleted);
    /// The callback is not called.
    void StopMagnetizer() { _magnetizeRoutine.Stop(); }
    Pickup* AssociatedPickup() const { return _associatedPickup; }

protected:
    void OnEnable() override { SetColliderEnabled(true); }
    void OnDisable() override { StopMagnetizer(); }

private:
    Routine Pull(Ref<Node> goal, Vector3 offset, float duration, Delegate<Magnetizable*> onCompleted);
    void SetColliderEnabled(bool enabled);

    Ref<Node> _rootTransform;
    bool _onlyMagnetizedBySneakers = false;
    Ref<Collider> _magnetizableCollider;
    Ref<Pickup> _associatedPickup;
    Vector3 _sneakersTargetOffset{0.0f, -6.0f, 0.0f};
    RoutineHandle _magnetizeRoutine;
};

/// A trigger on the runner that pulls pickups in. The regular magnet is switched by its channels; the jump magnet is on
/// while it has an owner, and pulls only during jumps and falls.
class Magnetizer : public Component, public ITriggerListener {
    QUARN_OBJECT(Magnetizer, Component)

public:
    void AddMagnetOwner(const void* owner);
    void RemoveMagnetOwner(const void* owner);
    bool IsOn() const { return _collider->Enabled(); }

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchOn() { _collider->SetEnabled(true); }
    void SwitchOff() { _collider->SetEnabled(false); }
    /// The attach point, or the magnet itself on a runner without one.
    Node* FindGoal() const;
    void HandleArrival(Magnetizable* item);

    Ref<EventChannel> _enableChannel;
    Ref<EventChannel> _disableChannel;
    Ref<Collider> _collider;
    Ref<ModelAttachPointType> _magnetizerAttachPoint;
    float _speed = 150.0f;  ///< At the starting speed of a run.
    Ref<CharacterMotor> _characterMotor;
    Ref<CharacterGraphicsController> _characterGraphicsController;
    bool _isSneakersMagnet = false;
    std::vector<const void*> _magnetOwners;
};

}  // namespace Quarn::Corvane
