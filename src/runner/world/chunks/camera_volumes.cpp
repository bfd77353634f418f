/*
 * Steers the camera through tunnels and gates, and answers questions about the roofs and girders
 * ahead. A volume registers with the camera environments when the runner enters, and unregisters
 * on exit or when disabled; Apply adjusts the camera's context while the runner is within its
 * length. Apart from that, enabled volumes sit in one shared list, which the static queries filter
 * by lane, distance and height, so they also find volumes that the runner has not entered.
 */
#include "runner/world/chunks/camera_volumes.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/events/event_channel.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TunnelController) {
    QUARN_FIELD(_collider, Required);
    QUARN_FIELD(_roof);
    QUARN_METHOD(OnCharacterEnter);
    QUARN_METHOD(OnCharacterExit);
}

void TunnelController::OnCharacterEnter(CharacterMotor* motor) {
    _characterMotor = motor;
    // Remembered, so that the exit goes to the same object that the entry registered with.
    _environmentModifier = GameLinks::CameraEnvironments();
    if (_environmentModifier) _environmentModifier->Register(this);
}

void TunnelController::OnCharacterExit() {
    if (_environmentModifier) _environmentModifier->Unregister(this);
}

bool TunnelController::Apply(CameraContext& context) {
    // Measured each time, because the world may be shifted while the runner is inside.
    const Bounds bounds = _collider->WorldBounds();
    // The share of the volume's length that the runner has covered: at z = 130 in a volume from
    // 100 to 200 it is 0.3. Outside 0 to 1 the context stays untouched.
    const float progress = (_characterMotor->WorldBodyCenterPosition().z - bounds.Min().z) / bounds.Size().z;
    if (progress < 0.0f || progress > 1.0f) return false;

    if (_roof) context.Roof = _roof->WorldBounds();
    const float offset = CameraOffset(progress);
    context.Position.y = Math::Clamp(context.Position.y + offset, bounds.Min().y, bounds.Size().y);
    context.FocusOffset.y -= offset;
    return true;
}

void TunnelController::OnEnable() { InTheWorld().emplace_back(this); }

void TunnelController::OnDisable() {
    // A volume can be disabled with the runner still inside, and would otherwise stay registered.
    // After a normal exit this unregisters a second time.
    OnCharacterExit();
    std::erase_if(InTheWorld(),
                  [this](const Ref<TunnelController>& tunnel) { return !tunnel || tunnel.Get() == this; });
}

std::vector<Ref<TunnelController>>& TunnelController::InTheWorld() {
    static std::vector<Ref<TunnelController>> volumes;
    return volumes;
}

// A span counts when it overlaps the stretch at all. From z = 100 over 50 units, a roof from 90 to
// 105 counts although it begins behind the position, and one that begins at 151 doesn't. The edges
// themselves are included.
template <class Visit>
void TunnelController::VisitOverLane(Vector3 position, float distance, Spans spans, Visit visit) {
    const auto visitIfOver = [&](const Bounds& span) {
        const bool isOverLane = span.Min().x <= position.x && position.x <= span.Max().x;
        const bool isOverStretch = span.Max().z >= position.z && span.Min().z <= position.z + distance;
        if (isOverLane && isOverStretch) visit(span);
    };
    for (const Ref<TunnelController>& tunnel : InTheWorld()) {
        if (!tunnel) continue;
        const bool hasRoof = tunnel->_roof && tunnel->_roof->GetNode()->ActiveInHierarchy();
        if (spans != Spans::Girders && hasRoof) visitIfOver(tunnel->_roof->WorldBounds());
        if (spans == Spans::Roofs) continue;
        if (const std::optional<Bounds> girder = tunnel->Girder()) visitIfOver(*girder);
    }
}

std::optional<float> TunnelController::LowestRoofAhead(Vector3 position, float distance) {
    std::optional<float> lowest;
    VisitOverLane(position, distance, Spans::Roofs, [&](const Bounds& roof) {
        // Only undersides above the position count, so a roof that the position already reaches
        // into is left out.
        if (roof.Min().y > position.y) lowest = std::min(lowest.value_or(roof.Min().y), roof.Min().y);
    });
    return lowest;
}

