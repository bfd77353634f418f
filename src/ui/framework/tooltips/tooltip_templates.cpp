/*
 * Runs a tooltip's time on screen: fills in its texts, fits bubble and arrow to the anchor and the
 * canvas, and hands the tooltip to the manager when it is dismissed or its container goes. Data
 * enters through OnInitialize and ShowBubble, which starts Appear; that places the arrow before it
 * plays the opening animation. Measuring waits in routines for the end of the frame, when the
 * texts are set. Because instances are reused, what a previous showing left behind has to be
 * overwritten or cleared.
 */
#include "ui/framework/tooltips/tooltip_templates.h"

#include <algorithm>

#include "app/app_managers.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "localization/localized_text.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/controls/touch_areas.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {

/// Sends the tooltips of a container back to their pool before they would be destroyed with it.
class TooltipParentContainerBehaviour : public Component {
    QUARN_OBJECT(TooltipParentContainerBehaviour, Component)

public:
    // Takes the tooltip out before adding it, so one that returns to the same container is listed
    // once. One that left for another container stays listed here, and OnDestroy skips it.
    void Add(TooltipTemplate* tooltip) {
        std::erase(_tooltips, tooltip);
        _tooltips.emplace_back(tooltip);
    }

protected:
    void OnDestroy() override {
        // The list is swapped for an empty one first, so nothing that HideMe sets off can change
        // it during the loop.
        for (const auto& tooltip : std::exchange(_tooltips, {})) {
            // One that was hidden may be showing somewhere else by now.
            if (tooltip && tooltip->_container == GetNode()) tooltip->HideMe();
        }
    }

private:
    std::vector<Ref<TooltipTemplate>> _tooltips;
};

QUARN_DESCRIBE(TooltipParentContainerBehaviour) {}

/// Keeps a tooltip on its anchor when that moves, as in a list.
class MoveableTooltipBehaviour : public Component {
    QUARN_OBJECT(MoveableTooltipBehaviour, Component)

public:
    void StartFollowing(Node* target) { _target = target; }
    void StopFollowing() { _target = nullptr; }

protected:
    void OnLateUpdate() override {
        if (_target) GetNode()->SetPosition(_target->Position());
    }

private:
    Ref<Node> _target;
};

QUARN_DESCRIBE(MoveableTooltipBehaviour) {}

/// Makes a tooltip answer taps on its button.
class ClickableTooltipBehaviour : public Component {
    QUARN_OBJECT(ClickableTooltipBehaviour, Component)

protected:
    // A pointer to a virtual member still dispatches, so a tap runs the override of the actual
    // tooltip, such as the one in TooltipBubble.
    void OnCreate() override { _button->OnClick.AddListener(_tooltip, &TooltipTemplate::OnTooltipClicked); }

private:
    Ref<QUARNButton> _button;
    Ref<TooltipTemplate> _tooltip;
};

QUARN_DESCRIBE(ClickableTooltipBehaviour) {
    QUARN_FIELD(_button, Required);
    QUARN_FIELD(_tooltip, Required);
}

/// Hides a tooltip at the next tap.
class DismissableTooltipBehaviour : public Component {
    QUARN_OBJECT(DismissableTooltipBehaviour, Component)

protected:
    void OnCreate() override { _clickDetection->AddClickListener({_tooltip, &TooltipTemplate::HideMe}); }

private:
    Ref<DetectClickWidget> _clickDetection;
    Ref<TooltipTemplate> _tooltip;
};

QUARN_DESCRIBE(DismissableTooltipBehaviour) {
    QUARN_FIELD(_clickDetection, Required);
    QUARN_FIELD(_tooltip, Required);
}

QUARN_DESCRIBE(TooltipTemplate) { QUARN_METHOD(HideMe); }

void TooltipTemplate::ReParentTo(Node* parent) {
    // Read now, while the tooltip still hangs under its anchor: MoveIntoContainer changes the
    // parent later, and from then on this would follow the container.
    if (auto* moveable = GetComponent<MoveableTooltipBehaviour>()) moveable->StartFollowing(GetNode()->Parent());
    _container = parent;
    _container->GetOrAddComponent<TooltipParentContainerBehaviour>()->Add(this);
    StartRoutine(MoveIntoContainer());
}

// Reads _container after the wait, so when ReParentTo runs twice in a frame, both routines move
// the tooltip to the later container.
Routine TooltipTemplate::MoveIntoContainer() {
    co_await EndOfFrame();
    GetNode()->SetParent(_container);
    GetNode()->SetLocalScale(Vector3(1.0f));
}

