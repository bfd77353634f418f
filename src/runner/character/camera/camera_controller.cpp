#include "runner/character/camera/camera_controller.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/animation/animator.h"
#include "engine/core/box_ray.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "foundation/pooling/pool_manager.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/effects/small_effects.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/camera/camera_components.h"
#include "runner/character/camera/camera_modifiers.h"
#include "runner/character/character_info.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/chunks/camera_volumes.h"
#include "runner/world/chunks/moving_train.h"
#include "runner/world/route/world_constants.h"

namespace Quarn::Corvane {

namespace {

// How near the lens comes to what it films past.
constexpr float Clearance = 2.0f;  ///< Units between the lens and any face, well beyond the near plane.
constexpr float Beside = 3.0f;     ///< Units between the lens and a side that it waits beside: beyond `Clearance`.
constexpr float Headroom = 8.0f;   ///< Units under the lens within which a top fills the lower part of the picture.
constexpr float Settling = 0.4f;   ///< Seconds in which the camera settles sideways: how far ahead it looks.

// The lift: the camera's own rise over its place in the shot.
constexpr float MostLift = 26.0f;     ///< Units above its place in the shot that the camera rises over what it passes.
constexpr float LiftPace = 150.0f;    ///< Units a second at which the lift goes up or down at most: the plain chase's.
constexpr float LiftSwing = 6000.0f;  ///< Units a second by which that pace grows or slows in a second, at most.
constexpr float LiftTime = 0.04f;     ///< Seconds in which the lift would close what is left of its way at its pace.
constexpr float LiftTilt = 0.6f;      ///< Share of its lift by which a lifted camera looks lower.

// The turn: the camera's own, after the runner and past its step aside, in units across at the focus's distance.
constexpr float TurnPace = 300.0f;    ///< Units a second: at most 7 degrees a frame at 60 frames a second.
constexpr float TurnSwing = 8400.0f;  ///< Units a second by which that pace grows or slows in a second: 3.3 degrees.
constexpr float KeptSwing = 8700.0f;  ///< The same where it goes faster to keep the runner's room: 3.4 degrees.
constexpr float TurnTime = 0.02f;     ///< Seconds in which the turn would close what is left of its way at its pace.

// The catch-up: the camera's own, sideways after the runner as it steers across in a flight's shot or zaps.
constexpr float CatchUpPace = 420.0f;    ///< Units a second: more than a steer's own pace across.
constexpr float CatchUpSwing = 6300.0f;  ///< Units a second by which that pace grows or slows in a second, at most.
constexpr float CatchUpTime = 0.03f;     ///< Seconds in which it would close what is left of its way at its pace.
constexpr float ZapCatchUp = 0.7f;       ///< Share of the shot's way across that it makes up in a zap.

// The step aside: the camera's own, beside what it may not pass over.
constexpr float AsideTurn = 0.5f;  ///< Share of its step aside by which a camera held aside looks back at the shot.
constexpr float Drift = 80.0f;     ///< Units a second by which the camera may draw back sideways to show the runner.
constexpr float MostSideLurch = 2.8f;  ///< Units by which its step across changes from one frame to the next, at most.

// The slopes along which the lens comes to a tunnel's vault or a gate's girder ahead.
constexpr float Slope = 0.5f;          ///< Units up or down for each unit nearer.
constexpr float GirderReach = 150.0f;  ///< Beyond this a girder leaves the camera free.

/// Whether it stands on the track and comes up within `Headroom` of the lens: a bar that hangs over a gap to roll under
/// is seen through, and a roof is passed under.
bool IsWithinReach(const Bounds& bounds, Vector3 eye) {
    return bounds.Min().y < Clearance && bounds.Max().y > eye.y - Headroom;
}

// An oncoming train's box stands still while the train is drawn driving on: the camera keeps to where it is drawn,
// and sees through its box.
bool IsDrawnElsewhere(const Collider& collider) { return collider.GetNode()->GetComponent<MovingTrain>() != nullptr; }

struct Obstacle {
    float distance;
    Bounds bounds;
};

/// The nearest solid in the line from `from` to `to`, as it is drawn.
std::optional<Obstacle> FirstInTheWay(Vector3 from, Vector3 to) {
    const Vector3 line = to - from;
    const float length = glm::length(line);
    if (length <= 0.0f) return std::nullopt;
    const Vector3 direction = line / length;
    std::optional<Obstacle> first;
    std::array<RaycastHit, 4> hits;
    const int count =
        Physics::RaycastNonAlloc(from, direction, hits, length, Layers::Environment.Mask(), QueryTriggers::Ignore);
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        if (IsDrawnElsewhere(*hit.collider)) continue;
        first = Obstacle{hit.distance, hit.collider->WorldBounds()};
        break;
    }
    // A train that drives on over a held runner or through the lens is not met from inside: the camera rises out of it.
    for (const MovingTrain* train : MovingTrain::Showing()) {
        const std::optional<Bounds> drawn = train->DrawnBounds();
        const std::optional<float> enters = drawn ? Math::RayEntersBox(*drawn, from, direction, length) : std::nullopt;
        if (enters > 0.0f && (!first || *enters < first->distance)) first = Obstacle{*enters, *drawn};
    }
    return first;
}

/// Stores as many of the solids that reach into the box as fit, as they are drawn, and returns how many.
int SolidsWithin(const Bounds& box, std::span<Bounds> found) {
    std::array<Ref<Collider>, 8> colliders;
    const int count = Physics::OverlapBox(box.center, box.extents, colliders, Math::Identity,
                                          Layers::Environment.Mask(), QueryTriggers::Ignore);
    int kept = 0;
    for (const Ref<Collider>& collider : std::span(colliders).first(count)) {
        if (!IsDrawnElsewhere(*collider) && kept < std::ssize(found)) found[kept++] = collider->WorldBounds();
    }
    for (const MovingTrain* train : MovingTrain::Showing()) {
        const std::optional<Bounds> drawn = train->DrawnBounds();
        if (drawn && drawn->Intersects(box) && kept < std::ssize(found)) found[kept++] = *drawn;
    }
    return kept;
}

/// What comes within reach of the lens, of what the runner has passed, in the line from the lens to that point of the
/// runner. A bar over a gap counts only while the camera, at `cameraX`, is beside it, or once it `isRising` over it:
/// from behind it in its own lane the runner is seen under it.
std::optional<Bounds> PassedObstacleInTheWay(Vector3 eye, Vector3 point, float cameraX, bool isRising = false) {
    const std::optional<Obstacle> hit = FirstInTheWay(eye, point);
    if (!hit) return std::nullopt;
    const Bounds& bounds = hit->bounds;
    const bool isBeside = cameraX < bounds.Min().x || cameraX > bounds.Max().x;
    const bool isInReach = bounds.Max().y > eye.y - Headroom && (bounds.Min().y < Clearance || isBeside || isRising);
    if (bounds.Max().z > point.z || !isInReach) return std::nullopt;
    return bounds;
}

/// The points of the runner that the camera keeps in sight: its middle, the top of its head, and that in the lane that
/// it is changing to, while it changes. Returns how many there are.
int RunnerPoints(const CharacterMotor& motor, std::array<Vector3, 3>& points) {
    const Vector3 head = motor.WorldPlacerPosition() + Math::Up * (motor.Config()->ColliderHeight - 1.0f);
    points = {motor.WorldBodyCenterPosition(), head, head};
    if (!motor.IsChangingLane()) return 2;
    points[2].x = static_cast<float>(motor.TargetLane()) * WorldConstants::CellWidth;
    return 3;
}

/// What the camera may pass over on its way from `from` to `eye` and on while it settles: what the runner, at `runner`,
/// has passed. Some of it may be out of reach.
int ObstaclesAhead(Vector3 from, Vector3 eye, float runner, std::span<Bounds> found) {
    const float travel = std::max(eye.z - from.z, 0.0f) / std::max(Time::DeltaTime(), 1e-4f) * Settling;
    const float ahead = std::clamp(runner - eye.z, 0.0f, travel);
    const float left = std::min(from.x, eye.x), right = std::max(from.x, eye.x);
    const Vector3 center((left + right) / 2.0f, eye.y - Headroom / 2.0f, eye.z + ahead / 2.0f);
    const Vector3 extents((right - left) / 2.0f + Clearance, Headroom / 2.0f, ahead / 2.0f + Clearance);
    return SolidsWithin({center, extents}, found);
}

}  // namespace

