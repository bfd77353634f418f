/*
 * Shows, moves and hides the effects around a character, using templates from a config asset. Some
 * effects are made on first use, kept and replayed; others come from a named pool while shown and
 * go back when hidden, with the held reference telling whether one is out. PrepareForRun has to
 * come first for the coin, roll dirt and bush leaf calls to have anything to act on; until then
 * they do nothing. A second small component lets content below the character switch the shadow,
 * and restores it when disabled.
 */
#include "presentation/character/character_effects_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "foundation/events/event_channel.h"
#include "foundation/pooling/pool_manager.h"
#include "foundation/pooling/spawn_pool.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/cosmetic_random.h"
#include "presentation/effects/jetpack_effects.h"
#include "presentation/effects/shadow_effect.h"
#include "presentation/effects/small_effects.h"
#include "presentation/menu/model_attach_points.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_effect.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterEffectsConfig) {
    QUARN_FIELD(ShadowReferenceCenterPoint, Required);
    QUARN_FIELD(JetpackCloud);
    QUARN_FIELD(JetpackPuff);
    QUARN_FIELD(PogostickCloud);
    QUARN_FIELD(HoverboardCrashEffect);
    QUARN_FIELD(ClearingEffect);
    QUARN_FIELD(CoinPickupFX);
    QUARN_FIELD(PowerupPickupFX);
    QUARN_FIELD(DizzyStarsFX);
    QUARN_FIELD(BushLeavesFX);
    QUARN_FIELD(RollDirtFX);
    QUARN_FIELD(GrindFX);
    QUARN_FIELD(MysteryPowerupFX);
    QUARN_FIELD(ScoreBoosterFx);
    QUARN_FIELD(ScoreBoosterMaxFx);
    QUARN_FIELD(ScoreBoosterFxDelay);
}

QUARN_DESCRIBE(CharacterEffectsController) {
    QUARN_FIELD(_effectsPoolName);
    QUARN_FIELD(_config, Required);
    // When this is unset, EffectsRoot() answers the component's own node.
    QUARN_FIELD(_effectsRoot);
    QUARN_FIELD(_effectsRootUpper);
    QUARN_FIELD(_hoverboardCrashEffectRoot);
    QUARN_FIELD(_jetpackPuffEffectRoot);
    QUARN_FIELD(_mysteryPickupEffectRoot);
    QUARN_FIELD(_reviveEffect);
    QUARN_FIELD(_magnetVFXAttachPoint);
    QUARN_FIELD(_regularCoinVFXAttachPoint);
    QUARN_FIELD(_regularCoinVFXAttachPointOffset);
    QUARN_FIELD(_mysteryPowerupSelected);
    QUARN_FIELD(_shadowController, Required);
}

void CharacterEffectsController::OnStart() {
    if (_mysteryPowerupSelected) {
        // The channel's bool arrives as the board argument, so the event alone picks which way the
        // pickup is shown.
        _mysteryPowerupSelected->AddListener(this, &CharacterEffectsController::ShowMysteryPowerupEffect);
    }
}

void CharacterEffectsController::OnUpdate() {
    // SetTheme empties this list before it destroys the old instances, so the loop does not meet
    // one that a theme change removed.
    for (const Ref<ThemeEffect>& effect : _currentThemeEffects) effect->UpdateEffect();
}

// May be called before each run: the null checks keep instances from an earlier call, while the
// colours, the extra shadow offset and the place of the coin effect are set anew.
void CharacterEffectsController::PrepareForRun() {
    if (!_coinEffectsTransform) _coinEffectsTransform = Instantiate(_config->CoinPickupFX.Get(), EffectsRoot());
    if (!_powerupEffectsTransform)
        _powerupEffectsTransform = Instantiate(_config->PowerupPickupFX.Get(), EffectsRoot());
    if (!_rollDirtEffect) {
        _rollDirtEffect = Instantiate(_config->RollDirtFX, EffectsRoot());
        // A new instance is switched off at once and waits for ShowRollDirt.
        HideRollDirt();
    }
    if (!_bushLeavesEffect) _bushLeavesEffect = Instantiate(_config->BushLeavesFX, EffectsRoot());
    // Needed for a theme that was set before these effects existed, when there was nothing to
    // colour yet.
    ApplyThemeColors();
    _shadowController->EnableExtraOffset(true);
    // Comes after the coin effect is made, and also brings a kept one back from the magnet.
    ResetCoinVFX();
}

