#include "ui/framework/lists/cover_clip.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ClipUnderCover) {
    QUARN_FIELD(_cover, Required);
    QUARN_FIELD(_coverGroup);
    QUARN_FIELD(_gap);
}

float ClipUnderCover::CoveredHeight() {
    if (!_cover || !_cover->GetNode()->ActiveInHierarchy()) return 0.0f;
    if (_coverGroup && _coverGroup->Alpha() <= 0.0f) return 0.0f;
    const Rect own = RectTransform::Of(GetNode())->GetRect();
    const Rect cover = _cover->RectIn(GetNode());
    if (cover.XMax() <= own.XMin() || cover.XMin() >= own.XMax() || cover.YMin() >= own.YMax()) return 0.0f;
    return std::clamp(own.YMax() - cover.YMin() + _gap, 0.0f, own.height);
}

void ClipUnderCover::OnLateUpdate() { ClipTop(CoveredHeight()); }

void ClipUnderCover::OnDisable() { ClipTop(0.0f); }

void ClipUnderCover::ClipTop(float height) {
    RectMask* mask = GetComponent<RectMask>();
    if (!mask) return;
    Insets padding = mask->Padding();
    padding.top = height;
    mask->SetPadding(padding);
}

QUARN_DESCRIBE(WholeRowsAtRest) {
    QUARN_FIELD(_scrollRect, Required);
    QUARN_FIELD(_clipUnderCover);
    QUARN_FIELD(_snapTime);
}

float WholeRowsAtRest::TopEdge() {
    const float top = RectTransform::Of(GetNode())->GetRect().YMax();
    return _clipUnderCover && _clipUnderCover->Enabled() ? top - _clipUnderCover->CoveredHeight() : top;
}

float WholeRowsAtRest::TopRowCut() {
    const std::optional<Rect> row = TopRow();
    return row ? row->YMax() - TopEdge() : 0.0f;
}

std::optional<Rect> WholeRowsAtRest::TopRow() {
    const RectTransform* content = _scrollRect->Content();
    return content ? RowAcross(*content->GetNode(), TopEdge()) : std::nullopt;
}

std::optional<Rect> WholeRowsAtRest::RowAcross(const Node& parent, float edge) const {
    constexpr float Slack = 2.0f;  // a cut this small does not show
    for (Node* child : parent.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const Rect rect = RectTransform::Of(child)->RectIn(GetNode());
        if (rect.height <= 0.0f || rect.YMin() >= edge - Slack || rect.YMax() <= edge + Slack) continue;
        // Into a column or a grid (groups of rows, or the slot that holds a row) down to the row that the edge cuts.
        const auto shown = std::ranges::count_if(child->Children(), &Node::ActiveInHierarchy);
        if (child->GetComponent<VerticalLayoutGroup>() || child->GetComponent<GridLayoutGroup>() || shown == 1) {
            return RowAcross(*child, edge);
        }
        return rect;
    }
    return std::nullopt;
}

void WholeRowsAtRest::OnEnable() { _settleAtOnce = true; }

void WholeRowsAtRest::OnLateUpdate() {
    // Units a second, and a frame: the last crawl of a fling, which the eye no longer follows.
    constexpr float StillSpeed = 20.0f;
    constexpr float StillStep = 0.5f;
    // Still for two frames: neither a finger, a fling nor a scroll animation moves it, nor does the bar over it.
    const float range = Range();
    const float position = _scrollRect->VerticalNormalizedPosition();
    const float edge = TopEdge();
    const bool moving =
        Input::TouchCount() > 0 || _scrollRect->IsDragging() || glm::length(_scrollRect->Velocity()) > StillSpeed;
    const bool moved = std::abs(position - std::exchange(_lastPosition, position)) * range > StillStep ||
                       edge != std::exchange(_lastEdge, edge);
    _stillFrames = moving || moved ? 0 : _stillFrames + 1;
    // A list that comes into view, as a page put back where the player left it under a banner that has gone since,
    // stands on whole rows from the frame it is first drawn in rather than slide there.
    if (std::exchange(_settleAtOnce, false) && !_scrollRect->IsDragging()) {
        Layout::Flush();
        if (const std::optional<float> target = Resting()) {
            _scrollRect->SetVerticalNormalizedPosition(*target);
            _lastPosition = _scrollRect->VerticalNormalizedPosition();
        }
        return;
    }
    if (_stillFrames != 2) return;
    if (const std::optional<float> target = Resting()) {
        Tweens::To(
            this, [this] { return _scrollRect->VerticalNormalizedPosition(); },
            [this](float value) { _scrollRect->SetVerticalNormalizedPosition(value); }, *target, _snapTime)
            .SetUnscaled();
    }
}

float WholeRowsAtRest::Range() const {
    return _scrollRect->Content()->RectIn(GetNode()).height - RectTransform::Of(GetNode())->GetRect().height;
}

std::optional<float> WholeRowsAtRest::Resting() {
    const float range = Range();
    const float position = _scrollRect->VerticalNormalizedPosition();
    const float edge = TopEdge();
    // A row taller than half of what shows is read by scrolling, not moved as a whole.
    const std::optional<Rect> row = TopRow();
    if (range <= 0.0f || !row || row->height > (edge - RectTransform::Of(GetNode())->GetRect().YMin()) / 2.0f) {
        return std::nullopt;
    }
    // The row comes whole into view, or goes out of it when most of it is out already and the list goes on below.
    const float hidden = row->YMax() - edge;
    const float shown = edge - row->YMin();
    const bool hide = shown < hidden && position - shown / range >= 0.0f;
    return Math::Clamp01(hide ? position - shown / range : position + hidden / range);
}

}  // namespace Quarn::Corvane
