#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/curve.h"
#include "runner/world/spawning/spawners.h"

namespace Quarn::Corvane {

class EventChannel;
class PogostickPickupConfig;
class QuarnRandom;

/// An arc along the track, centred on its origin. `t` runs from 0 at its near end to 1 at its far end.
class Curve : public Asset {
    QUARN_OBJECT(Curve, Asset)

public:
    /// Its length at normal speed.
    float Width() const { return _zScale + _fixedLengthOffset; }
    float GetHeighAt(float t) const { return _animationCurve.Evaluate(t) * _yScale; }
    static float GetZAt(float t, float width) { return (t - 0.5f) * width; }
    Vector3 GetRelativePositionAt(float t) const { return GetRelativePositionAt(t, Width()); }
    Vector3 GetRelativePositionAt(float t, float width) const { return {0.0f, GetHeighAt(t), GetZAt(t, width)}; }
    float CurveScaleStartZ(float scaleT) const { return GetZAt(scaleT, Width()); }
    /// With the stretchable part scaled about the point at `scaleT`.
    Vector3 SpeedScaledPosition(float t, float scaleT, float speedModifier) const;
    /// Warns about values that give no arc.
    void CheckValues() const;

protected:
    void OnLoaded() override { CheckValues(); }

private:
    AnimationCurve _animationCurve;
    float _zScale = 1.0f;  ///< The part of the length that stretches with speed.
    float _yScale = 1.0f;
    float _fixedLengthOffset = 0.0f;  ///< The part that does not.
};

/// Lays coins along a curve, which may stretch with the runner's speed so that a jump still collects them all.
class CurveSpawner : public Spawner {
    QUARN_OBJECT(CurveSpawner, Spawner)

public:
    void Spawn(Vector3 position, Node* parent, Component* routineRunner = nullptr) override;
    int NumberOfItems() const;
    Vector3 GetCurvePositionAt(float t) const;

private:
    Ref<Curve> _curve;
    int _baseNumItems = 0;
    bool _scaleWithSpeed = false;
    bool _repositionWithSpeed = false;  ///< Coins that lie already move when the speed changes.
    float _scaleT = 0.5f;               ///< The point of the curve that stays where it is.
    bool _isInAir = false;              ///< Holds for all coins but the first.
};

/// Keeps a coin on its curve when the runner's speed changes.
class CurveItemRepositioner : public Component {
    QUARN_OBJECT(CurveItemRepositioner, Component)

public:
    void Initialize(CurveSpawner* curveSpawner, float t);

protected:
    void OnDisable() override;

private:
    void Reposition();

    Ref<EventChannel> _speedChangeEventChannel;
    Ref<CurveSpawner> _curveSpawner;
    float _t = 0.0f;
};

/// Lays a meandering path of coins at flight height, one a frame.
class JetpackCoinSpawner : public Spawner {
    QUARN_OBJECT(JetpackCoinSpawner, Spawner)

public:
    /// Notes where the path starts. Nothing is laid before `SetTarget`.
    void Spawn(Vector3 position, Node* parent, Component* routineRunner = nullptr) override;
    /// Lays coins up to that z, below `parent`. Laying ends when the parent is destroyed.
    void SetTarget(float target, Node* parent);
    /// Stops laying and forgets the coins, without removing them.
    void Reset();
    void WorldReposition(float amount);
    float Target() const { return _target; }

    /// Picks the lane changes; without one the engine's random does.
    Corvane::QuarnRandom* QuarnRandom = nullptr;
    float FlightHeight = 0.0f;
    /// The height of the flight where it passes a coin's place, or none where it cannot take one; `FlightHeight`
    /// everywhere without it.
    std::function<std::optional<float>(float x, float z)> FlightPath;

private:
    Routine LayCoins(bool needsParent);
    void ChangeLane();
    void LayCoin(float lane);

    Ref<SingleSpawner> _spawner;
    float _coinYOffset = 6.0f;
    float _distanceBetweenCoins = 30.0f;
    int _coinsBetweenPathNodes = 2;  ///< Coins between two chances of a lane change.
    bool _debug = false;

    std::vector<Ref<Node>> _spawnedTransforms;
    Ref<Node> _coinParent;
    Ref<Component> _routineRunner;
    RoutineHandle _routine;
    float _target = 0.0f;
    float _position = 0.0f;  ///< The z of the next coin.
    int _track = 0;
};

/// Lays rows of coins along the pogo stick's jump, and a power-up where it ends.
class PogostickCoinSpawner : public Spawner {
    QUARN_OBJECT(PogostickCoinSpawner, Spawner)

public:
    void Spawn(Vector3 position, Node* parent, Component* routineRunner = nullptr) override;
    /// Along a jump whose top is at that height, in place of the configured one.
    void Spawn(Vector3 position, Node* parent, float jumpHeight);
    /// All that the latest `Spawn` laid.
    const std::vector<Ref<Node>>& SpawnedTransforms() const { return _spawnedTransforms; }

private:
    void LayRows(float startZ, Node* parent, float jumpHeight);
    void LayPowerup(float startZ, Node* parent, float jumpHeight);
    Vector3 PositionOnJump(int lane, float t, float z, float jumpHeight) const;

    Ref<SingleSpawner> _coinSpawner;
    Ref<PogostickPickupConfig> _config;
    float _coinYOffset = 0.0f;
    float _coinZStartOffset = 0.0f;
    float _coinZEndOffset = 0.0f;
    int _coinRows = 0;
    float _powerupZOffset = 0.0f;
    std::vector<Ref<Node>> _spawnedTransforms;
};

}  // namespace Quarn::Corvane
