/*
 * Hides the runner during a lane change and brings it back, in two ways that share a set of states
 * and the motor's events. The base class subscribes to start, finish and side impact, and the
 * subclasses move from Disappearing to Invisible and back to None. The default effect shrinks and
 * recolours the model and waits for the finish event to enter Appearing; the animated one ignores
 * that event and is paced by its animator and timers. Each undoes its changes to the runner in its
 * own EndEffect.
 */
#include "presentation/effects/teleport_effects.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/cosmetic_random.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_info.h"
#include "runner/character/motor/character_motor.h"

namespace Quarn::Corvane {

using enum TeleportEffectState;

QUARN_DESCRIBE(TeleportEffectController) {}

void TeleportEffectController::Initialize(CharacterInfo* character) {
    // The qualified call skips a subclass's override and just drops listeners left from an earlier
    // character, so that a second Initialize does not handle each event twice.
    TeleportEffectController::Cleanup();
    Character = character;
    CharacterMotorEvents& events = *character->Motor()->Events();
    events.OnLaneChangeStarted.AddListener(this, &TeleportEffectController::OnLaneChangingStarted);
    events.OnLaneChangeFinished.AddListener(this, &TeleportEffectController::OnLaneChangingFinished);
    // A side turns the change back, and the runner stumbles back in sight as on foot rather than inside the warp.
    events.OnSideImpact.AddListener(this, [this](const CharacterMotorEvents::CollisionEventData&) {
        if (_teleportState != TeleportEffectState::None) OnLaneChangingRefused();
    });
}

// Character stays set afterwards, because the subclasses' Cleanup still needs it to restore the
// runner.
void TeleportEffectController::Cleanup() {
    if (!Character) return;
    CharacterMotorEvents& events = *Character->Motor()->Events();
    events.OnLaneChangeStarted.RemoveListeners(this);
    events.OnLaneChangeFinished.RemoveListeners(this);
    events.OnSideImpact.RemoveListeners(this);
}

CharacterGraphicsController& TeleportEffectController::Graphics() const { return *Ref(Character->Graphics()); }
CharacterGraphics& TeleportEffectController::Model() const { return *Graphics().ModelGraphics(); }

TeleportEffectHelper::Renderers TeleportEffectController::BoardRenderers() const {
    const std::vector<Renderer*> renderers = Graphics().PropsController()->GetCurrentHoverboardRenderers();
    return {renderers.begin(), renderers.end()};
}

// The time limits in the OnUpdate methods count from here, since entering a state restarts the
// timer, even when it is the same state.
void TeleportEffectController::EnterState(TeleportEffectState state) {
    _teleportState = state;
    _timer = 0.0f;
}

QUARN_DESCRIBE(DefaultTeleportEffectController) {
    QUARN_FIELD(_teleportFXMaterial, Required);
    QUARN_FIELD(_warpEffectTemplate, Required);
    QUARN_FIELD(_warpSpeedScale);
    QUARN_FIELD(_warpPlayOffset);
    QUARN_FIELD(_endModelScale);
}

void DefaultTeleportEffectController::Initialize(CharacterInfo* character) {
    TeleportEffectController::Initialize(character);
    EnterState(None);
    Graphics().StopLaneChangingAnimation = true;
}

void DefaultTeleportEffectController::Cleanup() {
    TeleportEffectController::Cleanup();
    if (!Character) return;
    Graphics().StopLaneChangingAnimation = false;
    if (_teleportState == None) return;
    PlayWarp();
    Graphics().ReparentGraphics();
    EndEffect();
}

void DefaultTeleportEffectController::OnLaneChangingStarted(int) {
    // A warp still frozen from the previous change must be released before _warpEffectAnimator is
    // overwritten below, since PlayWarp could not reach it afterwards.
    PlayWarp();
    _teleportDuration = Character->Motor()->Abilities()->LaneChangeDuration();
    // For a change of 0.3 s and the default offset of -0.01, the warp starts at 0.29 s, just
    // before the change ends.
    _warpPlayTime = _teleportDuration + _warpPlayOffset;
    Node* warp = Graphics().EffectsController()->PlayEffectOnCharacter(_warpEffectTemplate, nullptr, true);
    _warpEffectAnimator = warp->GetComponent<Animator>();
    // Speed 0 holds the warp still until PlayWarp lets it run.
    _warpEffectAnimator->SetSpeed(0.0f);

    Node* model = Model().GetNode();
    model->SetParent(GetNode());
    Model().SetMaterials(_teleportFXMaterial);
    // A change can start while the last effect still runs. The board then already wears
    // _teleportFXMaterial, and caching again would replace the stored originals with nulls.
    if (_teleportState == None) {
        _hoverboardRenderers = BoardRenderers();
        _hoverboardMaterialsCache =
            TeleportEffectHelper::AssignMaterialToAll(_hoverboardRenderers, _teleportFXMaterial);
    }

    _scaleTween.Kill();
    _scaleTween = Tweens::Scale(model, _endModelScale, _teleportDuration);
    TweenMaterialOffset();
    EnterState(Disappearing);
}

void DefaultTeleportEffectController::OnLaneChangingFinished() {
    // A change that began before the board was ridden has hidden nothing.
    if (_teleportState == None) return;
    PlayWarp();
    _scaleTween.Kill();
    Graphics().ReparentGraphics();
    // The model is kept at scale zero during Appearing; EndEffect brings it back to full size
    // after _teleportDuration.
    Model().GetNode()->SetLocalScale(Math::Zero);
    TweenMaterialOffset();
    EnterState(Appearing);
}

void DefaultTeleportEffectController::OnLaneChangingRefused() {
    // The warp still waiting for the far lane is dropped; one already playing plays out.
    if (Animator* warp = std::exchange(_warpEffectAnimator, nullptr)) {
        Graphics().EffectsController()->StopEffectOnCharacter(warp->GetNode());
    }
    Graphics().ReparentGraphics();
    EndEffect();
}

void DefaultTeleportEffectController::OnUpdate() {
    if (_teleportState == None) return;
    _timer += Time::DeltaTime();
    if (_teleportState == Disappearing) {
        Node* model = Model().GetNode();
        // Only z follows the motor, so the model keeps pace with the run while x and y stay where
        // they were.
        model->SetPosition({Vector2(model->Position()), Character->Motor()->WorldPlacerPosition().z});
        if (_timer >= _warpPlayTime) {
            // From here the timer decides nothing: the motor's finish event moves the effect on to
            // Appearing.
            EnterState(Invisible);
            PlayWarp();
        }
    } else if (_teleportState == Appearing && _timer >= _teleportDuration) {
        EndEffect();
    }
}

void DefaultTeleportEffectController::TweenMaterialOffset() {
    constexpr float FullOffset = 0.2f;
    const Ref<Material> material = _teleportFXMaterial;
    Tweens::To(
        material, [material] { return material->GetFloat("_Offset"); },
        [material](float offset) { material->SetFloat("_Offset", offset); }, FullOffset, _teleportDuration);
}

// Also called wherever a change is cut short, so that no warp is left frozen on the runner.
void DefaultTeleportEffectController::PlayWarp() {
    // Taking the animator out of the field makes this a one-shot: a second call finds null and
    // returns, so callers need not know whether the warp has started.
    Animator* warp = std::exchange(_warpEffectAnimator, nullptr);
    if (!warp) return;
    warp->SetFloat(AnimationConstants::GameSpeed, Character->Motor()->ForwardSpeedTarget() * _warpSpeedScale);
    warp->SetSpeed(1.0f);
}

void DefaultTeleportEffectController::EndEffect() {
    // A tween left running would go on writing the scale after the reset below.
    _scaleTween.Kill();
    Model().GetNode()->SetLocalScale(Math::One);
    Model().ResetMaterials();
    // The exchange empties the list, so a later EndEffect has no board renderer left to touch
    // until another change fills it again.
    TeleportEffectHelper::AssignMaterials(std::exchange(_hoverboardRenderers, {}), _hoverboardMaterialsCache);
    EnterState(None);
}

QUARN_DESCRIBE(AnimatedTeleportEffectController) {
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_gameSpeedMultiplier);
    QUARN_FIELD(_reparentToCharacter);
    QUARN_FIELD(_positionOffset);
    QUARN_FIELD(_endEffect);
    QUARN_FIELD(_minAnimationWaitTime);
    QUARN_FIELD(_endTime);
}

