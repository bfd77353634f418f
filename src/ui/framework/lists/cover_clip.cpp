#include "ui/framework/lists/cover_clip.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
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
    QUARN_FIELD(_snapTime);
}

float WholeRowsAtRest::TopRowCut() {
    const RectTransform* content = _scrollRect->Content();
    return content ? CutBelow(*content->GetNode(), RectTransform::Of(GetNode())->GetRect().YMax()) : 0.0f;
}

float WholeRowsAtRest::CutBelow(const Node& parent, float edge) const {
    constexpr float Slack = 2.0f;  // a cut this small does not show
    for (Node* child : parent.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const Rect rect = RectTransform::Of(child)->RectIn(GetNode());
        if (rect.height <= 0.0f || rect.YMin() >= edge || rect.YMax() <= edge + Slack) continue;
        // Into a column (a group of rows, or the slot that holds a row) down to the row that the edge cuts.
        const auto shown = std::ranges::count_if(child->Children(), &Node::ActiveInHierarchy);
        if (child->GetComponent<VerticalLayoutGroup>() || shown == 1) return CutBelow(*child, edge);
        return rect.YMax() - edge;
    }
    return 0.0f;
}

void WholeRowsAtRest::OnLateUpdate() {
    // Still for two frames: neither a finger, a fling nor a scroll animation moves it.
    const float position = _scrollRect->VerticalNormalizedPosition();
    const bool moving = _scrollRect->IsDragging() || glm::length(_scrollRect->Velocity()) > 1.0f;
    _stillFrames = moving || position != std::exchange(_lastPosition, position) ? 0 : _stillFrames + 1;
    if (_stillFrames != 2) return;
    const float range =
        _scrollRect->Content()->RectIn(GetNode()).height - RectTransform::Of(GetNode())->GetRect().height;
    const float cut = TopRowCut();
    if (range <= 0.0f || cut <= 0.0f) return;
    const float target = Math::Clamp01(position + cut / range);
    Tweens::To(
        this, [this] { return _scrollRect->VerticalNormalizedPosition(); },
        [this](float value) { _scrollRect->SetVerticalNormalizedPosition(value); }, target, _snapTime)
        .SetUnscaled();
}

}  // namespace Quarn::Corvane
