/*
 * Converts between encoded picture bytes and a Bitmap through the stb libraries. Encoded pictures
 * start with the top row and a Bitmap with the bottom one, so both directions pass through
 * CopyFlipped. Decode checks the declared size before it decodes pixels, and SavePng writes what
 * EncodePng returns.
 */
#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/files.h"

namespace Quarn {
namespace {

constexpr int Channels = 4;
// The raw copies between stb's bytes and Color32 depend on this size.
static_assert(sizeof(Color32) == Channels);

/// Files store the top row first.
void CopyFlipped(const void* from, void* to, int width, int height) {
    const size_t rowSize = static_cast<size_t>(width) * Channels;
    for (int row = 0; row < height; ++row) {
        // With width 2 and height 3 a row is 8 bytes, and target row 0 comes from offset 16. The
        // buffers must not overlap.
        std::memcpy(static_cast<char*>(to) + row * rowSize,
                    static_cast<const char*>(from) + (height - 1 - row) * rowSize, rowSize);
    }
}

}  // namespace

Bitmap Bitmap::Decode(std::span<const char> bytes, int maxSide) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    Bitmap bitmap;
    if (!stbi_info_from_memory(data, size, &bitmap.width, &bitmap.height, nullptr)) {
        throw std::runtime_error("not a picture");
    }
    // The smaller limit applies, so a maxSide above MaxSide changes nothing.
    if (bitmap.width > std::min(maxSide, MaxSide) || bitmap.height > std::min(maxSide, MaxSide)) {
        throw std::runtime_error(fmt::format("the picture is too large: {} x {}", bitmap.width, bitmap.height));
    }

    // The holder frees stb's buffer even if the resize below throws. Passing Channels yields four
    // bytes per pixel whatever the source has.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, size, &bitmap.width, &bitmap.height, nullptr, Channels), stbi_image_free);
    if (!decoded) throw std::runtime_error("the picture is damaged");
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    CopyFlipped(decoded.get(), bitmap.pixels.data(), bitmap.width, bitmap.height);
    return bitmap;
}

bool Bitmap::IsWhite() const {
    // Borrowing the pixel's own alpha leaves only the colour to compare. An empty bitmap counts as
    // white.
    return std::ranges::all_of(pixels,
                               [](Color32 pixel) { return pixel.a == 0 || pixel == Color32(255, 255, 255, pixel.a); });
}

std::string Bitmap::EncodePng() const {
    std::vector<Color32> topFirst(pixels.size());
    CopyFlipped(pixels.data(), topFirst.data(), width, height);
    std::string png;
    // Appending keeps the output whole however many pieces stb delivers.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &png, width, height, Channels, topFirst.data(), width * Channels);
    return png;
}

void Bitmap::SavePng(const std::filesystem::path& file) const { Files::WriteAtomically(file, EncodePng()); }

}  // namespace Quarn