QUARN_DESCRIBE(CameraController) {
    QUARN_FIELD(_camera, Required);
    QUARN_FIELD(_focus);
    QUARN_FIELD(_shakePower);
    QUARN_FIELD(_effects);
    QUARN_FIELD(_arrowRoot);
    QUARN_FIELD(_defaultConfig, Required);
    QUARN_FIELD(_menuConfig);
    QUARN_FIELD(_screenShape);
    QUARN_FIELD(_zap);
    QUARN_FIELD(_flightConfigWrapper, Required);
    QUARN_FIELD(_eventStates);
    QUARN_FIELD(_environmentModifier);
    QUARN_FIELD(_isAlive, Required);
    QUARN_FIELD(_cameraGameplay, Required);
    QUARN_FIELD(MenuHandheldDistance);
    QUARN_FIELD(MenuHandheldSpeed);
    QUARN_METHOD(Shake);
}

Vector3 CameraController::Lerp(Vector3 from, Vector3 to, Vector3 factors) {
    return from + (to - from) * glm::clamp(factors, 0.0f, 1.0f);
}

void CameraController::Initialize(CharacterInfo* character) {
    Uninitialize();
    _character = character;
    _config = _defaultConfig;
    _context = {.Camera = _camera, .Focus = _focus, .Anchor = _character->GetNode()};

    CharacterMotorEvents& events = *_character->Motor()->Events();
    events.OnLand.AddListener(this, &CameraController::OnCharacterLand);
    events.OnFlightStarted.AddListener(this, [this] { _flightConfigWrapper->SetIsActive(true); });
    events.OnFlightFinished.AddListener(this, [this] { _flightConfigWrapper->SetIsActive(false); });
    _isAlive->OnChanged.AddListener(this, &CameraController::HandleAliveChanged);

    _configStates = {_flightConfigWrapper};
    _configStates.insert(_configStates.end(), _eventStates.begin(), _eventStates.end());
    std::ranges::stable_sort(_configStates, {}, [](const auto& state) { return state->Config()->Priority(); });
    for (const auto& state : _configStates) {
        state->Initialize();
        state->StateChanged.AddListener(this, &CameraController::HandleConfigStateChanged);
    }
    ResetController();
}

void CameraController::OnDestroy() { Uninitialize(); }

// A revive by video is followed by a countdown, in which nothing moves the camera: it cuts to the run's shot in the
// frame of the revive, rather than counting down in the catch's shot.
void CameraController::HandleAliveChanged(bool isAlive) { _isCutDue = isAlive && !_wasAlive; }

