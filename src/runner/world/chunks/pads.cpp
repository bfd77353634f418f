#include "runner/world/chunks/pads.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "runner/character/character_triggers.h"
#include "runner/character/input/quarn_input.h"
#include "runner/character/motor/character_motor.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Pads";

CharacterTriggerEvent& EntryOf(const Component& pad) {
    return Ref(pad.GetComponent<CharacterTrigger>())->OnCharacterEnter;
}

}  // namespace

QUARN_DESCRIBE(ForcedJump) {
    QUARN_FIELD(_targetSpeed);
    QUARN_FIELD(_endOffsetY);
    QUARN_FIELD(_height);
}

void ForcedJump::ForceJump(CharacterMotor* motor) const {
    motor->ForceJumpTo(StartZ(), GetNode()->Position().y, _height, _targetSpeed);
}

QUARN_DESCRIBE(JumpPad) {}

void JumpPad::OnCreate() { EntryOf(*this).AddListener(this, &JumpPad::ForceJump); }

QUARN_DESCRIBE(SpeedPad) { QUARN_FIELD(_speed); }

void SpeedPad::OnCreate() {
    EntryOf(*this).AddListener(this, [this](CharacterMotor* motor) { motor->SetFixedSpeedBoost(_speed); });
}

QUARN_DESCRIBE(TapLaunchPad) {
    QUARN_FIELD(_trigger, Required);
    QUARN_FIELD(_prompt);
    QUARN_FIELD(_minDuration);
    QUARN_FIELD(_characterPlacement);
}

void TapLaunchPad::OnCreate() { _trigger->OnCharacterEnter.AddListener(this, &TapLaunchPad::Hold); }

void TapLaunchPad::OnDisable() { LetGo(); }

// It listens for taps only while it holds the runner.
void TapLaunchPad::Hold(CharacterMotor* motor) {
    LetGo();
    SetEnabled(true);
    _motor = motor;
    _timer = 0.0f;
    _entry = motor->WorldPlacerPosition() - GetNode()->Position();
    motor->Velocity.z = 0.0f;
    motor->SetCanAccelerateForward(false);
    QuarnInput::Instance()->OnSingleTap.AddListener(&_holding, [this] { Launch(); });
}

void TapLaunchPad::OnUpdate() {
    if (!_motor) return;
    // A swipe or a power-up has freed the runner, whom a later tap must not fetch back.
    if (_motor->CanAccelerateForward()) return LetGo();

    // The motor takes up its speed again with every step, so the runner is put back in every frame, on the way from
    // where it stepped on: pulled from where the motor took it, it would run past the spot before coming back.
    _timer += Time::DeltaTime();
    if (_prompt) _prompt->SetActive(Time::DeltaTime() > 0.0f);  // Not over the pause screen.
    const float progress = std::min(_timer / _minDuration, 1.0f);
    _motor->Teleport(GetNode()->Position() + Math::Lerp(_entry, _characterPlacement, progress));
}

void TapLaunchPad::Launch() {
    if (_motor) ForceJump(_motor);
    LetGo();
}

void TapLaunchPad::LetGo() {
    _motor = nullptr;
    _holding.Reset();
    if (_prompt) _prompt->SetActive(false);
}

QUARN_DESCRIBE(TeleporterJumpCurve) { QUARN_FIELD(_characterSpeedCondition); }

QUARN_DESCRIBE(TeleportExitPad) {
    QUARN_FIELD(_exitCurves);
    QUARN_METHOD(OnCharacterEnter);
}

void TeleportExitPad::OnCreate() {
    if (std::ssize(_exitCurves) != GetNode()->ChildCount()) {
        EngineLog::Warning(LogTag, "ExitCurve list count does not match amount of children.");
    }
}

TeleporterJumpCurve* TeleportExitPad::GetExitCurveOrNull(float currentForwardVelocity, bool forceFirstEntry) const {
    TeleporterJumpCurve* chosen = forceFirstEntry && !_exitCurves.empty() ? _exitCurves.front().Get() : nullptr;
    for (TeleporterJumpCurve* curve : _exitCurves) {
        if (curve->CharacterSpeedCondition() > currentForwardVelocity) continue;
        if (!chosen || curve->CharacterSpeedCondition() > chosen->CharacterSpeedCondition()) chosen = curve;
    }
    return chosen;
}

void TeleportExitPad::OnCharacterEnter(CharacterMotor* motor) const {
    if (const TeleporterJumpCurve* curve = GetExitCurveOrNull(motor->Velocity.z, false)) curve->ForceJump(motor);
}

QUARN_DESCRIBE(TreadmillPad) {
    QUARN_FIELD(_trigger, Required);
    QUARN_FIELD(_exitSpeed);
    QUARN_FIELD(_treadmillCenter);
}

void TreadmillPad::OnCreate() { _trigger->OnCharacterEnter.AddListener(this, &TreadmillPad::ReportEntry); }

void TreadmillPad::ReportEntry() const {
    EngineLog::Info(LogTag, "Character entered treadmill. Center ({}, {}, {}), exit speed {}", _treadmillCenter.x,
                    _treadmillCenter.y, _treadmillCenter.z, _exitSpeed);
}

}  // namespace Quarn::Corvane
