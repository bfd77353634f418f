/*
 * Places a character's shadow in each late update, and fits its size and strength to the height
 * above the ground when rays are used. The controller draws with its own copy of a material and
 * remembers that copy's colour, from which each fade is worked out afresh. The theme controller
 * replaces the material when a theme is loaded.
 */
#include "presentation/effects/shadow_effect.h"

#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "runner/character/layers.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

constexpr float LongestShadowRay = 100.0f;

QUARN_DESCRIBE(ShadowEffectController) {
    QUARN_FIELD(_renderer, Required);
    QUARN_FIELD(_raycastShadowPositioning);
    QUARN_FIELD(CharacterCenter);
    QUARN_METHOD(SetVisible);
}

void ShadowEffectController::OnCreate() {
    _collisionMask = Layers::UpperFloor.Mask() | Layers::Environment.Mask() | Layers::Ground.Mask();
    // `CastOntoGround` writes to `_material`, so a copy must exist before the first placement.
    if (_raycastShadowPositioning) SetShadowMaterial(_renderer->SharedMaterial());
}

void ShadowEffectController::OnDestroy() { Destroy(_material); }

// Cloning comes before the old copy is destroyed, so even the material now in use can be passed
// in.
void ShadowEffectController::SetShadowMaterial(const Material* material) {
    Material* copy = material->Clone();
    Destroy(std::exchange(_material, copy));
    _materialColor = copy->GetColor();
    _renderer->SetSharedMaterial(copy);
}

void ShadowEffectController::Place() {
    if (!CharacterCenter) return;
    if (_raycastShadowPositioning) {
        CastOntoGround();
    } else {
        // Local x and z are copied and y is 0, which puts the shadow under the character if both
        // have the same parent.
        GetNode()->SetLocalPosition(CharacterCenter->LocalPosition() * Vector3(1.0f, 0.0f, 1.0f));
    }
}

void ShadowEffectController::CastOntoGround() {
    const Vector3 center = CharacterCenter->Position();
    const auto hit = Physics::Raycast(center, Math::Down, LongestShadowRay, _collisionMask);
    const float groundY = hit ? hit->point.y : center.y;
    // At a distance of 20 this is (400 - 36) / 1000 = 0.364, so the size is 1.364 and the colour
    // factor 0.636. Up to a distance of 6 both are 1. Without a hit, 1 leads to the largest size
    // and the faintest colour.
    const float height = hit ? (hit->distance * hit->distance - AnimationTolerance) / SquaredJumpHeight : 1.0f;

    GetNode()->SetPosition({center.x, groundY + _shadowOffset, center.z});
    GetNode()->SetLocalScale(Vector3(Math::Clamp(1.0f + height, MinShadowSize, MaxShadowSize)));
    _material->SetColor(_materialColor * Math::Clamp(1.0f - height, MinShadowAlpha, MaxShadowAlpha));
}

QUARN_DESCRIBE(ShadowThemeController) {
    QUARN_FIELD(_defaultMaterial, Required);
    QUARN_FIELD(_shadowController, Required);
}

void ShadowThemeController::OnCreate() {
    ThemeSystem& themes = ThemeSystem::Instance();
    themes.OnThemeConfigLoaded.AddListener(this, &ShadowThemeController::ApplyTheme);
    // A theme that was loaded before this listener was added will not be announced again for it,
    // so it is applied here.
    if (themes.Theme()) ApplyTheme(themes.Theme());
}

void ShadowThemeController::ApplyTheme(ThemeConfig* theme) {
    const bool overrides = theme && theme->OverrideShadowMaterial;
    _shadowController->SetShadowMaterial(overrides ? theme->OverrideShadowMaterial : _defaultMaterial);
}

}  // namespace Quarn::Corvane