void CameraController::OnLateUpdate() {
    if (_isCutDue) UpdateGameplay();
}

void CameraController::Uninitialize() {
    _isAlive->OnChanged.RemoveListeners(this);
    for (const auto& state : std::exchange(_configStates, {})) {
        state->Uninitialize();
        state->StateChanged.RemoveListeners(this);
    }
    if (!_character || !_character->Motor()) return;
    CharacterMotorEvents& events = *_character->Motor()->Events();
    events.OnLand.RemoveListeners(this);
    events.OnFlightStarted.RemoveListeners(this);
    events.OnFlightFinished.RemoveListeners(this);
}

void CameraController::ResetController() {
    // A run that is quit in mid-flight never says that the flight is over.
    for (const auto& state : _configStates) state->SetIsActive(false);
    ResetCameraConfig();
    _context.FieldOfView = _config->FieldOfView();
    _shakeLength = 0.0f;
    _wasAlive = true;
    ForgetOwnMoves();
}

void CameraController::ForgetOwnMoves() {
    _lift = 0.0f;
    _liftSpeed = 0.0f;
    _liftedFor.reset();
    _aside = 0.0f;
    _catchUp = 0.0f;
    _catchUpSpeed = 0.0f;
    _sideStep = 0.0f;
    _wasHeld = false;
    _turn = 0.0f;
    _turnSpeed = 0.0f;
}

void CameraController::UpdateConfig() {
    const bool isGrounded = _character->Motor()->Grounded();
    const auto winner = std::ranges::find_if(_configStates, [isGrounded](const auto& state) {
        return state->IsActive() && (isGrounded || state->Config()->ApplyInstantly());
    });
    if (winner != _configStates.end()) {
        _config = (*winner)->Config();
    } else if (isGrounded || !_config) {
        _config = _defaultConfig;
    }
}

void CameraController::UpdateGameplay() {
    if (!_config || !_cameraGameplay->Value()) return;
    _context.Speed = _config->Speed();
    _context.Roof.reset();
    _context.IsBouncing = false;
    _config->ApplyModifiers(_context);

    // Back alive after a revive, the camera cuts to the run's shot with nothing of its own: eased up from the lower
    // shot of the catch, it was still 9 low after 20 frames, and the coins just ahead covered the runner.
    const bool wasAlive = std::exchange(_wasAlive, _isAlive->Value());
    const bool isRevived = _isAlive->Value() && !wasAlive;
    _isCutDue = false;
    if (isRevived) ForgetOwnMoves();
    Node& node = *_camera->GetNode();
    const Vector3 follow = isRevived ? Vector3(1.0f) : _context.Speed * Time::DeltaTime();
    // The lift and the step aside are the camera's own, over and beside what it films past: the shot follows from where
    // it would be without them.
    const Vector3 offset(_aside + _catchUp, _lift, 0.0f);
    const Vector3 from = node.Position() - offset;
    Vector3 position = Lerp(from, _context.Position, follow);
    if (!_isAlive->Value()) position.z = from.z;
    position.x += CatchUp(position.x, node.Position().x);
    const Vector3 aside = Math::Right * _aside;
    const float rising = UpdateLift(node.Position(), from + aside, position + aside);
    position.y = LensHeight(node.Position(), position);
    // Let go of at the pace of the shot, and held again beside what it may not pass over yet.
    const Vector3 next = position + Math::Right * Math::Lerp(_aside, 0.0f, follow.x);
    float beside = KeepBesideObstacles(node.Position(), next, rising).x - position.x;
    // Held, let go or drawn back, the camera's step across changes by no more than it may from one frame to the next:
    // at the top speed it drew back for a frame and then went on, and stopped dead beside an end. So too in the frame
    // after a hold that what it had to make up of a flight's shot took over: let go in a jetpack's climb past a train,
    // it went on by 3.2 more than in the frame before.
    if (!isRevived && (beside != 0.0f || _aside != 0.0f || _wasHeld)) {
        const float lens = node.Position().x;
        const float step = std::clamp(position.x + beside - lens, _sideStep - MostSideLurch, _sideStep + MostSideLurch);
        beside = step + lens - position.x;
    }
    _wasHeld = beside != 0.0f;
    _aside = beside;
    // What it makes up of the shot's way is only as much as it was let go, and no more builds up while it is held.
    if (_aside * _catchUp < 0.0f) {
        const float held = std::copysign(std::min(std::abs(_aside), std::abs(_catchUp)), _aside);
        _catchUp += held;
        _catchUpSpeed = 0.0f;
        _aside -= held;
        position.x += held;
    }
    position.x += _aside;
    _tiltOffset = Math::Lerp(_tiltOffset, _context.FocusOffset.y, follow.y);

    _sideStep = position.x - node.Position().x;
    node.SetRotation(KeepingRunnerInPicture(position));
    node.SetPosition(KeepOutOfObstacles(position + NextShakeOffset()));
    SetFieldOfView(_context.FieldOfView);
}

