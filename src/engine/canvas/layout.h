#pragma once

#include <vector>

#include "engine/canvas/insets.h"
#include "engine/canvas/ui_component.h"
#include "engine/text/alignment.h"

namespace Quarn {

/// Sizes the rectangles that fit their content and places the children of layout groups. Whatever changed is laid out
/// once a frame, after the late updates and before drawing and the end-of-frame waits.
class Layout {
public:
    /// Tells that the node's wanted size, or its children, changed. It costs nothing where no layout depends on it.
    static void MarkDirty(Node* node);
    /// Tells that a child of the node came or went. Only a group, or a rectangle that fits its content, minds.
    static void MarkChildrenChanged(Node* node);
    /// Lays out the node and all below it at once, along with whatever else is waiting.
    static void RebuildNow(Node* node);
    /// Lays out all that is waiting.
    static void Flush();

    /// What the node's components and its own size ask for; no value of the result is negative.
    static LayoutSize Measure(RectTransform& rect, Axis axis);
    static float PreferredWidth(RectTransform& rect) { return Measure(rect, AxisX).preferred; }
    static float PreferredHeight(RectTransform& rect) { return Measure(rect, AxisY).preferred; }
    /// Whether a layout group on its parent places the node.
    static bool IsArranged(const Node& node);
};

/// Overrides the size that a node asks of layout. Negative values override nothing.
class LayoutElement : public UIComponent {
    QUARN_OBJECT(LayoutElement, UIComponent)

public:
    /// An ignored node keeps its own anchors and takes no room in its parent's group.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Set(_ignoreLayout, ignore); }
    float MinWidth() const { return _minWidth; }
    float MinHeight() const { return _minHeight; }
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    float FlexibleWidth() const { return _flexibleWidth; }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetMinWidth(float width) { Set(_minWidth, width); }
    void SetMinHeight(float height) { Set(_minHeight, height); }
    void SetPreferredWidth(float width) { Set(_preferredWidth, width); }
    void SetPreferredHeight(float height) { Set(_preferredHeight, height); }
    void SetFlexibleWidth(float share) { Set(_flexibleWidth, share); }
    void SetFlexibleHeight(float share) { Set(_flexibleHeight, share); }
    int LayoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int priority) { Set(_layoutPriority, priority); }

    LayoutSize Measure(Axis axis) override;
    void OnFieldsChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override { OnFieldsChanged(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (std::exchange(field, value) != value) OnFieldsChanged();
    }

    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _layoutPriority = 1;
};

/// Places the active children that have a rectangle, in sibling order.
class LayoutGroup : public UIComponent {
    QUARN_OBJECT(LayoutGroup, UIComponent)

public:
    const Insets& Padding() const { return _padding; }
    void SetPadding(const Insets& padding) { Set(_padding, padding); }
    /// Where the children go when they do not fill the group.
    Alignment Align() const { return _align; }
    void SetAlign(Alignment align) { Set(_align, align); }

    virtual void ArrangeChildren(Axis axis) = 0;
    void OnFieldsChanged() override { SetLayoutDirty(); }

protected:
    void OnChildrenChanged() override { SetLayoutDirty(); }

    template <class T>
    void Set(T& field, const T& value) {
        field = value;
        SetLayoutDirty();
    }
    /// Valid until the next call.
    const std::vector<RectTransform*>& ArrangedChildren();
    /// The room inside the padding.
    float InnerSize(Axis axis) const;
    /// How far from the left or top padding something of this size starts.
    float AlignedOffset(Axis axis, float size) const;
    /// `offset` counts rightwards or downwards from the padding.
    void PlaceChild(RectTransform& child, Axis axis, float offset, float size) const;

private:
    Insets _padding;
    Alignment _align = Alignment::Center;
    std::vector<RectTransform*> _children;
};

/// A row or a column. Along it a child takes its own size, or else that of its content; across it, a child that is
/// stretched fills the group. When room is short, content shrinks towards its minimum.
class LinearLayoutGroup : public LayoutGroup {
    QUARN_OBJECT(LinearLayoutGroup, LayoutGroup)

public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    /// Whether the children share the whole length equally instead.
    void SetExpand(bool expand) { Set(_expand, expand); }

    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

protected:
    virtual Axis MainAxis() const = 0;

private:
    /// Fills `_sizes` and returns their sum with the spacing, or their maximum across the group.
    LayoutSize MeasureChildren(const std::vector<RectTransform*>& children, Axis axis);
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);

    float _spacing = 0.0f;
    bool _expand = false;
    std::vector<LayoutSize> _sizes;
};

/// From left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
    QUARN_OBJECT(HorizontalLayoutGroup, LinearLayoutGroup)

protected:
    Axis MainAxis() const override { return AxisX; }
};

/// From top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
    QUARN_OBJECT(VerticalLayoutGroup, LinearLayoutGroup)

protected:
    Axis MainAxis() const override { return AxisY; }
};

/// Cells of one size, filled row by row from the upper left, or from the upper right.
class GridLayoutGroup : public LayoutGroup {
    QUARN_OBJECT(GridLayoutGroup, LayoutGroup)

public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
    /// The fixed count, or as many as fit the width.
    int Columns() const;
    /// 0 for as many as fit.
    void SetColumns(int columns) { Set(_columns, columns); }
    /// Whether each row starts at the right, so that a lone cell stands where the first of a full row would.
    void SetRightToLeft(bool rightToLeft) { Set(_rightToLeft, rightToLeft); }

    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

private:
    /// The length of all columns or all rows.
    float BlockSize(Axis axis, int children) const;

    Vector2 _cellSize{100.0f};
    Vector2 _spacing{0.0f};
    int _columns = 0;
    bool _rightToLeft = false;
};

}  // namespace Quarn
