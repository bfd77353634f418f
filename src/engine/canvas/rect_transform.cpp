/*
 * Turns anchors, pivot, anchored position and size delta into the node's local position and a
 * rectangle around its pivot, and converts that rectangle to world, screen and other spaces. Place
 * does the computing: it first lets FollowNode take in moves made on the node itself, then works
 * from the parent's rectangle, and goes on to the rectangles anchored to this one if its own
 * changed. Sizes that layout hands out stay in `_arrangedSize`, apart from the rectangle's own
 * `_sizeDelta`, and win over it while they are set.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/layout.h"
#include "engine/render/camera.h"

namespace Quarn {
namespace {

// The box is upright, so around a rotated rectangle it is larger than the rectangle itself. All
// four corners count, since after a rotation any of them can be the outermost.
template <class Project>
Rect Enclose(const std::array<Vector3, 4>& corners, Project project) {
    Vector2 min(Math::Infinity);
    Vector2 max(-Math::Infinity);
    for (const Vector3& corner : corners) {
        const Vector2 point(project(corner));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

/// Visits the rectangles that are anchored to a node's; a node without one passes its parent's on.
template <class Visit>
void ForEachAnchoredTo(const Node& node, const Visit& visit) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (auto* rect = node.Child(i)->GetComponent<RectTransform>()) {
            // Goes no deeper on this branch, as the Place of the visited rectangle reaches those
            // anchored to it.
            visit(*rect);
        } else {
            ForEachAnchoredTo(*node.Child(i), visit);
        }
    }
}

}  // namespace

RectTransform* RectTransform::Of(Node* node) {
    if (auto* rect = node->GetComponent<RectTransform>()) return rect;
    // Read before Stretch, which places the node and so overwrites its position.
    const Vector2 offset(node->LocalPosition());
    auto* rect = node->AddComponent<RectTransform>();
    rect->Stretch();
    rect->SetAnchoredPosition(offset);
    return rect;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Must run before the anchors change: under a new parent it derives the anchored position from
    // them.
    FollowNode();
    _anchorMin = min;
    _anchorMax = max;
    PlaceAndRelayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    FollowNode();
    _pivot = pivot;
    PlaceAndRelayout();
}

Vector2 RectTransform::AnchoredPosition() {
    FollowNode();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Takes in a pending move of the node first; otherwise Place would add that move to the new
    // position.
    FollowNode();
    _anchoredPosition = position;
    PlaceAndRelayout();
}

Vector2 RectTransform::SizeDelta() {
    Vector2 sizeDelta = _sizeDelta;
    for (Axis axis : {AxisX, AxisY}) {
        if (!_arrangedSize[axis]) continue;
        // Expresses the arranged size as a delta: 120 in a parent of 200 is -80 when stretched
        // from 0 to 1, and 120 when anchored to a point.
        sizeDelta[axis] = *_arrangedSize[axis] - ParentRect().Size()[axis] * (_anchorMax - _anchorMin)[axis];
    }
    return sizeDelta;
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    const Vector2 current = SizeDelta();
    for (Axis axis : {AxisX, AxisY}) {
        // Writing back what layout decided, along with a change to the other axis, leaves it to layout.
        if (!_arrangedSize[axis] || sizeDelta[axis] != current[axis]) SetOwnSizeDelta(axis, sizeDelta[axis]);
    }
    PlaceAndRelayout();
}

void RectTransform::SetOwnSizeDelta(Axis axis, float sizeDelta) {
    _sizeDelta[axis] = sizeDelta;
    // Makes even a size of 0 count as the rectangle's own rather than as a wish to fit the
    // content.
    _hasSize[axis] = true;
    _arrangedSize[axis].reset();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    FollowNode();
    // The position is that of the pivot between the two corners: offsets of 20 and -60 at pivot
    // 0.5 give -20, with a size delta of -80.
    _anchoredPosition = min + (max - min) * _pivot;
    SetSizeDelta(max - min);
}

void RectTransform::SetSize(Axis axis, float size) {
    SetOwnSizeDelta(axis, size - ParentRect().Size()[axis] * (_anchorMax - _anchorMin)[axis]);
    PlaceAndRelayout();
}

void RectTransform::SetSize(Vector2 size) {
    SetSize(AxisX, size.x);
    SetSize(AxisY, size.y);
}

void RectTransform::Stretch() {
    SetAnchors(Vector2(0.0f), Vector2(1.0f));
    SetOffsets(Vector2(0.0f), Vector2(0.0f));
}

void RectTransform::FitContent(Axis axis) {
    // Must be 0, because Place sets `_hasSize` again for any other size delta.
    _sizeDelta[axis] = 0.0f;
    _hasSize[axis] = false;
    Layout::MarkDirty(GetNode());
}

Rect RectTransform::GetRect() {
    // An inactive rectangle is not told when it gets another parent.
    if (!IsActiveAndEnabled()) Place();
    return _rect;
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    const Rect rect = GetRect();
    const auto corner = [&](float x, float y) { return GetNode()->TransformPoint({x, y, 0.0f}); };
    // Runs clockwise from the lower left, as seen on an unrotated rectangle.
    return {corner(rect.XMin(), rect.YMin()), corner(rect.XMin(), rect.YMax()), corner(rect.XMax(), rect.YMax()),
            corner(rect.XMax(), rect.YMin())};
}

Rect RectTransform::RectIn(const Node* space) {
    const auto corners = WorldCorners();
    const Matrix4 toSpace = space->WorldToLocal();
    return Enclose(corners, [&](Vector3 corner) { return Math::MultiplyPoint(toSpace, corner); });
}

Rect RectTransform::ScreenRect(const Camera* camera) {
    return Enclose(WorldCorners(),
                   [&](Vector3 corner) { return camera ? camera->WorldToScreenPoint(corner) : corner; });
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint, const Camera* camera) const {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vector3(screenPoint, 0.0f)};
    // Solves origin + x * right + y * up = a point of the ray. The node's z scale plays no part and may be 0.
    const Matrix4& world = GetNode()->LocalToWorld();
    const Vector3 right(world[0]);
    const Vector3 up(world[1]);
    const float determinant = glm::dot(glm::cross(right, up), ray.direction);
    // The ray runs parallel to the rectangle's plane, or the node is scaled to nothing along x or
    // y, so there is no single point to return.
    if (determinant == 0.0f) return std::nullopt;
    const Vector3 offset = ray.origin - Vector3(world[3]);
    // Cramer's rule: the offset takes the place of one axis at a time, and both results share the
    // determinant as divisor.
    const float x = glm::dot(glm::cross(offset, up), ray.direction);
    const float y = glm::dot(glm::cross(right, offset), ray.direction);
    return Vector2(x, y) / determinant;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) {
    // Comes before ScreenToLocal, since for an inactive rectangle it can still move the node whose
    // matrix is used there.
    const Rect rect = GetRect();
    const auto local = ScreenToLocal(screenPoint, camera);
    return local && rect.Contains(*local);
}

std::optional<float> RectTransform::OwnSize(Axis axis) const {
    // The size delta of a stretched axis stands for margins, so it is not offered as a size.
    return !IsStretched(axis) && _hasSize[axis] ? std::optional(_sizeDelta[axis]) : std::nullopt;
}

void RectTransform::Arrange(Axis axis, float size, std::optional<float> start) {
    // Must precede the new size, because under a new parent it clears `_arrangedSize`.
    FollowNode();
    _arrangedSize[axis] = size;
    // `start` is the left or lower edge in the parent's coordinates: a start of 10, a size of 40
    // and a pivot of 0.5 put the pivot at 30, from which the anchor point is taken off.
    if (start) _anchoredPosition[axis] = *start + size * _pivot[axis] - AnchorPoint(ParentRect())[axis];
    Place();
}

void RectTransform::OnFieldsChanged() {
    // What was written to the fields wins over a move of the node.
    _placedAt = Vector2(GetNode()->LocalPosition());
    for (Axis axis : {AxisX, AxisY}) {
        if (_sizeDelta[axis] != 0.0f && !Layout::IsArranged(*GetNode())) _arrangedSize[axis].reset();
    }
    Place();
    Layout::MarkDirty(GetNode());
}

void RectTransform::OnEnable() {
    Place();
    Layout::MarkDirty(GetNode());
}

void RectTransform::OnDisable() { Layout::MarkChildrenChanged(GetNode()->Parent()); }

void RectTransform::OnParentChanged() {
    Place();
    Layout::MarkDirty(GetNode());
}

Rect RectTransform::ParentRect() const {
    const Node* parent = GetNode()->Parent();
    auto* rect = parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
    return rect ? rect->GetRect() : Rect();
}

Vector2 RectTransform::AnchorPoint(const Rect& parent) const {
    // The pivot also picks the point between the anchors: in a parent from -100 to 100, anchors 0
    // and 1 with pivot 0.5 give 0.
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::FollowNode() {
    Node* parent = GetNode()->Parent();
    const bool hasNewParent = _placedIn != parent;
    const Vector2 position(GetNode()->LocalPosition());
    // Any difference from where Place last put the node is a move made by others. The exchange
    // keeps it from being counted twice.
    const Vector2 moved = position - std::exchange(_placedAt, position);
    if (hasNewParent) {
        _placedIn = parent;
        // Sizes given under the former parent do not hold under the new one.
        _arrangedSize = {};
    }
    // A node that changed parents without moving keeps its anchored position, and Place applies it
    // to the new parent.
    if (moved == Vector2(0.0f)) return;
    if (hasNewParent) {
        // A node moved along with the change stays where it was put, and the anchored position is
        // worked out from there.
        _anchoredPosition = position - AnchorPoint(ParentRect());
    } else {
        _anchoredPosition += moved;
    }
}

bool RectTransform::Place() {
    FollowNode();
    const Rect parent = ParentRect();
    Vector2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    for (Axis axis : {AxisX, AxisY}) {
        // Once stretched or sized, a rectangle that shrinks to nothing must not spring to the size of its content.
        if (IsStretched(axis) || _sizeDelta[axis] != 0.0f) _hasSize[axis] = true;
        size[axis] = _arrangedSize[axis].value_or(size[axis]);
    }

    // Recorded so that the next FollowNode does not take this placing for a move of the node.
    _placedAt = AnchorPoint(parent) + _anchoredPosition;
    const Vector3 position(_placedAt, GetNode()->LocalPosition().z);
    if (position != GetNode()->LocalPosition()) GetNode()->SetLocalPosition(position);

    // The node's origin is the pivot: a width of 100 at pivot 0.25 spans -25 to 75.
    const Rect rect{-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
    // The rectangle is relative to the node, so a mere move returns false here and the
    // descendants, which move along, are not visited. It is stored before they are, because their
    // ParentRect reads it.
    if (std::exchange(_rect, rect) == rect) return false;
    ForEachAnchoredTo(*GetNode(), [](RectTransform& child) {
        if (child.Place() && !Layout::IsArranged(*child.GetNode())) Layout::MarkDirty(child.GetNode());
    });
    if (IsActiveAndEnabled()) OnResized.Raise();
    return true;
}

void RectTransform::PlaceAndRelayout() {
    // Only a changed size or pivot asks for layout; a move alone does not.
    if (Place()) Layout::MarkDirty(GetNode());
}

}  // namespace Quarn
