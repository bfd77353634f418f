#pragma once

#include <cstdint>
#include <vector>

#include "engine/canvas/canvas_batcher.h"

namespace Quarn {

class Canvas;
class Graphic;

/// Keeps the drawing of one canvas up to date. It compares each frame with the last instead of being told of changes,
/// so nothing that moves, fades or reorders a graphic can forget to say so.
class CanvasPainter {
public:
    const CanvasDrawing& Paint(Canvas& canvas);

private:
    /// All that the drawing of one graphic depends on.
    struct Stroke {
        const VertexList* mesh = nullptr;
        uint64_t meshStamp = 0;
        Matrix4 localToWorld{1.0f};
        float alpha = 1.0f;
        DrawState state;

        bool operator==(const Stroke&) const = default;
    };

    /// Brings `_strokes` up to date and returns whether they changed.
    bool UpdateStrokes(Canvas& canvas);

    std::vector<Stroke> _strokes;
    CanvasBatcher _batcher;
    CanvasDrawing _drawing;
};

}  // namespace Quarn
