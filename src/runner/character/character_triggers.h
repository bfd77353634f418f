#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/bound_event.h"

namespace Quarn::Corvane {

class CharacterMotor;
class ThemedAsset;

using CharacterTriggerEvent = BoundEvent<CharacterMotor*>;

/// Tells a piece of the track that the runner is passing.
class TriggerBase : public Component {
    QUARN_OBJECT(TriggerBase, Component)

public:
    CharacterTriggerEvent OnCharacterEnter;
    CharacterTriggerEvent OnCharacterExit;
};

/// A volume that reports the runner's entry and exit, by default once each time it is enabled.
class CharacterTrigger : public TriggerBase, public ITriggerListener {
    QUARN_OBJECT(CharacterTrigger, TriggerBase)

public:
    /// A whole cell, the lowest third of one, or the node's own collider.
    QUARN_NESTED_ENUM(ColliderType, Default, LowCell, Custom = 9999);

    /// Gives the node a trigger box on the layer that the runner sets off.
    static BoxCollider* MakeBoxCollider(Node& node, Vector3 size, Vector3 center);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool DetectCollisions = true;

protected:
    void OnCreate() override;
    void OnEnable() override { _state = TriggerState::Ready; }
    void OnDisable() override;

private:
    enum class TriggerState { Ready, Entered, Exited };

    void MakeCellCollider(float height);
    void CheckCustomCollider();

    ColliderType _colliderType = ColliderType::Custom;
    bool _triggerOnce = true;
    bool _forceComplete = false;  ///< Being disabled with the runner inside counts as an exit.

    Ref<Collider> _lastCollider;
    TriggerState _state = TriggerState::Ready;
};

/// Reports the runner's approach, in any lane and at any height. It reports no exit.
class ProximityTrigger : public TriggerBase, public ITriggerListener {
    QUARN_OBJECT(ProximityTrigger, TriggerBase)

public:
    static constexpr float kTriggerWidth = 400.0f;
    static constexpr float kTriggerHeight = 420.0f;
    static constexpr float kTriggerDepth = 1.0f;

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnCreate() override;

private:
    float _distance = 40.0f;
};

/// For a piece of city art: repeats the entries of the trigger that the piece is spawned below.
class ThemedAssetCharacterTrigger : public TriggerBase {
    QUARN_OBJECT(ThemedAssetCharacterTrigger, TriggerBase)

protected:
    void OnCreate() override;

private:
    void OnAssetSpawned();
    void OnAssetDespawned();
    void Relay(CharacterMotor* motor);

    Ref<ThemedAsset> _asset;
    Ref<TriggerBase> _trigger;
};

/// Boosts the runner who passes through a trigger.
class SpeedTrigger : public Component {
    QUARN_OBJECT(SpeedTrigger, Component)

protected:
    void OnCreate() override;

private:
    void OnCharacterEnter(CharacterMotor* motor);

    Ref<CharacterTrigger> _trigger;
    float _additiveAmount = 0.0f;
    float _multiplerAmount = 1.0f;
};

}  // namespace Quarn::Corvane
