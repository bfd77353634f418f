/*
 * Turns a coverage picture into a half-size picture of the signed distance to the shape's edge.
 * Each pixel starts with two squared distances, to the shape and to the background, and
 * DistanceTransform spreads both grids along columns and then rows. The difference of their roots
 * is the depth, positive inside, which is averaged over blocks of two by two pixels and stored as
 * a byte.
 */
#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

// Finite, because the difference of two infinities in Crossing would be NaN.
constexpr float Far = 1e12f;

/// Squared distances by the lower envelope of parabolas (Felzenszwalb and Huttenlocher), one axis at a time.
class DistanceTransform {
public:
    DistanceTransform(int width, int height)
        : _width(width),
          _height(height),
          _line(std::max(width, height)),
          _roots(_line.size()),
          _bounds(_line.size() + 1) {}

    void Apply(std::vector<float>& grid) {
        for (int x = 0; x < _width; ++x) ApplyToLine(&grid[x], _width, _height);
        for (int y = 0; y < _height; ++y) ApplyToLine(&grid[y * _width], 1, _width);
    }

private:
    // Where the parabolas of two different cells meet. With equal values, cells 4 and 2 meet at
    // (16 - 4) / 4 = 3.
    float Crossing(int a, int b) const {
        return (_line[a] - _line[b] + static_cast<float>(a * a - b * b)) / static_cast<float>(2 * (a - b));
    }

    void ApplyToLine(float* cells, int stride, int count) {
        for (int i = 0; i < count; ++i) _line[i] = cells[i * stride];
        int last = 0;
        _roots[0] = 0;
        _bounds[0] = -Far;
        for (int i = 1; i < count; ++i) {
            while (last > 0 && Crossing(i, _roots[last]) <= _bounds[last]) --last;
            // Roots whose stretch the new parabola covers entirely are gone by now, so the bounds
            // stay in ascending order.
            _bounds[last + 1] = Crossing(i, _roots[last]);
            _roots[++last] = i;
        }
        for (int i = 0, nearest = 0; i < count; ++i) {
            while (nearest < last && _bounds[nearest + 1] < static_cast<float>(i)) ++nearest;
            const int offset = i - _roots[nearest];
            cells[i * stride] = _line[_roots[nearest]] + static_cast<float>(offset * offset);
        }
    }

    int _width;
    int _height;
    std::vector<float> _line;
    std::vector<int> _roots;
    std::vector<float> _bounds;
};

}  // namespace

std::vector<uint8_t> HalfSizeDistanceField(std::span<const uint8_t> coverage, int width, int height, float spread) {
    std::vector<float> toShape(coverage.size());
    std::vector<float> toBackground(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) {
        // A partly covered pixel tells how far its centre is from the edge.
        const float outside = 0.5f - static_cast<float>(coverage[i]) / 255.0f;
        // Coverage 51 gives outside = 0.3, so toShape is 0.09 and toBackground 0. Coverage 204
        // gives -0.3 and the reverse.
        toShape[i] = coverage[i] == 0 ? Far : std::max(outside, 0.0f) * outside;
        toBackground[i] = coverage[i] == 255 ? Far : std::min(outside, 0.0f) * outside;
    }
    DistanceTransform transform(width, height);
    transform.Apply(toShape);
    transform.Apply(toBackground);

    const auto depth = [&](int i) { return std::sqrt(toBackground[i]) - std::sqrt(toShape[i]); };
    std::vector<uint8_t> field;
    field.reserve(coverage.size() / 4);
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const int i = y * width + x;
            const float mean = (depth(i) + depth(i + 1) + depth(i + width) + depth(i + width + 1)) / 4.0f;
            const float texels = mean / 2.0f;
            // With a spread of 16, a depth of 8 texels gives 0.5 + 0.25 = 0.75, stored as 191.
            const float value = std::clamp(0.5f + 0.5f * texels / spread, 0.0f, 1.0f);
            field.push_back(static_cast<uint8_t>(std::lround(value * 255.0f)));
        }
    }
    return field;
}

}  // namespace Quarn