void AnimatedTeleportEffectController::Initialize(CharacterInfo* character) {
    TeleportEffectController::Initialize(character);
    if (_reparentToCharacter) {
        GetNode()->SetParent(character->GetNode());
        GetNode()->SetLocalPosition(Math::Zero);
    }
    if (_hoverboardRenderers.empty()) _hoverboardRenderers = BoardRenderers();
    // The node is off until the first change; the motor's start event, not an update, turns it on.
    GetNode()->SetActive(false);
}

void AnimatedTeleportEffectController::Cleanup() {
    TeleportEffectController::Cleanup();
    if (Character) EndEffect();
}

void AnimatedTeleportEffectController::OnLaneChangingStarted(int direction) {
    const CharacterMotor& motor = *Character->Motor();
    GetNode()->SetActive(true);
    // OnUpdate and OnLaneChangingRefused both switch the animator off, so each change has to
    // switch it on again.
    _animator->SetEnabled(true);
    _animator->SetInteger(AnimationConstants::Direction, direction);
    _animator->SetFloat(AnimationConstants::GameSpeed, motor.ForwardSpeedTarget() * _gameSpeedMultiplier);
    _animator->SetTrigger(AnimationConstants::LaneChangingStarted);
    ShowRunner(false);
    _startPos = motor.WorldPlacerPosition();
    EnterState(Disappearing);
}

