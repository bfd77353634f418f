#pragma once

#include <optional>
#include <vector>

#include "engine/core/curve.h"
#include "runner/character/camera/camera_modifiers.h"

namespace Quarn {
class Collider;
}

namespace Quarn::Corvane {

class EventChannel;

/// Keeps the camera under a roof while the runner is inside its volume, which must start at y = 0.
/// Content binds the two methods to the volume's trigger.
class TunnelController : public Component, public ICameraEnvironment {
    QUARN_OBJECT(TunnelController, Component)

public:
    void OnCharacterEnter(CharacterMotor* motor);
    void OnCharacterExit();
    bool Apply(CameraContext& context) override;

    /// The height of the underside of the lowest tunnel roof over that stretch of the lane, from that point on and
    /// above it, if there is one.
    static std::optional<float> LowestRoofAhead(Vector3 position, float distance);
    /// The bounds of the nearest tunnel roof or gate's girder over that stretch of the lane, from that point on, whose
    /// underside is below it.
    static std::optional<Bounds> RoofReachedAhead(Vector3 position, float distance);
    /// The bounds of the nearest tunnel roof over that stretch of the lane, from that point on, whose underside is
    /// above it.
    static std::optional<Bounds> NearestRoofAbove(Vector3 position, float distance);
    /// The bounds of the nearest gate's girder over that point of the lane whose front is ahead of it, within that
    /// distance.
    static std::optional<Bounds> GirderAhead(Vector3 position, float distance);
    struct GirderOver {
        Bounds bounds;
        bool isLaneShut;  ///< Under the girder, a shutter closes that lane.
    };
    /// The girders of the gates over that stretch of the lane, from that point on.
    static std::vector<GirderOver> GirdersAhead(Vector3 position, float distance);
    /// The same girders' bounds alone, in a list that the next call reuses, since the camera asks in every frame.
    static const std::vector<Bounds>& GirderBoundsAhead(Vector3 position, float distance);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// How far the camera is lifted, at that share of the way through.
    virtual float CameraOffset(float /*progress*/) const { return 0.0f; }
    /// What spans the track over a gate, in the world.
    virtual std::optional<Bounds> Girder() const { return std::nullopt; }

private:
    /// The tunnels and gates that are in the world now: they join it when enabled and leave it when disabled, so that
    /// the questions above never search the scene.
    static std::vector<Ref<TunnelController>>& InTheWorld();
    enum class Spans { Roofs, Girders, RoofsAndGirders };
    /// Calls `visit` with the bounds of each tunnel roof or gate's girder, as asked, over that point's lane somewhere
    /// from it to that distance ahead of it: the one test of what is ahead that every question above shares.
    template <class Visit>
    static void VisitOverLane(Vector3 position, float distance, Spans spans, Visit visit);

    Ref<Collider> _collider;
    Ref<Collider> _roof;  ///< What a jump inside meets, over the track; a gate has none.
    Ref<CharacterMotor> _characterMotor;
    Ref<CameraEnvironmentModifier> _environmentModifier;
};

/// Also lifts or lowers the camera along a curve, without changing what it looks at.
class GateController : public TunnelController {
    QUARN_OBJECT(GateController, TunnelController)

public:
    bool Apply(CameraContext& context) override;

protected:
    float CameraOffset(float progress) const override { return _cameraOffset.Evaluate(progress); }
    std::optional<Bounds> Girder() const override;

private:
    AnimationCurve _cameraOffset;
    Vector3 _girderMin{0.0f};  ///< Corners of the girder, in the gate's space.
    Vector3 _girderMax{0.0f};
};

/// Tells the rest of the game when the runner enters and leaves a tunnel.
class TunnelEffectsModifier : public Component {
    QUARN_OBJECT(TunnelEffectsModifier, Component)

public:
    void OnEnterTunnel() const;
    void OnExitTunnel() const;

private:
    Ref<EventChannel> _enterEvent;
    Ref<EventChannel> _exitEvent;
};

}  // namespace Quarn::Corvane
