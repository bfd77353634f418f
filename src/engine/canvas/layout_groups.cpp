/*
 * Measures and places the children of rows, columns and grids, one axis at a time. Measure adds up
 * what the children ask for and the padding, while ArrangeChildren hands each child a size and an
 * offset. Both start from ArrangedChildren, which refills one vector per group, and the linear
 * groups keep the measured sizes in `_sizes` under the same indices. PlaceChild turns offsets from
 * the left or top into coordinates of the group's rectangle, so the arranging code need not care
 * that y grows upwards.
 */
#include <algorithm>

#include "engine/canvas/layout.h"
#include "engine/reflection/describe.h"

namespace Quarn {

QUARN_DESCRIBE(LayoutGroup) {
    QUARN_FIELD(_padding);
    QUARN_FIELD(_align);
}

const std::vector<RectTransform*>& LayoutGroup::ArrangedChildren() {
    _children.clear();
    for (const Node* child : GetNode()->Children()) {
        if (!child->ActiveSelf() || child->IsDoomed() || !Layout::IsArranged(*child)) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) _children.push_back(rect);
    }
    return _children;
}

float LayoutGroup::InnerSize(Axis axis) const { return GetRectTransform()->Size()[axis] - _padding.Total()[axis]; }

// With room for 100, a size of 60 and a share of 0.5, the offset is 20. A size larger than the
// room gives a negative offset, so centred content sticks out equally at both ends.
float LayoutGroup::AlignedOffset(Axis axis, float size) const {
    return (InnerSize(axis) - size) * SpareShares(_align)[axis];
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float offset, float size) const {
    const Rect inner = _padding.Shrink(GetRectTransform()->GetRect());
    // Arrange wants the lower edge, so the size is taken off too: with YMax 50, offset 10 and size
    // 20 the child spans 20 to 40.
    child.Arrange(axis, size, axis == AxisX ? inner.XMin() + offset : inner.YMax() - offset - size);
}

QUARN_DESCRIBE(LinearLayoutGroup) {
    QUARN_FIELD(_spacing);
    QUARN_FIELD(_expand);
}
QUARN_DESCRIBE(HorizontalLayoutGroup) {}
QUARN_DESCRIBE(VerticalLayoutGroup) {}

LayoutSize LinearLayoutGroup::Measure(Axis axis) {
    const LayoutSize children = MeasureChildren(ArrangedChildren(), axis);
    const float padding = Padding().Total()[axis];
    return {children.min + padding, children.preferred + padding, children.flexible};
}

LayoutSize LinearLayoutGroup::MeasureChildren(const std::vector<RectTransform*>& children, Axis axis) {
    _sizes.clear();
    LayoutSize total{0.0f, 0.0f, 0.0f};
    for (RectTransform* child : children) {
        // Spacing stands only between children: lengths of 30 and 50 with a spacing of 10 make 90
        // along the group, but 50 across it.
        const float gap = _sizes.empty() ? 0.0f : _spacing;
        const LayoutSize size = _sizes.emplace_back(Layout::Measure(*child, axis));
        if (axis == MainAxis()) {
            total = {total.min + gap + size.min, total.preferred + gap + size.preferred,
                     total.flexible + size.flexible};
        } else {
            total = {std::max(total.min, size.min), std::max(total.preferred, size.preferred), 0.0f};
        }
    }
    return total;
}

void LinearLayoutGroup::ArrangeChildren(Axis axis) { axis == MainAxis() ? ArrangeAlong(axis) : ArrangeAcross(axis); }

