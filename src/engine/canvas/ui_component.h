#pragma once

#include <optional>

#include "engine/canvas/rect_transform.h"

namespace Quarn {

class Canvas;
class Graphic;

/// The room that something wants along one axis. A negative value leaves the choice to others.
struct LayoutSize {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;  ///< Its share of the room that is left over.
};

/// What a node of a canvas inherits from those above it.
struct CanvasState {
    const Node* canvas = nullptr;
    float alpha = 1.0f;
    std::optional<Rect> clip;  ///< In the canvas's space.
    bool blocksRaycasts = true;
    bool interactable = true;
};

/// The base of the components that take part in a canvas. It gives its node a rectangle where there is none.
/// A subclass that overrides one of the hooks calls this class's.
class UIComponent : public Component {
    QUARN_OBJECT(UIComponent, Component)

public:
    /// The component as an enabled `UIComponent`, or null.
    static UIComponent* IfLive(Component* component);

    RectTransform* GetRectTransform() const;
    /// The nearest canvas above, or null.
    Canvas* GetCanvas() const;
    /// The camera of that canvas; null for an overlay.
    Camera* CanvasCamera() const;

    /// The width is settled before the height is asked for.
    virtual LayoutSize Measure(Axis /*axis*/) { return {}; }
    /// Of a node's components the one with the highest priority decides. The rectangle's own size has priority 0.
    virtual int LayoutPriority() const { return -1; }

    /// Changes how this node and those below it are drawn and hit.
    virtual void AffectSubtree(CanvasState& /*state*/) const {}
    /// The same for the nodes below only.
    virtual void AffectChildren(CanvasState& /*state*/) const {}
    /// For a node with many children of which few show: those that the canvas draws and hits, in their order. Null
    /// for all of them.
    virtual const std::vector<Node*>* ShownChildren() const { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }
    /// Whether a touch inside the rectangle hits it.
    virtual bool CatchesTouches() { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetLayoutDirty() const;

private:
    mutable Ref<RectTransform> _rectTransform;
};

}  // namespace Quarn