// Steering across in a flight's shot, the runner crosses a lane in a fifth of a second, and a zap in a tenth; the shot,
// which trails it by a share of the way each frame, left it and its glow against the picture's side, where no turn that
// eases in could keep them in, and a zap that followed at once found the turn still on its way back. There the camera
// makes up what the shot has still to go, all of it in a flight and most of it in a zap, easing into it and out of it,
// its step across changing by no more than it may from one frame to the next. Made up in full, a zap turned back left
// the camera past the runner. Held aside, in every other move and once dead, it has nothing to make up.
float CameraController::CatchUp(float shot, float lens) {
    const bool isFlightsShot = _config == _flightConfigWrapper->Config();
    const bool zaps = _aside == 0.0f && _character->Motor()->Abilities()->IsInUse(_zap.Get());
    const float share = isFlightsShot ? 1.0f : zaps ? ZapCatchUp : 0.0f;
    const float goal = _isAlive->Value() ? share * (_context.Position.x - shot) : 0.0f;
    if (goal == 0.0f && _catchUp == 0.0f && _catchUpSpeed == 0.0f) return 0.0f;
    const float last = _catchUp;
    EaseTowards(_catchUp, _catchUpSpeed, goal, CatchUpPace, CatchUpSwing, CatchUpTime);
    const float step = std::clamp(shot + _catchUp - lens, _sideStep - MostSideLurch, _sideStep + MostSideLurch);
    if (const float kept = step + lens - shot; kept != _catchUp && Time::DeltaTime() > 0.0f) {
        _catchUp = kept;
        _catchUpSpeed = (kept - last) / Time::DeltaTime();
    }
    return _catchUp;
}

// A direction rather than a point, which would jitter far from the origin. `turn` is how far to the right of what the
// shot looks at the camera looks, in the shot's units; the lifted camera looks lower.
Quaternion CameraController::LookingAt(float turn) const {
    const Vector3 focusOffset(_context.FocusOffset.x + turn, _tiltOffset - _lift * LiftTilt, _context.FocusOffset.z);
    return Math::LookRotation(_focus + focusOffset);
}

