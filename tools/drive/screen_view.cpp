#include "drive/screen_view.h"

#include <algorithm>
#include <tuple>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "foundation/text/strings.h"

namespace Quarn::Corvane {
namespace {

constexpr float FaintestAlpha = 0.05f;

bool IsButton(const Node* node) {
    return node->GetComponent<IPointerClickHandler>() || node->GetComponent<IPointerDownHandler>();
}

std::vector<Canvas*> CanvasesBackToFront() {
    std::vector<Canvas*> canvases = Scenes::FindAll<Canvas>();
    std::erase_if(canvases, [](Canvas* canvas) {
        return !UIComponent::IfLive(canvas) || (canvas->GetCamera() && !canvas->GetCamera()->IsActiveAndEnabled());
    });
    const auto order = [](const Canvas* canvas) {
        return std::tuple(canvas->IsOverlay(), canvas->IsOverlay() ? 0.0f : canvas->GetCamera()->Depth(),
                          canvas->SortingOrder());
    };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return order(a) < order(b); });
    return canvases;
}

/// Empty when the rectangle is scaled to nothing, clipped away or off the screen.
std::optional<Vector2> VisibleMiddle(const Canvas& canvas, const CanvasItem& item) {
    const Node* space = canvas.GetNode();
    const Rect own = item.component->GetRectTransform()->RectIn(space);
    const Rect bounds = item.state.clip.value_or(canvas.GetRectTransform()->GetRect());
    const Vector2 low = glm::max(own.Min(), bounds.Min());
    const Vector2 high = glm::min(own.Max(), bounds.Max());
    if (low.x >= high.x || low.y >= high.y) return std::nullopt;
    const Vector3 world = space->TransformPoint(Vector3((low + high) * 0.5f, 0.0f));
    const Vector2 pixels(canvas.IsOverlay() ? world : canvas.GetCamera()->WorldToScreenPoint(world));
    return Rect(0, 0, Screen::Width(), Screen::Height()).Contains(pixels) ? std::optional(pixels) : std::nullopt;
}

/// The steps before the last may skip levels: "Shop/Buy" is any Buy below a Shop.
bool HasPath(const Node* node, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (node->Name() != path.substr(slash + 1)) return false;
    if (slash == std::string_view::npos) return true;
    for (const Node* above = node->Parent(); above; above = above->Parent()) {
        if (HasPath(above, path.substr(0, slash))) return true;
    }
    return false;
}

}  // namespace

ScreenView::ScreenView() {
    for (Canvas* canvas : CanvasesBackToFront()) {
        for (const CanvasItem& item : canvas->Items()) {
            const std::optional<Vector2> middle = VisibleMiddle(*canvas, item);
            if (!middle || item.state.alpha < FaintestAlpha) continue;
            Node* node = item.component->GetNode();
            if (_elements.empty() || _elements.back().node != node) {
                _elements.push_back({.node = node, .position = *middle, .isButton = IsButton(node)});
            }
            if (auto* label = dynamic_cast<Text*>(item.component); label && label->GetColor().a >= FaintestAlpha) {
                _elements.back().text = label->PlainText();
                std::ranges::replace(_elements.back().text, '\n', ' ');
            }
        }
    }
}

std::vector<const ScreenElement*> ScreenView::Find(const std::string& name) const {
    std::vector<const ScreenElement*> found;
    const auto add = [&](const ScreenElement& element) { found.insert(found.begin(), &element); };
    for (const ScreenElement& element : _elements) {
        if (HasPath(element.node, name) || IsEqualsIgnoreCasing(element.text, name)) add(element);
    }
    return found;
}

std::optional<std::string> ScreenView::Obstacle(const ScreenElement& element) const {
    const Node* button = element.node;
    while (button && !IsButton(button)) button = button->Parent();
    const CanvasHit hit = EventSystem::Raycast(element.position);
    if (!hit.node) return button ? std::optional<std::string>("it catches no touches") : std::nullopt;

    const bool hitsIt = hit.node->IsChildOf(button ? button : element.node);
    // A label that is part of no button passes the touch to what lies behind it.
    const bool isBehind = !button && std::ranges::any_of(_elements.data(), &element, [&](const ScreenElement& other) {
        return other.node == hit.node;
    });
    if (!hitsIt && !isBehind) return "it is covered by " + hit.node->Path();
    return hit.interactable ? std::nullopt : std::optional<std::string>("it is not interactable");
}

}  // namespace Quarn::Corvane