void AnimatedTeleportEffectController::OnLaneChangingRefused() {
    _animator->SetEnabled(false);
    GetNode()->SetActive(false);
    EndEffect();
}

void AnimatedTeleportEffectController::OnUpdate() {
    if (_teleportState == None) return;
    _timer += Time::DeltaTime();
    if (_teleportState == Invisible && _timer >= _endTime) {
        EndEffect();
    } else if (_teleportState == Disappearing && _timer >= _minAnimationWaitTime &&
               _animator->GetCurrentStateInfo().normalizedTime >= 1.0f) {
        // Reached once the animation has played through, but not before _minAnimationWaitTime, so
        // that a state already standing at 1.0 when the change begins cannot end the phase at
        // once. The default _endTime of 0.2 s then counts from this point.
        _animator->SetEnabled(false);
        EnterState(Invisible);
    }
    // The effect stays in the lane it began in and keeps up with the run: start (-2, 0, 50), motor
    // z 53 and offset (0, 1, 0) give (-2, 1, 53).
    GetNode()->SetPosition(Vector3(Vector2(_startPos), Character->Motor()->WorldPlacerPosition().z) + _positionOffset);
}

void AnimatedTeleportEffectController::OnLateUpdate() {
    if (_teleportState != Invisible || !_endEffect) return;
    Vector3 position = _endEffect->Position();
    position.y = Character->GetNode()->Position().y + _positionOffset.y;
    _endEffect->SetPosition(position);
}

void AnimatedTeleportEffectController::ShowRunner(bool show) {
    Model().SetRenderersEnabled(show);
    TeleportEffectHelper::SetEnabled(_hoverboardRenderers, show);
}

void AnimatedTeleportEffectController::EndEffect() {
    ShowRunner(true);
    EnterState(None);
}

QUARN_DESCRIBE(ColorChangingTeleportEffectController) {
    QUARN_FIELD(_colorCount);
    QUARN_FIELD(_effectRenderers);
    QUARN_FIELD(_offsetInXAxis);
}

void ColorChangingTeleportEffectController::Initialize(CharacterInfo* character) {
    // The base call fills _hoverboardRenderers, which Collect reads, so it has to come first.
    AnimatedTeleportEffectController::Initialize(character);
    _bands.Collect(_hoverboardRenderers, _effectRenderers, _offsetInXAxis);
}

void ColorChangingTeleportEffectController::OnLaneChangingStarted(int direction) {
    AnimatedTeleportEffectController::OnLaneChangingStarted(direction);
    // The current offset is passed along so that OffsetOtherThan can tell when the draw repeats
    // the band on show. With the default _colorCount of 1 the result is 0 each time.
    _bands.SetOffset(ColorBands::OffsetOtherThan(_bands.Offset(), CosmeticRandom().Range(0, _colorCount), _colorCount));
}

}  // namespace Quarn::Corvane
