#pragma once

#include <optional>
#include <span>

#include "engine/core/curve.h"
#include "engine/tween/tween.h"
#include "runner/world/spawning/corvane_entity.h"

namespace Quarn {
class Material;
}

namespace Quarn::Corvane {

class CharacterMotor;
class Chunk;
class TrainMaterialHelper;

/// A train that drives towards the runner. Only its look moves: it is drawn further ahead the further the runner is
/// from it, so the two meet exactly where its collider stands.
class MovingTrain : public CorvaneEntity {
    QUARN_OBJECT(MovingTrain, CorvaneEntity)

public:
    /// As a multiple of the runner's.
    float Speed() const { return _speed; }
    float Wagons() const { return _wagons; }
    /// How far ahead of its collider it is drawn.
    float Displacement() const { return _distance; }
    /// Where its model is drawn now, riders left out: it is longer than its collider. None while it has no model.
    std::optional<Bounds> DrawnBounds() const;
    /// The trains whose model is out and that are in the world: not one that a revive or a crash has cleared.
    static std::span<MovingTrain* const> Showing();

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleGraphicsSpawned();
    void HandleDespawned();
    /// Joins or leaves the list of trains showing and the train audio.
    void TakePart(bool isTakingPart);
    float MeetingDistance() const;
    void Displace(float distance);
    void MovePickupsAway();

    Ref<Chunk> _chunk;   ///< The one above it, unless content names another.
    Ref<Node> _pickups;  ///< What rides on it; may be empty.
    float _speed = 1.0f;
    float _wagons = 5.0f;

    Ref<TrainMaterialHelper> _materialHelper;
    Ref<CharacterMotor> _characterMotor;  ///< Set while the chunk shows its art.
    Vector3 _pickupOffset{0.0f};
    float _distance = 0.0f;
    bool _showingGraphics = false;
    bool _isTakingPart = false;
    std::optional<Bounds> _model;  ///< Around its model, undisplaced, from its own place.
};

class MovingTrainBlinkerConfig : public Asset {
    QUARN_OBJECT(MovingTrainBlinkerConfig, Asset)

public:
    AnimationCurve Animation;  ///< The lamps are lit while it is above one half.
    float Duration = 0.0f;     ///< Seconds for each loop.
    int Loops = 0;
};

/// Flashes the lamps of the train above it.
class MovingTrainBlinker : public Component {
    QUARN_OBJECT(MovingTrainBlinker, Component)

public:
    /// Starts over when it is flashing already.
    void OnCharacterEnter();

protected:
    void OnDisable() override;

private:
    Material* FindLampMaterial() const;
    void StopFlashing();

    Ref<MovingTrainBlinkerConfig> _config;
    Ref<Material> _cachedMaterial;
    Tween _tweener;
    Color _color = Color::Black;  ///< Of the lamps when they are lit.
};

}  // namespace Quarn::Corvane