void CharacterEffectsController::SetTheme(ThemeConfig* themeConfig) {
    // The old list is taken out of the member first, so the early return for a null theme leaves
    // nothing behind in it.
    for (const Ref<ThemeEffect>& effect : std::exchange(_currentThemeEffects, {})) {
        if (effect) Destroy(effect->GetNode());
    }
    _currentTheme = themeConfig;
    // Null clears the theme: its effects go, while roll dirt and bush leaves are not recoloured.
    if (!themeConfig) return;
    for (const Ref<ThemeEffect>& effectTemplate : themeConfig->ThemeEffects) {
        _currentThemeEffects.emplace_back(Instantiate(effectTemplate, EffectsRoot()))->Initialize(EffectsRoot());
    }
    ApplyThemeColors();
}

void CharacterEffectsController::ApplyThemeColors() {
    if (!_currentTheme) return;
    if (_rollDirtEffect) _rollDirtEffect->ApplyTheme(*_currentTheme);
    if (_bushLeavesEffect) _bushLeavesEffect->ApplyTheme(*_currentTheme);
}

// The jetpack and pogostick clouds are not covered and need their own call with show set to false.
// Bursts already started are not stopped either.
void CharacterEffectsController::HideAll() {
    HideBushLeaves();
    HideShadow();
    HideDizzyStars();
    HideGrind();
    HideRollDirt();
}

// Takes back only the extra shadow offset from PrepareForRun; instances, theme and pooled effects
// stay.
void CharacterEffectsController::Reset() { _shadowController->EnableExtraOffset(false); }

void CharacterEffectsController::ResetCoinVFX() {
    MoveCoinVFX(_regularCoinVFXAttachPoint, _regularCoinVFXAttachPointOffset);
}

void CharacterEffectsController::MoveCoinVFXToMagnet() { MoveCoinVFX(_magnetVFXAttachPoint, Math::Zero); }

void CharacterEffectsController::MoveCoinVFX(const ModelAttachPointType* attachPoint, Vector3 offset) {
    // The request is dropped, not remembered, so CharacterAttachPoints has to be set before
    // PrepareForRun for the coin effect to start in its place.
    if (!_coinEffectsTransform || !CharacterAttachPoints) return;
    _coinEffectsTransform->SetParent(CharacterAttachPoints->GetAttachPoint(attachPoint));
    // The offset is local to the new parent, so it is set after the change of parent.
    _coinEffectsTransform->SetLocalPosition(offset);
}

// The null default serves hiding; showing dereferences the attach points.
void CharacterEffectsController::ShowJetpackEffects(bool show, ModelAttachPoints* jetpackAttachPoints) {
    if (show && !_jetpackEffects) {
        _jetpackEffects = SpawnUnattached(_config->JetpackCloud)->GetComponent<JetpackEffectsController>();
        _jetpackEffects->AttachToJetpack(*Ref(jetpackAttachPoints));
        _jetpackEffects->StartBoost();
    } else if (!show && _jetpackEffects) {
        // Detached before it goes back to the pool. The exchange clears the member in the same
        // step, so a second hide does nothing and the next show spawns again.
        _jetpackEffects->Detach();
        StopEffectOnCharacter(std::exchange(_jetpackEffects, nullptr)->GetNode());
    }
}

void CharacterEffectsController::ShowJetpackBoostEffect(float time) {
    if (_jetpackEffects) _jetpackEffects->StartBoost(time);
}

void CharacterEffectsController::ShowJetpackPuffEffect() {
    // Each call takes another puff from the pool and keeps no reference, so quick calls can
    // overlap.
    if (auto* puff = ShowEffect(_config->JetpackPuff, _jetpackPuffEffectRoot, true)->GetComponent<ParticleSystem>()) {
        puff->Play();
    } else {
        EngineLog::Error("Character",
                         "[CharacterEffectsController] Jetpack puff effect doesn't have a particle system!");
    }
}

