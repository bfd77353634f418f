/*
 * Reads the size of a PNG straight from its first bytes, without decoding the image.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

namespace Quarn::Corvane {

/// Width and height from a PNG's header.
inline std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    unsigned char header[24] = {};
    stream.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the high byte first. Signature, chunk length and chunk type take 16
    // bytes, then come width and height. An unreadable file leaves zeros, so 0 by 0.
    const auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               header[at + 3];
    };
    return {word(16), word(20)};
}

}  // namespace Quarn::Corvane
