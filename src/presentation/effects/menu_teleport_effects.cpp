/*
 * Makes a menu character and its board vanish and reappear around a teleport. One controller
 * scales the character under an effect material and shows a warp at its return; another hides it
 * at once and plays a warp at either end, and a third adds a colour step to that. All share a
 * state and a timer: TeleportStart and TeleportEnd enter a state, OnUpdate closes the timed ones,
 * and Cleanup brings back the normal look. Initialize has to supply the character first.
 */
#include "presentation/effects/menu_teleport_effects.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/character/character_graphics.h"
#include "presentation/menu/menu_character.h"
#include "presentation/menu/model_attach_points.h"

namespace Quarn::Corvane {

using enum TeleportEffectState;

QUARN_DESCRIBE(MenuTeleportEffectController) {
    QUARN_FIELD(_hoverboardRenderers);
    QUARN_FIELD(_lookForHoverboardRenderers);
    QUARN_METHOD(TeleportStart);
    QUARN_METHOD(TeleportEnd);
}

// Replaces the configured renderers with those of the active siblings, taking just the first
// renderer found under each. Without the flag or a parent, the configured list stays.
void MenuTeleportEffectController::OnStart() {
    if (!_lookForHoverboardRenderers || !GetNode()->Parent()) return;
    _hoverboardRenderers.clear();
    for (const Node* sibling : GetNode()->Parent()->Children()) {
        if (sibling == GetNode() || !sibling->ActiveSelf()) continue;
        if (auto* renderer = sibling->GetComponentInChildren<Renderer>()) _hoverboardRenderers.emplace_back(renderer);
    }
}

void MenuTeleportEffectController::Initialize(MenuCharacter* menuCharacter) { Character = menuCharacter; }

CharacterGraphics* MenuTeleportEffectController::Model() const {
    return Character ? Character->CharacterGraphics() : nullptr;
}

// Zeroing the timer here lets each phase measure its duration from its own start, although
// OnUpdate keeps counting in every state.
void MenuTeleportEffectController::EnterState(TeleportEffectState state) {
    _teleportState = state;
    _timer = 0.0f;
}

void MenuTeleportEffectController::EnableDisableRenderers(bool enabled) {
    if (CharacterGraphics* model = Model()) model->SetRenderersEnabled(enabled);
    TeleportEffectHelper::SetEnabled(_hoverboardRenderers, enabled);
}

// Needs a model. If it lacks the attach point, the warp stays where it is.
void MenuTeleportEffectController::MoveToAttachPoint(Node& warp, const ModelAttachPointType* type) const {
    if (const Node* point = Model()->AttachPoints()->GetAttachPoint(type)) warp.SetPosition(point->Position());
}

QUARN_DESCRIBE(DefaultMenuTeleportEffectController) {
    QUARN_FIELD(_teleportFXMaterial, Required);
    QUARN_FIELD(_warpEffectTemplate, Required);
    QUARN_FIELD(_warpAttachPoint, Required);
    QUARN_FIELD(_endModelScale);
    QUARN_FIELD(_teleportStartDuration);
    QUARN_FIELD(_teleportEndDuration);
}

Node* DefaultMenuTeleportEffectController::RootTransform() const { return Character->GetNode(); }

void DefaultMenuTeleportEffectController::TeleportStart() {
    if (!CanStart()) return;
    // Made on the first teleport and reused until Cleanup destroys it.
    if (!_warp) {
        // Beside the character, so that it does not shrink with it.
        _warp = Instantiate(_warpEffectTemplate.Get(), RootTransform()->Parent());
        _warp->SetLayerRecursively(Model()->RendererLayer());
        _warp->SetActive(false);
    }
    Model()->SetMaterials(_teleportFXMaterial);
    Model()->DisableEyeAnimations();
    // The materials replaced here are kept for RestoreLook to put back.
    _hoverboardMaterialsCache = TeleportEffectHelper::AssignMaterialToAll(_hoverboardRenderers, _teleportFXMaterial);
    _scaleTween = Tweens::Scale(RootTransform(), _endModelScale, _teleportStartDuration);
    EnterState(Disappearing);
}

void DefaultMenuTeleportEffectController::TeleportEnd() {
    if (!Model()) return;
    // A tween still running would overwrite the scale set next. That scale must be back before the
    // warp is placed, since at zero scale the attach point would collapse onto the character's
    // root.
    _scaleTween.Kill();
    RootTransform()->SetLocalScale(Math::One);
    // Without an earlier TeleportStart there is no warp, and restoring the scale is all that
    // happens.
    if (!_warp) return;
    MoveToAttachPoint(*_warp, _warpAttachPoint);
    _warp->SetActive(true);
    Model()->EnableEyeAnimations();
    EnterState(Appearing);
}

void DefaultMenuTeleportEffectController::OnUpdate() {
    _timer += Time::DeltaTime();
    // The state changes on the first frame that reaches the duration: with 0.5 seconds and frames
    // of 0.2, that is the third. The character then stays hidden until the appearing phase has run
    // out, even though TeleportEnd restores its scale earlier.
    if (_teleportState == Disappearing && _timer >= _teleportStartDuration) {
        EnterState(Invisible);
        RootTransform()->SetLocalScale(Math::Zero);
        EnableDisableRenderers(false);
    } else if (_teleportState == Appearing && _timer >= _teleportEndDuration) {
        RestoreLook();
        _warp->SetActive(false);
    }
}

void DefaultMenuTeleportEffectController::RestoreLook() {
    EnterState(None);
    EnableDisableRenderers(true);
    if (CharacterGraphics* model = Model()) model->ResetMaterials();
    // Emptying the cache keeps a later call from putting back the materials of an earlier
    // teleport.
    TeleportEffectHelper::AssignMaterials(_hoverboardRenderers, std::exchange(_hoverboardMaterialsCache, {}));
}

void DefaultMenuTeleportEffectController::Cleanup() {
    _scaleTween.Kill();
    RestoreLook();
    // Clearing the pointer makes the next TeleportStart create a new warp, and a TeleportEnd
    // before that return early.
    Destroy(std::exchange(_warp, nullptr));
    if (!Model()) return;
    RootTransform()->SetLocalScale(Math::One);
    Model()->EnableEyeAnimations();
}

QUARN_DESCRIBE(SimpleWarpsMenuTeleportEffectController) {
    QUARN_FIELD(_startWarp, Required);
    QUARN_FIELD(_endWarp, Required);
    QUARN_FIELD(_warpAttachPoint, Required);
    QUARN_FIELD(_teleportEndDuration);
}

void SimpleWarpsMenuTeleportEffectController::Initialize(MenuCharacter* menuCharacter) {
    MenuTeleportEffectController::Initialize(menuCharacter);
    // Read before any warp plays, because PlayWarp overwrites these rotations. Cleanup writes them
    // back.
    _startWarpRotation = _startWarp->LocalRotation();
    _endWarpRotation = _endWarp->LocalRotation();
    HideWarps();
}

// The character is hidden at once and stays so, as OnUpdate times only the appearing phase; it
// takes TeleportEnd to get out of this state.
void SimpleWarpsMenuTeleportEffectController::TeleportStart() {
    if (!CanStart()) return;
    EnterState(Disappearing);
    // Also removes the end warp of the previous teleport, and lets the start warp be enabled
    // afresh when it plays.
    HideWarps();
    ShowCharacter(false);
    PlayWarp(*_startWarp, _startWarpRotation);
}

void SimpleWarpsMenuTeleportEffectController::TeleportEnd() {
    if (!Model()) return;
    EnterState(Appearing);
    PlayWarp(*_endWarp, _endWarpRotation);
}

void SimpleWarpsMenuTeleportEffectController::OnUpdate() {
    _timer += Time::DeltaTime();
    if (_teleportState != Appearing || _timer < _teleportEndDuration) return;
    ShowCharacter(true);
    EnterState(None);
}

void SimpleWarpsMenuTeleportEffectController::Cleanup() {
    ShowCharacter(true);
    EnterState(None);
    // Without a character the rotations may never have been read, so there is nothing to write
    // back.
    if (!Character) return;
    _startWarp->SetLocalRotation(_startWarpRotation);
    _endWarp->SetLocalRotation(_endWarpRotation);
}

void SimpleWarpsMenuTeleportEffectController::HideWarps() {
    _startWarp->SetActive(false);
    _endWarp->SetActive(false);
}

// The rotation is taken as one in the world, so that the warp stands upright however the board leans.
void SimpleWarpsMenuTeleportEffectController::PlayWarp(Node& warp, Quaternion rotation) {
    warp.SetRotation(rotation);
    MoveToAttachPoint(warp, _warpAttachPoint);
    warp.SetActive(true);
}

// The shadow is a node of the effects controller and is switched separately from the renderers. If
// the character, that controller or the shadow is absent, this step is skipped.
void SimpleWarpsMenuTeleportEffectController::ShowCharacter(bool show) {
    EnableDisableRenderers(show);
    const CharacterEffectsController* effects = Character ? Character->EffectsController() : nullptr;
    if (Node* shadow = effects ? effects->CurrentShadow() : nullptr) shadow->SetActive(show);
}

QUARN_DESCRIBE(ColorChangingMenuTeleportEffectController) {
    QUARN_FIELD(_colorCount);
    QUARN_FIELD(_effectRenderers);
    QUARN_FIELD(_offsetInXAxis);
}

void ColorChangingMenuTeleportEffectController::OnStart() {
    // Has to run first, as it fills the renderer list that the bands are collected from.
    SimpleWarpsMenuTeleportEffectController::OnStart();
    _bands.Collect(_hoverboardRenderers, _effectRenderers, _offsetInXAxis);
}

void ColorChangingMenuTeleportEffectController::TeleportStart() {
    // Asked here as well, because the base call doesn't tell whether it started, and a refused
    // start must not change the colour.
    if (!CanStart()) return;
    SimpleWarpsMenuTeleportEffectController::TeleportStart();
    const int count = std::max(_colorCount, 1);
    // With 4 colours an offset of 0.25 is band 1 and moves on to 0.5, while 0.75 is band 3 and
    // wraps to 0. Rounding absorbs float error in the stored fraction, and the minimum count of 1
    // prevents a division by zero.
    const int band = Math::RoundToInt(_bands.Offset() * static_cast<float>(count));
    _bands.SetOffset(static_cast<float>((band + 1) % count) / static_cast<float>(count));
}

void ColorChangingMenuTeleportEffectController::Cleanup() {
    SimpleWarpsMenuTeleportEffectController::Cleanup();
    _bands.SetOffset(0.0f);
}

}  // namespace Quarn::Corvane
