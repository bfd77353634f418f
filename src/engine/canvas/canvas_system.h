#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Quarn {

class Canvas;
class Graphic;

/// The service that knows the enabled canvases and takes them through a frame.
class CanvasSystem : public Tracked {
public:
    CanvasSystem();

    void Add(Canvas* canvas) { _canvases.push_back(canvas); }
    void Remove(Canvas* canvas) { std::erase(_canvases, canvas); }
    /// Valid until the next call.
    std::span<Canvas* const> FrontToBack();
    void QueueMaterialUpdate(Graphic* graphic);

    /// Fits the canvases to the screen, lays out, and updates materials.
    void Update();
    /// Builds meshes and batches. A frame that is not drawn skips it.
    void PrepareDrawings();

private:
    /// Where a canvas comes in the frame, and how its units map to the screen's pixels.
    struct Placing {
        bool overlay = false;
        const void* camera = nullptr;
        float cameraDepth = 0.0f;
        int sortingOrder = 0;
        float distance = 0.0f;
        Vector2 origin{0.0f};  ///< The pixel of the canvas's origin.
        Vector2 scale{0.0f};   ///< Pixels for each unit; zero where the canvas is not upright on the screen.
        Rect pixels;           ///< What its camera draws.

        /// Whether this one is drawn after that one, whatever order the renderer picks among equals.
        bool IsDrawnAfter(const Placing& other) const;
    };
    static Placing PlacingOf(const Canvas& canvas);

    void FitCanvases();

    std::vector<Canvas*> _canvases;  ///< In the order in which they were enabled.
    std::vector<Canvas*> _sorted;
    std::vector<Ref<Graphic>> _materialUpdates;
    /// The covers of the canvases prepared so far in a frame, in pixels, and where each canvas's begin.
    std::vector<Rect> _covers;
    std::vector<std::pair<Placing, size_t>> _coverers;
    std::vector<Rect> _coveredLater;
};

}  // namespace Quarn
