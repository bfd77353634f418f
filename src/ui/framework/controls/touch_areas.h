#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/bound_event.h"

namespace Quarn {
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Takes touches and draws nothing.
class HitBox : public Graphic {
    QUARN_OBJECT(HitBox, Graphic)

protected:
    void PopulateMesh(VertexList& /*mesh*/) override {}
};

/// Keeps a press from reaching the controls above it in the tree.
class ClickCatcher : public Component, public IPointerDownHandler {
    QUARN_OBJECT(ClickCatcher, Component)

public:
    void OnPointerDown(const PointerEvent& /*event*/) override {}
};

/// Reports a tap anywhere on the screen, or anywhere outside one rectangle, whoever else gets it.
class DetectClickWidget : public Component {
    QUARN_OBJECT(DetectClickWidget, Component)

public:
    void AddClickListener(const Delegate<>& listener) { _onClick.AddListener(listener); }
    void RemoveClickListener(const Delegate<>& listener) { _onClick.RemoveListener(listener); }

protected:
    void OnStart() override { FindCamera(); }
    void OnEnable() override;
    void OnUpdate() override;

private:
    void FindCamera();
    bool IsOutsideArea() const;

    Ref<Camera> _referenceCamera;
    bool _useNegativeAreaCheck = false;  ///< Whether taps inside `_noClickArea` are ignored.
    bool _getCameraFromCanvas = false;
    bool _activateOnTouchDown = false;
    Ref<RectTransform> _noClickArea;
    BoundEvent<> _onClick;

    bool _isClicking = false;
};

/// Reports when a rectangle enters or leaves a viewport. It starts out as inside, and once it is given a receiver it
/// reports where it is in its next update, so that a new instance in a recycled list agrees with what its receiver was
/// last told by another.
class ViewportCatcher : public Component {
    QUARN_OBJECT(ViewportCatcher, Component)

public:
    void SetRenderElements(Camera* renderCamera, std::function<void(bool)> onInViewport);
    bool IsInsideViewport() const;

protected:
    void OnUpdate() override;
    /// Counts as leaving the viewport.
    void OnDisable() override;

private:
    Ref<RectTransform> _areaToCatchRect;
    Ref<RectTransform> _viewPortRect;  ///< The whole screen when empty.

    Ref<Camera> _renderCamera;
    bool _insideViewport = true;
    bool _reported = false;  ///< Since the receiver was given.
    std::function<void(bool)> _onInViewport;
};

/// A movable highlight that tells clicks inside it from those outside.
class UIMask : public Component, public IPointerClickHandler {
    QUARN_OBJECT(UIMask, Component)

public:
    void SetActive(bool active) { GetNode()->SetActive(active); }
    void SetSize(Vector2 size);
    /// In the world. The label goes above it.
    void SetPosition(Vector3 position);
    void OnPointerClick(const PointerEvent& event) override;

    Event<> OnClickedInsideMask;
    Event<> OnClickedOutsideMask;

private:
    Ref<Image> _mask;
    Ref<Camera> _camera;
    Ref<Text> _label;
    float _labelOffset = 300.0f;
};

}  // namespace Quarn::Corvane