// The camera trails the runner sideways, and in a fast move it falls behind by as much as half the picture is wide: two
// zaps in a row, or a change of lane in a jetpack's climb, left the runner at or past the side. It turns after the
// runner, easing into the turn and out of it, only where a move would otherwise take it there, and no faster than a
// glance: a turn that started at full pace jerked the street at the start of every zap. What it keeps in the picture
// depends on the move:
// - in a zap, the glow about the runner, from where the runner is and where it will be a tenth of a second on, and
//   with much more room while the camera is still on its way across after one zap, as the next may follow at once: two
//   in a row at the top speed took the glow past the side; the board also widens the picture a little meanwhile;
// - in a flight's shot, nearer the runner, while it steers across a lane in a fifth of a second, as much room about
//   where it is, the camera making up the shot's way across itself, as far as the turn's ease allows when the steer is
//   turned back, and always its middle well inside; once it is in its lane, as in every other move;
// - held aside beside an end, the runner's arms, which it turns for only near the side;
// - in every other move, on foot, in a jump or in a roll, the runner's middle, which a plain change of lane keeps well
//   inside without a turn: there the street never leans.
// In a zap or a flight's shot a camera held aside also turns back by part of its step aside, so that the street and
// the sky do not swing out of the picture; in a plain move that only leaned the street, with the runner well inside.
Quaternion CameraController::KeepingRunnerInPicture(Vector3 eye) {
    struct Framing {
        float width;   ///< Units either side of the runner's middle.
        float eased;   ///< Share of the picture's half-width beyond which the camera turns after them.
        float framed;  ///< Share that they come no nearer the side than, as far as the turn's pace allows.
        float trailingEased, trailingFramed;  ///< The same once the camera trails its place in the shot by a lane.
        bool leads;       ///< Where they will be a tenth of a second on their way across counts too.
        float turnsBack;  ///< Share of its step aside by which a camera held aside looks back at the shot.
    };
    constexpr Framing Glow{11.0f, 0.86f, 0.861f, 0.2f, 0.65f, true, AsideTurn};
    // The camera itself keeps up with a steer: turned to where the runner will be as well, it swung past the runner.
    constexpr Framing Steer{11.0f, 0.86f, 0.861f, 0.2f, 0.85f, false, AsideTurn};
    constexpr Framing Arms{5.0f, 0.90f, 0.96f, 0.90f, 0.96f, false, 0.0f};
    constexpr Framing Middle{0.0f, 0.80f, 0.84f, 0.80f, 0.84f, false, 0.0f};
    constexpr float Lead = 0.1f;           ///< Seconds.
    constexpr float Inside = 0.958f;       ///< Share of the half-width that they never pass, whatever the turn's pace.
    constexpr float MiddleInside = 0.68f;  ///< The same for a steering runner's middle, once its room gives way.
    constexpr float MiddleAhead = 0.76f;   ///< And for where that middle will be in the next frame.
    constexpr float MostTurn = 40.0f;      ///< Units: a little over half the way round to the side.
    const CharacterMotor& motor = *_character->Motor();
    const Vector3 middle = motor.WorldBodyCenterPosition();
    const bool isFlightsShot = _config == _flightConfigWrapper->Config();
    const Framing& framing = isFlightsShot && motor.IsChangingLane()  ? Steer
                             : motor.Abilities()->IsInUse(_zap.Get()) ? Glow
                             : _aside != 0.0f                         ? Arms
                                                                      : Middle;
    const float held = -_aside * framing.turnsBack;
    const float degrees = _screenShape ? _screenShape->Widen(_context.FieldOfView) : _context.FieldOfView;
    const float halfWidth = std::tan(glm::radians(degrees) / 2.0f) * _camera->Aspect();
    // The share of the half-width from the picture's middle at which the point of that x shows, the camera so turned.
    const auto shown = [&](float turn, float x) {
        const Vector3 seen = glm::inverse(LookingAt(held + turn)) * (Vector3(x, middle.y, middle.z) - eye);
        return seen.x / (std::max(seen.z, 1.0f) * halfWidth);
    };
    // The turn that shows it at that share: turning to the right moves every point to the left.
    const auto turnShowing = [&](float x, float share) {
        float right = -MostTurn, left = MostTurn;
        for (int step = 0; step < 20; ++step) {
            const float between = (right + left) / 2.0f;
            (shown(between, x) > share ? right : left) = between;
        }
        return left;
    };
    // Where the runner will be that many seconds on: only on the way across, and no further than the lane it goes to.
    const auto onItsWay = [&](float seconds) {
        if (!motor.IsChangingLane()) return middle.x;
        const float lane = static_cast<float>(motor.TargetLane()) * WorldConstants::CellWidth;
        const float x = middle.x + motor.Velocity.x * seconds;
        return lane > middle.x ? std::clamp(x, middle.x, lane) : std::clamp(x, lane, middle.x);
    };
    const float ahead = framing.leads ? onItsWay(Lead) : middle.x;
    // A camera that is still on its way across after one quick move has less room for the next.
    const float lag = std::abs(_context.Position.x - (eye.x - _aside));
    const float trails = std::clamp((lag - Clearance) / WorldConstants::CellWidth, 0.0f, 1.0f);
    const float eased = Math::Lerp(framing.eased, framing.trailingEased, trails);
    const float framed = Math::Lerp(framing.framed, framing.trailingFramed, trails);
    float need = 0.0f;
    float widest = 0.0f;  ///< The share of the half-width at which they show where they are, at the nearer side.
    for (const float side : {1.0f, -1.0f}) {
        float sideNeed = 0.0f;
        for (const float x : {middle.x, ahead}) {
            const float share = shown(0.0f, x + side * framing.width) * side;
            if (x == middle.x) widest = std::max(widest, share);
            if (share <= eased) continue;
            // As steep where the turn starts as the runner's own way across, and ever nearer the framed share.
            const float room = framed - eased;
            const float turn =
                turnShowing(x + side * framing.width, side * (eased + room * std::tanh((share - eased) / room)));
            sideNeed = side * std::max(side * sideNeed, side * turn);
        }
        need += sideNeed;
    }
    // The look as a whole, its part held back towards the shot too, eases after what it needs: a step aside that
    // starts or ends at once, or a runner held in at the side, no longer swings it round in a frame.
    const float last = _turn, lastSpeed = _turnSpeed;
    EaseTowards(_turn, _turnSpeed, held + need, TurnPace, TurnSwing, TurnTime);
    const float easing = _turn;
    if (Time::DeltaTime() <= 0.0f) return LookingAt(_turn);
    // Only where easing in would take them past the picture's side does the turn go faster, as far as keeps them in:
    // a zap turned back at the top speed, or one that a camera held aside cannot follow. Held aside, it turns in time
    // for where the runner will be in the next frame too, at no more than its pace.
    const float next = _aside != 0.0f ? onItsWay(Time::DeltaTime()) : middle.x;
    // Looking where the shot does, with them well inside, as in most frames of a run, nothing takes them past the side.
    if (widest <= Inside && _turn == held && next == middle.x) return LookingAt(_turn);
    // In a flight's shot the room about a steering runner is the camera's own: a steer turned back at once would take
    // a jolt of up to 11 degrees a frame to keep it, and there the room gives way to the ease, the turn's pace changing
    // no more than it may. The runner's middle stays well inside at any pace.
    const bool givesWay = &framing == &Steer;
    for (const float side : {1.0f, -1.0f}) {
        for (const float x : {middle.x, next}) {
            const float edge = x + side * framing.width;
            const float reach = x == middle.x ? 0.0f : side * TurnPace * Time::DeltaTime();
            if (shown(_turn - held + reach, edge) * side <= Inside) continue;
            float turn = held + turnShowing(edge, side * Inside) - reach;
            if (givesWay) {
                const float dt = Time::DeltaTime();
                const float pace = std::clamp(lastSpeed + side * KeptSwing * dt, -TurnPace, TurnPace);
                float keepsMiddle = held + turnShowing(x, side * MiddleInside) - reach;
                // Where the middle will be in the next frame asks for part of its turn in this one, so that the jolt
                // is shared by two frames: the turn's pace may grow by `KeptSwing` again in the next.
                if (x == middle.x) {
                    const float later = held + turnShowing(onItsWay(dt), side * MiddleAhead);
                    keepsMiddle =
                        side * std::max(side * keepsMiddle, side * (later + last - side * KeptSwing * dt * dt) / 2.0f);
                }
                turn = side * std::max(side * keepsMiddle, std::min(side * turn, side * (last + pace * dt)));
            }
            if (side * (turn - _turn) > 0.0f) _turn = turn;
        }
    }
    if (_turn != easing) _turnSpeed = (_turn - last) / Time::DeltaTime();
    return LookingAt(_turn);
}

// The lift serves two cases, whichever asks for more: over the top of what the camera passes over, and up to see the
// runner past the end of what it has just passed. Risen for such an end, it holds its height until the lens is past
// that end, and then comes down. A roof over the lens caps it.
float CameraController::UpdateLift(Vector3 lens, Vector3 from, Vector3 shot) {
    const auto [goal, end] = LiftOverObstacles(from, shot);
    if (end) _liftedFor = end;
    if (_liftedFor && (_liftedFor->Max().z < lens.z || !_isAlive->Value())) _liftedFor.reset();
    EaseLiftTowards(_liftedFor ? std::max(goal, _lift) : goal);
    const float room = RoomUnderRoof(shot);
    if (_lift > room) {
        _lift = room;
        _liftSpeed = std::min(_liftSpeed, 0.0f);
    }
    return std::max(goal - _lift, 0.0f);
}

