#pragma once

#include "engine/core/event.h"
#include "engine/reflection/enum.h"
#include "engine/scene/component.h"

namespace Quarn {
class LayoutElement;
}

namespace Quarn::Corvane {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, Landscape };

/// Safe areas, in pixels, for a device that reports a wrong one.
struct SafeAreaProfile {
    QUARN_VALUE(SafeAreaProfile)

    const std::string& Model() const { return _model; }
    const Rect& PortraitSafeArea() const { return _portraitSafeArea; }
    const Rect& PortraitUpsideDownSafeArea() const { return _portraitUpsideDownSafeArea; }

private:
    Rect _portraitSafeArea;
    Rect _portraitUpsideDownSafeArea;
    std::string _model;  ///< A part of the device's model name.
};

class SafeAreaProfiles : public Asset {
    QUARN_OBJECT(SafeAreaProfiles, Asset)

public:
    /// Of the first profile that fits, else the platform's.
    Rect GetSafeAreaForDevice() const;

private:
    std::vector<SafeAreaProfile> _profiles;
};

/// Keeps the shared safe area current. It lives on the UI root; before that exists the area is one pixel.
class SafeAreaProvider : public Component {
    QUARN_OBJECT(SafeAreaProvider, Component)

public:
    // All in pixels.
    static Vector2 CurrentScreen();
    static Rect CurrentSafeArea();
    static Rect EngineSafeArea();
    static ScreenOrientation CurrentOrientation();
    static Event<>& OnSafeAreaChanged();

    Rect GetCurrentArea();

protected:
    void OnCreate() override { GetCurrentArea(); }
    void OnUpdate() override;

private:
    void RefreshArea();

    Ref<SafeAreaProfiles> _profiles;

    bool _initialized = false;
};

/// `AnchorMirrored` gives both edges the larger of the two insets.
QUARN_ENUM(SafeAreaAnchoringType, None, Anchor, AnchorMirrored);

/// Sets the anchors of a rectangle that fills its canvas to the safe area.
class SafeAreaAnchoring : public Component {
    QUARN_OBJECT(SafeAreaAnchoring, Component)

public:
    void UpdateAnchoring();

protected:
    void OnCreate() override;

private:
    SafeAreaAnchoringType _verticalAnchoring = SafeAreaAnchoringType::None;
    SafeAreaAnchoringType _horizontalAnchoring = SafeAreaAnchoringType::None;
};

/// Scales a node of a fixed size up or down to fill its parent as far as it can without leaving it, so that a picture
/// laid out for one screen shape fills a taller or wider one. Where the width limits it, `_fitLayoutHeight` can make
/// the parent's layout no taller than the node at that scale, so the room it would leave around the node goes to the
/// layout's other children.
class FitInParent : public Component {
    QUARN_OBJECT(FitInParent, Component)

public:
    /// Within `_minScale` and `_maxScale`.
    float FittingScale();

protected:
    void OnLateUpdate() override;

private:
    float _minScale = 0.5f;
    float _maxScale = 1.5f;
    /// Asks for the node's height at the scale its parent's width allows, `_fitLayoutExtra` more.
    Ref<LayoutElement> _fitLayoutHeight;
    float _fitLayoutExtra = 0.0f;
};

}  // namespace Quarn::Corvane
