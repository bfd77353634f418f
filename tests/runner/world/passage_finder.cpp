/*
 * Decides whether a chunk can be crossed by playing moves frame by frame against boxes copied from
 * its colliders. Search tries the five moves from a stance, depth first; Perform repeats a move
 * with different delays, Simulate plays it once, and Advance moves the body by a frame and tests
 * it against the boxes. Answers are kept in `_known` and shared by later queries on the same
 * finder. The boxes are taken once, in the constructor, so later changes to the chunk go
 * unnoticed; the motor config is held by reference and must outlive the finder.
 */
#include "runner/world/passage_finder.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor_config.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/pads.h"

namespace Quarn::Corvane {

namespace {

// Spare is 12 of these frames and half of it 6, so the delays fall on whole frames.
constexpr float FrameTime = 1.0f / 48.0f;
constexpr float Radius = 2.6f;
constexpr float RollTime = 0.6f;
constexpr float StepUp = 2.0f;         ///< What a ramp rises in a frame, and a little more.
constexpr float ShortestRoof = 20.0f;  ///< The top of a barrier is no place to land.

}  // namespace

PassageFinder::PassageFinder(const Chunk& chunk, const CharacterMotorConfig& motor, float speed)
    : _motor(motor), _speed(speed), _depth(chunk.Depth()) {
    for (const Collider* collider : chunk.GetComponentsInChildren<Collider>()) {
        const auto* block = collider->GetComponent<BlockCollider>();
        const bool isRamp = block && block->Block()->ColliderType() == BlockColliderType::Ramp;
        const bool isPad = collider->GetComponentInChildren<ForcedJump>() != nullptr;
        // Of the triggers on plain colliders, those that are pads or cause a stumble become solids
        // too, so a stumble ends a way as a wall does.
        const bool trips = collider->GetComponent<StumbleTrigger>() != nullptr;
        if (isRamp) {
            const Block& ramp = *block->Block();
            _solids.push_back({WorldConstants::GetBlockWorldBounds(ramp.GetNode()->Position(), ramp.CellSize()), true});
        } else if (!collider->IsTrigger() || isPad || trips) {
            _solids.push_back({collider->WorldBounds(), false, isPad});
        }
    }
}

bool PassageFinder::HasWayAfter(const ForcedJump& pad) {
    const Vector3 start = pad.GetNode()->Position();
    // Take-off speed that peaks at the pad's height: with gravity -200 and height 40 it is
    // sqrt(16000), about 126.5. Gravity must be negative, or the root has no real value.
    Body body{{start.x, start.y, pad.StartZ()}, std::sqrt(-2.0f * _motor.Gravity * pad.Height()), false};
    while (!body.grounded) {
        if (!Advance(body, pad.Speed(), _motor.ColliderHeight, false)) return false;
    }
    return Search({body.position.z, body.position.y, WorldConstants::GetLanePosition(start.x)});
}

bool PassageFinder::Search(Stance stance) {
    const float frameLength = _speed * FrameTime;
    // Running goes one frame at a time, so it passes the end by at most one frame's length. A
    // stance further out comes from a move still under way at the border, and is refused.
    if (stance.z >= _depth) return stance.y < 0.1f && stance.z <= _depth + frameLength;

    // Stances that round to the same frame, height and lane share one answer, which keeps the
    // search from growing with every order of moves.
    const std::tuple key(Math::RoundToInt(stance.z / frameLength), Math::RoundToInt(stance.y), stance.lane);
    if (const auto known = _known.find(key); known != _known.end()) return known->second;
    return _known[key] = std::ranges::any_of(std::array{Move::Run, Move::Left, Move::Right, Move::Jump, Move::Roll},
                                             [&](Move move) {
                                                 const std::optional<Stance> next = Perform(stance, move);
                                                 return next && Search(*next);
                                             });
}

std::optional<PassageFinder::Stance> PassageFinder::Perform(Stance from, Move move) const {
    if (move == Move::Run) return Simulate(from, move, 0.0f, from.z);
    if ((move == Move::Left && from.lane == -1) || (move == Move::Right && from.lane == 1)) return {};

    const std::optional<Stance> late = Simulate(from, move, Spare, from.z);
    if (!late) return {};
    for (const float delay : {0.0f, Spare / 2.0f}) {
        // The sooner tries run on to where the late one ended, so all three are compared at the
        // same place. One that is then at another height, or still had to fall further on, fails
        // the move.
        const std::optional<Stance> sooner = Simulate(from, move, delay, late->z - 0.01f);
        if (!sooner || std::abs(sooner->y - late->y) > 0.1f || sooner->z > late->z + 0.01f) return {};
    }
    return late;
}

std::optional<PassageFinder::Stance> PassageFinder::Simulate(Stance from, Move move, float delay, float endZ) const {
    const int lane = from.lane + (move == Move::Right) - (move == Move::Left);
    // The change gets shorter as speed grows, so it covers the same distance: 0.3 s at 100 becomes
    // 0.2 s at 150, 30 units both times.
    const float laneChangeTime = _motor.LaneChangeDuration * _motor.InitialTargetSpeed / _speed;
    const float duration = lane != from.lane ? laneChangeTime : move == Move::Roll ? RollTime : 0.0f;
    const int firstFrame = Math::RoundToInt(delay / FrameTime);

    Body body{{0.0f, from.y, from.z}};
    for (int frame = -firstFrame; frame * FrameTime <= duration || !body.grounded || body.position.z < endZ; ++frame) {
        const float time = frame * FrameTime;
        if (move == Move::Jump && frame == 0) {
            // While waiting out the delay the body may have run off an edge, and then there is
            // nothing to jump from.
            if (!body.grounded) return {};
            body.verticalSpeed = std::sqrt(-2.0f * _motor.Gravity * _motor.JumpHeight);
        }
        const bool isLow = move == Move::Roll && time >= 0.0f && time < duration;
        body.position.x = Math::Lerp(from.lane, lane, time / laneChangeTime) * WorldConstants::CellWidth;
        if (!Advance(body, _speed, _motor.ColliderHeight * (isLow ? 0.5f : 1.0f), true)) return {};
    }
    return Stance{body.position.z, body.position.y, lane};
}

bool PassageFinder::Advance(Body& body, float speed, float height, bool avoidsPads) const {
    Vector3& at = body.position;
    at.z += speed * FrameTime;
    // With no solid underneath, the body falls below zero and the frame counts as a failure, which
    // also ends the flight loop in HasWayAfter.
    float ground = -Math::Infinity;
    for (const auto& [bounds, isRamp, isPad] : _solids) {
        const bool isApart = std::abs(at.z - bounds.center.z) >= bounds.extents.z + Radius ||
                             std::abs(at.x - bounds.center.x) >= bounds.extents.x + Radius;
        if (isApart || (isPad && !avoidsPads)) continue;
        const Vector3 low = bounds.Min();
        const Vector3 high = bounds.Max();
        // A ramp is as high as it is under the body's front edge. If it rises from 0 to 30 over z
        // 0 to 60, a body at 17.4 reaches 20 and meets a top of 10.
        const float top = isRamp ? Math::Lerp(low.y, high.y, Math::InverseLerp(low.z, high.z, at.z + Radius)) : high.y;
        if (top <= at.y + StepUp && high.z - low.z >= ShortestRoof) {
            ground = std::max(ground, top);
        } else if (at.y < top && low.y < at.y + height) {
            return false;
        }
    }
    // The floor of the next chunk.
    if (at.z > _depth) ground = std::max(ground, 0.0f);

    // The half step of gravity keeps the arc exact whatever the frame length; without it every
    // jump would rise too high.
    at.y += (body.verticalSpeed + _motor.Gravity * FrameTime / 2.0f) * FrameTime;
    body.verticalSpeed += _motor.Gravity * FrameTime;
    body.grounded = at.y <= ground;
    if (body.grounded) {
        at.y = ground;
        body.verticalSpeed = 0.0f;
    }
    return at.y >= 0.0f;
}

}  // namespace Quarn::Corvane
