#pragma once

#include "engine/core/color.h"
#include "engine/scene/layers.h"
#include "foundation/scene/cache_behavior.h"

namespace Quarn {
class Material;
class MeshRenderer;
}  // namespace Quarn

namespace Quarn::Corvane {

class ThemeConfig;

/// A character's blob of shadow. It slides under the model or, with ray positioning, lies on whatever is below and
/// grows fainter and wider with the height.
class ShadowEffectController : public CacheBehavior {
    QUARN_OBJECT(ShadowEffectController, CacheBehavior)

public:
    static constexpr float AnimationTolerance = 36.0f;  ///< The squared height that still counts as standing.
    static constexpr float SquaredJumpHeight = 1000.0f;
    static constexpr float MinShadowSize = 1.0f;
    static constexpr float MaxShadowSize = 1.75f;
    static constexpr float MinShadowAlpha = 0.4f;
    static constexpr float MaxShadowAlpha = 1.0f;
    static constexpr float ShadowTrackOffset = 0.6f;

    /// It draws with a copy.
    void SetShadowMaterial(const Material* material);
    void SetVisible(bool visible) { GetNode()->SetActive(visible); }
    /// Lifts it above the sleepers.
    void EnableExtraOffset(bool enable) { _shadowOffset = enable ? ShadowTrackOffset : 0.0f; }

    Ref<Node> CharacterCenter;  ///< It stays where it is while this is empty.

protected:
    void OnCreate() override;
    void OnEnable() override { Place(); }
    /// After the runner has moved, or the shadow would trail by a frame.
    void OnLateUpdate() override { Place(); }
    void OnDestroy() override;

private:
    void Place();
    void CastOntoGround();

    Ref<MeshRenderer> _renderer;
    bool _raycastShadowPositioning = false;

    Ref<Material> _material;
    Color _materialColor;
    float _shadowOffset = 0.0f;
    LayerMask _collisionMask;
};

/// Gives a shadow the material of the current city.
class ShadowThemeController : public CacheBehavior {
    QUARN_OBJECT(ShadowThemeController, CacheBehavior)

protected:
    void OnCreate() override;

private:
    void ApplyTheme(ThemeConfig* theme);

    Ref<Material> _defaultMaterial;
    Ref<ShadowEffectController> _shadowController;
};

}  // namespace Quarn::Corvane
