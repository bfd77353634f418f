/*
 * Plans swipes by a depth-first search over a small model of the runner. The constructor copies
 * the motor's numbers and its present state, then gathers the colliders ahead once. Plan tries a
 * list of standards from strict to lax, and for each one Search branches over the gestures at
 * fixed intervals. Begin applies a gesture to a body, and Run moves it on through Step, which
 * decides between ground, crash and pad. Three bodies carry the same swipes early, on time and
 * late, and the middle one leads the search.
 */
#include "drive/path_planner.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/pads.h"

namespace Quarn::Corvane {

namespace {

// In seconds.
constexpr float StepTime = 1.0f / 50.0f;
constexpr float TurnTime = 0.08f;         ///< Between two chances to swipe.
constexpr float SwipeTime = 0.15f;        ///< A finger needs this long for one.
constexpr float RollUncertainty = 0.08f;  ///< The clip may end a roll a little before the motor does.

/// How exact the swipes may have to be, and for how far ahead that is asked.
struct Standard {
    float tolerance;  ///< Seconds early or late.
    float distance;
    bool avoidsPads;  ///< The model knows their arcs only roughly.
};

constexpr float Near = 220.0f;
constexpr float Far = PathPlanner::Horizon;
// Plan takes the first standard that leads to the horizon, so the order is the preference. The
// last asks for no margin in time and has a careful distance of zero, so its search follows just
// the body that is on time.
constexpr Standard Standards[] = {{0.09f, Far, true},   {0.09f, Far, false},  {0.045f, Far, true},
                                  {0.045f, Far, false}, {0.09f, Near, false}, {0.045f, Near, false},
                                  {0.02f, Near, false}, {0.0f, 0.0f, false}};

constexpr float RampStep = 2.5f;       ///< More than a ramp rises in one step.
constexpr float EdgeStep = 0.01f;      ///< The lowest edge that counts as an obstacle.
constexpr float ShortestRoof = 10.0f;  ///< The top of a barrier is no place to land.

// Search keeps the first choice that works out, so None must stay in front for swipes to be put
// off until they are needed.
constexpr GestureInputType Choices[] = {GestureInputType::None, GestureInputType::Left, GestureInputType::Right,
                                        GestureInputType::Up, GestureInputType::Down};

}  // namespace

PathPlanner::PathPlanner(const CharacterMotor& motor) {
    const CharacterMotorAbilities& abilities = *motor.Abilities();
    // The margin makes the model touch things a little before the real capsule would.
    _radius = motor.CapsuleRadius() + 0.2f;
    _height = abilities.ColliderHeight();
    _speed = motor.ForwardSpeedTarget();
    _gravity = abilities.Gravity();
    // A jump is a little lower at a low frame rate.
    _jumpSpeed = JumpUtils::InitialJumpVelocity(abilities.JumpHeight() - 0.5f, _gravity);
    _diveSpeed = abilities.DiveSpeed();
    _rollDuration = abilities.RollDuration();
    // At twice the minimum speed a lane change takes half as long.
    _laneChangeDuration = abilities.LaneChangeDuration() * abilities.MinSpeed() / _speed;
    _laneChangeCurve = motor.Config()->LaneChangeXCurve;

    const bool grounded = motor.Grounded();
    const int lane = WorldConstants::GetLanePosition(motor.WorldPlacerPosition().x);
    // Both lanes start out equal, which is why the runner must not be between lanes: Begin would
    // otherwise allow a swipe too soon. In the air the forward speed is taken as at least half the
    // target, so 30 with a target of 100 counts as 50.
    _start = {.position = motor.WorldPlacerPosition(),
              .forwardSpeed = grounded ? _speed : std::max(motor.Velocity.z, _speed / 2.0f),
              .verticalSpeed = grounded ? 0.0f : motor.Velocity.y,
              .grounded = grounded,
              .lane = lane,
              .fromLane = lane};
    // This comes last because the box it searches is placed by _start.
    GatherObstacles();
}

void PathPlanner::GatherObstacles() {
    const LayerMask layers = Layers::Environment.Mask() | Layers::Entity.Mask() | Layers::CharacterTrigger.Mask();
    const Vector3 center(0.0f, 0.0f, _start.position.z + Horizon / 2.0f);
    // These are half extents. With a horizon of 650 the box runs from 10 behind the runner to 660
    // ahead.
    const Vector3 reach(WorldConstants::TotalWidth / 2.0f, 200.0f, Horizon / 2.0f + 10.0f);
    std::vector<Ref<Collider>> found(512);
    // The list offers 512 places and shrinks to the number filled, so the loop meets no empty
    // entries.
    found.resize(Physics::OverlapBox(center, reach, found, Math::Identity, layers));

    using enum Obstacle::Kind;
    for (const Collider* collider : found) {
        const auto* blockCollider = collider->GetComponent<BlockCollider>();
        const Block* block = blockCollider ? blockCollider->Block() : nullptr;
        const Bounds bounds = collider->WorldBounds();
        if (block && block->ColliderType() != BlockColliderType::Box) {
            // A ramp takes the bounds of its cells, as Step works out its height from their near
            // and far ends. A block that is neither Box nor Ramp counts as falling.
            const Bounds cells = WorldConstants::GetBlockWorldBounds(block->GetNode()->Position(), block->CellSize());
            const bool rises = block->ColliderType() == BlockColliderType::Ramp;
            _obstacles.push_back({cells.Min(), cells.Max(), rises ? RampUp : RampDown});
        } else if (!collider->IsTrigger() || collider->GetComponent<StumbleTrigger>()) {
            _obstacles.push_back({bounds.Min(), bounds.Max(), Solid});
        } else if (const auto* pad = collider->GetComponentInChildren<ForcedJump>()) {
            _obstacles.push_back({bounds.Min(), bounds.Max(), Pad, pad});
        }
    }
    // Step stops at the first obstacle that begins beyond the runner, which is right only in this
    // order.
    std::ranges::sort(_obstacles, {}, [](const Obstacle& obstacle) { return obstacle.min.z; });
}

std::deque<PathPlanner::Move> PathPlanner::Plan(float lead) {
    for (const auto& [tolerance, distance, avoidsPads] : Standards) {
        _avoidsPads = avoidsPads;
        _carefulDistance = distance;
        // A situation that failed under one standard may succeed under a laxer one. _bestMoves and
        // _bestZ are kept, so the fallback is the furthest way found under any of them.
        _deadEnds.clear();

        Bodies bodies{_start, _start, _start};
        // The early body must not start before now. A lead of 0.05 with a tolerance of 0.09 runs
        // the bodies for 0, 0.09 and 0.18 seconds, while a lead of 0.2 gives 0.11, 0.2 and 0.29.
        const float onTime = std::max(lead, tolerance);
        const bool canWait =
            Run(bodies[0], onTime - tolerance) && Run(bodies[1], onTime) && Run(bodies[2], onTime + tolerance);
        if (canWait && Search(bodies, 0)) return _moves;
    }
    return _bestMoves;
}

bool PathPlanner::Search(const Bodies& bodies, int turn) {
    const Body& body = bodies[1];
    if (body.position.z >= _start.position.z + Horizon) return true;
    if (body.position.z > _bestZ) {
        _bestZ = body.position.z;
        _bestMoves = _moves;
    }
    const auto turns = [](float seconds, float limit) { return Math::RoundToInt(std::min(seconds, limit) / TurnTime); };
    // Rounding makes nearly equal states one, which keeps the search small. Times are capped, so
    // that all long past swipes look alike and an infinite sinceRoll never reaches the conversion
    // to int. Lane 1 gives 3 when settled and 4 when coming from lane 0.
    const std::array situation{turn,
                               body.lane * 3 + (body.lane - body.fromLane),
                               Math::RoundToInt(body.position.y / 2.0f),
                               Math::RoundToInt(body.verticalSpeed / 15.0f),
                               turns(body.sinceMove, _laneChangeDuration + TurnTime),
                               turns(body.sinceRoll, _rollDuration + TurnTime)};
    // The situation is entered before its outcome is known, which does no harm because a success
    // ends the whole search.
    if (!_deadEnds.insert(situation).second) return false;

    const bool isCareful = body.position.z < _start.position.z + _carefulDistance;
    for (const GestureInputType gesture : Choices) {
        // Each choice works on a copy, as Begin and Run leave a body changed even when they fail.
        Bodies next = bodies;
        const auto survives = [&](Body& one) { return Begin(one, gesture) && Run(one, TurnTime); };
        // Beyond the careful distance just the middle body is moved on, and the others stay as
        // they are.
        if (!(isCareful ? std::ranges::all_of(next, survives) : survives(next[1]))) continue;

        const bool swipes = gesture != GestureInputType::None;
        if (swipes) _moves.push_back({body.position.z, gesture});
        if (Search(next, turn + 1)) return true;
        // Taking the swipe back leaves _moves empty after a failed search, ready for the next
        // standard.
        if (swipes) _moves.pop_back();
    }
    return false;
}

bool PathPlanner::Begin(Body& body, GestureInputType gesture) const {
    if (gesture == GestureInputType::None) return true;
    // Turns are 0.08 seconds apart, so after a swipe the next turn is too early and the second, at
    // 0.16, is the first that may swipe again.
    if (body.sinceMove < SwipeTime || body.lane != body.fromLane) return false;
    body.sinceMove = 0.0f;

    // Doubt counts against the runner both ways. If a roll lasts 0.70 seconds, Step treats the
    // body as low until 0.62, but a new roll has to wait until 0.78.
    const bool isRolling = body.sinceRoll < _rollDuration + RollUncertainty;
    if (gesture == GestureInputType::Down) {
        if (!body.grounded) body.verticalSpeed = _diveSpeed;
        body.sinceRoll = 0.0f;
        return !isRolling;
    }
    // Whether a dive still ends in a roll after another swipe is too close to call.
    if (isRolling && !body.grounded) return false;
    body.sinceRoll = Math::Infinity;

    if (gesture == GestureInputType::Up) {
        body.verticalSpeed = _jumpSpeed;
        // Returns whether the body stood on the ground and lifts it off in one go, so a jump in
        // the air is refused.
        return std::exchange(body.grounded, false);
    }
    body.lane += gesture == GestureInputType::Left ? -1 : 1;
    return std::abs(body.lane) <= 1;
}

bool PathPlanner::Run(Body& body, float seconds) const {
    // The small deduction absorbs rounding, so 0.08 seconds are 4 steps and not 5. A span of 0.09
    // becomes 5 steps of 0.018, and zero seconds take no step and succeed.
    const int steps = Math::CeilToInt(seconds / StepTime - 0.01f);
    for (int step = 0; step < steps; ++step) {
        if (!Step(body, seconds / static_cast<float>(steps))) return false;
    }
    return true;
}

// The near end is not tested, because Step has already stopped at obstacles that begin further on.
// Height is left to Step too.
bool PathPlanner::Overlaps(const Body& body, const Obstacle& obstacle) const {
    const Vector3& at = body.position;
    return at.z - _radius < obstacle.max.z && at.x + _radius > obstacle.min.x && at.x - _radius < obstacle.max.x;
}

bool PathPlanner::Step(Body& body, float seconds) const {
    Vector3& at = body.position;
    body.sinceMove += seconds;
    body.sinceRoll += seconds;
    at.z += body.forwardSpeed * seconds;
    if (body.lane != body.fromLane) {
        const float progress = _laneChangeCurve.Evaluate(body.sinceMove / _laneChangeDuration);
        at.x = Math::Lerp(body.fromLane, body.lane, progress) * WorldConstants::CellWidth;
        // The lane counts as reached two steps late, which holds back the next swipe until the
        // change has surely ended.
        if (body.sinceMove > _laneChangeDuration + 2.0f * StepTime) body.fromLane = body.lane;
    }

    const bool isLow = body.grounded && body.sinceRoll < _rollDuration - RollUncertainty;
    const float height = isLow ? _height / 2.0f : _height;
    float ground = 0.0f;
    // A ramp comes before the roof that it leads to, and has lifted the runner by then.
    for (const Obstacle& obstacle : _obstacles) {
        const auto& [min, max, kind, pad] = obstacle;
        if (min.z > at.z + _radius) break;
        if (!Overlaps(body, obstacle)) continue;

        const bool isRamp = kind == Obstacle::Kind::RampUp || kind == Obstacle::Kind::RampDown;
        // Measured at the runner's front edge. A quarter of the way along a ramp 10 high, the top
        // is at 2.5 if it rises and at 7.5 if it falls.
        const float along = Math::InverseLerp(min.z, max.z, at.z + _radius);
        const float top = isRamp ? Math::Lerp(min.y, max.y, kind == Obstacle::Kind::RampUp ? along : 1 - along) : max.y;
        const bool carries = !pad && max.z - min.z >= ShortestRoof;
        // A long top at or just above the feet becomes ground. Anything else at the runner's
        // height is a hit.
        if (carries && top <= at.y + (isRamp ? RampStep : EdgeStep)) {
            ground = std::max(ground, top);
            at.y = std::max(at.y, top);
        } else if (at.y < top + 1.0f && at.y + height > min.y) {
            if (!pad || _avoidsPads) return false;
            // The pad's speed lasts until the landing below sets the usual one again.
            body.forwardSpeed = pad->Speed();
            body.verticalSpeed = JumpUtils::InitialJumpVelocity(pad->Height(), _gravity);
        }
    }

    // Like the motor, and a little short of the true arc.
    body.verticalSpeed += _gravity * seconds;
    at.y += body.verticalSpeed * seconds;
    // The ground was found before the fall of this step, so a fast body cannot drop through a roof
    // it was above.
    body.grounded = at.y <= ground;
    if (body.grounded) {
        at.y = ground;
        body.verticalSpeed = 0.0f;
        body.forwardSpeed = _speed;
    }
    return true;
}

}  // namespace Quarn::Corvane
