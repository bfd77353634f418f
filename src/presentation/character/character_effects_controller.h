#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Quarn {
class Animator;
class ParticleSystem;
}  // namespace Quarn

namespace Quarn::Corvane {

class BushCollisionEffectController;
class EventChannelBool;
class JetpackEffectsController;
class ModelAttachPoints;
class ModelAttachPointType;
class PogostickEffectsController;
class PowerupPickupAnimation;
class RollDirtEffectController;
class ShadowEffectController;
class SpawnPool;
class ThemeConfig;
class ThemeEffect;

/// The templates of the effects around a character.
class CharacterEffectsConfig : public Asset {
    QUARN_OBJECT(CharacterEffectsConfig, Asset)

public:
    Ref<ModelAttachPointType> ShadowReferenceCenterPoint;
    Ref<Node> JetpackCloud;
    Ref<Node> JetpackPuff;
    Ref<Node> PogostickCloud;
    Ref<Node> HoverboardCrashEffect;
    Ref<Node> ClearingEffect;  ///< A cloud over what a board's crash clears from the track.
    Ref<Node> CoinPickupFX;
    Ref<Node> PowerupPickupFX;
    Ref<Node> DizzyStarsFX;
    Ref<BushCollisionEffectController> BushLeavesFX;
    Ref<RollDirtEffectController> RollDirtFX;
    Ref<Node> GrindFX;
    Ref<Node> MysteryPowerupFX;
    Ref<Node> ScoreBoosterFx;  ///< One ring.
    Ref<Node> ScoreBoosterMaxFx;
    float ScoreBoosterFxDelay = 0.1f;  ///< Seconds from one ring to the next.
};

/// Shows the effects around a character. Showing what is shown and hiding what is hidden do nothing.
class CharacterEffectsController : public Component {
    QUARN_OBJECT(CharacterEffectsController, Component)

public:
    /// Makes the effects that stay with the runner, the first time.
    void PrepareForRun();
    void SetTheme(ThemeConfig* themeConfig);
    void HideAll();
    void Reset();

    void ResetCoinVFX();
    void MoveCoinVFXToMagnet();

    void ShowJetpackEffects(bool show, ModelAttachPoints* jetpackAttachPoints = nullptr);
    void ShowJetpackBoostEffect(float time);
    void ShowJetpackPuffEffect();
    void ShowPogostickEffects(bool show, ModelAttachPoints* pogostickAttachPoints = nullptr);
    /// One ring for each tier.
    void ShowScoreBoosterEffects(int tier, bool maxTier);
    void ShowMysteryPowerupEffect(bool board);
    void ShowHoverboardCrashEffect();
    /// Clouds along that space, in the world.
    void ShowClearingEffect(const Bounds& space);
    void ShowReviveEffect();

    Node* ShowShadow();
    void HideShadow();
    /// Null until it was first shown.
    Node* CurrentShadow() const { return _shadowEffect; }

    void ShowDizzyStars();
    void HideDizzyStars();
    void ShowBushLeaves();
    void HideBushLeaves();
    void ShowRollDirt();
    void HideRollDirt();
    void ShowGrind();
    void HideGrind();

    Node* ShowEffect(Node* effectTemplate, Node* parent, bool usePool);
    /// Without an attach point it plays at the feet.
    Node* PlayEffectOnCharacter(Node* effectTemplate, const ModelAttachPointType* modelAttachPoint, bool usePool);
    void StopEffectOnCharacter(Node* effect);

    Ref<ModelAttachPoints> CharacterAttachPoints;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    static constexpr int MaxScoreBoosterRings = 3;

    SpawnPool& Pool();
    /// For an effect that follows its prop by itself.
    Ref<Node> SpawnUnattached(Node* effectTemplate);
    Node* EffectsRoot() const { return _effectsRoot ? _effectsRoot.Get() : GetNode(); }
    void ApplyThemeColors();
    void MoveCoinVFX(const ModelAttachPointType* attachPoint, Vector3 offset);
    void PlayBurst(Ref<ParticleSystem>& burst, Node* burstTemplate, Node* parent);
    Routine PlayScoreBoosterRing(Ref<Animator> ring, float delay);

    std::string _effectsPoolName;
    Ref<CharacterEffectsConfig> _config;
    Ref<Node> _effectsRoot;
    Ref<Node> _effectsRootUpper;
    Ref<Node> _hoverboardCrashEffectRoot;
    Ref<Node> _jetpackPuffEffectRoot;
    Ref<Node> _mysteryPickupEffectRoot;
    Ref<ParticleSystem> _reviveEffect;
    Ref<ModelAttachPointType> _magnetVFXAttachPoint;
    Ref<ModelAttachPointType> _regularCoinVFXAttachPoint;
    Vector3 _regularCoinVFXAttachPointOffset{0.0f};
    Ref<EventChannelBool> _mysteryPowerupSelected;  ///< With whether it gave a board.
    Ref<ShadowEffectController> _shadowController;

    // Made once
    Ref<SpawnPool> _pool;
    Ref<ParticleSystem> _hoverboardCrashEffect;
    Ref<ParticleSystem> _mysteryPickupEffect;
    Ref<ParticleSystem> _scoreBoosterMaxEffect;
    Ref<BushCollisionEffectController> _bushLeavesEffect;
    Ref<RollDirtEffectController> _rollDirtEffect;
    Ref<PowerupPickupAnimation> _powerupPickupAnimation;
    Ref<Node> _shadowEffect;
    Ref<Node> _coinEffectsTransform;
    Ref<Node> _powerupEffectsTransform;
    std::array<Ref<Animator>, MaxScoreBoosterRings> _scoreBoosterEffectAnimators;

    // From the pool while they are shown
    Ref<JetpackEffectsController> _jetpackEffects;
    Ref<PogostickEffectsController> _pogostickEffects;
    Ref<Node> _dizzyStarsEffect;
    Ref<Node> _grindEffect;

    Ref<ThemeConfig> _currentTheme;
    std::vector<Ref<ThemeEffect>> _currentThemeEffects;
};

/// Lets content switch the shadow of the character above it.
class CharacterShadowHide : public Component {
    QUARN_OBJECT(CharacterShadowHide, Component)

public:
    void ShowShadow();
    void HideShadow();

protected:
    /// A shadow that it hid comes back with it, so an effect cut short leaves none hidden.
    void OnDisable() override;

private:
    CharacterEffectsController& Effects();

    Ref<CharacterEffectsController> _effectsController;
    bool _hidShadow = false;
};

}  // namespace Quarn::Corvane