// Three cases each set a bound on the height of the shot and the lift, in turn: in the open nothing does; before a
// tunnel's mouth the lens comes down to its vault; at a gate it passes under or over the girder.
float CameraController::LensHeight(Vector3 last, Vector3 shot) const {
    shot.y += _lift;
    shot.y = std::min(shot.y, HighestBeforeTunnel(shot));
    return HeightClearOfGirders(last, shot);
}

// Neither the rise nor the way down starts or stops with a jolt, nor goes faster than the chase itself.
void CameraController::EaseLiftTowards(float goal) {
    EaseTowards(_lift, _liftSpeed, goal, LiftPace, LiftSwing, LiftTime);
    _lift = std::clamp(_lift, 0.0f, MostLift);
}

// A move that is no longer needed slows down to rest before it turns back, and one that nears its goal slows in time
// to stop there.
void CameraController::EaseTowards(float& value, float& speed, float goal, float most, float swing, float time) {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    const float way = goal - value;
    const float pace = std::min({most, std::abs(way) / time, std::sqrt(2.0f * swing * std::abs(way))});
    const float last = speed;
    speed = Math::MoveTowards(speed, std::copysign(pace, way), swing * dt);
    const float next = value + speed * dt;
    // Where it would pass its goal in this frame, it stops there, if it can without a jolt: a goal that came nearer at
    // once stopped a fast move dead in a frame. Otherwise it passes the goal and comes back.
    const float landing = way / dt;
    if ((next - goal) * (value - goal) < 0.0f && std::abs(landing - last) <= swing * dt &&
        std::abs(landing) <= swing * dt) {
        value = goal;
        speed = 0.0f;
        return;
    }
    value = next;
}

void CameraController::SetFieldOfView(float degrees) {
    _camera->SetFieldOfView(_screenShape ? _screenShape->Widen(degrees) : degrees);
}

Vector3 CameraController::KeepOutOfObstacles(Vector3 eye) const {
    constexpr float MostRise = 12.0f;  ///< Units. Over a train the camera rises; under a roof it comes closer.
    std::array<Ref<Collider>, 4> colliders;
    const int overlaps =
        Physics::OverlapSphere(eye, Clearance, colliders, Layers::Environment.Mask(), QueryTriggers::Ignore);
    std::array<Bounds, 8> found;
    int count = 0;
    for (const Ref<Collider>& collider : std::span(colliders).first(overlaps)) {
        if (!IsDrawnElsewhere(*collider)) found[count++] = collider->WorldBounds();
    }
    for (const MovingTrain* train : MovingTrain::Showing()) {
        const std::optional<Bounds> drawn = train->DrawnBounds();
        if (drawn && glm::distance(drawn->ClosestPoint(eye), eye) <= Clearance && count < std::ssize(found)) {
            found[count++] = *drawn;
        }
    }
    if (count == 0) return eye;
    // A roof over the runner, such as a tunnel's, is never risen onto: the runner would be left out of sight under it.
    const Vector3 from = _character->Motor()->WorldBodyCenterPosition();
    float top = -Math::Infinity, bottom = -Math::Infinity;
    for (const Bounds& bounds : std::span(found).first(count)) {
        top = std::max(top, bounds.Max().y);
        bottom = std::max(bottom, bounds.Min().y);
    }
    if (bottom <= from.y && top + Clearance - eye.y <= MostRise) return {eye.x, top + Clearance, eye.z};

    const std::optional<Obstacle> hit = FirstInTheWay(from, eye);
    if (!hit || hit->distance <= Clearance) return eye;
    return from + glm::normalize(eye - from) * (hit->distance - Clearance);
}

CameraController::Lifting CameraController::LiftOverObstacles(Vector3 from, Vector3 eye) const {
    // In a tunnel or under a gate the camera keeps to the height that the roof leaves it.
    if (_environmentModifier && _environmentModifier->HasEnvironments()) return {};
    const CharacterMotor& motor = *_character->Motor();
    float height = eye.y;
    std::optional<Bounds> end;
    // Once it has begun to rise, or is still up.
    const bool isLifting = _lift > Clearance || _liftSpeed > 0.0f;

    // Over the top of what lies ahead, where it is already as far over as to pass over it.
    std::array<Bounds, 8> found;
    const int count = ObstaclesAhead(from, eye, motor.WorldPlacerPosition().z, found);
    for (const Bounds& bounds : std::span(found).first(count)) {
        const bool isOver = bounds.Min().x <= eye.x && eye.x <= bounds.Max().x;
        // A bar over a gap is seen through from the height of the shot, but not one that the camera has risen for.
        const bool isHeldOver = _liftedFor && _liftedFor->Intersects(bounds) && bounds.Max().y > eye.y - Headroom;
        if (isOver && (IsWithinReach(bounds, eye) || isHeldOver)) height = std::max(height, bounds.Max().y + Headroom);
    }

    // A runner just past the end of something tall, in its lane or on the way into it, is hidden behind it from a
    // camera that trails it at its usual height. The camera rises until its line to the top of the runner's head passes
    // over that end.
    std::array<Vector3, 3> points;
    const int pointCount = RunnerPoints(motor, points);
    for (const Vector3& head : std::span(points).subspan(1, pointCount - 1)) {
        const std::optional<Bounds> bounds = PassedObstacleInTheWay(eye, head, eye.x, isLifting);
        if (!bounds) continue;
        const float past = std::max(head.z - bounds->Max().z, 1.0f);
        height = std::max(height, head.y + (bounds->Max().y + Clearance - head.y) * (head.z - eye.z) / past);
        end = bounds;
    }

    return {std::clamp(height - eye.y, 0.0f, MostLift), end};
}

