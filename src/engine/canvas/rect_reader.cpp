/*
 * Reads the `rect:` settings of a node, and the short form of insets, from YAML. The description
 * of RectTransform ties each key to a RectReader function, which writes the fields without placing
 * anything. These functions build on each other's results: Anchor resets the pivot and may drop
 * the size, while Pivot and Margins go by the anchors, and Margins by the pivot too, as they stand
 * at that moment. An anchor read after those keys can therefore undo or misplace what they wrote.
 */
#include <string_view>

#include "engine/canvas/insets.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"

namespace Quarn {
namespace {

struct AnchorPreset {
    std::string_view name;
    Vector4 anchors;  ///< Minimum, then maximum.
};

// Each entry holds minimum x and y, then maximum x and y, with y growing upwards. An axis whose
// minimum and maximum differ is stretched.
const AnchorPreset AnchorPresets[] = {
    {"top-left", {0, 1, 0, 1}},        {"top", {0.5f, 1, 0.5f, 1}},          {"top-right", {1, 1, 1, 1}},
    {"left", {0, 0.5f, 0, 0.5f}},      {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"right", {1, 0.5f, 1, 0.5f}},
    {"bottom-left", {0, 0, 0, 0}},     {"bottom", {0.5f, 0, 0.5f, 0}},       {"bottom-right", {1, 0, 1, 0}},
    {"stretch", {0, 0, 1, 1}},         {"stretch-top", {0, 1, 1, 1}},        {"stretch-bottom", {0, 0, 1, 0}},
    {"stretch-left", {0, 0, 0, 1}},    {"stretch-right", {1, 0, 1, 1}},      {"stretch-x", {0, 0.5f, 1, 0.5f}},
    {"stretch-y", {0.5f, 0, 0.5f, 1}},
};

/// A preset's name, a point, or a minimum and a maximum.
Vector4 ReadAnchors(const Yaml& yaml, ContentReader& reader) {
    // Two numbers are a point that serves as both minimum and maximum, so [0.5, 1] means the same
    // as "top".
    if (yaml.IsList() && yaml.Items().size() == 2) {
        const auto point = reader.Read<Vector2>(yaml);
        return {point, point};
    }
    if (yaml.IsList()) return reader.Read<Vector4>(yaml);
    // Gathers the names passed over, so that a failed search can list every preset.
    std::string names;
    for (const AnchorPreset& preset : AnchorPresets) {
        if (preset.name == yaml.AsString()) return preset.anchors;
        names += fmt::format(" {}", preset.name);
    }
    yaml.Fail(fmt::format("'{}' is not an anchor; use one of:{}", yaml.AsString(), names));
}

}  // namespace

/// The keys of `rect:`. They edit the fields directly, as a template has no parent to be placed in.
class RectReader {
public:
    // A number or a list is taken as a size and anything else as an anchor, so `[200, 50]` is a
    // size and `top` an anchor. Anchors given as numbers need the `anchor` key.
    static void Short(RectTransform& rect, const Yaml& yaml, ContentReader& reader) {
        (yaml.IsList() || yaml.IsNumber() ? Size : Anchor)(rect, yaml, reader);
    }

    static void Anchor(RectTransform& rect, const Yaml& yaml, ContentReader& reader) {
        const Vector4 anchors = ReadAnchors(yaml, reader);
        for (Axis axis : {AxisX, AxisY}) {
            const bool wasStretched = rect.IsStretched(axis);
            rect._anchorMin[axis] = anchors[axis];
            rect._anchorMax[axis] = anchors[axis + 2];
            // A point at an edge pulls the pivot to that edge, so "top-left" gives the pivot (0,
            // 1) and positions count from that corner. A middle or stretched axis gets 0.5.
            const bool isAtEdge = !rect.IsStretched(axis) && (anchors[axis] == 0.0f || anchors[axis] == 1.0f);
            rect._pivot[axis] = isAtEdge ? anchors[axis] : 0.5f;
            // Going from one point to another, such as from "top" to "bottom", keeps the size that
            // was read before.
            if (rect.IsStretched(axis) == wasStretched) continue;
            // A size means nothing as margins, nor margins as a size.
            rect._sizeDelta[axis] = 0.0f;
            rect._hasSize[axis] = false;
        }
    }

