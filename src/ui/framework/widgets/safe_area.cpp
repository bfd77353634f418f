/*
 * Tracks which part of the screen is free for content and fits nodes to it. `SafeAreaProvider`
 * compares the screen with a shared state on each update, refreshes that state and raises an event
 * when the area changes. `SafeAreaAnchoring` listens and turns the area into anchors.
 * `FitInParent` is independent of this and scales a node to its parent.
 */
#include "ui/framework/widgets/safe_area.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

// `current` may come from a device profile, while `engine` holds what the engine reported. Changes
// are looked for against `engine`; compared with `current`, a device with a profile could seem
// changed on every update.
struct SafeAreaState {
    Vector2 screen{0.0f};
    Rect current{0, 0, 1, 1};
    Rect engine{0, 0, 1, 1};
    Event<> onChanged;
};

/// The low and the high anchor along one axis.
Vector2 AnchorsFor(SafeAreaAnchoringType type, float low, float high) {
    if (type == SafeAreaAnchoringType::None) return {0.0f, 1.0f};
    if (type == SafeAreaAnchoringType::Anchor) return {low, high};
    // Insets both ends by the larger margin, which keeps the content centred: 0.05 and 0.9 leave
    // margins of 0.05 and 0.1, so the result is 0.1 and 0.9.
    const float inset = std::max(low, 1.0f - high);
    return {inset, 1.0f - inset};
}

}  // namespace

QUARN_DESCRIBE_VALUE(SafeAreaProfile) {
    QUARN_FIELD(_portraitSafeArea);
    QUARN_FIELD(_portraitUpsideDownSafeArea);
    QUARN_FIELD(_model);
}

QUARN_DESCRIBE(SafeAreaProfiles) { QUARN_FIELD(_profiles); }

Rect SafeAreaProfiles::GetSafeAreaForDevice() const {
    const std::string& model = Platform::Current().Device().model;
    const bool isUpright = SafeAreaProvider::CurrentOrientation() == ScreenOrientation::Portrait;
    for (const SafeAreaProfile& profile : _profiles) {
        // The first profile whose model is part of the device's name wins, so a longer, more
        // specific model must stand before a shorter one that it contains.
        if (model.empty() || model.find(profile.Model()) == std::string::npos) continue;
        return isUpright ? profile.PortraitSafeArea() : profile.PortraitUpsideDownSafeArea();
    }
    return Screen::SafeArea();
}

QUARN_DESCRIBE(SafeAreaProvider) { QUARN_FIELD(_profiles); }

Vector2 SafeAreaProvider::CurrentScreen() { return Service<SafeAreaState>().screen; }
Rect SafeAreaProvider::CurrentSafeArea() { return Service<SafeAreaState>().current; }
Rect SafeAreaProvider::EngineSafeArea() { return Service<SafeAreaState>().engine; }
Event<>& SafeAreaProvider::OnSafeAreaChanged() { return Service<SafeAreaState>().onChanged; }

ScreenOrientation SafeAreaProvider::CurrentOrientation() {
    // A square screen counts as portrait.
    return CurrentScreen().x > CurrentScreen().y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

Rect SafeAreaProvider::GetCurrentArea() {
    // Lets a caller have a real area before the first `OnUpdate`.
    if (!std::exchange(_initialized, true)) RefreshArea();
    return CurrentSafeArea();
}

void SafeAreaProvider::OnUpdate() {
    if (Vector2(Screen::Size()) != CurrentScreen() || Screen::SafeArea() != EngineSafeArea()) RefreshArea();
}

void SafeAreaProvider::RefreshArea() {
    SafeAreaState& state = Service<SafeAreaState>();
    // Must be written before the profiles are asked, since they take the orientation from this
    // size.
    state.screen = Screen::Size();
    state.engine = Screen::SafeArea();
    const Rect area = _profiles ? _profiles->GetSafeAreaForDevice() : state.engine;
    // Stored before the event, because listeners read the area back from the shared state.
    if (std::exchange(state.current, area) != area) state.onChanged.Raise();
}

QUARN_DESCRIBE(SafeAreaAnchoring) {
    QUARN_FIELD(_verticalAnchoring);
    QUARN_FIELD(_horizontalAnchoring);
}

void SafeAreaAnchoring::OnCreate() {
    // The event tells only of later changes, so the present area is applied at once.
    UpdateAnchoring();
    SafeAreaProvider::OnSafeAreaChanged().AddListener(this, &SafeAreaAnchoring::UpdateAnchoring);
}

void SafeAreaAnchoring::UpdateAnchoring() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    const Vector2 viewport = canvas->GetCamera() ? canvas->GetCamera()->Viewport().Size() : Vector2(1.0f);
    // Undoes the camera's viewport to get the full screen: 540 pixels at a viewport of 0.5 make
    // 1080. The area is divided by this to become anchors.
    const Vector2 screen = canvas->PixelRect().Size() / viewport;
    const Rect area = SafeAreaProvider::CurrentSafeArea();
    const Vector2 x = AnchorsFor(_horizontalAnchoring, area.XMin() / screen.x, area.XMax() / screen.x);
    const Vector2 y = AnchorsFor(_verticalAnchoring, area.YMin() / screen.y, area.YMax() / screen.y);
    RectTransform::Of(GetNode())->SetAnchors({x[0], y[0]}, {x[1], y[1]});
}

QUARN_DESCRIBE(FitInParent) {
    QUARN_FIELD(_minScale);
    QUARN_FIELD(_maxScale);
    QUARN_FIELD(_fitLayoutHeight);
    QUARN_FIELD(_fitLayoutExtra);
}

float FitInParent::FittingScale() {
    Node* parent = GetNode()->Parent();
    const Vector2 size = RectTransform::Of(GetNode())->Size();
    if (!parent || size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    const Vector2 room = RectTransform::Of(parent)->Size();
    // The tighter side decides: a node of 400 x 400 in a parent of 300 x 200 gets min(0.75, 0.5) =
    // 0.5. `std::clamp` requires that `_minScale` is not above `_maxScale`.
    return std::clamp(std::min(room.x / size.x, room.y / size.y), _minScale, _maxScale);
}

void FitInParent::OnLateUpdate() {
    const float scale = FittingScale();
    if (GetNode()->LocalScale() != Vector3(scale)) GetNode()->SetLocalScale(Vector3(scale));
    Node* parent = GetNode()->Parent();
    if (!_fitLayoutHeight || !parent) return;
    const Vector2 size = RectTransform::Of(GetNode())->Size();
    const float width = RectTransform::Of(parent)->Size().x;
    if (size.x <= 0.0f || width <= 0.0f) return;
    // Only the width counts here, unlike in `FittingScale`: a node of 400 x 100 in a width of 300
    // asks for 75 plus the extra, if the limits allow 0.75.
    const float height = size.y * std::clamp(width / size.x, _minScale, _maxScale) + _fitLayoutExtra;
    // The tolerance of half a unit keeps tiny differences from setting a new height on each
    // update.
    if (std::abs(_fitLayoutHeight->PreferredHeight() - height) > 0.5f) _fitLayoutHeight->SetPreferredHeight(height);
}

}  // namespace Quarn::Corvane
