#pragma once

#include <span>

#include "engine/scene/node.h"

namespace Quarn::Corvane {

class CharacterMotor;
class EventChannel;

/// Adopts loose pooled items, such as the coins of a flight, and returns them to their pools when their time has come.
class AutoDespawner : public Component {
    QUARN_OBJECT(AutoDespawner, Component)

public:
    /// Makes it a child, where it stands. Null is ignored.
    void Add(Node* target);
    void Add(std::span<const Ref<Node>> targets);
    int ElementsToDespawn() const { return GetNode()->ChildCount(); }

    virtual bool ShouldDespawn() const = 0;
    /// Unless content says otherwise, the despawner then destroys its own node.
    virtual void DespawnAll();

protected:
    void OnUpdate() override;

private:
    bool _selfDestructWhenDone = true;
};

/// Despawns a while after a channel is raised.
class EventDespawner : public AutoDespawner {
    QUARN_OBJECT(EventDespawner, AutoDespawner)

public:
    void Init();
    bool ShouldDespawn() const override { return _eventTriggered; }

protected:
    void OnDestroy() override;

private:
    void HandleEvent();
    Routine TriggerLater();

    Ref<EventChannel> _eventChannel;
    float _delay = 0.0f;  ///< Seconds of game time.
    bool _eventTriggered = false;
};

/// Despawns once the runner is past a point of the track, or when the run ends.
class CharacterDistanceDespawner : public AutoDespawner {
    QUARN_OBJECT(CharacterDistanceDespawner, AutoDespawner)

public:
    /// `despawnDistance` is a z in the world, and follows its shifts.
    void Init(CharacterMotor* character, float despawnDistance);
    bool ShouldDespawn() const override;
    void DespawnAll() override;

private:
    void HandleWorldRepositioned(float amount);
    void StopListening();

    Ref<EventChannel> _gameEndedRun;
    float _despawnDistance = 0.0f;
    Ref<CharacterMotor> _character;
};

}  // namespace Quarn::Corvane
