#pragma once

#include "engine/core/curve.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

class BackgroundCylinderParticles;
class UIElementColorReceiver;

struct DynamicBackgroundSettings {
    QUARN_VALUE(DynamicBackgroundSettings)

    /// `ByContext` leaves it to the screen's records: inwards on the way out to a challenge's city.
    QUARN_NESTED_ENUM(ParticleDirection, ByContext, Regular, Reversed);

    bool ShowParticles = false;
    ParticleDirection Direction = ParticleDirection::ByContext;
    bool ChangeParticleSpeed = false;
    float ParticleSpeedChangeTime = 0.0f;     ///< Real seconds.
    AnimationCurve ParticleSpeedChangeCurve;  ///< The speed over that time, from 0 to 1.
};

struct ModularBackgroundStateInfo : StateInfo {
    static constexpr std::string_view DefaultSchemaId = "blue_background";
    static constexpr std::string_view EpicSchemaId = "purple_background";

    /// The epic one for a character or a board, or the one that a record of the screen names (the epic one before
    /// any other), else its own or the default. The context may be null.
    std::string GetSchemaByContext(const NavigationContext* context) const;
    /// Whether a record of the screen wants particles that follow it to flow inwards.
    static bool CheckReverseParticlesByContext(const NavigationContext* context);

    Corvane::DynamicBackgroundSettings DynamicBackgroundSettings;
    std::string SchemaId;
};

/// Sets up the backdrop of the views that list it among their defaults: data/ui/backdrops.yaml.
class ModularBackgroundContext : public DefaultNavigationContextBase {
    QUARN_OBJECT(ModularBackgroundContext, DefaultNavigationContextBase)

public:
    std::shared_ptr<StateInfo> GetStateInfo() const override;

private:
    DynamicBackgroundSettings _dynamicBackgroundSettings;
    std::string _backgroundSchemaId;
};

/// The glow, turning rays and flowing particles behind reward screens. It runs on real time.
class ModularBackgroundSlice : public Slice {
    QUARN_OBJECT(ModularBackgroundSlice, Slice)

public:
    void PrepareShow() override;
    void UpdateContext() override;

protected:
    void OnUpdate() override;

private:
    void UpdateBackground();
    static Routine RampSpeed(Ref<BackgroundCylinderParticles> particles, DynamicBackgroundSettings settings);

    Ref<UIElementColorReceiver> _colorReceiver;
    Ref<Node> _raysTransform;
    float _raysRotationSpeed = -10.0f;  ///< Degrees a second.
    Ref<Node> _raysTransform_02;
    float _raysRotationSpeed_02 = -10.0f;
    Ref<BackgroundCylinderParticles> _cylinderParticles;
    Ref<BackgroundCylinderParticles> _cylinderParticlesReversed;

    float _rotationDelta = 0.0f;
    float _rotationDelta_02 = 0.0f;
};

}  // namespace Quarn::Corvane