// Uses the held reference as its flag, as the jetpack does: showing twice keeps the first cloud on
// its first attach points.
void CharacterEffectsController::ShowPogostickEffects(bool show, ModelAttachPoints* pogostickAttachPoints) {
    if (show && !_pogostickEffects) {
        _pogostickEffects = SpawnUnattached(_config->PogostickCloud)->GetComponent<PogostickEffectsController>();
        _pogostickEffects->AttachToPogostick(*Ref(pogostickAttachPoints));
    } else if (!show && _pogostickEffects) {
        _pogostickEffects->Dettach();
        StopEffectOnCharacter(std::exchange(_pogostickEffects, nullptr)->GetNode());
    }
}

// With the default delay of 0.1, tier 2 starts rings at 0 and 0.1 seconds, and tier 5 is capped at
// three, the last at 0.2. A tier of zero or less plays no ring, but maxTier adds its burst
// whatever the tier.
void CharacterEffectsController::ShowScoreBoosterEffects(int tier, bool maxTier) {
    for (int index = 0; index < std::min(tier, MaxScoreBoosterRings); ++index) {
        // A reference into the array, so a ring made here stays in its slot for the next call.
        Ref<Animator>& ring = _scoreBoosterEffectAnimators[index];
        if (!ring) ring = ShowEffect(_config->ScoreBoosterFx, _effectsRootUpper, true)->GetComponent<Animator>();
        StartRoutine(PlayScoreBoosterRing(ring, _config->ScoreBoosterFxDelay * static_cast<float>(index)));
    }
    if (maxTier) PlayBurst(_scoreBoosterMaxEffect, _config->ScoreBoosterMaxFx, _effectsRootUpper);
}

// Takes the ring by value, so the routine holds its own reference through the wait instead of one
// into the array.
Routine CharacterEffectsController::PlayScoreBoosterRing(Ref<Animator> ring, float delay) {
    co_await Seconds(delay);
    // Turned after the wait, just before the trigger, so a ring still visible from an earlier play
    // does not jump early.
    ring->GetNode()->SetEulerAngles({0.0f, 0.0f, CosmeticRandom().Range(0.0f, 360.0f)});
    ring->SetTrigger(AnimationConstants::Play);
}

void CharacterEffectsController::ShowMysteryPowerupEffect(bool board) {
    if (board) return PlayBurst(_mysteryPickupEffect, _config->MysteryPowerupFX, _mysteryPickupEffectRoot);
    // Looked up on each call until one is found, so an animation that joins the children later is
    // still picked up.
    if (!_powerupPickupAnimation) _powerupPickupAnimation = GetComponentInChildren<PowerupPickupAnimation>();
    if (_powerupPickupAnimation) {
        _powerupPickupAnimation->StartAnimation();
    } else {
        EngineLog::Warning("Character", "No powerup pickup animation found");
    }
}

void CharacterEffectsController::ShowHoverboardCrashEffect() {
    PlayBurst(_hoverboardCrashEffect, _config->HoverboardCrashEffect, _hoverboardCrashEffectRoot);
}

namespace {

/// The middle of what the camera sees of a slice of a space across the track at that depth, if it sees any of it.
std::optional<Vector3> SeenMiddle(const Camera& camera, const Bounds& space, float z) {
    constexpr int Steps = 6;  ///< Points across the slice's width and height, less one.
    Vector3 sum(0.0f);
    int seen = 0;
    // Both loops include their last step, so the edges are sampled too: 7 by 7 points, 49 for a
    // slice.
    for (int across = 0; across <= Steps; ++across) {
        for (int up = 0; up <= Steps; ++up) {
            // The index becomes a float before the division; as integers, each fraction below 1
            // would come out as 0.
            const Vector3 point(Math::Lerp(space.Min().x, space.Max().x, static_cast<float>(across) / Steps),
                                Math::Lerp(space.Min().y, space.Max().y, static_cast<float>(up) / Steps), z);
            const Vector3 view = camera.WorldToViewportPoint(point);
            // The picture spans 0 to 1 in viewport coordinates. Depth is tested as well, because a
            // point behind the camera can still project into that range.
            if (view.z <= 0.0f || view.x < 0.0f || view.x > 1.0f || view.y < 0.0f || view.y > 1.0f) continue;
            sum += point;
            ++seen;
        }
    }
    if (seen == 0) return std::nullopt;
    // With x from -3 to 3 and only -3, -2 and -1 in view, this gives -2 rather than the slice's
    // middle at 0.
    return sum / static_cast<float>(seen);
}

}  // namespace

