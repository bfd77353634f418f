#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/canvas_batcher.h"

namespace Quarn {

class Canvas;
class Graphic;

/// Keeps the drawing of one canvas up to date. It compares each frame with the last instead of being told of changes,
/// so nothing that moves, fades or reorders a graphic can forget to say so.
class CanvasPainter {
public:
    /// `coveredLater` are the rectangles of the canvas that something opaque drawn after it covers.
    const CanvasDrawing& Paint(Canvas& canvas, std::span<const Rect> coveredLater = {});
    /// The rectangles of the canvas that it covers with something opaque, as of the last `Paint`.
    std::span<const Rect> Covers() const { return std::span(_covers).subspan(_coveredLaterCount); }

private:
    /// All that the drawing of one graphic depends on.
    struct Stroke {
        const VertexList* mesh = nullptr;
        uint64_t meshStamp = 0;
        Matrix4 localToWorld{1.0f};
        float alpha = 1.0f;
        DrawState state;
        std::optional<Rect> opaqueUv;

        bool operator==(const Stroke&) const = default;
    };

    /// Brings `_strokes` up to date and returns whether they changed.
    bool UpdateStrokes(Canvas& canvas);
    /// Adds the rectangles that the stroke covers with opaque pixels to `_covers`.
    void FindCovers(const Stroke& stroke, const Matrix4& toCanvas, float margin);

    std::vector<Stroke> _strokes;
    /// What is covered later in the frame, then what each stroke covers, from the front: a stroke lies under those
    /// before its own.
    std::vector<Rect> _covers;
    size_t _coveredLaterCount = 0;
    std::vector<size_t> _coversBefore;  ///< For each stroke.
    std::vector<Vector2> _positions;
    std::vector<Rect> _pieces;  ///< What one stroke covers, before the pieces are joined.
    CanvasBatcher _batcher;
    CanvasDrawing _drawing;
};

}  // namespace Quarn