// The tunnel brings the shot down under its roof from when the runner nears its mouth, at the shot's pace, which from
// high over a train's roof or a jump is too slow to be under the vault by the mouth. A slope down to the mouth, in
// step with the camera's way towards it, brings it there in time.
float CameraController::HighestBeforeTunnel(Vector3 eye) const {
    if (!_context.Roof) return Math::Infinity;
    const Bounds& roof = *_context.Roof;
    if (eye.x < roof.Min().x || eye.x > roof.Max().x || eye.z > roof.Max().z) return Math::Infinity;
    return roof.Min().y - Clearance + std::max(roof.Min().z - eye.z, 0.0f) * Slope;
}

// A gate's girder has no body that the camera's other checks would meet, and a runner that rises under it on a pogo
// stick or a jetpack would draw the camera up into it. The camera passes under it or over it, coming to either side
// along a slope: the runner's side where it can still reach both, else the side that it can reach, else the nearer one.
// Under it, it comes low enough for its line to the runner's head beyond to pass under the girder.
float CameraController::HeightClearOfGirders(Vector3 last, Vector3 eye) const {
    const CharacterMotor& motor = *_character->Motor();
    const float feet = motor.WorldPlacerPosition().y;
    std::array<Vector3, 3> points;
    RunnerPoints(motor, points);
    const Vector3 head = points[1];
    const Vector3 behind = eye + Math::Back * (Clearance + GirderReach);
    for (const Bounds& girder : TunnelController::GirderBoundsAhead(behind, 2.0f * GirderReach)) {
        const float under = girder.Min().y - Clearance, over = girder.Max().y + Clearance;
        // Once past it, the lens leaves the side that it passed on along the same slope, rather than at the shot's
        // pace from rest.
        if (girder.Max().z < eye.z - Clearance) {
            const auto past = [&](Vector3 at) { return std::max(at.z - girder.Max().z - Clearance, 0.0f) * Slope; };
            if (last.y <= under + past(last)) {
                eye.y = std::min(eye.y, under + past(eye));
            } else if (last.y >= over - past(last)) {
                eye.y = std::max(eye.y, over - past(eye));
            }
            continue;
        }
        const auto ahead = [&](Vector3 at) { return std::max(girder.Min().z - Clearance - at.z, 0.0f) * Slope; };
        const float aheadOfLast = ahead(last);
        const bool canPassUnder = last.y <= under + aheadOfLast, canPassOver = last.y >= over - aheadOfLast;
        bool isOver = feet >= girder.Max().y;
        if (canPassUnder != canPassOver) {
            isOver = canPassOver;
        } else if (!canPassUnder) {
            isOver = last.y - under > over - last.y;
        }
        if (isOver) {
            eye.y = std::max(eye.y, over - ahead(eye));
            continue;
        }
        float highest = under + ahead(eye);
        if (eye.z < girder.Min().z && head.y < girder.Min().y) {
            // A head that passes just under the girder asks the lens to come almost level with it at once: the lens
            // comes down to the underside along a slope as the runner nears the girder instead, and stays there.
            highest = std::min(highest, under + std::max(girder.Min().z - head.z, 0.0f) * Slope);
            if (head.z > girder.Min().z) {
                const float past = head.z - girder.Min().z;
                highest = std::min(highest, head.y + (girder.Min().y - head.y) * (head.z - eye.z) / past);
            }
        }
        eye.y = std::min(eye.y, highest);
    }
    return eye.y;
}

// What the shot's place is inside of, such as a train that the lens of the catch's low shot rises over, is no roof over
// it: taken for one, it cut the lift to nothing every 7 frames, and the lens fell onto the train's top and rose again.
float CameraController::RoomUnderRoof(Vector3 eye) {
    const std::optional<Obstacle> roof = FirstInTheWay(eye, eye + Math::Up * (MostLift + Clearance));
    return roof && roof->bounds.Min().y > eye.y ? std::max(roof->distance - Clearance, 0.0f) : MostLift;
}

