#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace Quarn {

/// A picture in memory: sRGB with straight alpha, the bottom row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    /// Counts from the lower left.
    Color32 At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
    /// Whether it is white wherever it is not wholly transparent, as pictures for tinting are.
    bool IsWhite() const;

    /// The largest side of a picture that the game reads, in pixels.
    static constexpr int MaxSide = 8192;
    /// The largest side of a picture from the network: more than any screen shows, and a decoded one of this size
    /// takes 64 MiB.
    static constexpr int MaxDownloadedSide = 4096;

    /// Reads a PNG or JPEG file's bytes. Throws std::runtime_error when they are neither, or when the size that they
    /// declare has a side above `maxSide`, which is refused before any pixel is decoded.
    static Bitmap Decode(std::span<const char> bytes, int maxSide = MaxSide);
    std::string EncodePng() const;
    /// Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

}  // namespace Quarn