void TooltipTemplate::HideMe() { AppManagers::Tooltips().HideMe(this); }

// Lets go of the anchor, so that a reused tooltip does not jump to that of its last showing.
void TooltipTemplate::OnDisable() {
    if (auto* moveable = GetComponent<MoveableTooltipBehaviour>()) moveable->StopFollowing();
}

QUARN_DESCRIBE(TooltipInSightBehaviour) { QUARN_FIELD(_margin); }

void TooltipInSightBehaviour::OnEnable() { StartRoutine(Settle()); }

Routine TooltipInSightBehaviour::Settle() {
    co_await EndOfFrame();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) co_return;
    Node* node = GetNode();
    // Climbs to the ancestor right below the canvas. A tooltip that is already there is its own
    // layer and keeps its parent.
    Node* layer = node;
    while (layer->Parent() && layer->Parent() != canvas->GetNode()) layer = layer->Parent();
    if (layer != node) node->SetParent(layer);
    Layout::RebuildNow(node);
    // Measured at its full size, whatever its opening animation has made of it so far.
    const Vector3 scale = node->LocalScale();
    node->SetLocalScale(Vector3(1.0f));
    const Vector2 shift = UIExtensions::ShiftIntoCanvas(*RectTransform::Of(node), *canvas, _margin);
    // Put back before the routine can wait again, so the opening animation goes on from where it
    // was.
    node->SetLocalScale(scale);
    if (shift == Vector2(0.0f)) co_return;
    const Node* space = canvas->GetNode();
    // The shift is in canvas units, the anchored position in those of the parent. Converting both
    // the origin and the shift and subtracting them cancels the parent's offset but keeps its
    // scale: under a parent at half the canvas's scale, a shift of 30 becomes 60.
    const Vector3 from = node->Parent()->InverseTransformPoint(space->TransformPoint(Vector3(0.0f)));
    const Vector3 to = node->Parent()->InverseTransformPoint(space->TransformPoint(Vector3(shift, 0.0f)));
    RectTransform& rect = *RectTransform::Of(node);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2(to - from));
}

QUARN_DESCRIBE_VALUE(TooltipArrowAnchorPosition) {
    QUARN_FIELD(Anchor);
    QUARN_FIELD(PositionX);
    QUARN_FIELD(MultiplierY);
    QUARN_FIELD(Rotation);
}

QUARN_DESCRIBE(TooltipBubble) {
    QUARN_FIELD(_localized, Required);
    QUARN_FIELD(_arrowAnchorPositions);
    QUARN_FIELD(_arrowRoot, Required);
    QUARN_FIELD(_arrowSize);
    QUARN_FIELD(_graphicsRoot, Required);
    QUARN_FIELD(_bubbleRoot, Required);
    QUARN_FIELD(_canvasGroup, Required);
    QUARN_FIELD(_clickAnimation);
    QUARN_FIELD(_spawnAnimation, Required);
}

void TooltipBubble::OnTooltipClicked() {
    if (_clickAnimation) _clickAnimation->Play();
}

void TooltipBubble::ShowBubble(std::shared_ptr<GenericTooltipData> data) {
    // The callback shares ownership of the data, which therefore lives as long as the text keeps
    // the callback.
    _localized->SetText([data] { return data->GetLocalizedText(); });
    _canvasGroup->SetAlpha(0.0f);
    StartRoutine(Appear(data->Anchor));
}

// An anchor without an entry leaves the arrow as it was, but the animation still has to play, or
// the bubble would stay at alpha 0.
Routine TooltipBubble::Appear(TooltipArrowAnchor anchor) {
    co_await EndOfFrame();
    SetAnchorPoint(anchor);
    _spawnAnimation->Play();
}

void TooltipBubble::SetAnchorPoint(TooltipArrowAnchor anchor) {
    const auto entry = std::ranges::find(_arrowAnchorPositions, anchor, &TooltipArrowAnchorPosition::Anchor);
    if (entry == _arrowAnchorPositions.end()) return;
    Layout::RebuildNow(_bubbleRoot->GetNode());
    const Vector2 arrow(entry->PositionX, entry->MultiplierY * _bubbleRoot->Size().y / 2.0f);
    _arrowRoot->SetAnchoredPosition(arrow);
    _arrowRoot->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, entry->Rotation});
    // Moves the graphics so that the arrow lands at its offset from the node's origin, wherever it
    // sits on the bubble. For TopLeft, with an arrow size of 20 and the arrow at (-80, 60), the
    // graphics go to (80, -80) and the arrow ends at (0, -20).
    _graphicsRoot->SetAnchoredPosition(GetArrowOffset(anchor) - arrow);
    // An arrow on a side of the bubble stays at its middle.
    if (anchor != TooltipArrowAnchor::MiddleLeft && anchor != TooltipArrowAnchor::MiddleRight) KeepOnScreen(arrow);
}

