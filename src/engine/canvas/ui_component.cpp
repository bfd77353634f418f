/*
 * Resolves a component's rectangle and canvas, and marks its node's layout dirty when it is
 * enabled or disabled, since either changes what takes part in the layout.
 */
#include "engine/canvas/ui_component.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/reflection/describe.h"

namespace Quarn {

QUARN_DESCRIBE(UIComponent) {}

// The type is tested at run time before the downcast. `component` is dereferenced first, so it
// must not be null.
UIComponent* UIComponent::IfLive(Component* component) {
    const bool isLive = component->IsActiveAndEnabled() && component->GetType().IsA(StaticType());
    return isLive ? static_cast<UIComponent*>(component) : nullptr;
}

RectTransform* UIComponent::GetRectTransform() const {
    if (!_rectTransform) _rectTransform = RectTransform::Of(GetNode());
    return _rectTransform;
}

// Looked up on each call, not cached like the rectangle.
Canvas* UIComponent::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Camera* UIComponent::CanvasCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->GetCamera() : nullptr;
}

void UIComponent::OnEnable() {
    GetRectTransform();
    SetLayoutDirty();
}

void UIComponent::OnDisable() { SetLayoutDirty(); }

void UIComponent::SetLayoutDirty() const { Layout::MarkDirty(GetNode()); }

}  // namespace Quarn
