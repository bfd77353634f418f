#include "engine/canvas/canvas_system.h"

#include <algorithm>
#include <tuple>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

/// Grows towards the viewer.
auto DrawOrder(const Canvas* canvas) {
    const Camera* camera = canvas->GetCamera();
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
        if (!canvas->IsOverlay() && !canvas->GetCamera()->IsActiveAndEnabled()) continue;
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
    for (const Ref<Graphic>& graphic : std::exchange(_materialUpdates, {})) {
        if (graphic) Guarded([&] { graphic->RunMaterialUpdate(); });
    }
}

void CanvasSystem::PrepareDrawings() {
    Update();
    for (Canvas* canvas : FrontToBack()) canvas->PrepareDrawing();
}

}  // namespace Quarn
