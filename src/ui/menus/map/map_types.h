#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "foundation/events/variables.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn {
class Node;
}

namespace Quarn::Corvane {

class MapCameraController;
class MapCityMarker;
class NavigationContext;
class ViewConfig;
struct CityData;
class ChallengeInstanceData;

/// The settings that every part of the world map reads.
class MapConfig : public Asset {
    QUARN_OBJECT(MapConfig, Asset)

public:
    /// Per-frame factors are written for this rate and scaled to the length of each frame.
    static constexpr float ReferenceFrameRate = 60.0f;

    float ZoomSpeed() const { return DeviceZoomSpeed; }

    float CameraStartingFOV = 55;  ///< Degrees; in world mode, and the reference for zoom-scaled turning.
    float CameraMinimumFOV = 20;
    float CameraMaximumFOV = 80;
    float CityListShownLensShiftX = 0.047f;
    bool StartInWorldMode = true;
    float WorldModeRotationLockAngle = 0;  ///< Degrees of pitch either way in world mode.
    float CityModeUnselectedButtonAlpha = 0.1f;
    float ZoomOutToWorldDuration = 0.3f;  ///< Seconds.
    bool AllowAutoZoomingToCity = false;
    float RotationSpeed = 1;  ///< Degrees per inch of drag, times 60.
    bool LetZoomAffectRotationSpeed = true;
    float LockHorizontalRotationAtAngle = 60;  ///< Degrees of pitch either way outside world mode.
    float InteractableDragThreshold = 1;       ///< Pixels.
    float RotationDampeningFactor = 0.32f;     ///< Of the inertia taken away in a frame at 60 a second.
    float EditorZoomSpeed = 3;                 ///< Degrees per pixel of pinch.
    float DeviceZoomSpeed = 0.3f;
    AnimationCurve CityListAndLensShiftAnimation;
    bool InstantAutoRotateOnScreenOpen = true;
    float MinimumMovementDuration = 0.3f;  ///< Seconds.
    float MaximumMovementDuration = 1.3f;
    float AutoRotateAngleWeight = 1.5f;  ///< Seconds of a half turn, before clamping.
    AnimationCurve CameraMovementCurve;
    bool ZoomOnAutoRotateEnabled = true;
    float ZoomOutMinimumAngleTargetFOV = 40;
    float ZoomOutMaximumAngleTargetFOV = 70;
    float ZoomInTargetFOV = 35;
    AnimationCurveSet PopupOpenAnimation;
    AnimationCurveSet PopupCloseAnimation;
    AnimationCurveSet ElementAppearAnimation;
    AnimationCurveSet ElementDisappearAnimation;
    AnimationCurve FadeBackgroundInCurve;
    AnimationCurveSet CityIconScaleInAnimation;
    AnimationCurve GlowLifeTimeFadeCurve;
    AnimationCurve FadeInLableAndMultiplierCurve;
    AnimationCurve CityIconFallCurve;
    AnimationCurve FadeOutForegroundCanvasCurve;
    AnimationCurve FadeBackgroundOutCurve;
    float StarVFXStartTime = 2;  ///< Real seconds.
    float StarVFXDuration = 3.5f;
    AnimationCurveSet OkButtonScaleAnimation;
    AnimationCurve RevealWipeAnimation;
    AnimationCurve ShineAnimation;
    float GlobeRadius = 2.52f;  ///< Scene units from the marker root.
};

/// Holds the focused city. `OnAssigned` comes with every assignment, `OnChanged` only with another city.
class MapCityDataEventVariable : public EventVariable {
    QUARN_OBJECT(MapCityDataEventVariable, EventVariable)

public:
    const std::shared_ptr<CityData>& Value() const { return _value; }
    void SetValue(std::shared_ptr<CityData> value);

    Event<std::shared_ptr<CityData>> OnAssigned;
    Event<std::shared_ptr<CityData>> OnChanged;

private:
    std::shared_ptr<CityData> _value;
};

QUARN_ENUM(MapUIMode, Default = 0, World = 1, City = 2);

/// What the world map screen sees of the globe's scene.
class IGlobeController {
public:
    virtual ~IGlobeController() = default;

    virtual MapCameraController* CameraController() const = 0;
    /// Directions to the cities are measured from it.
    virtual Node* ModelsRoot() const = 0;
    virtual Vector3 GlobeCenter() const = 0;
    /// In order of creation, which is that of the pages and of stepping through the cities.
    virtual const std::vector<Ref<MapCityMarker>>& CityMarkers() const = 0;
    /// `x` and `y` are the marker's turn in degrees; `depth` its distance from the root.
    virtual MapCityMarker* AddCity(float x, float y, float depth) = 0;
    virtual void UnloadMap() = 0;
    /// By exact id.
    virtual MapCityMarker* FindCityMarker(const std::string& id) const = 0;
};

struct WorldMapStateInfo : StateInfo {
    IGlobeController* GlobeController = nullptr;
    /// The city whose panel was open when another screen covered the map, to come back to; empty in world mode.
    std::string ReturnToCityId;
};

/// The key of every look that depends on the city's standing.
QUARN_ENUM(CityUIState, None = 0, PermanentlyOwned = 1, TemporaryOwned = 2, Featured = 3, Selected = 4, Locked = 5);

/// A trip that a challenge, or the return from one, asks for. The backdrop takes the loading colours of the challenge,
/// and its particles flow inwards on the way out.
struct TravelingStateInfo : StateInfo, BackdropChooser {
    std::shared_ptr<NavigationContext> NextNavigation;
    Ref<ViewConfig> NextView;  ///< Wins over `NextNavigation`.
    std::string TargetCityID;
    std::shared_ptr<ChallengeInstanceData> TargetChallenge;
    std::function<void()> OnLoadCitySuccess;
    std::function<void()> OnLoadCityFailure;

    bool IsReturning() const { return !TargetChallenge; }
    /// The target challenge, or else the one being played.
    std::shared_ptr<ChallengeInstanceData> GetTargetChallengeOrDefault() const;
    std::string BackdropSchemaId() const override;
    bool ReversesBackdropParticles() const override { return !IsReturning(); }
};

/// A trip chosen on the world map.
struct CityLoadingStateInfo : StateInfo {
    std::shared_ptr<Corvane::CityData> CityData;
    bool AutoStartRun = false;
    std::shared_ptr<NavigationContext> NextNavigation;
    Ref<ViewConfig> NextView;
    std::string TargetCityID;
    std::function<void()> OnLoadCitySuccess;
    std::function<void()> OnLoadCityFailure;
};

/// What the city reveal popup is opened with.
struct CityRevealContext : StateInfo {
    std::function<void()> OnPopupClosing;
    std::string CityID;
};

}  // namespace Quarn::Corvane
