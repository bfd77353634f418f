#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "runner/world/spawning/spawners.h"

namespace Quarn {
class Mesh;
class MeshRenderer;
class Renderer;
}  // namespace Quarn

namespace Quarn::Corvane {

class ActivePowerups;
class CharacterMotor;
class CurveItemRepositioner;
class PogostickCoinSpawner;

/// Spins a pickup's model. All turn in step, each shifted by where it lies, so a row of coins makes a wave.
class PickupRotator : public Component {
    QUARN_OBJECT(PickupRotator, Component)

public:
    void SetSpawnZ(float z) { _spawnZ = z; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float _rotationSpeed = 180.0f;  ///< Degrees a second.
    float _rotationOffset = -0.9f;  ///< Degrees for each unit of z.
    bool _useVisibilityCheck = true;
    Ref<Renderer> _modelRenderer;
    float _spawnZ = 0.0f;
};

/// Something to collect. It sits beside a collider on the "Pickup" layer; its channel's listeners decide its worth.
class Pickup : public Component {
    QUARN_OBJECT(Pickup, Component)

public:
    virtual void PickUp(CharacterMotor* motor);
    virtual void OnPickedUp();
    /// Returns it to its pool.
    void Despawn();

    /// May be null.
    PickupRotator* Rotator() const { return _rotator; }
    bool IsInAir() const { return _isInAir; }
    void SetIsInAir(bool inAir) { _isInAir = inAir; }

protected:
    bool IsRunnerAlive() const { return _isAlive->Value(); }

private:
    Ref<EventChannel> _onPickupEvent;
    Ref<Node> _pickupRootTransform;
    Ref<BoolVariable> _isAlive;
    Ref<PickupRotator> _rotator;
    bool _isInAir = false;
};

class CoinPickup : public Pickup {
    QUARN_OBJECT(CoinPickup, Pickup)

public:
    void OnPickedUp() override;
    Corvane::CurveItemRepositioner* CurveItemRepositioner() const { return _curveItemRepositioner; }

private:
    Ref<EventChannelBool> _pickupAudioEvent;  ///< Says whether the coin was in the air.
    Ref<ActivePowerups> _activePowerups;
    Ref<EventChannelInt> _coinsCollectedEvent;
    Ref<Corvane::CurveItemRepositioner> _curveItemRepositioner;
};

/// Shows the letter that its hunt needs next, and vanishes when the word is complete.
class LetterPickup : public Pickup {
    QUARN_OBJECT(LetterPickup, Pickup)

public:
    static int GetMeshIndex(char letter) { return letter - 'a'; }

    LetterType Type() const { return _letterType; }
    void PickUp(CharacterMotor* motor) override;
    void ResetPickup();
    /// Takes a lower-case letter.
    void UpdateLetterModel(char letter);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleHuntProgress();

    LetterType _letterType = LetterType::WordHunt;
    std::vector<Ref<Mesh>> _letterMeshes;  ///< From "a".
    Ref<MeshRenderer> _letterMeshFilter;
    Ref<Node> _animationRoot;
    bool _pickedUp = false;
};

/// Vanishes when the season hunt needs no more.
class SeasonTokenPickup : public Pickup {
    QUARN_OBJECT(SeasonTokenPickup, Pickup)

public:
    void OnPickedUp() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The flash on the runner at each coin.
class PickupAnimation : public Component {
    QUARN_OBJECT(PickupAnimation, Component)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Restart();
    void SetScale(float scale);

    float _curvEvaluationSpeed = 1.0f;  ///< Flashes a second.
    AnimationCurve _curve;              ///< The scale over 0 to 1.
    Ref<Node> _graphics;
    Ref<EventChannel> _coinPickupEvent;
    float _evalTime = 1.0f;  ///< From 1 on it is idle.
    float _scale = 0.0f;
};

/// The pogo stick's jump.
class PogostickPickupConfig : public Asset {
    QUARN_OBJECT(PogostickPickupConfig, Asset)

public:
    float JumpHeight = 0.0f;  ///< Above the ground, wherever the jump starts.
    float JumpDistance = 0.0f;
    AnimationCurve JumpHeightCurve;  ///< The share of the height over 0 to 1.
    float JumpApexTime = 0.0f;
    Ref<PogostickCoinSpawner> CoinSpawner;
    float CoinDespawnOffset = 0.0f;  ///< How far past the jump's end its coins are removed.
};

}  // namespace Quarn::Corvane