std::optional<Bounds> TunnelController::RoofReachedAhead(Vector3 position, float distance) {
    std::optional<Bounds> nearest;
    VisitOverLane(position, distance, Spans::RoofsAndGirders, [&](const Bounds& roof) {
        // Counts what hangs lower than the position: at y = 30, an underside at 25 is reached and
        // one at 35 isn't.
        if (roof.Min().y < position.y && (!nearest || roof.Min().z < nearest->Min().z)) nearest = roof;
    });
    return nearest;
}

std::optional<Bounds> TunnelController::NearestRoofAbove(Vector3 position, float distance) {
    std::optional<Bounds> nearest;
    VisitOverLane(position, distance, Spans::Roofs, [&](const Bounds& roof) {
        if (roof.Min().y > position.y && (!nearest || roof.Min().z < nearest->Min().z)) nearest = roof;
    });
    return nearest;
}

std::optional<Bounds> TunnelController::GirderAhead(Vector3 position, float distance) {
    std::optional<Bounds> nearest;
    VisitOverLane(position, distance, Spans::Girders, [&](const Bounds& girder) {
        // Judged by the near edge, so a girder that the position is already under is passed over.
        if (girder.Min().z > position.z && (!nearest || girder.Min().z < nearest->Min().z)) nearest = girder;
    });
    return nearest;
}

// The list is static and refilled by each call, so its contents hold only until the next one; copy
// what has to last longer.
const std::vector<Bounds>& TunnelController::GirderBoundsAhead(Vector3 position, float distance) {
    static std::vector<Bounds> girders;
    girders.clear();
    VisitOverLane(position, distance, Spans::Girders, [&](const Bounds& girder) { girders.push_back(girder); });
    return girders;
}

std::vector<TunnelController::GirderOver> TunnelController::GirdersAhead(Vector3 position, float distance) {
    constexpr float Under = 20.0f;  ///< A height at which what shuts a lane stands under its girder.
    std::vector<GirderOver> girders;
    for (const Bounds& girder : GirderBoundsAhead(position, distance)) {
        const Vector3 front(position.x, Under, girder.Min().z);
        // The ray runs through the girder's depth at the position's x, and a hit on the
        // environment means that the lane is shut. Triggers are ignored, since they block nobody.
        const bool isShut =
            Physics::Raycast(front, Math::Forward, girder.Size().z, Layers::Environment.Mask(), QueryTriggers::Ignore)
                .has_value();
        girders.push_back({girder, isShut});
    }
    return girders;
}

QUARN_DESCRIBE(GateController) {
    QUARN_FIELD(_cameraOffset);
    QUARN_FIELD(_girderMin);
    QUARN_FIELD(_girderMax);
}

// The volume holds the camera a little above its height on the ground until it has passed under the girder, for a
// runner on foot or in a jump. A pogo stick's bounce, and the fall that ends it, is held under the girder, and the
// camera keeps under the girder by its own bound: held level with the bouncing runner, it dropped 28 units within 20
// frames and pushed the runner to the top of the picture.
bool GateController::Apply(CameraContext& context) {
    constexpr float Clearance = 2.0f;  ///< Units between the lens and the girder.
    const std::optional<Bounds> girder = Girder();
    // With a girder that ends at z = 50, the gate lets go once the camera is beyond 52. Without a
    // girder it is never past.
    const bool isPast = girder && context.Camera->GetNode()->Position().z > girder->Max().z + Clearance;
    if (isPast || context.IsBouncing) return false;
    return TunnelController::Apply(context);
}

std::optional<Bounds> GateController::Girder() const {
    // Corners with no height between them mean that the gate has no girder.
    if (_girderMax.y <= _girderMin.y) return std::nullopt;
    const Node& node = *GetNode();
    return Bounds::FromMinMax(node.TransformPoint(_girderMin), node.TransformPoint(_girderMax));
}

QUARN_DESCRIBE(TunnelEffectsModifier) {
    QUARN_FIELD(_enterEvent, Required);
    QUARN_FIELD(_exitEvent, Required);
    QUARN_METHOD(OnEnterTunnel);
    QUARN_METHOD(OnExitTunnel);
}

void TunnelEffectsModifier::OnEnterTunnel() const { _enterEvent->Raise(); }
void TunnelEffectsModifier::OnExitTunnel() const { _exitEvent->Raise(); }

}  // namespace Quarn::Corvane
