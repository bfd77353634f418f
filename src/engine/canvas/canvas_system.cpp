/*
 * Fits canvases to the screen, runs layout and material updates, and prepares the drawings so that
 * canvases in front can hide parts of those behind. PrepareDrawings goes through FrontToBack and
 * places each canvas on the screen with PlacingOf. Covers are kept in screen pixels, the one space
 * the canvases share, and converted to each canvas's own units before it is prepared. A canvas
 * whose placing has a scale of zero neither hides others nor is hidden.
 */
#include "engine/canvas/canvas_system.h"

#include <algorithm>
#include <tuple>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

/// Grows towards the viewer.
auto DrawOrder(const Canvas* canvas) {
    const Camera* camera = canvas->GetCamera();
    // Infinite depth puts a canvas without a camera in front of those drawn by one. The other
    // return negates the distance because nearer canvases have to rank higher.
    if (!camera) return std::tuple(Math::Infinity, canvas->SortingOrder(), 0.0f);
    const float distance = glm::distance(camera->GetNode()->Position(), canvas->GetNode()->Position());
    return std::tuple(camera->Depth(), canvas->SortingOrder(), -distance);
}

}  // namespace

CanvasSystem::CanvasSystem() {
    Application& application = Application::Current();
    application.Phase(FramePhase::Input).AddListener(this, &CanvasSystem::FitCanvases);
    application.Phase(FramePhase::Layout).AddListener(this, &CanvasSystem::Update);
    Graphics::OnBeforeDraw().AddListener(this, &CanvasSystem::PrepareDrawings);
    Service<EventSystem>();
}

std::span<Canvas* const> CanvasSystem::FrontToBack() {
    _sorted.clear();
    for (Canvas* canvas : _canvases) {
        // Overlay canvases are let through before the camera is touched, as theirs may be null.
        if (!canvas->IsOverlay() && !canvas->GetCamera()->IsActiveAndEnabled()) continue;
        // Keeps the list in descending order. Among equals the search stops at the first, so the
        // canvas enabled last comes out in front.
        _sorted.insert(std::ranges::lower_bound(_sorted, DrawOrder(canvas), std::greater(), DrawOrder), canvas);
    }
    return _sorted;
}

void CanvasSystem::QueueMaterialUpdate(Graphic* graphic) { _materialUpdates.emplace_back(graphic); }

void CanvasSystem::FitCanvases() {
    // By index, as a listener of a resized rectangle may switch a canvas on or off.
    for (size_t i = 0; i < _canvases.size(); ++i) _canvases[i]->FitToScreen();
}

void CanvasSystem::Update() {
    FitCanvases();
    Layout::Flush();
    // The list is taken out before the loop, so a graphic queued by one of these updates waits for
    // the next call instead of changing the list being walked.
    for (const Ref<Graphic>& graphic : std::exchange(_materialUpdates, {})) {
        if (graphic) Guarded([&] { graphic->RunMaterialUpdate(); });
    }
}

// False in both directions means the order is unknown, and then neither canvas may hide the other.
// That holds for overlays of equal sorting order and for different cameras of equal depth. With
// the rest equal, distances of 10 and 10.5 are too close to tell, while 9 is clearly nearer than
// 10.5.
bool CanvasSystem::Placing::IsDrawnAfter(const Placing& other) const {
    if (overlay != other.overlay) return overlay;
    if (overlay) return sortingOrder > other.sortingOrder;
    if (camera != other.camera) return cameraDepth > other.cameraDepth;
    if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
    return distance < other.distance - 1.0f;
}

