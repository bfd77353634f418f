/*
 * Plays a run by feeding touches to the game, and offers this to drive scripts as commands and
 * readable state values. Before each frame Play drops, renews or follows a queue of planned moves,
 * each a gesture with the z where it is due, and touches the screen when the runner nears the
 * front one. PlayRun alternates Play with the driver's Step, so a touch is fed before the frame
 * that is to see it.
 */
#include "drive/autoplayer.h"

#include <algorithm>

#include "drive/command.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "platform/command_line.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/chunks/camera_volumes.h"
#include "runner/world/chunks/pads.h"
#include "runner/world/route/route_generation_system.h"

namespace Quarn::Corvane {

namespace {

constexpr float PlanEvery = 90.0f;       ///< World units.
constexpr float CommitmentTime = 0.35f;  ///< A swipe that is this few seconds away is not reconsidered.

}  // namespace

Autoplayer::Autoplayer(CharacterMotor& motor) : _motor(&motor) {
    motor.OnWorldRepositioned.AddListener(this, &Autoplayer::OnWorldRepositioned);
}

void Autoplayer::Play(float frameTime) {
    // A touch comes down in one frame and takes effect in the next.
    if (std::exchange(_isTouching, false)) return;

    const bool canSteer = _motor->IsActive && !_motor->StateAs<IdleState>() && !_motor->IsFlying() &&
                          !_motor->StateAs<CustomJumpingState>();
    if (!canSteer || IsHeldByPad()) {
        _plan.clear();
        // Minus infinity makes the distance travelled infinite, so ShouldPlan agrees on the first
        // steerable frame that is not mid-move, even in the air. The tap below is for a runner
        // held by a pad; one that cannot be steered gets no touch.
        _plannedAt = -Math::Infinity;
        if (canSteer) Touch(GestureInputType::SingleTap);
        return;
    }

    const float z = _motor->WorldPlacerPosition().z;
    if (ShouldPlan()) {
        _plan = PathPlanner(*_motor).Plan(frameTime);
        _plannedAt = z;
    }
    // The extra half frame rounds to the nearest one.
    if (!_plan.empty() && z + 1.5f * frameTime * _motor->Velocity.z >= _plan.front().z) {
        // At 60 frames a second and a speed of 12, a frame covers 0.2 units, so a move due at z
        // 100 is touched from about z 99.7 on. One move goes per call, and the next call only
        // clears _isTouching, so two moves are at least two frames apart.
        Touch(_plan.front().gesture);
        _plan.pop_front();
    }
}

bool Autoplayer::ShouldPlan() const {
    const bool isMidMove = _motor->IsChangingLane() || _motor->StateAs<DivingState>() ||
                           _motor->StateAs<RollingState>() || _motor->StateAs<DeterministicJumpingState>();
    if (isMidMove) return false;
    const float z = _motor->WorldPlacerPosition().z;
    const float travelled = std::abs(z - _plannedAt);
    if (travelled >= PathPlanner::Horizon / 2.0f) return true;
    // At a target speed of 20, a front move less than 7 units away blocks replanning, as does one
    // already overdue. Only the half-horizon test above overrides this.
    const bool isCommitted = !_plan.empty() && _plan.front().z - z < CommitmentTime * _motor->ForwardSpeedTarget();
    return travelled >= PlanEvery && _motor->Grounded() && !isCommitted;
}

bool Autoplayer::IsHeldByPad() const {
    // The scene is searched for pads only when the runner cannot accelerate.
    return !_motor->CanAccelerateForward() &&
           std::ranges::any_of(Scenes::FindAll<TapLaunchPad>(), &TapLaunchPad::IsHoldingRunner);
}

void Autoplayer::Touch(GestureInputType gesture) {
    using enum GestureInputType;
    // Each comparison counts as 0 or 1: Left gives (-1, 0), Up gives (0, 1), and a tap gives zero,
    // so the touch ends where it began.
    const Vector2 direction((gesture == Right) - (gesture == Left), (gesture == Up) - (gesture == Down));
    const Vector2 from = Vector2(Screen::Size()) / 2.0f;
    const Vector2 to = from + direction * (0.1f * static_cast<float>(Screen::Height()));
    Input::FeedTouch(0, TouchPhase::Began, from);
    Input::FeedTouch(0, TouchPhase::Moved, to);
    Input::FeedTouch(0, TouchPhase::Ended, to);
    _isTouching = true;
}

void Autoplayer::OnWorldRepositioned(float amount) {
    // Both shifts keep distances as they were: with the runner at 1000 and a plan made at 950,
    // moving by 900 leaves 100 and 50, still 50 travelled. Minus infinity stays as it is.
    _plannedAt -= amount;
    for (PathPlanner::Move& move : _plan) move.z -= amount;
}

namespace {

const CharacterMotor* FindMotor() { return Scenes::FindFirst<CharacterMotor>(); }

JsonValue Distance() {
    const CharacterMotor* motor = FindMotor();
    const auto* route = SystemProvider::GetSystem<RouteGenerationSystem>();
    if (!motor || !route) return {};
    return Math::FloorToInt(motor->WorldPlacerPosition().z - route->StartPos().z);
}

JsonValue Lane() {
    const CharacterMotor* motor = FindMotor();
    return motor ? JsonValue(WorldConstants::GetLanePosition(motor->WorldPlacerPosition().x)) : JsonValue();
}

JsonValue Alive() {
    const auto* stumble = Scenes::FindFirst<CharacterStumble>();
    return stumble ? JsonValue(stumble->IsAlive()) : JsonValue();
}

/// How far ahead of the runner the next tunnel's roof begins, 0 under one; null with none in the world ahead.
JsonValue RoofAhead() {
    const CharacterMotor* motor = FindMotor();
    if (!motor) return {};
    const Vector3 feet = motor->WorldPlacerPosition();
    const std::optional<Bounds> roof = TunnelController::RoofReachedAhead({feet.x, 1000.0f, feet.z}, 3000.0f);
    return roof ? JsonValue(std::max(0, Math::FloorToInt(roof->Min().z - feet.z))) : JsonValue();
}

/// Plays for at most that long, while the runner lives and until is false.
template <class Until>
void PlayRun(Driver& driver, double seconds, const Until& until) {
    const Ref character = Scenes::FindFirst<CharacterInfo>();
    if (!character) throw DriveError("there is no runner");

    Autoplayer player(*character->Motor());
    const double end = Time::UnscaledElapsed() + seconds;
    while (Time::UnscaledElapsed() < end && character->Stumble()->IsAlive() && !until()) {
        // This must equal the frame length that Step uses by default, or Play would misjudge how
        // far the runner gets in a frame.
        player.Play(1.0f / static_cast<float>(driver.Options().framesPerSecond));
        driver.Step();
    }
}

void Autoplay(Driver& driver, const DriveArguments& words) {
    PlayRun(driver, ParseNumber(words[0], 0, 86400), [] { return false; });
}

void AutoplayUntil(Driver& driver, const DriveArguments& words) {
    PlayRun(driver, ParseNumber(words[3], 0, 86400), [&] { return StateHolds(words); });
    // PlayRun returns in the same way on success, death or running out of time, so the expectation
    // is tested once more.
    if (!StateHolds(words)) throw DriveError(fmt::format("{} {} {} never held", words[0], words[1], words[2]));
}

const DriveCommand commands[] = {
    {"autoplay SECONDS", "plays the run by swipes for that long, or until the runner dies", Autoplay},
    {"autoplay-until KEY OP VALUE SECONDS", "plays the run by swipes until the expectation holds, within that long",
     AutoplayUntil},
};
const DriveValue values[] = {{"distance", Distance}, {"lane", Lane}, {"alive", Alive}, {"roofAhead", RoofAhead}};

}  // namespace
}  // namespace Quarn::Corvane