void TooltipBubble::KeepOnScreen(Vector2 arrow) {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    Node* around = _graphicsRoot->GetNode()->Parent();
    if (!canvas || !around) return;
    const Node* space = canvas->GetNode();
    const float shift = UIExtensions::ShiftIntoCanvas(*_bubbleRoot, *canvas, ScreenMargin).x;
    if (shift == 0.0f) return;
    // In the units of the graphics' parent, which may be scaled.
    float local = around->InverseTransformPoint(space->TransformPoint({shift, 0.0f, 0.0f})).x -
                  around->InverseTransformPoint(space->TransformPoint(Vector3(0.0f))).x;
    // The arrow stays on the bubble's straight edge, clear of its round corners.
    const float reach = std::max(0.0f, _bubbleRoot->Size().x / 2.0f - ArrowInset);
    // Limits the move by where the arrow would end up. A bubble 300 wide has a reach of 100; with
    // the arrow at 0 and a move of -130, the arrow would need to go to 130, is held at 100, and
    // the move becomes -100. The limits widen to the arrow's own position where that lies beyond
    // the reach, so a small move does not make it jump.
    local = arrow.x - std::clamp(arrow.x - local, std::min(arrow.x, -reach), std::max(arrow.x, reach));
    _graphicsRoot->SetAnchoredPosition(_graphicsRoot->AnchoredPosition() + Vector2(local, 0.0f));
    // Cancels the move of the graphics for the arrow, whose tip stays on the anchor while the
    // bubble slides.
    _arrowRoot->SetAnchoredPosition(arrow - Vector2(local, 0.0f));
}

Vector2 TooltipBubble::GetArrowOffset(TooltipArrowAnchor anchor) const {
    using enum TooltipArrowAnchor;
    switch (anchor) {
        case TopLeft:
        case TopCenter:
        case TopRight:
            return {0.0f, -_arrowSize};
        case MiddleLeft:
            return {_arrowSize, 0.0f};
        case MiddleRight:
            return {-_arrowSize, 0.0f};
        case BottomLeft:
        case BottomCenter:
        case BottomRight:
            return {0.0f, _arrowSize};
    }
    return Vector2(0.0f);
}

QUARN_DESCRIBE(GenericTooltip) {}

QUARN_DESCRIBE(GenericDoubleTooltip) { QUARN_FIELD(_subLocalized, Required); }

std::shared_ptr<GenericDoubleTooltipData> GenericDoubleTooltip::CreateData(TooltipLocalePtr locale,
                                                                           TooltipLocalePtr subText,
                                                                           TooltipArrowAnchor anchor) {
    auto data = NewData(std::move(locale), anchor);
    data->SubLocalizedText = std::move(subText);
    return data;
}

// Base starts Appear, but that waits for the end of the frame, so its layout rebuild already
// counts the second text.
void GenericDoubleTooltip::OnInitialize(const std::shared_ptr<GenericDoubleTooltipData>& data) {
    Base::OnInitialize(data);
    _subLocalized->SetText([data] { return data->GetLocalizedSubText(); });
}

QUARN_DESCRIBE(GenericTimerTooltip) { QUARN_FIELD(_timeIndicator, Required); }

std::shared_ptr<GenericTimerTooltipData> GenericTimerTooltip::CreateData(TooltipLocalePtr locale, bool showTime,
                                                                         TimeSpan span, TooltipArrowAnchor anchor) {
    auto data = NewData(std::move(locale), anchor);
    data->ShowTimer = showTime;
    data->TimeSpan = span;
    return data;
}

void GenericTimerTooltip::OnInitialize(const std::shared_ptr<GenericTimerTooltipData>& data) {
    Base::OnInitialize(data);
    // Set in both directions, since a reused instance may come from a showing with the other
    // setting.
    _timeIndicator->GetNode()->SetActive(data->ShowTimer);
    if (data->ShowTimer) _timeIndicator->SetTimeSpan(data->TimeSpan);
}

}  // namespace Quarn::Corvane
