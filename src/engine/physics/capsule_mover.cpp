#include "engine/physics/capsule_mover.h"

#include <algorithm>

namespace Quarn {
namespace {

constexpr int MaxOverlapPushes = 4;
/// Shares of the skin. A solid nearer than the first pushes the capsule out; an edge that would stay further away
/// than the second is passed. Between them lies the rounding noise of seams.
constexpr float OverlapShare = 0.75f;
constexpr float GrazeShare = 0.5f;

/// False for motion along or away from the surface, allowing for the rounding left by a slide.
bool MovesInto(Vector3 motion, Vector3 normal) { return glm::dot(motion, normal) < -4e-6f * glm::length(motion); }

Vector3 NearestFaceNormal(const Shape& box, Vector3 normal) {
    const Vector3 alignment = glm::abs(normal * box.axes);
    const auto axis = static_cast<int>(std::max_element(&alignment.x, &alignment.x + 3) - &alignment.x);
    return box.axes[axis] * Math::Sign(glm::dot(normal, box.axes[axis]));
}

}  // namespace

CapsuleMover::CapsuleMover(const Shape& capsule, float skin, float slopeLimit, std::span<const Shape> solids)
    : _origin(capsule.center),
      _capsule(capsule.Translated(-capsule.center)),
      _skin(skin),
      _minGroundNormalY(std::max(std::cos(slopeLimit * Math::Deg2Rad), 0.01f)),
      _solids(solids) {}

void CapsuleMover::ResolveOverlaps() {
    for (int attempt = 0; attempt < MaxOverlapPushes; ++attempt) {
        Separation deepest{Math::Infinity};
        for (size_t index = 0; index < _solids.size(); ++index) {
            const Separation separation = Separate(_capsule.Translated(_travel), Solid(index));
            if (separation.distance < deepest.distance) deepest = separation;
        }
        if (deepest.distance >= _skin * OverlapShare) return;

        const bool isGround = deepest.normal.y >= _minGroundNormalY;
        const Vector3 push = (isGround ? Math::Up / deepest.normal.y : deepest.normal) * (_skin - deepest.distance);
        // The push is swept too, so standing up under a bar cannot press the capsule through the floor.
        const std::optional<Obstruction> obstruction = FirstObstruction(push);
        _travel += push * (obstruction ? obstruction->hit.fraction : 1.0f);
        if (obstruction) return;
    }
}

void CapsuleMover::Move(Vector3 motion) {
    Vector3 previousNormal(0.0f);
    for (size_t slide = 0; slide < MaxSlides && motion != Math::Zero; ++slide) {
        const std::optional<Obstruction> obstruction = FirstObstruction(motion);
        if (!obstruction) {
            _travel += motion;
            return;
        }
        const SweepHit& hit = obstruction->hit;
        const Vector3 advance = motion * hit.fraction;
        _travel += advance;
        Record(*obstruction);

        const Vector3 remaining = motion - advance;
        motion = Slide(remaining, hit.normal);
        const bool isWedged = glm::length(advance) < _skin && MovesInto(motion, previousNormal);
        if (isWedged) motion = Math::Project(remaining, Math::Normalized(glm::cross(previousNormal, hit.normal)));
        previousNormal = hit.normal;
    }
}

Shape CapsuleMover::Solid(size_t index) const { return _solids[index].Translated(-_origin); }

std::optional<CapsuleMover::Obstruction> CapsuleMover::FirstObstruction(Vector3 motion) const {
    std::optional<Obstruction> first;
    for (size_t index = 0; index < _solids.size(); ++index) {
        const std::optional<SweepHit> hit = SweepAgainst(Solid(index), motion);
        if (hit && (!first || hit->fraction < first->hit.fraction)) first = Obstruction{index, *hit};
    }
    return first;
}

std::optional<SweepHit> CapsuleMover::SweepAgainst(const Shape& solid, Vector3 motion) const {
    const Shape capsule = _capsule.Translated(_travel);
    std::optional<SweepHit> hit = Sweep(capsule, motion, solid, _skin);
    if (!hit) return std::nullopt;

    // While the capsule is clear of a face's plane, the face's edges count as the face: a seam is then no obstacle.
    if (!solid.IsRound()) {
        const Vector3 face = NearestFaceNormal(solid, hit->normal);
        const Vector3 offset = capsule.center + motion * hit->fraction - solid.center;
        if (glm::dot(offset, face) - capsule.Reach(face) - solid.Reach(face) >= _skin * GrazeShare) {
            hit->normal = face;
            return MovesInto(motion, face) ? hit : std::nullopt;
        }
    }

    // Where a ramp meets a flat top, the edge of one lies in the surface of the other and is only brushed.
    if (!MovesInto(motion, hit->normal)) return std::nullopt;
    const Vector3 onward = motion + glm::normalize(motion) * capsule.radius;
    return Sweep(capsule, onward, solid, _skin * GrazeShare) ? hit : std::nullopt;
}

Vector3 CapsuleMover::Slide(Vector3 motion, Vector3 normal) const {
    // Ground changes only the height, so a ramp costs no forward travel and nothing slips down it.
    if (normal.y >= _minGroundNormalY) {
        return {motion.x, -(motion.x * normal.x + motion.z * normal.z) / normal.y, motion.z};
    }
    const Vector3 along = Math::ProjectOnPlane(motion, normal);
    const bool wouldClimb = normal.y > 0.0f && along.y > std::max(motion.y, 0.0f);
    return wouldClimb ? Math::ProjectOnPlane(motion, {normal.x, 0.0f, normal.z}) : along;
}

void CapsuleMover::Record(const Obstruction& obstruction) {
    const auto isSame = [&](const Contact& contact) {
        return contact.solid == obstruction.solid && glm::dot(contact.normal, obstruction.hit.normal) > 0.999f;
    };
    if (_contactCount == _contacts.size() || std::ranges::any_of(Contacts(), isSame)) return;
    _contacts[_contactCount++] = {obstruction.solid, _origin + obstruction.hit.point, obstruction.hit.normal, _travel};
}

}  // namespace Quarn