void LinearLayoutGroup::ArrangeAlong(Axis axis) {
    const std::vector<RectTransform*>& children = ArrangedChildren();
    LayoutSize total = MeasureChildren(children, axis);
    if (_expand) {
        const auto count = static_cast<float>(children.size());
        // With nothing but equal flexible shares, the room left by the spacing is split evenly:
        // three children in 320 with a spacing of 10 get 100 each.
        std::ranges::fill(_sizes, LayoutSize{0.0f, 0.0f, 1.0f});
        total = {_spacing * (count - 1.0f), _spacing * (count - 1.0f), count};
    }
    const float room = InnerSize(axis);
    // One factor shrinks all children alike: with a minimum of 100, a preferred 200 and room for
    // 150 it is 0.5, so each child gets half of what it wants beyond its minimum.
    const float towardsPreferred = Math::InverseLerp(total.min, total.preferred, room);
    const float spare = total.flexible > 0.0f ? std::max(room - total.preferred, 0.0f) : 0.0f;

    // Interpolating the total gives the same length as adding up the interpolated children,
    // because the gaps count equally in both of its ends.
    float offset = AlignedOffset(axis, Math::Lerp(total.min, total.preferred, towardsPreferred) + spare);
    for (size_t i = 0; i < children.size(); ++i) {
        float size = Math::Lerp(_sizes[i].min, _sizes[i].preferred, towardsPreferred);
        if (spare > 0.0f) size += spare * _sizes[i].flexible / total.flexible;
        PlaceChild(*children[i], axis, offset, size);
        offset += size + _spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(Axis axis) {
    const std::vector<RectTransform*>& children = ArrangedChildren();
    const float room = InnerSize(axis);
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSize wanted = Layout::Measure(*children[i], axis);
        const bool fills = children[i]->IsStretched(axis) || wanted.flexible > 0.0f;
        // The minimum wins even over the room, so a child that needs 120 sticks out of a group of
        // 100. Otherwise a preferred 150 is cut to 100.
        const float size = std::max(wanted.min, fills ? room : std::min(wanted.preferred, room));
        PlaceChild(*children[i], axis, AlignedOffset(axis, size), size);
    }
}

QUARN_DESCRIBE(GridLayoutGroup) {
    QUARN_FIELD(_cellSize);
    QUARN_FIELD(_spacing);
    QUARN_FIELD(_columns);
    QUARN_FIELD(_rightToLeft);
}

int GridLayoutGroup::Columns() const {
    if (_columns > 0) return _columns;
    // Keeps a quotient such as 2.9999, which rounding can leave where 3 columns fit exactly, from
    // losing a column.
    constexpr float Tolerance = 0.001f;
    // The last column has no gap after it, so one spacing is added to the width: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. At least 1 is returned, as callers divide by it.
    return std::max(Math::FloorToInt((InnerSize(AxisX) + _spacing.x) / (_cellSize.x + _spacing.x) + Tolerance), 1);
}

float GridLayoutGroup::BlockSize(Axis axis, int children) const {
    // Rounds up: 7 children in 3 columns take 6 / 3 + 1 = 3 rows.
    const int rows = children == 0 ? 0 : (children - 1) / Columns() + 1;
    const auto cells = static_cast<float>(axis == AxisX ? Columns() : rows);
    return std::max(cells * (_cellSize + _spacing)[axis] - _spacing[axis], 0.0f);
}

// Without a fixed column count, the height depends on the current width through Columns, so the
// width must be settled before the height is measured. The minimum width is then a single cell,
// since columns can wrap into more rows.
LayoutSize GridLayoutGroup::Measure(Axis axis) {
    const float size = BlockSize(axis, static_cast<int>(ArrangedChildren().size())) + Padding().Total()[axis];
    const bool canDropColumns = axis == AxisX && _columns <= 0;
    return {canDropColumns ? _cellSize.x + Padding().Total().x : size, size, 0.0f};
}

void GridLayoutGroup::ArrangeChildren(Axis axis) {
    const std::vector<RectTransform*>& children = ArrangedChildren();
    const int count = static_cast<int>(children.size());
    const int columns = Columns();
    const float start = AlignedOffset(axis, BlockSize(axis, count));
    for (int i = 0; i < count; ++i) {
        int cell = axis == AxisX ? i % columns : i / columns;
        // Mirrors the column within its row: of 3 columns, children 0 and 3 both land in column 2.
        if (axis == AxisX && _rightToLeft) cell = columns - 1 - cell;
        PlaceChild(*children[i], axis, start + static_cast<float>(cell) * (_cellSize + _spacing)[axis],
                   _cellSize[axis]);
    }
}

}  // namespace Quarn
