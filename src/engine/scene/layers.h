#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/reflection/reflected.h"

namespace Quarn {

/// The names of the up to 32 layers, as listed in data/config/layers.yaml. Layer 0 is "Default".
class Layers {
public:
    static constexpr int Count = 32;

    /// -1 for an unknown name.
    static int IndexOf(std::string_view name);
    /// Empty for an unused layer.
    static std::string NameOf(int layer);
};

/// A set of layers. In YAML: a name, a list of names, or `all`.
struct LayerMask {
    QUARN_VALUE(LayerMask)

    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask OfLayer(int layer) { return {layer >= 0 && layer < Layers::Count ? 1u << layer : 0u}; }
    /// Throws `ContentError` for an unknown name.
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & OfLayer(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace Quarn
