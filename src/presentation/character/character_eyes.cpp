/*
 * Drives a character's blinking and gaze: one controller moves a blend shape between open and
 * closed on timers, the other shifts the eye texture to follow a target point. A config asset
 * hands both their settings. Each needs settings and a face renderer, which may arrive in either
 * order, because applying the config and assigning a renderer both end in the enabling step. The
 * two meet when the gaze switches between following and looking away, which asks for a blink.
 * While the eyes are animated, timed blinks pause and the gaze uses its animated origin and
 * target.
 */
#include "presentation/character/character_eyes.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_props.h"
#include "presentation/cosmetic_random.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(EyeBlinkSettings) {
    QUARN_FIELD(Enable);
    QUARN_FIELD(BlinkDuration);
    QUARN_FIELD(MinTimeBetweenBlinks);
    QUARN_FIELD(MaxTimeBetweenBlinks);
}

QUARN_DESCRIBE_VALUE(EyeFocusSettings) {
    QUARN_FIELD(Enable);
    QUARN_FIELD(EyeMaterialIndex);
    QUARN_FIELD(FocusAreaSize);
    QUARN_FIELD(TextureOffsetLimit);
    QUARN_FIELD(OutOfFocusOffsetDecrease);
    QUARN_FIELD(MaxTimeBetweenShifts);
    QUARN_FIELD(MinTimeBetweenShifts);
}

QUARN_DESCRIBE(CharacterEyesConfig) {
    QUARN_FIELD(_forceResetSettings);
    QUARN_FIELD(_blinkSettings);
    QUARN_FIELD(_focusSettings);
}

void CharacterEyesConfig::ApplyToCharacter(CharacterGraphics& graphics) const {
    if (_forceResetSettings) graphics.EyeControlSwitchTransform()->SetPosition(Math::Zero);
    if (CharacterBlinkController* blink = graphics.BlinkController()) {
        // Switched-off settings become nullopt, on which the controller's update returns early.
        // Initialize comes first because the enabling step reads the settings.
        blink->Initialize(_blinkSettings.Enable ? std::optional(_blinkSettings) : std::nullopt);
        blink->EnableBlinkIfValid();
    }
    if (CharacterEyeFocusController* focus = graphics.EyeFocusController()) {
        focus->Initialize(graphics, _focusSettings.Enable ? std::optional(_focusSettings) : std::nullopt);
        focus->EnableEyeFocusIfValid();
    }
}

QUARN_DESCRIBE(CharacterBlinkController) {
    QUARN_FIELD(_blinkBlendShapeIndex);
    QUARN_FIELD(_closedEyeValue);
    QUARN_FIELD(_openEyeValue);
}

void CharacterBlinkController::AssignMeshRenderer(SkinnedMeshRenderer* faceRenderer) {
    // Null is ignored, so an earlier renderer stays in use.
    if (!faceRenderer) return;
    _faceRenderer = faceRenderer;
    EnableBlinkIfValid();
}

void CharacterBlinkController::AssignHeadBlendShapeListener(BlendShapeListener* blendShapeListener) {
    _headBlendShapeListener = blendShapeListener;
}

void CharacterBlinkController::Initialize(std::optional<EyeBlinkSettings> settings) {
    _isBlinking = false;
    _blinkSettings = settings;
    // Comes last, because the new wait is worked out from the flag and the settings above.
    RestartTimer();
}

void CharacterBlinkController::EnableBlinkIfValid() {
    if (!_faceRenderer || !_blinkSettings) return;
    const Mesh* face = _faceRenderer->SharedMesh();
    // A mesh with 3 blend shapes allows indices 0 to 2; an index of 3 disables the component.
    SetEnabled(face && _blinkBlendShapeIndex < face->BlendShapeCount());
    if (Enabled()) _faceRenderer->SetBlendShapeWeight(_blinkBlendShapeIndex, _openEyeValue);
}

void CharacterBlinkController::DisableBlink() {
    if (_isBlinking) {
        // Has to run before the component is disabled, since ToggleBlink does nothing afterwards
        // and the eyes would stay shut.
        ToggleBlink();
        _isBlinking = false;
        RestartTimer();
    }
    SetEnabled(false);
}

