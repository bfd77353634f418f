#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace Quarn {

class ContentReader;
class TypeInfo;
class Yaml;
struct ValueType;

/// What a track drives: a part of a node's pose, a switch, or a described field of a component.
struct AnimatedProperty {
    enum class Kind { Position, Rotation, Scale, Active, Enabled, Field };

    /// Into a struct by its field's offset, or into a list by index.
    struct Step {
        const ValueType* list = nullptr;
        ptrdiff_t offset = 0;

        bool operator==(const Step&) const = default;
    };

    /// Reads "Panel/Icon.Image.color.a". Throws `std::invalid_argument`, saying what is wrong.
    static AnimatedProperty Parse(std::string_view text);

    /// How many floats its value has; 0 for a value that cannot be blended and is held from key to key.
    int Width() const;
    bool IsRotation() const;

    bool operator==(const AnimatedProperty&) const = default;

    std::string node;  ///< Any descendant, or a path from one; empty for the animated node itself.
    Kind kind = Kind::Position;
    int axis = -1;  ///< Of a position, rotation or scale, when only one is driven.
    const TypeInfo* component = nullptr;
    std::vector<Step> steps;
    const ValueType* type = nullptr;
};

/// The keys of one property.
struct AnimationTrack {
    struct Key {
        float time = 0.0f;
        Vector4 value{0.0f};
        Ease ease = Ease::Linear;    ///< Of the way to this key.
        bool jumps = false;          ///< The value before it is held until its time.
        std::shared_ptr<void> held;  ///< In place of `value`, for a property of width 0.
    };

    /// Reads one entry of a clip's `tracks`.
    static AnimationTrack Read(const Yaml& target, const Yaml& keys, ContentReader& reader);

    /// A rotation comes out as the x, y, z and w of a quaternion.
    Vector4 Evaluate(float time) const;
    const void* HeldAt(float time) const;

    AnimatedProperty property;
    std::vector<Key> keys;    ///< In order of time; never empty.
    bool isEuler = false;     ///< The keys of a rotation are degrees, so that it can spin a full turn and more.
    bool isOptional = false;  ///< No warning when the node is absent.
};

}  // namespace Quarn