// A cloud stands over the part of each stretch that is in the picture: beside the runner a train shows only its inner
// side, and clouds along its middle, out at the picture's edge, left it to vanish from one frame to the next. A stretch
// that the picture's near edge cuts shows only towards its far end, where its cloud goes.
void CharacterEffectsController::ShowClearingEffect(const Bounds& space) {
    constexpr float Spacing = 22.5f;  ///< Units of depth that one cloud covers.
    constexpr int Tries = 3;          ///< Depths tried from a stretch's middle to its far end.
    if (!_config->ClearingEffect) return;
    const Camera* camera = Camera::Main();
    const float depth = space.Size().z;
    // Rounding up keeps a stretch from being longer than Spacing: a depth of 50 gives 2.2, so 3
    // stretches of about 16.7. A space without depth still gets one cloud.
    const int clouds = std::max(1, static_cast<int>(std::ceil(depth / Spacing)));
    for (int index = 0; index < clouds; ++index) {
        const float middle = space.Min().z + depth * (static_cast<float>(index) + 0.5f) / static_cast<float>(clouds);
        const float end = space.Min().z + depth * static_cast<float>(index + 1) / static_cast<float>(clouds);
        std::optional<Vector3> place;
        // Ends at the first depth where anything is seen, and does not run at all without a main
        // camera.
        for (int step = 0; camera && step < Tries && !place; ++step) {
            // Steps 0, 1 and 2 give fractions 0, 0.5 and 1. For the first stretch of a space from
            // z = 0 to 45, the depths tried are 11.25, 16.875 and 22.5.
            place = SeenMiddle(*camera, space, Math::Lerp(middle, end, static_cast<float>(step) / (Tries - 1)));
        }
        // When nothing was seen, the cloud goes to the centre of its stretch, so each stretch gets
        // one even outside the picture.
        Node* cloud = Pool().Spawn(_config->ClearingEffect,
                                   place.value_or(Vector3(space.center.x, space.center.y, middle)), Math::Identity);
        auto* particles = cloud->GetComponent<ParticleSystem>();
        // Coloured before the restart, so that the new particles start with it; a pooled cloud may
        // still have an earlier theme's colour.
        if (_currentTheme) particles->SetStartColor(_currentTheme->ClearingColor, _currentTheme->ClearingColor);
        particles->Restart();
    }
}

void CharacterEffectsController::ShowReviveEffect() { _reviveEffect->Restart(); }

void CharacterEffectsController::PlayBurst(Ref<ParticleSystem>& burst, Node* burstTemplate, Node* parent) {
    // The burst parameter refers to the caller's member, so the instance is kept there. Template
    // and parent matter only on the first call; later ones restart it, even in the middle of a
    // play.
    if (!burst) burst = ShowEffect(burstTemplate, parent, false)->GetComponent<ParticleSystem>();
    burst->Restart();
}

Node* CharacterEffectsController::ShowShadow() {
    // The centre is taken once, on the first call that finds attach points. Without them the
    // shadow is still made visible, but CurrentShadow() stays null.
    if (!_shadowEffect && CharacterAttachPoints) {
        _shadowEffect = _shadowController->GetNode();
        _shadowController->CharacterCenter = CharacterAttachPoints->GetAttachPoint(_config->ShadowReferenceCenterPoint);
    }
    _shadowController->SetVisible(true);
    return _shadowController->GetNode();
}

void CharacterEffectsController::HideShadow() { _shadowController->SetVisible(false); }

void CharacterEffectsController::ShowDizzyStars() {
    if (_dizzyStarsEffect) return;
    _dizzyStarsEffect = ShowEffect(_config->DizzyStarsFX, GetNode(), true);
    // Unlike most effects here, this one needs CharacterAttachPoints to be set.
    Ref(_dizzyStarsEffect->GetComponent<DizzyStarsEffectsController>())
        ->AttachToCharacter(GetNode(), *CharacterAttachPoints);
}

void CharacterEffectsController::HideDizzyStars() { StopEffectOnCharacter(std::exchange(_dizzyStarsEffect, nullptr)); }

