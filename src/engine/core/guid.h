#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

/// A 128-bit identifier; all zero by default.
class Guid {
public:
    constexpr Guid() = default;
    /// The bytes in the order of the text form.
    constexpr explicit Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    /// A random (version 4) identifier.
    static Guid NewGuid();
    /// Makes NewGuid repeat one sequence, for reproducible runs; empty goes back to true randomness.
    static void SetSeed(std::optional<uint64_t> seed);
    /// Reads 32 hex digits, bare or in hyphenated groups, the latter also in braces or parentheses.
    static std::optional<Guid> TryParse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    /// Lower case, in groups of 8-4-4-4-12.
    std::string ToString() const;
    /// Lower case, without hyphens.
    std::string ToCompactString() const;

    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace Quarn

template <>
struct std::hash<Quarn::Guid> {
    size_t operator()(const Quarn::Guid& guid) const;
};
