/*
 * Turns each frame's touches and wheel movement into calls on the handler components of canvas
 * nodes. Process casts a ray from every touch through the canvases, front to back, and passes the
 * hit on to Hover, Press, Drag and Release, in that order. What a finger pressed, may drag and
 * hovers over is kept in its Pointer from the Began phase until it lifts, so later events reach
 * the nodes chosen at the press even when the finger has moved off them. Handlers are looked up
 * afresh at each send, and nodes are held by Ref, because a handler may change or destroy them.
 */
#include "engine/canvas/event_system.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

/// How far a finger moves before it drags, as a share of the screen's height.
constexpr float DragThreshold = 0.008f;

template <class Handler>
Handler* AsLive(Component* component) {
    // A disabled or inactive component counts as having no handler, so the search in Nearest
    // passes over it to the parent.
    return component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

/// The nearest node from this one upwards that has one of the handlers.
template <class... Handlers>
Node* Nearest(Node* node) {
    const auto handles = [](Component* component) { return (AsLive<Handlers>(component) || ...); };
    while (node && std::ranges::none_of(node->Components(), handles)) node = node->Parent();
    return node;
}

Node* NearestPressable(Node* node) {
    return Nearest<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(node);
}

/// A handler may add components, or destroy the node.
template <class Handler, class... Args>
void Send(Ref<Node> node, void (Handler::*method)(const Args&...), const Args&... args) {
    // Both the Ref and the component count are read again on each pass, so the loop ends when a
    // handler destroys the node and also reaches components added on the way. An iterator over the
    // components would not survive such a change.
    for (size_t i = 0; node && i < node->Components().size(); ++i) {
        if (auto* handler = AsLive<Handler>(node->Components()[i])) Guarded([&] { (handler->*method)(args...); });
    }
}

CanvasHit RaycastCanvas(Canvas& canvas, Vector2 screenPoint) {
    Camera* camera = canvas.GetCamera();
    const auto onCanvas = canvas.GetRectTransform()->ScreenToLocal(screenPoint, camera);
    if (!onCanvas || !canvas.PixelRect().Contains(screenPoint)) return {};
    const std::vector<CanvasItem>& items = canvas.Items();
    // Items are walked from last to first, so where two overlap the later one in the list wins.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const CanvasState& state = item->state;
        // The clip rectangle is tested against the point in the canvas's own space, while the
        // component below is tested against the screen point.
        if (!state.blocksRaycasts || (state.clip && !state.clip->Contains(*onCanvas))) continue;
        UIComponent& component = *item->component;
        // The first component that catches touches ends the search even when its state is not
        // interactable. It then hides what lies behind it, and TargetOf turns the hit into no
        // target.
        if (component.CatchesTouches() && component.GetRectTransform()->ContainsScreenPoint(screenPoint, camera)) {
            return {component.GetNode(), camera, state.interactable};
        }
    }
    return {};
}

Node* TargetOf(const CanvasHit& hit) { return hit.interactable ? hit.node : nullptr; }

}  // namespace

EventSystem::EventSystem() {
    // Asking makes the input join the frame first, so that its touches are fresh by the time they are processed here.
    Input::Touches();
    Application::Current().Phase(FramePhase::Input).AddListener(this, &EventSystem::Process);
}

CanvasHit EventSystem::Raycast(Vector2 screenPoint) {
    auto* canvases = FindService<CanvasSystem>();
    if (!canvases) return {};
    for (Canvas* canvas : canvases->FrontToBack()) {
        if (const CanvasHit hit = RaycastCanvas(*canvas, screenPoint); hit.node) return hit;
    }
    return {};
}

bool EventSystem::IsPointerOverUI(int fingerId) {
    const auto* system = FindService<EventSystem>();
    return system && std::ranges::count(system->_fingersOverUI, fingerId) > 0;
}

Node* EventSystem::PressTargetAt(Vector2 screenPoint) { return NearestPressable(TargetOf(Raycast(screenPoint))); }

