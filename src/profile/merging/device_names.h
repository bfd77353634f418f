#pragma once

#include <cstddef>
#include <string_view>

namespace Quarn::Corvane::DeviceNames {

/// The names that one of the profile's records of the player's devices holds (a shared count, the boxes seen of each
/// device): far more than one player's installations and the game's kinds of boxes make, and few enough that a copy
/// naming devices without end stays small. A record keeps the first of them in the order of their names, the same on
/// every device; a copy that names more is refused whole.
constexpr size_t Most = 4096;
/// A device names itself with 32 hexadecimal digits; the boxes of one kind that waited before boxes were numbered
/// are numbered under a name of their kind, which is longer.
constexpr size_t Longest = 200;

inline bool IsName(std::string_view name) { return !name.empty() && name.size() <= Longest; }

}  // namespace Quarn::Corvane::DeviceNames