CanvasSystem::Placing CanvasSystem::PlacingOf(const Canvas& canvas) {
    Placing placing{.overlay = canvas.IsOverlay(), .sortingOrder = canvas.SortingOrder()};
    const Matrix4& toWorld = canvas.GetNode()->LocalToWorld();
    const Camera* camera = canvas.GetCamera();
    // A canvas drawn into a texture has no place among the screen's pixels, so its scale stays
    // zero.
    if (camera && camera->TargetTexture()) return placing;
    const auto toPixels = [&](Vector2 point) {
        const Vector3 world = Math::MultiplyPoint(toWorld, Vector3(point, 0.0f));
        return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    };
    if (camera) {
        placing.camera = camera;
        placing.cameraDepth = camera->Depth();
        placing.distance = glm::distance(camera->GetNode()->Position(), canvas.GetNode()->Position());
        placing.pixels = camera->PixelRect();
    } else {
        placing.pixels = Rect::FromMinMax(Vector2(0.0f), Vector2(Screen::Size()));
    }
    // Only a canvas that stands upright and unturned on the screen takes part.
    constexpr float Span = 1000.0f;
    const Vector2 origin = toPixels(Vector2(0.0f));
    const Vector2 alongX = toPixels({Span, 0.0f}) - origin;
    const Vector2 alongY = toPixels({0.0f, Span}) - origin;
    // Under a tilted perspective the far corner does not land where the two sides add up, even if
    // both look straight.
    const Vector2 corner = toPixels(Vector2(Span)) - origin;
    // With sides of 500 pixels each, the tolerance is 10 pixels.
    const float tolerance = 0.01f * (std::abs(alongX.x) + std::abs(alongY.y));
    if (alongX.x <= 0.0f || alongY.y <= 0.0f || std::abs(alongX.y) > tolerance || std::abs(alongY.x) > tolerance ||
        glm::distance(corner, Vector2(alongX.x, alongY.y)) > tolerance) {
        return placing;
    }
    placing.origin = origin;
    // A side of 500 pixels for 1000 units gives a scale of 0.5. A pixel is then origin + unit *
    // scale, which PrepareDrawings uses in both directions.
    placing.scale = Vector2(alongX.x, alongY.y) / Span;
    return placing;
}

void CanvasSystem::PrepareDrawings() {
    // Runs again here, so changes made since the layout phase are included.
    Update();
    // From the front, so that each canvas knows what the ones drawn after it cover.
    _covers.clear();
    _coverers.clear();
    // The span points into _sorted, so nothing called in this loop may call FrontToBack.
    for (Canvas* canvas : FrontToBack()) {
        const Placing placing = PlacingOf(*canvas);
        const bool takesPart = placing.scale.x > 0.0f;
        _coveredLater.clear();
        if (takesPart) {
            for (size_t i = 0; i < _coverers.size(); ++i) {
                // Being earlier in this list is not enough, as canvases of equal rank also stand
                // in some order here.
                if (!_coverers[i].first.IsDrawnAfter(placing)) continue;
                // A canvas's covers end where the next one's begin. Starts of 0, 3 and 3 mean that
                // the second canvas has none.
                const size_t end = i + 1 < _coverers.size() ? _coverers[i + 1].second : _covers.size();
                for (size_t cover = _coverers[i].second; cover < end; ++cover) {
                    const Rect& pixels = _covers[cover];
                    // With an origin of 100 and a scale of 2, pixels 300 to 500 become units 100
                    // to 200.
                    _coveredLater.push_back(Rect::FromMinMax((pixels.Min() - placing.origin) / placing.scale,
                                                             (pixels.Max() - placing.origin) / placing.scale));
                }
            }
        }
        canvas->PrepareDrawing(_coveredLater);
        if (!takesPart) continue;
        // The start is noted after the canvas is prepared and before its covers are added, so it
        // applies only to canvases further back.
        _coverers.emplace_back(placing, _covers.size());
        for (const Rect& cover : canvas->Covers()) {
            const Rect pixels = Rect::FromMinMax(placing.origin + cover.Min() * placing.scale,
                                                 placing.origin + cover.Max() * placing.scale);
            // Nothing is drawn beyond the camera's rectangle, so a cover hides nothing there.
            const Rect shown = pixels.Intersection(placing.pixels);
            if (shown.width > 0.0f && shown.height > 0.0f) _covers.push_back(shown);
        }
    }
}

}  // namespace Quarn
