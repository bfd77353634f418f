#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Quarn {

/// Turns an anti-aliased shape into a distance field of half its width and height, both of which must be even.
/// The edge reads 0.5, and the value reaches 1 inside and 0 outside at `spread` texels of the result from it.
std::vector<uint8_t> HalfSizeDistanceField(std::span<const uint8_t> coverage, int width, int height, float spread);

}  // namespace Quarn
