#pragma once

#include <array>
#include <optional>

#include "engine/scene/component.h"

namespace Quarn {

class Camera;

enum Axis { AxisX, AxisY };

/// Gives a node a rectangle that is anchored to its parent's; y is up. It sets the x and y of the node's position, and
/// follows when those are set directly. Along an axis that is neither stretched nor ever given a size, the rectangle
/// fits its content: a text, a sprite or the children of a layout group. See docs/interface.md.
class RectTransform : public Component {
    QUARN_OBJECT(RectTransform, Component)

public:
    /// The node's rectangle. A node without one gets one that fills its parent.
    static RectTransform* Of(Node* node);

    /// Anchors are shares of the parent's rectangle, from its lower left.
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    /// Where the node's origin is, as a share of its own rectangle.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);

    /// The pivot, from the anchors. Its z is that of the node's local position.
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    /// How much larger than the space between the anchors it is; with anchors in one point, its size.
    Vector2 SizeDelta();
    void SetSizeDelta(Vector2 sizeDelta);
    /// The lower left corner from `AnchorMin`.
    Vector2 OffsetMin() { return AnchoredPosition() - SizeDelta() * _pivot; }
    /// The upper right corner from `AnchorMax`.
    Vector2 OffsetMax() { return AnchoredPosition() + SizeDelta() * (1.0f - _pivot); }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);
    /// Sets the size whatever the anchors are.
    void SetSize(Axis axis, float size);
    void SetSize(Vector2 size);
    /// Fills the parent.
    void Stretch();
    /// Lets the content decide the size along an axis that is not stretched.
    void FitContent(Axis axis);

    /// In the node's own space. What layout decides shows after the frame's layout step, or `Layout::RebuildNow`.
    Rect GetRect();
    Vector2 Size() { return GetRect().Size(); }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners();
    /// The smallest upright rectangle around this one, in the space of another node.
    Rect RectIn(const Node* space);
    /// The same in pixels, as the camera sees it. For these three, a null camera means an overlay canvas.
    Rect ScreenRect(const Camera* camera);
    /// Where a point of the screen meets the plane of the rectangle, in the node's space; none when it has no area.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint, const Camera* camera) const;
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera);

    // For layout groups.
    bool IsStretched(Axis axis) const { return _anchorMin[axis] != _anchorMax[axis]; }
    bool FitsContent(Axis axis) const { return !IsStretched(axis) && !_hasSize[axis]; }
    /// The size that the rectangle was given, unless it stretches or fits its content.
    std::optional<float> OwnSize(Axis axis) const;
    /// Overrides the size and, with `start`, puts the lower or left edge there in the parent's space.
    void Arrange(Axis axis, float size, std::optional<float> start = std::nullopt);

    void OnFieldsChanged() override;

    Event<> OnResized;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    friend class RectReader;

    Rect ParentRect() const;
    Vector2 AnchorPoint(const Rect& parent) const;
    /// Takes over a move that was made on the node itself.
    void FollowNode();
    /// Works out size and position, and those of all rectangles below that depend on them. True when resized.
    bool Place();
    void PlaceAndRelayout();
    void SetOwnSizeDelta(Axis axis, float sizeDelta);

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{0.0f};
    std::array<bool, 2> _hasSize{};
    Vector2 _placedAt{0.0f};  ///< What was last written to the node's local position.

    Ref<Node> _placedIn;
    std::array<std::optional<float>, 2> _arrangedSize;
    Rect _rect;
};

}  // namespace Quarn