void CharacterBlinkController::ToggleBlink() {
    if (!Enabled()) return;
    _isBlinking = !_isBlinking;
    _faceRenderer->SetBlendShapeWeight(_blinkBlendShapeIndex, _isBlinking ? _closedEyeValue : _openEyeValue);
}

void CharacterBlinkController::Blink() {
    // Makes the timer due, so the eyes close in the next update that reaches the timer. During a
    // blink it is left alone, as this would cut the blink short.
    if (!_isBlinking) _blinkTimer = _blinkWaitTime;
}

float CharacterBlinkController::GetBlinkWaitTime() const {
    if (!_blinkSettings) return 0.0f;
    if (_isBlinking) return _blinkSettings->BlinkDuration;
    return CosmeticRandom().Range(_blinkSettings->MinTimeBetweenBlinks, _blinkSettings->MaxTimeBetweenBlinks);
}

void CharacterBlinkController::OnUpdate() {
    if (!_faceRenderer || !_faceRenderer->GetNode()->ActiveInHierarchy() || !_blinkSettings) return;
    // Told before the return below, so the listener learns both when the animation takes over and
    // when it ends.
    if (_headBlendShapeListener)
        _headBlendShapeListener->SetBlendShapeEnabled(_blinkBlendShapeIndex, IsEyeBeingAnimated);
    // The timer stands still meanwhile and goes on from the same value.
    if (IsEyeBeingAnimated) return;
    _blinkTimer += Time::DeltaTime();
    if (_blinkTimer < _blinkWaitTime) return;
    // Toggled before the restart, because the next wait depends on the new state: BlinkDuration
    // when just closed, a random gap when just opened. In the other order the eyes would stay shut
    // for the long gap.
    ToggleBlink();
    RestartTimer();
}

void CharacterBlinkController::RestartTimer() {
    _blinkTimer = 0.0f;
    _blinkWaitTime = GetBlinkWaitTime();
}

QUARN_DESCRIBE(CharacterEyeFocusController) {
    QUARN_FIELD(_textureOffsetMultiplier);
    QUARN_FIELD(_headTransform, Required);
    QUARN_FIELD(_defaultFocusOrigin, Required);
    QUARN_FIELD(_focusOriginWhenAnimated, Required);
    QUARN_FIELD(_focusTargetWhenAnimated, Required);
    QUARN_FIELD(_focusAreaScale);
    QUARN_FIELD(_debugMode);
}

void CharacterEyeFocusController::Initialize(const CharacterGraphics& graphics,
                                             std::optional<EyeFocusSettings> focusSettings) {
    _focusSettings = focusSettings;
    _blinkController = graphics.BlinkController();
    // OnUpdate tests against these limits before it sets them, so they need a starting value.
    if (_focusSettings) _currentOffsetLimits = _focusSettings->TextureOffsetLimit;
}

void CharacterEyeFocusController::AssignMeshRenderer(SkinnedMeshRenderer* faceRenderer) {
    if (!faceRenderer) return;
    _faceRenderer = faceRenderer;
    EnableEyeFocusIfValid();
}

void CharacterEyeFocusController::AssignScreenFocusPoint(Node* focusPoint) {
    _defaultFocusTarget = focusPoint;
    _originalFocusPosition = _defaultFocusTarget->LocalPosition();
}

void CharacterEyeFocusController::EnableEyeFocusIfValid() {
    if (!_faceRenderer || !_focusSettings) return;
    SetEnabled(HasEyeMaterial());
    // Undoes the last random shift.
    if (Enabled() && _defaultFocusTarget) _defaultFocusTarget->SetLocalPosition(_originalFocusPosition);
}

bool CharacterEyeFocusController::IsOffsetWithinLimit(Vector2 offset) const {
    return std::abs(offset.x) <= _currentOffsetLimits.x && std::abs(offset.y) <= _currentOffsetLimits.y;
}

