/*
 * Turns a property path and its keys into a track, and finds the track's value at a given time.
 * `Parse` consumes the path from the left: an optional node, then a node property or a component,
 * then steps into fields and lists, with `type` following each step. The final type decides
 * `Width`, and so whether a key keeps floats for `Evaluate` or an object for `HeldAt`. Both
 * lookups depend on what `Read` enforces: at least one key, and rising times.
 */
#include "engine/animation/animation_track.h"

#include <algorithm>
#include <deque>

#include "engine/resources/content_reader.h"
#include "engine/scene/component.h"
#include "engine/text/parsing.h"

namespace Quarn {
namespace {

using Kind = AnimatedProperty::Kind;
using Names = std::deque<std::string_view>;

// Gives at least one name, which is empty for an empty text. The names are views into `text`,
// which has to outlive them.
Names SplitAtDots(std::string_view text) {
    Names names;
    for (size_t dot = text.find('.'); dot != text.npos; dot = text.find('.')) {
        names.push_back(text.substr(0, dot));
        text.remove_prefix(dot + 1);
    }
    names.push_back(text);
    return names;
}

std::string_view TakeFirst(Names& names) {
    // Reached by a path that stops too early, such as a component without a field.
    if (names.empty()) throw std::invalid_argument("the name of a field is missing");
    const std::string_view first = names.front();
    names.pop_front();
    return first;
}

std::optional<Kind> NodePropertyNamed(std::string_view name) {
    if (name == "position") return Kind::Position;
    if (name == "rotation") return Kind::Rotation;
    if (name == "scale") return Kind::Scale;
    if (name == "active") return Kind::Active;
    return std::nullopt;
}

// The key of a type is tried before class names. An empty name must not match the types whose key
// is empty.
const TypeInfo* ComponentNamed(std::string_view name) {
    for (const TypeInfo* type : TypeInfo::All()) {
        if (!name.empty() && type->NodeKey() == name) return type;
    }
    return TypeInfo::Find(name, &Component::StaticType());
}

/// A node may be named like a component class: "Image.scale" is a node's, "Image.color" the animated node's own.
bool StartsWithNode(const Names& names) {
    if (names.size() < 2 || NodePropertyNamed(names[0])) return false;
    const TypeInfo* component = ComponentNamed(names[0]);
    if (!component) return true;
    // Written as its key, a component is never taken for a node.
    if (component->NodeKey() == names[0]) return false;
    const TypeInfo* next = ComponentNamed(names[1]);
    // Two component names in a row mean a node and its component, but only if a field follows:
    // "Image.Image.color" starts with a node, while in "Image.Image" the second name is looked up
    // as a field.
    return NodePropertyNamed(names[1]) || (next && names.size() > 2);
}

void ParseNodeProperty(AnimatedProperty& property, Names& names) {
    // A whole rotation is written as three angles, hence a `Vector3` and not a quaternion.
    property.type = property.kind == Kind::Active ? &ValueTypeOf<bool>() : &ValueTypeOf<Vector3>();
    if (names.empty()) return;
    const std::string_view axis = TakeFirst(names);
    // Refuses "position.w", "position.x.y" and "active.x".
    const bool isAxis = axis == "x" || axis == "y" || axis == "z";
    if (!isAxis || !names.empty() || property.kind == Kind::Active) {
        throw std::invalid_argument(fmt::format("unexpected \"{}\"", axis));
    }
    // Gives 0, 1 or 2 for x, y or z. The type narrows to a float along with it, so that
    // "position.y" has width 1.
    property.axis = axis[0] - 'x';
    property.type = &ValueTypeOf<float>();
}

void StepIntoField(AnimatedProperty& property, const TypeInfo& owner, std::string_view name) {
    const FieldInfo* field = owner.FindField(name);
    if (!field) throw std::invalid_argument(fmt::format("{} has no field \"{}\"", owner.Name(), name));
    // Without a list, the second member is a field's offset; `StepInto` sets the list to mark it
    // as an index.
    property.steps.push_back({nullptr, field->offset});
    property.type = field->type;
}

void StepInto(AnimatedProperty& property, std::string_view name) {
    const ValueType& type = *property.type;
    if (type.kind == ValueKind::Struct) return StepIntoField(property, type.type(), name);

    // Only types are known here, not an actual list, so the index is not compared with a length.
    const std::optional<unsigned> index = TryParseNumber<unsigned>(name);
    if (type.kind != ValueKind::List || !index) {
        throw std::invalid_argument(fmt::format("{} has no part \"{}\"", type.Name(), name));
    }
    property.steps.push_back({&type, *index});
    property.type = &type.element();
}

void ParseComponentProperty(AnimatedProperty& property, Names& names) {
    const std::string_view field = TakeFirst(names);
    // Only as the last name is this the component's switch; with more names after it, it is looked
    // up as a field.
    if (field == "enabled" && names.empty()) {
        property.kind = Kind::Enabled;
        property.type = &ValueTypeOf<bool>();
        return;
    }
    property.kind = Kind::Field;
    StepIntoField(property, *property.component, field);
    for (const std::string_view name : names) StepInto(property, name);
    // `ReadKeyValue` makes a value of this type for each key, so a type that cannot be made has to
    // be refused before any key is read.
    if (!property.type->make || !property.type->assign) throw std::invalid_argument("this field cannot be animated");
}

/// Reads "0.25" or "0.25 OutBack".
AnimationTrack::Key ReadKeyTime(const Yaml& label) {
    const std::string& text = label.AsString();
    const size_t space = text.find(' ');
    // Without a space the count is `npos`, which takes the whole text as the time.
    AnimationTrack::Key key{label.WithText(text.substr(0, space)).AsFloat()};
    if (space == text.npos) return key;

    const std::string easeName = text.substr(space + 1);
    // "Step" is no `Ease`; it sets a flag of its own, and `Linear` only fills the member.
    key.jumps = easeName == "Step";
    const std::optional<Ease> ease = key.jumps ? Ease::Linear : ParseEnum<Ease>(easeName);
    if (!ease) label.Fail(fmt::format("unknown ease \"{}\"", easeName));
    key.ease = *ease;
    return key;
}

void ReadKeyValue(const AnimatedProperty& property, const Yaml& yaml, ContentReader& reader, AnimationTrack::Key& key) {
    if (property.IsRotation()) {
        // Rotation keys stay angles in x, y and z. A single angle goes to its own place among
        // zeros: 90 for "rotation.y" is stored as (0, 90, 0, 0).
        if (property.axis < 0) key.value = Vector4(reader.Read<Vector3>(yaml), 0.0f);
        if (property.axis >= 0) key.value[property.axis] = yaml.AsFloat();
        return;
    }
    std::shared_ptr<void> value = property.type->make();
    reader.Read(yaml, *property.type, value.get());
    // Takes the first floats of the value, so a type of width above 0 must begin with that many
    // floats in a row. The float of "position.y" therefore lands in `value.x`, and `axis` tells
    // where it belongs. Width 0 copies nothing, and the object itself is kept instead.
    std::copy_n(static_cast<const float*>(value.get()), property.Width(), &key.value.x);
    if (property.Width() == 0) key.held = std::move(value);
}

}  // namespace

AnimatedProperty AnimatedProperty::Parse(std::string_view text) {
    AnimatedProperty property;
    Names names = SplitAtDots(text);
    // "Panel/Icon.Image.color.a" gives up "Panel/Icon" here, which leaves the component "Image"
    // and the steps "color" and "a".
    if (StartsWithNode(names)) property.node = TakeFirst(names);

    const std::string_view name = TakeFirst(names);
    if (const std::optional<Kind> kind = NodePropertyNamed(name)) {
        property.kind = *kind;
        ParseNodeProperty(property, names);
    } else if ((property.component = ComponentNamed(name))) {
        ParseComponentProperty(property, names);
    } else {
        throw std::invalid_argument(fmt::format("\"{}\" is no component, position, rotation, scale or active", name));
    }
    return property;
}

int AnimatedProperty::Width() const {
    // Rotation is tested first because `Read` leaves the property of a node's rotation without a
    // type, which the last line would dereference. Its width is that of the quaternion, not of the
    // three angles.
    if (IsRotation() || type == &ValueTypeOf<Vector4>() || type == &ValueTypeOf<Color>()) return 4;
    if (type == &ValueTypeOf<Vector3>()) return 3;
    if (type == &ValueTypeOf<Vector2>()) return 2;
    // Whole numbers, switches and text have width 0 and so are held, not blended.
    return type->kind == ValueKind::Float ? 1 : 0;
}

bool AnimatedProperty::IsRotation() const { return kind == Kind::Rotation || type == &ValueTypeOf<Quaternion>(); }

AnimationTrack AnimationTrack::Read(const Yaml& target, const Yaml& keys, ContentReader& reader) {
    AnimationTrack track;
    try {
        track.property = AnimatedProperty::Parse(target.AsString());
    } catch (const std::invalid_argument& error) {
        target.Fail(error.what());
    }

    if (!keys.IsMap()) {
        // A bare value becomes a single key at time 0, which holds for every time.
        ReadKeyValue(track.property, keys, reader, track.keys.emplace_back());
    } else {
        for (const Yaml::Entry& entry : keys.Entries()) {
            Key key = ReadKeyTime(entry.key);
            // Equal times are refused too, so the span that `Evaluate` divides by is never 0.
            if (!track.keys.empty() && key.time <= track.keys.back().time) entry.key.Fail("times must rise");
            ReadKeyValue(track.property, entry.value, reader, key);
            track.keys.push_back(std::move(key));
        }
    }
    if (track.keys.empty()) target.Fail("a track needs a key");

    // One angle stands for a whole rotation whose other angles are 0.
    track.isEuler = track.property.IsRotation();
    // Has to follow the reading of the keys, which needs the axis. Without axis and type,
    // "rotation.x" and "rotation.y" of one node are the same property, so `AddTrack` lets the
    // later one replace the earlier.
    if (track.property.kind == Kind::Rotation) track.property = {track.property.node, Kind::Rotation};
    return track;
}

Vector4 AnimationTrack::Evaluate(float time) const {
    // Finds the first key after `time`. The one before it is at or before `time`; ahead of the
    // first key there is none, and the first value is used. Past the last key the last value
    // stays.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& previous = next == keys.begin() ? *next : next[-1];
    Vector4 value = previous.value;
    if (next != keys.begin() && next != keys.end() && !next->jumps) {
        const float progress = ApplyEase(next->ease, Math::InverseLerp(previous.time, next->time, time));
        // Unclamped, so that an ease such as OutBack can overshoot the key.
        value = Math::LerpUnclamped(previous.value, next->value, progress);
    }
    if (!isEuler) return value;
    // Angles are blended first and converted last: halfway from 0 to 360 is 180, whereas the two
    // ends as quaternions would be the same rotation.
    const Quaternion rotation = Math::FromEuler(Vector3(value));
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Finds its key as `Evaluate` does, but never looks ahead. The key still owns the object; for a
// property with a width the result is null.
const void* AnimationTrack::HeldAt(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return (next == keys.begin() ? *next : next[-1]).held.get();
}

}  // namespace Quarn