// Following the runner into a lane just past an obstacle's end would take the camera across over it, just above its
// top, which would fill the picture and then vanish from it as the camera passed its end. It waits beside what it
// would pass over on its way, until it is past it or high enough over it.
Vector3 CameraController::KeepBesideObstacles(Vector3 from, Vector3 eye, float rising) const {
    const CharacterMotor& motor = *_character->Motor();
    std::array<Bounds, 8> found;
    const int count = ObstaclesAhead(from, eye, motor.WorldPlacerPosition().z, found);
    for (const Bounds& bounds : std::span(found).first(count)) {
        // One that it is still rising over is waited beside until the lens is as high as it rises, not just out of
        // reach: the lift eases in, and would take it across only just over the top.
        if (!IsWithinReach(bounds, eye + Math::Down * rising)) continue;
        if (from.x < bounds.Min().x) {
            eye.x = std::min(eye.x, std::max(from.x, bounds.Min().x - Beside));
        } else if (from.x > bounds.Max().x) {
            eye.x = std::max(eye.x, std::min(from.x, bounds.Max().x + Beside));
        }
    }

    // Beside what hides the runner just past its end, the camera goes no further towards it than to where its line to
    // the runner passes the end's corner: the runner shows past the side of what is too tall to see over.
    std::array<Vector3, 3> points;
    for (const Vector3& point : std::span(points).first(RunnerPoints(motor, points))) {
        std::optional<Bounds> bounds = PassedObstacleInTheWay(eye, point, from.x);
        // A line that passes within `Clearance` of a side is held as one that meets it, so that the camera comes out
        // from behind it at the pace of the runner rather than in steps.
        for (const float shift : {-Clearance, Clearance}) {
            if (bounds) break;
            bounds = PassedObstacleInTheWay(eye + Math::Right * shift, point + Math::Right * shift, from.x);
        }
        if (!bounds || (bounds->Min().x <= from.x && from.x <= bounds->Max().x)) continue;
        const float side = from.x < bounds->Min().x ? 1.0f : -1.0f;
        const float corner = (side > 0.0f ? bounds->Min().x : bounds->Max().x) - side * Clearance;
        // The share of the way from the lens to the runner at which the line meets the plane of the end.
        const float share = (bounds->Max().z - eye.z) / std::max(point.z - eye.z, 1.0f);
        const float shows = share < 1.0f ? (corner - point.x * share) / (1.0f - share) : -side * Math::Infinity;
        // While the runner is hidden from where the camera is, or will be once it has risen, it may draw back as far as
        // over the outer lane's far side.
        const float back =
            PassedObstacleInTheWay(from + Math::Up * rising, point, from.x) ? Drift * Time::DeltaTime() : 0.0f;
        const float outer = 1.5f * WorldConstants::CellWidth - Clearance;
        eye.x = side > 0.0f ? std::min(eye.x, std::max({std::min(from.x, -outer), from.x - back, shows}))
                            : std::max(eye.x, std::min({std::max(from.x, outer), from.x + back, shows}));
    }
    return eye;
}

Vector3 CameraController::NextShakeOffset() {
    if (_shakeLength <= 0.0f || Time::DeltaTime() <= 0.0f) return Math::Zero;
    const auto t = static_cast<float>(_shakeLength * Time::Elapsed());
    _shakeLength -= Time::DeltaTime();
    const Vector2 noise(Math::PerlinNoise(t, 0.5f), Math::PerlinNoise(0.5f, t));
    return {(2.0f * noise - 1.0f) * _shakePower, 0.0f};
}

void CameraController::UpdateMenu() {
    if (!_menuConfig) return;
    _menuHandledRatio += Time::DeltaTime() * MenuHandheldSpeed * MenuHandheldDistance;
    const Vector3 sway(std::cos(_menuHandledRatio.x), std::sin(_menuHandledRatio.y), std::sin(_menuHandledRatio.z));

    _camera->GetNode()->SetLocalPosition(_menuConfig->Offset() + sway);
    _camera->GetNode()->SetLocalRotation(Math::LookRotation(_focus));
    SetFieldOfView(_menuConfig->FieldOfView());
    _tiltOffset = 0.0f;
}

void CameraController::WorldReposition(float amount) {
    Node& node = *_camera->GetNode();
    node.SetPosition(node.Position() + Math::Back * amount);
    if (_liftedFor) _liftedFor->center += Math::Back * amount;
}

void CameraController::Shake(float seconds) { _shakeLength = std::max(_shakeLength, seconds); }

bool CameraController::CameraEnabled() const { return _camera->Enabled(); }
void CameraController::SetCameraEnabled(bool enabled) { _camera->SetEnabled(enabled); }

QUARN_DESCRIBE(CameraRigController) { QUARN_FIELD(_animator, Required); }

void CameraRigController::OnStartRun() { _animator->SetTrigger(AnimationConstants::Start); }
void CameraRigController::OnReset() { _animator->SetTrigger(AnimationConstants::Reset); }

QUARN_DESCRIBE(CameraEffectsController) {
    QUARN_FIELD(_effectsPoolName);
    QUARN_FIELD(_reviveEffectParent);
    QUARN_FIELD(_speedStripesParent);
    QUARN_FIELD(_reviveEffectTemplate, Required);
    QUARN_FIELD(_speedStripesEffect);
    QUARN_METHOD(PlayReviveEffect);
    QUARN_METHOD(PlaySpeedStripes);
    QUARN_METHOD(StopSpeedStripes);
}

void CameraEffectsController::OnCreate() {
    _pool = PoolManager::Pools().Find(_effectsPoolName);
    if (!_pool) _pool = PoolManager::Pools().Create(_effectsPoolName, GetNode());
}

void CameraEffectsController::PlayReviveEffect() {
    if (!_reviveEffect) _reviveEffect = Instantiate(_reviveEffectTemplate, _reviveEffectParent);
    _reviveEffect->Play();
}

void CameraEffectsController::PlaySpeedStripes() {
    if (_speedStripes) return;
    const Ref stripes = _pool->Spawn(_speedStripesEffect.Get(), _speedStripesParent.Get());
    stripes->SetLocalPosition(_speedStripesEffect->LocalPosition());
    stripes->SetLocalRotation(_speedStripesEffect->LocalRotation());
    _speedStripes = stripes->GetComponent<SpeedStripesEffectController>();
    _speedStripes->Activate(true);
}

void CameraEffectsController::StopSpeedStripes() {
    if (!_speedStripes) return;
    _speedStripes->Activate(false);
    StopEffect(_speedStripes->GetNode());
    _speedStripes = nullptr;
}

void CameraEffectsController::StopEffect(Node* effect) {
    _pool->Despawn(effect);
    effect->SetLocalPose(Math::Zero, Math::Identity, Math::One);
}

}  // namespace Quarn::Corvane
