/*
 * Draws, reads and prints 128-bit identifiers whose bytes stand in the order of their text.
 * NewGuid takes its bytes from a source behind one mutex, which SetSeed switches between a seeded
 * generator and the random device. TryParse reduces hyphenated text to 32 bare digits before
 * decoding, and ToString goes the other way from the compact form.
 */
#include "engine/core/guid.h"

#include <fmt/format.h>

#include <charconv>
#include <mutex>
#include <random>

namespace Quarn {
namespace {

// Offsets in the finished 36-character text: insert from left to right and erase from right to
// left, or the remaining offsets shift.
constexpr std::array<size_t, 4> HyphenPositions = {8, 13, 18, 23};

std::mutex generatorMutex;
std::optional<std::mt19937_64> seededGenerator;

std::array<uint8_t, 16> DrawBytes() {
    static std::random_device device;
    const std::lock_guard lock(generatorMutex);
    std::array<uint8_t, 16> bytes{};
    for (uint8_t& byte : bytes) {
        // Each byte uses up one whole draw and keeps its low 8 bits, so changing this changes what
        // a given seed yields.
        byte = static_cast<uint8_t>(seededGenerator ? (*seededGenerator)() : device());
    }
    return bytes;
}

}  // namespace

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> bytes = DrawBytes();
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // Version 4.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // The RFC 4122 variant.
    return Guid(bytes);
}

void Guid::SetSeed(std::optional<uint64_t> seed) {
    const std::lock_guard lock(generatorMutex);
    seededGenerator = seed ? std::optional(std::mt19937_64(*seed)) : std::nullopt;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    const bool bracketed =
        (text.starts_with('{') && text.ends_with('}')) || (text.starts_with('(') && text.ends_with(')'));
    // 38 is 36 plus two brackets. Brackets around any other length stay in, and the text is then
    // rejected.
    std::string digits(bracketed && text.size() == 38 ? text.substr(1, 36) : text);
    if (digits.size() == 36) {
        for (auto position = HyphenPositions.rbegin(); position != HyphenPositions.rend(); ++position) {
            if (digits[*position] != '-') {
                return std::nullopt;
            }
            digits.erase(*position, 1);
        }
    }
    if (digits.size() != 32) {
        return std::nullopt;
    }
    Guid guid;
    const char* pair = digits.data();
    for (uint8_t& byte : guid._bytes) {
        // Both digits must be consumed: "4g" yields 4 but stops one character early.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) {
            return std::nullopt;
        }
        pair += 2;
    }
    return guid;
}

std::string Guid::ToString() const {
    std::string text = ToCompactString();
    for (const size_t position : HyphenPositions) {
        text.insert(position, 1, '-');
    }
    return text;
}

std::string Guid::ToCompactString() const { return fmt::format("{:02x}", fmt::join(_bytes, "")); }

}  // namespace Quarn

size_t std::hash<Quarn::Guid>::operator()(const Quarn::Guid& guid) const {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(guid.Bytes().data()), guid.Bytes().size()});
}
