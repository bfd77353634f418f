#pragma once

#include <span>
#include <vector>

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
    void FitCanvases();

    std::vector<Canvas*> _canvases;  ///< In the order in which they were enabled.
    std::vector<Canvas*> _sorted;
    std::vector<Ref<Graphic>> _materialUpdates;
};

}  // namespace Quarn