void CharacterEyeFocusController::OnUpdate() {
    if (!_faceRenderer || !_faceRenderer->GetNode()->ActiveInHierarchy()) return;
    if (!_focusSettings || !_defaultFocusTarget) return;
    // Debug mode makes no shifts and adopts the target's present place as the centre, so the
    // target can be moved freely while the eyes follow within the limits.
    if (_debugMode) {
        IsEyeBeingAnimated = false;
        _originalFocusPosition = _defaultFocusTarget->LocalPosition();
    } else {
        ShiftFocusPointWhenDue();
    }

    const Vector2 offset = GetTextureOffsetFromFocus();
    if (!_debugMode) {
        // The limits are those of the previous update, narrower while looking away, which keeps
        // the state from flickering at the border. With a limit of 0.5 and a decrease of 0.1, the
        // eyes give up beyond 0.5 and return at 0.4 or less.
        const bool isInFocus = IsEyeBeingAnimated || IsOffsetWithinLimit(offset);
        SwitchState(isInFocus ? FocusState::LookingAtFocusPoint : FocusState::LookingAway);
    }
    const bool looksAway = _currentState == FocusState::LookingAway;
    _currentOffsetLimits = _focusSettings->TextureOffsetLimit;
    if (looksAway) _currentOffsetLimits -= _focusSettings->OutOfFocusOffsetDecrease;
    if (_debugMode || !looksAway) {
        // The clamp matters for animated eyes and debug mode, which get here even with an offset
        // beyond the limits.
        UpdateEyeTextureOffset(glm::clamp(offset, -_currentOffsetLimits, _currentOffsetLimits));
    }
}

bool CharacterEyeFocusController::HasEyeMaterial() const {
    return _faceRenderer->SharedMesh() && _focusSettings->EyeMaterialIndex < _faceRenderer->MaterialCount();
}

void CharacterEyeFocusController::ShiftFocusPointWhenDue() {
    _focusShiftTimer += Time::DeltaTime();
    // The timer also counts while the eyes look away, so an overdue shift comes soon after they
    // are back.
    if (_currentState != FocusState::LookingAtFocusPoint || _focusShiftTimer < _focusShiftWaitTime) return;
    const Vector2 area = _focusSettings->FocusAreaSize * _focusAreaScale;
    const float x = CosmeticRandom().Range(-area.x, area.x);
    const float y = CosmeticRandom().Range(-area.y, area.y);
    // Added to the stored centre, not the present place, so shifts do not add up and the point
    // stays within the area.
    _defaultFocusTarget->SetLocalPosition(_originalFocusPosition + Vector3(x, y, 0.0f));
    _focusShiftTimer = 0.0f;
    _focusShiftWaitTime =
        CosmeticRandom().Range(_focusSettings->MinTimeBetweenShifts, _focusSettings->MaxTimeBetweenShifts);
}

void CharacterEyeFocusController::SwitchState(FocusState state) {
    if (std::exchange(_currentState, state) == state) return;
    // Centred once here, because OnUpdate writes no offset while the eyes look away.
    if (state == FocusState::LookingAway) UpdateEyeTextureOffset(Vector2(0.0f));
    if (_blinkController) _blinkController->Blink();
}

Vector2 CharacterEyeFocusController::GetTextureOffsetFromFocus() const {
    const Node& origin = IsEyeBeingAnimated ? *_focusOriginWhenAnimated : *_defaultFocusOrigin;
    const Node& target = IsEyeBeingAnimated ? *_focusTargetWhenAnimated : *_defaultFocusTarget;
    const Vector3 way = _headTransform->InverseTransformDirection(origin.Position() - target.Position());
    // Angles in radians in the head's space, so the offset limits are radians too. A way of (1, 0,
    // 1) gives about 0.785 across and 0 up.
    return {std::atan2(way.x, way.z), std::atan2(way.y, way.z)};
}

void CharacterEyeFocusController::UpdateEyeTextureOffset(Vector2 offset) {
    if (!HasEyeMaterial()) return;
    _faceRenderer->OwnMaterial(_focusSettings->EyeMaterialIndex)
        ->SetTextureOffset("_MainTex", offset * _textureOffsetMultiplier);
}

}  // namespace Quarn::Corvane