void CharacterEffectsController::ShowBushLeaves() {
    if (_bushLeavesEffect) _bushLeavesEffect->SpawnLeaves(true);
}

void CharacterEffectsController::HideBushLeaves() {
    if (_bushLeavesEffect) _bushLeavesEffect->SpawnLeaves(false);
}

void CharacterEffectsController::ShowRollDirt() {
    // The whole node is switched, whereas the bush leaves are told to start or stop.
    if (_rollDirtEffect) _rollDirtEffect->GetNode()->SetActive(true);
}

void CharacterEffectsController::HideRollDirt() {
    if (_rollDirtEffect) _rollDirtEffect->GetNode()->SetActive(false);
}

void CharacterEffectsController::ShowGrind() {
    // Holding a reference is not enough here: an effect that is no longer active in the hierarchy
    // is replaced by a new one.
    if (_grindEffect && _grindEffect->ActiveInHierarchy()) return;
    _grindEffect = ShowEffect(_config->GrindFX, EffectsRoot(), true);
}

void CharacterEffectsController::HideGrind() { StopEffectOnCharacter(std::exchange(_grindEffect, nullptr)); }

// StopEffectOnCharacter despawns into the pool, so it goes with usePool set to true. Without the
// pool, the result suits a caller that keeps it, as PlayBurst does.
Node* CharacterEffectsController::ShowEffect(Node* effectTemplate, Node* parent, bool usePool) {
    // Spawned in place, so that what it leaves behind in the world does not start with a streak from elsewhere.
    const Ref<Node> effect = usePool ? Pool().Spawn(effectTemplate, Ref(parent)->Position(), parent->Rotation(), parent)
                                     : Instantiate(effectTemplate, parent);
    // Replaces the template's own scale and any that a reused instance still carries, leaving the
    // parent's scale to decide the size.
    effect->SetLocalScale(Math::One);
    return effect;
}

Node* CharacterEffectsController::PlayEffectOnCharacter(Node* effectTemplate,
                                                        const ModelAttachPointType* modelAttachPoint, bool usePool) {
    // No attach points at all and no point of this type end the same way, at the effects root.
    Node* point = CharacterAttachPoints ? CharacterAttachPoints->GetAttachPoint(modelAttachPoint) : nullptr;
    return ShowEffect(effectTemplate, point ? point : EffectsRoot(), usePool);
}

void CharacterEffectsController::StopEffectOnCharacter(Node* effect) {
    // Null is accepted, so the hide methods can pass on whatever the exchange gave them.
    if (effect) Pool().Despawn(effect);
}

Ref<Node> CharacterEffectsController::SpawnUnattached(Node* effectTemplate) {
    return Pool().Spawn(effectTemplate, GetNode()->Position(), Math::Identity);
}

SpawnPool& CharacterEffectsController::Pool() {
    // Looked for before it is made, so controllers with the same pool name share one pool.
    if (!_pool) _pool = PoolManager::Pools().Find(_effectsPoolName);
    if (!_pool) _pool = PoolManager::Pools().Create(_effectsPoolName);
    return *_pool;
}

QUARN_DESCRIBE(CharacterShadowHide) {
    // Registering both methods makes them reachable through reflection.
    QUARN_METHOD(ShowShadow);
    QUARN_METHOD(HideShadow);
}

void CharacterShadowHide::ShowShadow() {
    _hidShadow = false;
    Effects().ShowShadow();
}

void CharacterShadowHide::HideShadow() {
    _hidShadow = true;
    Effects().HideShadow();
}

void CharacterShadowHide::OnDisable() {
    // Clearing the flag while reading it restores the shadow once. A component that hid nothing
    // leaves the shadow as it is.
    if (!std::exchange(_hidShadow, false)) return;
    // Repeats the lookup instead of calling Effects(), which expects to find a controller; here a
    // missing one is tolerated.
    if (!_effectsController) _effectsController = GetComponentInParent<CharacterEffectsController>();
    if (_effectsController) _effectsController->ShowShadow();
}

CharacterEffectsController& CharacterShadowHide::Effects() {
    if (!_effectsController) _effectsController = GetComponentInParent<CharacterEffectsController>();
    return *_effectsController;
}

}  // namespace Quarn::Corvane
