#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/canvas/insets.h"
#include "engine/canvas/ui_component.h"

namespace Quarn {

class CanvasDrawing;
class CanvasPainter;

/// A component of a canvas with what it inherits from the nodes above.
struct CanvasItem {
    UIComponent* component = nullptr;
    CanvasState state;
};

/// The root of a piece of interface. It keeps its node in front of its camera, filling the view, and draws the
/// graphics below it depth-first. Without a camera it is an overlay: drawn after all cameras, in a world of pixels.
/// A canvas inside another is just as independent, but fades with the groups above it.
class Canvas : public UIComponent {
    QUARN_OBJECT(Canvas, UIComponent)

public:
    /// The size that always fits; a screen of another shape gets more room on one axis.
    static constexpr float ReferenceWidth = 1440.0f;
    static constexpr float ReferenceHeight = 2560.0f;

    Canvas();
    ~Canvas() override;

    Camera* GetCamera() const { return _camera; }
    void SetCamera(Camera* camera);
    bool IsOverlay() const { return !_camera.Get(); }
    /// Among the canvases of one camera, or among overlays, the highest is on top.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// The part of the screen that it covers.
    Rect PixelRect() const;
    /// Pixels for each of its units.
    float ScaleFactor() const;

    /// Brings all canvases and layouts up to date now, rather than later in the frame.
    static void UpdateAll();

    /// The enabled components of the active nodes, back to front. Valid until the next call.
    const std::vector<CanvasItem>& Items();
    /// Follows the screen and the camera.
    void FitToScreen();
    /// Rebuilds what changed since the last call. The renderer has this called before it draws. What lies under the
    /// rectangles that something opaque covers later in the frame, in this canvas's units, is left out.
    const CanvasDrawing& PrepareDrawing(std::span<const Rect> coveredLater = {});
    /// The rectangles that this canvas covers with something opaque, in its units, as of the last drawing.
    std::span<const Rect> Covers() const;

protected:
    void OnCreate() override { FitToScreen(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(const Node& node, CanvasState state);

    Ref<Camera> _camera;
    float _planeDistance = 500.0f;  ///< From the camera, in world units.
    int _sortingOrder = 0;

    std::vector<CanvasItem> _items;
    std::unique_ptr<CanvasPainter> _painter;
};

/// Fades all that is below it, and can take it out of touch.
class CanvasGroup : public UIComponent {
    QUARN_OBJECT(CanvasGroup, UIComponent)

public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Math::Clamp01(alpha); }
    /// When false, touches still stop here but reach no handler.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// When false, touches go through to what lies behind.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void AffectSubtree(CanvasState& state) const override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Clips the drawing and the touches of the nodes below to its rectangle, which stays upright.
class RectMask : public UIComponent {
    QUARN_OBJECT(RectMask, UIComponent)

public:
    const Insets& Padding() const { return _padding; }
    void SetPadding(const Insets& padding) { _padding = padding; }

    void AffectChildren(CanvasState& state) const override;

private:
    Insets _padding;
};

}  // namespace Quarn
