/*
 * Fits a canvas to its view, gathers the components below it in drawing order and hands the
 * drawing to a `CanvasPainter`. `FitToScreen` sets the size in canvas units first and then the
 * pose that makes this size fill the view. `Items` walks the nodes, and `CanvasGroup` and
 * `RectMask` change the state that is passed down on the way. Joining and leaving the
 * `CanvasSystem` follows enabling and disabling.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>

#include "engine/canvas/canvas_painter.h"
#include "engine/canvas/canvas_system.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace Quarn {
namespace {

/// In world units, at a distance from the camera.
float ViewHeight(const Camera& camera, float distance) {
    if (camera.Orthographic()) return 2.0f * camera.OrthographicSize();
    // At 60 degrees and a distance of 500 the view is about 577 high.
    return 2.0f * distance * std::tan(camera.FieldOfView() * Math::Deg2Rad / 2.0f);
}

/// Leaves the node alone when it is in place, as any write counts as a move of all that is below it.
void SetWorldPose(Node& node, Vector3 position, Quaternion rotation, Vector3 scale) {
    if (const Node* parent = node.Parent()) {
        const Vector3 parentScale = parent->LossyScale();
        // A parent flattened to zero on some axis cannot be divided out, so the node keeps its
        // pose.
        if (parentScale.x * parentScale.y * parentScale.z == 0.0f) return;
        position = parent->InverseTransformPoint(position);
        rotation = Math::Inverse(parent->Rotation()) * rotation;
        scale /= parentScale;
    }
    // The position may be off by a hundredth of a canvas unit, which absorbs rounding in the
    // conversion to parent space. Rotation and scale must match exactly.
    const bool isInPlace = glm::distance(position, node.LocalPosition()) < scale.x / 100.0f &&
                           rotation == node.LocalRotation() && scale == node.LocalScale();
    if (!isInPlace) node.SetLocalPose(position, rotation, scale);
}

}  // namespace

QUARN_DESCRIBE(Canvas) {
    QUARN_FIELD(_camera);
    QUARN_FIELD(_planeDistance);
    QUARN_FIELD(_sortingOrder);
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetCamera(Camera* camera) {
    _camera = camera;
    if (IsActiveAndEnabled()) FitToScreen();
}

Rect Canvas::PixelRect() const {
    return _camera ? _camera->PixelRect() : Rect::FromMinMax(Vector2(0.0f), Vector2(Screen::Size()));
}

float Canvas::ScaleFactor() const {
    const Rect pixels = PixelRect();
    // The tighter axis decides. For 1080 by 2400 pixels the ratios are 0.75 and 0.9375, so the
    // factor is 0.75 and the canvas measures 1440 by 3200 units.
    return std::min(pixels.width / ReferenceWidth, pixels.height / ReferenceHeight);
}

void Canvas::UpdateAll() { Service<CanvasSystem>().Update(); }

void Canvas::FitToScreen() {
    const float scaleFactor = ScaleFactor();
    // A view without area would lead to a division by zero below.
    if (scaleFactor <= 0.0f) return;
    const Vector2 size = PixelRect().Size() / scaleFactor;
    RectTransform* rect = GetRectTransform();
    if (rect->OwnSize(AxisX) != size.x || rect->OwnSize(AxisY) != size.y) {
        rect->SetAnchors(Vector2(0.5f), Vector2(0.5f));
        rect->SetPivot(Vector2(0.5f));
        rect->SetSizeDelta(size);
    }

    if (IsOverlay()) {
        SetWorldPose(*GetNode(), Vector3(PixelRect().Center(), 0.0f), Math::Identity, Vector3(scaleFactor));
    } else {
        const Node& eye = *_camera->GetNode();
        // Makes the canvas height fill the view at the plane: 3200 units in a view 577 high give a
        // scale of about 0.18.
        const Vector3 scale(ViewHeight(*_camera, _planeDistance) / size.y);
        SetWorldPose(*GetNode(), eye.Position() + eye.Forward() * _planeDistance, eye.Rotation(), scale);
    }
}

const std::vector<CanvasItem>& Canvas::Items() {
    CanvasState state;
    state.canvas = GetNode();
    for (const Node* above = GetNode()->Parent(); above; above = above->Parent()) {
        for (Component* component : above->Components()) {
            // Only `AffectSubtree` is applied from above, so outer groups fade a nested canvas
            // while an outer `RectMask` does not clip it.
            if (const UIComponent* element = IfLive(component)) element->AffectSubtree(state);
        }
    }
    _items.clear();
    Collect(*GetNode(), state);
    return _items;
}

// The state is passed by value, so what one branch changes does not reach its siblings.
void Canvas::Collect(const Node& node, CanvasState state) {
    const size_t first = _items.size();
    for (Component* component : node.Components()) {
        if (component != this && &component->GetType() == &StaticType()) {
            // A nested canvas gathers its own items, even when it is not live. What this node has
            // already added is taken back, as the canvas may come after other components.
            _items.resize(first);
            return;
        }
        if (UIComponent* element = IfLive(component)) {
            element->AffectSubtree(state);
            _items.emplace_back().component = element;
        }
    }
    // Taken after the loop above, since growing `_items` can move its storage. For the same reason
    // it must not be used once the recursion below has begun.
    const std::span own = std::span(_items).subspan(first);
    // Assigned after all components have acted, so a group also fades a graphic that stands before
    // it on the same node.
    for (CanvasItem& item : own) item.state = state;
    if (node.Children().empty()) return;

    const std::vector<Node*>* children = &node.Children();
    for (const CanvasItem& item : own) {
        // Changes only what the children get: a mask does not clip the graphics on its own node.
        item.component->AffectChildren(state);
        if (const std::vector<Node*>* shown = item.component->ShownChildren()) children = shown;
    }
    for (const Node* child : *children) {
        if (child->ActiveSelf() && !child->IsDoomed()) Collect(*child, state);
    }
}

const CanvasDrawing& Canvas::PrepareDrawing(std::span<const Rect> coveredLater) {
    if (!_painter) _painter = std::make_unique<CanvasPainter>();
    return _painter->Paint(*this, coveredLater);
}

std::span<const Rect> Canvas::Covers() const { return _painter ? _painter->Covers() : std::span<const Rect>(); }

void Canvas::OnEnable() {
    UIComponent::OnEnable();
    FitToScreen();
    Service<CanvasSystem>().Add(this);
}

void Canvas::OnDisable() {
    UIComponent::OnDisable();
    if (auto* system = FindService<CanvasSystem>()) system->Remove(this);
    // The next `PrepareDrawing` makes a new painter; until then `Covers` is empty.
    _painter.reset();
}

QUARN_DESCRIBE(CanvasGroup) {
    QUARN_FIELD(_alpha);
    QUARN_FIELD(_interactable);
    QUARN_FIELD(_blocksRaycasts);
    QUARN_METHOD(SetAlpha);
    QUARN_METHOD(SetInteractable);
    QUARN_METHOD(SetBlocksRaycasts);
}

void CanvasGroup::AffectSubtree(CanvasState& state) const {
    // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. The two flags can be turned off on the
    // way down but not on again.
    state.alpha *= Math::Clamp01(_alpha);
    state.interactable = state.interactable && _interactable;
    state.blocksRaycasts = state.blocksRaycasts && _blocksRaycasts;
}

QUARN_DESCRIBE(RectMask) { QUARN_FIELD(_padding); }

void RectMask::AffectChildren(CanvasState& state) const {
    const Rect area = _padding.Shrink(GetRectTransform()->GetRect());
    const Matrix4 toCanvas = state.canvas->WorldToLocal() * GetNode()->LocalToWorld();
    // If the padding pushes the maximum below the minimum, the area collapses to zero size rather
    // than turning inside out.
    const Bounds local = Bounds::FromMinMax(Vector3(area.Min(), 0.0f), Vector3(glm::max(area.Min(), area.Max()), 0.0f));
    // A turned mask clips to the upright box around it: a square of 100 turned by 45 degrees clips
    // to about 141 by 141.
    const Bounds bounds = local.Transformed(toCanvas);
    const Rect clip = Rect::FromMinMax(bounds.Min(), bounds.Max());
    state.clip = state.clip ? state.clip->Intersection(clip) : clip;
}

}  // namespace Quarn