    static void Pivot(RectTransform& rect, const Yaml& yaml, ContentReader& reader) {
        const Vector4 point = ReadAnchors(yaml, reader);
        for (Axis axis : {AxisX, AxisY}) {
            const float shift = point[axis] - std::exchange(rect._pivot[axis], point[axis]);
            // Keeps the margins of a stretched axis as the pivot moves. With margins of 10 and 30
            // the size delta is -40 and the position -10 at pivot 0.5; moving the pivot to 0
            // shifts the position by 20, to 10. On an axis with a size the position stays, so the
            // rectangle itself shifts.
            if (rect.IsStretched(axis)) rect._anchoredPosition[axis] += rect._sizeDelta[axis] * shift;
        }
    }

    static void Size(RectTransform& rect, const Yaml& yaml, ContentReader& reader) {
        if (yaml.IsList() && yaml.Items().size() != 2) yaml.Fail("A size is one number or [width, height]");
        // A single value, be it a number or "fit", applies to both axes.
        Length<AxisX>(rect, yaml.IsList() ? yaml.Items()[0] : yaml, reader);
        Length<AxisY>(rect, yaml.IsList() ? yaml.Items()[1] : yaml, reader);
    }

    template <Axis Along>
    static void Length(RectTransform& rect, const Yaml& yaml, ContentReader&) {
        // "fit" makes OwnSize return nothing on this axis, which leaves the length to the content.
        rect._hasSize[Along] = yaml.AsString() != "fit";
        rect._sizeDelta[Along] = rect._hasSize[Along] ? yaml.AsFloat() : 0.0f;
    }

    static void Position(RectTransform& rect, const Yaml& yaml, ContentReader& reader) {
        reader.Read(yaml, rect._anchoredPosition);
    }

    template <Axis Along>
    static void Coordinate(RectTransform& rect, const Yaml& yaml, ContentReader&) {
        rect._anchoredPosition[Along] = yaml.AsFloat();
    }

    static void Margins(RectTransform& rect, const Yaml& yaml, ContentReader& reader) {
        const auto margins = reader.Read<Insets>(yaml);
        for (Axis axis : {AxisX, AxisY}) {
            const float low = margins.Low()[axis];
            const float high = margins.High()[axis];
            if (rect.IsStretched(axis)) {
                // Margins of 10 and 30 make the rectangle 40 smaller than its parent, and at pivot
                // 0.5 the position is 10 - 20 = -10.
                rect._sizeDelta[axis] = -low - high;
                rect._anchoredPosition[axis] = low + rect._sizeDelta[axis] * rect._pivot[axis];
            } else if (rect._anchorMin[axis] == 0.0f) {
                // At an edge only the margin on that side counts, and it is measured to the pivot,
                // which Anchor puts on the same edge. An axis anchored anywhere else between the
                // edges ignores its margins.
                rect._anchoredPosition[axis] = low;
            } else if (rect._anchorMin[axis] == 1.0f) {
                rect._anchoredPosition[axis] = -high;
            }
        }
    }
};

QUARN_DESCRIBE(RectTransform) {
    QUARN_FIELD(_anchorMin);
    QUARN_FIELD(_anchorMax);
    QUARN_FIELD(_pivot);
    QUARN_FIELD(_anchoredPosition);
    QUARN_FIELD(_sizeDelta);
    QUARN_FIELD(_hasSize);
    QUARN_FIELD(_placedAt);

    type.NodeKey("rect");
    type.ShortForm(&RectReader::Short);
    type.Key("anchor", &RectReader::Anchor);
    type.Key("pivot", &RectReader::Pivot);
    type.Key("size", &RectReader::Size);
    type.Key("width", &RectReader::Length<AxisX>);
    type.Key("height", &RectReader::Length<AxisY>);
    type.Key("position", &RectReader::Position);
    type.Key("x", &RectReader::Coordinate<AxisX>);
    type.Key("y", &RectReader::Coordinate<AxisY>);
    type.Key("margins", &RectReader::Margins);
}

QUARN_DESCRIBE_VALUE(Insets) {
    QUARN_FIELD(left);
    QUARN_FIELD(bottom);
    QUARN_FIELD(right);
    QUARN_FIELD(top);
    type.ShortForm([](Insets& insets, const Yaml& yaml, ContentReader& reader) {
        const auto sides = reader.Read<std::vector<float>>(yaml);
        const size_t count = sides.size();
        // Three sides are refused because the modulo below would reuse the left one as the top,
        // and none because it would divide by zero.
        if (count != 1 && count != 2 && count != 4) {
            yaml.Fail("Expected one number, [horizontal, vertical] or [left, bottom, right, top]");
        }
        // The modulo repeats what is given: one number fills all sides, and two fill left and
        // right with the first, bottom and top with the second.
        insets = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
    });
}

}  // namespace Quarn
