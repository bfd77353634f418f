#include "ui/framework/lists/cover_clip.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"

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

void ClipUnderCover::OnLateUpdate() {
    RectMask* mask = GetComponent<RectMask>();
    if (!mask) return;
    Insets padding = mask->Padding();
    padding.top = CoveredHeight();
    mask->SetPadding(padding);
}

void ClipUnderCover::OnDisable() {
    RectMask* mask = GetComponent<RectMask>();
    if (!mask) return;
    Insets padding = mask->Padding();
    padding.top = 0.0f;
    mask->SetPadding(padding);
}

}  // namespace Quarn::Corvane