void EventSystem::Process() {
    _fingersOverUI.clear();
    for (const Touch& touch : Input::Touches()) ProcessTouch(touch);
    if (Input::Wheel() != Vector2(0.0f)) ProcessWheel();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const CanvasHit hit = Raycast(touch.position);
    // A hit counts here even when it is not interactable, so a greyed-out panel still reports the
    // finger as over the interface.
    if (hit.node) _fingersOverUI.push_back(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        Pointer& began = _pointers.emplace_back();
        began.id = touch.fingerId;
        began.pressPosition = touch.position;
        began.camera = hit.camera;
    }
    // A finger without a Pointer, such as one that was already down before this service existed,
    // gets no events until its next press.
    const auto pointer = std::ranges::find(_pointers, touch.fingerId, &Pointer::id);
    if (pointer == _pointers.end()) return;

    const PointerEvent event{.pointerId = touch.fingerId,
                             .position = touch.position,
                             .delta = touch.delta,
                             .pressPosition = pointer->pressPosition,
                             .camera = pointer->camera,
                             .hit = hit.node};
    // A cancelled touch has no target, so Release still sends the up event and the end of a drag,
    // but no click reaches the pressed node.
    const Ref<Node> target = touch.phase == TouchPhase::Canceled ? nullptr : TargetOf(hit);
    // Hover runs before Press, so a node hears that the pointer entered before it hears that it is
    // down.
    Hover(*pointer, target, event);
    if (touch.phase == TouchPhase::Began) Press(*pointer, target, event);
    if (touch.delta != Vector2(0.0f)) Drag(*pointer, event);
    if (touch.IsLifted()) {
        Release(*pointer, target, event);
        _pointers.erase(pointer);
    }
}

void EventSystem::ProcessWheel() {
    const CanvasHit hit = Raycast(Input::PointerPosition());
    const PointerEvent event{
        .position = Input::PointerPosition(), .wheel = Input::Wheel(), .camera = hit.camera, .hit = hit.node};
    Send(Nearest<IScrollHandler>(TargetOf(hit)), &IScrollHandler::OnScroll, event);
}

void EventSystem::Hover(Pointer& pointer, Node* target, const PointerEvent& event) {
    // The front of the hovered list is the node that was hit, and the rest are its ancestors, so
    // comparing the front is enough to tell whether the chain moved.
    const bool isUnchanged = pointer.hovered.empty() ? !target : target && pointer.hovered.front() == target;
    if (isUnchanged) return;
    // The new chain is stored before anything is sent. Nodes on both chains hear nothing: moving
    // from one child to its sibling exits the first and enters the second, while their common
    // parent stays hovered.
    const std::vector<Ref<Node>> before = std::exchange(pointer.hovered, {});
    for (Node* node = target; node; node = node->Parent()) pointer.hovered.emplace_back(node);

    const auto tell = [&](const auto& nodes, const auto& except, auto method) {
        for (const Ref<Node>& node : nodes) {
            if (std::ranges::count(except, node.Get()) == 0) Send(node, method, event);
        }
    };
    tell(before, pointer.hovered, &IPointerHoverHandler::OnPointerExit);
    tell(pointer.hovered, before, &IPointerHoverHandler::OnPointerEnter);
}

void EventSystem::Press(Pointer& pointer, Node* target, const PointerEvent& event) {
    // Both nodes are chosen before any handler runs, so what a handler does to the hierarchy can't
    // redirect this press.
    pointer.pressed = NearestPressable(target);
    pointer.draggable = Nearest<IDragHandler>(target);
    Send(Nearest<IScrollHandler>(target), &IScrollHandler::OnGrab);
    Send(pointer.pressed, &IPointerDownHandler::OnPointerDown, event);
}

void EventSystem::Drag(Pointer& pointer, const PointerEvent& event) {
    if (!pointer.draggable) return;
    if (!pointer.isDragging) {
        // On a screen 1000 pixels high the finger must be 8 pixels from where it was pressed. The
        // distance is measured from the press, not summed over frames, so jitter around one spot
        // does not start a drag.
        const float threshold = DragThreshold * static_cast<float>(Screen::Size().y);
        if (glm::distance(event.position, pointer.pressPosition) < threshold) return;
        pointer.isDragging = true;
        Send(pointer.draggable, &IDragHandler::OnBeginDrag, event);
    }
    // The frame that begins a drag also sends the first OnDrag, right after OnBeginDrag.
    Send(pointer.draggable, &IDragHandler::OnDrag, event);
}

void EventSystem::Release(Pointer& pointer, Node* target, const PointerEvent& event) {
    // Dragging a list by a button inside it cancels the button's click, since the dragged node is
    // another one. When one node is both pressed and dragged, the click stays possible if the
    // finger lifts over it.
    const bool draggedAnother = pointer.isDragging && pointer.draggable.Get() != pointer.pressed.Get();
    const bool clicks = !draggedAnother && NearestPressable(target) == pointer.pressed.Get();
    // Up comes first, then the click, the end of the drag and the hover exits. Whether it clicks
    // was settled above, so the up handler can't alter that.
    Send(pointer.pressed, &IPointerUpHandler::OnPointerUp, event);
    if (clicks) Send(pointer.pressed, &IPointerClickHandler::OnPointerClick, event);
    if (pointer.isDragging) Send(pointer.draggable, &IDragHandler::OnEndDrag, event);
    Hover(pointer, nullptr, event);
}

}  // namespace Quarn
