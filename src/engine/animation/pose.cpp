/*
 * Samples clips into slots, one for each animated property of a node or component, and writes the
 * blended result back. Bind maps a clip's tracks to slots, and clips that drive the same property
 * share one. Add gathers weighted samples in a slot, EndLayer folds them into the slot's value
 * over the layers before, and Write applies the values and resets the slots to rest for the next
 * frame. Numeric properties blend through a Vector4, while those of width 0 are held: they are
 * passed around as pointers and switch as a whole.
 */
#include "engine/animation/pose.h"

#include <algorithm>

#include "engine/reflection/type_info.h"

namespace Quarn {
namespace {

using Kind = AnimatedProperty::Kind;

Vector4 ToNumbers(Quaternion rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quaternion ToRotation(Vector4 numbers) { return {numbers.w, numbers.x, numbers.y, numbers.z}; }

/// The form of a rotation that lies on the same side as `other`, so that their sum takes the short way.
Vector4 Aligned(Vector4 rotation, Vector4 other) { return glm::dot(rotation, other) < 0.0f ? -rotation : rotation; }

// A negative axis stands for the whole vector. A single one travels in x: axis 1 of (2, 5, 7)
// gives (5, 0, 0, 0).
Vector4 AxisOf(Vector3 vector, int axis) { return axis < 0 ? Vector4(vector, 0.0f) : Vector4(vector[axis], 0, 0, 0); }

Vector3 WithAxis(Vector3 vector, int axis, Vector4 numbers) {
    if (axis < 0) return Vector3(numbers);
    vector[axis] = numbers.x;
    return vector;
}

// An empty path is the root itself. If the path does not lead on from the root, its first name is
// looked for at any depth and the rest is followed from there, so "Hips/Spine" also works when
// Hips lies deeper.
Node* FindTarget(Node& root, std::string_view path) {
    if (path.empty()) return &root;
    if (Node* direct = root.Find(path)) return direct;
    const size_t slash = path.find('/');
    Node* first = root.FindDescendant(path.substr(0, slash));
    return first && slash != path.npos ? first->Find(path.substr(slash + 1)) : first;
}

// An empty mask lets every node through. Null entries match nothing, so a mask holding only those
// drives nothing.
bool IsInMask(const Node* node, std::span<const Ref<Node>> mask) {
    return mask.empty() ||
           std::ranges::any_of(mask, [node](const Node* top) { return node && top && node->IsChildOf(top); });
}

}  // namespace

// The result runs parallel to the clip's tracks, which Add relies on, so a missing target keeps
// its place as -1. It is stored by clip, so the search and its warning happen once in each pose.
const std::vector<int>& Pose::Bind(const AnimationClip& clip) {
    const auto [binding, isNew] = _bindings.try_emplace(clip.InstanceId());
    if (!isNew) return binding->second;
    for (const AnimationTrack& track : clip.Tracks()) {
        const AnimatedProperty& property = track.property;
        binding->second.push_back(FindSlot(property));
        if (binding->second.back() >= 0 || track.isOptional) continue;
        EngineLog::Warning("Animation", "The clip {} finds no {} \"{}\" under {}", clip.Name(),
                           property.component ? property.component->Name() : "node", property.node, _root->Path());
    }
    return binding->second;
}

int Pose::FindSlot(const AnimatedProperty& property) {
    Node* node = FindTarget(*_root, property.node);
    Component* component = node && property.component ? node->GetComponent(*property.component) : nullptr;
    if (!node || (property.component && !component)) return -1;

    const auto known = std::ranges::find_if(_slots, [&](const Slot& slot) {
        const AnimatedProperty& other = slot.property;
        // The axis counts too: a track for x alone and one for the whole position get separate
        // slots.
        return slot.node == node && slot.component == component && other.kind == property.kind &&
               other.axis == property.axis && other.steps == property.steps;
    });
    if (known != _slots.end()) return static_cast<int>(known - _slots.begin());

    Slot& slot = _slots.emplace_back(Slot{property, node, component, property.Width(), property.IsRotation()});
    if (slot.width > 0) {
        slot.value = slot.rest = slot.Read();
    } else {
        // `restHeld` owns a copy of the first value; `held` only points at it, or later at a value
        // from a track.
        slot.restHeld = slot.ReadHeld();
        slot.held = slot.restHeld.get();
    }
    return static_cast<int>(_slots.size()) - 1;
}

void Pose::Add(const AnimationClip& clip, float time, float weight, std::span<const Ref<Node>> mask) {
    if (weight <= 0.0f) return;
    const std::vector<int>& binding = Bind(clip);
    for (size_t index = 0; index < binding.size(); ++index) {
        if (binding[index] < 0) continue;
        Slot& slot = _slots[binding[index]];
        if (IsInMask(slot.node, mask)) slot.Accumulate(clip.Tracks()[index], time, weight);
    }
}

void Pose::EndLayer(float weight) {
    for (Slot& slot : _slots) {
        if (slot.layerWeight <= 0.0f) continue;
        // Weights of 0.3 and 0.1 in a layer of weight 0.5 give a share of 0.4 * 0.5 = 0.2. Weights
        // that sum to 1.5 count as 1, as the mean has already divided by the sum.
        const float share = std::min(slot.layerWeight, 1.0f) * weight;
        if (slot.width > 0) {
            const Vector4 mean = slot.layerSum / slot.layerWeight;
            slot.value = glm::mix(slot.value, slot.isRotation ? Aligned(mean, slot.value) : mean, share);
        } else if (share >= 0.5f) {
            slot.held = slot.layerHeld;
        }
        slot.isDriven = true;
        slot.layerSum = Vector4(0.0f);
        // With the held weight at 0, the next layer's first clip replaces `layerHeld`, so the old
        // pointer need not be cleared.
        slot.layerWeight = slot.layerHeldWeight = 0.0f;
    }
}

void Pose::Write() {
    // Restoring comes first, so that it never undoes a clip that drives one axis of the same property.
    for (const bool driven : {false, true}) {
        for (size_t index = 0; index < _slots.size(); ++index) {
            Slot& slot = _slots[index];
            // Under Release::Restore, a slot that has just lost its last clip is written once
            // more, now with its rest value.
            const bool isDue = slot.isDriven || (slot.wasDriven && _release == Release::Restore);
            // The node or component may have been destroyed since binding. A null component is
            // fine only where the property names none.
            const bool isAlive = slot.node && (slot.component || !slot.property.component);
            if (slot.isDriven != driven || !isDue || !isAlive) continue;
            if (slot.width > 0) {
                slot.Write(slot.value);
            } else {
                slot.WriteHeld(slot.held);
            }
        }
    }
    for (Slot& slot : _slots) {
        slot.wasDriven = std::exchange(slot.isDriven, false);
        // Each frame blends up from the rest value, not from the last result, so weights below 1
        // do not build up over frames.
        slot.value = slot.rest;
        slot.held = slot.restHeld.get();
        // Forgetting the source makes a later clip write its value again, even if it is the one
        // written last time.
        if (!slot.wasDriven) slot.writtenHeld = nullptr;
    }
}

void Pose::Slot::Accumulate(const AnimationTrack& track, float time, float weight) {
    layerWeight += weight;
    if (width > 0) {
        const Vector4 sample = track.Evaluate(time);
        // The first sample meets a sum of zero, where the dot product is 0, and so keeps its sign.
        layerSum += (isRotation ? Aligned(sample, layerSum) : sample) * weight;
    } else if (weight >= layerHeldWeight) {
        layerHeld = track.HeldAt(time);
        layerHeldWeight = weight;
    }
}

/// Lengthens a list on the way that is too short. Null when it is an array and cannot grow.
void* Pose::Slot::FieldAddress() const {
    void* address = component.Get();
    for (const AnimatedProperty::Step& step : property.steps) {
        // `offset` has two meanings: a distance in bytes without a list, an element's index with
        // one.
        if (!step.list) {
            address = static_cast<char*>(address) + step.offset;
            continue;
        }
        const auto index = static_cast<size_t>(step.offset);
        if (index >= step.list->size(address)) step.list->resize(address, index + 1);
        if (index >= step.list->size(address)) return nullptr;
        address = step.list->at(address, index);
    }
    return address;
}

Vector4 Pose::Slot::Read() const {
    if (property.kind == Kind::Position) return AxisOf(node->LocalPosition(), property.axis);
    if (property.kind == Kind::Scale) return AxisOf(node->LocalScale(), property.axis);
    if (property.kind == Kind::Rotation) return ToNumbers(node->LocalRotation());

    // A field that cannot be reached reads as zeros.
    Vector4 numbers(0.0f);
    const void* field = FieldAddress();
    if (field && isRotation) return ToNumbers(*static_cast<const Quaternion*>(field));
    if (field) std::copy_n(static_cast<const float*>(field), width, &numbers.x);
    return numbers;
}

std::shared_ptr<void> Pose::Slot::ReadHeld() const {
    if (property.kind == Kind::Active) return std::make_shared<bool>(node->ActiveSelf());
    if (property.kind == Kind::Enabled) return std::make_shared<bool>(component->Enabled());
    std::shared_ptr<void> copy = property.type->make();
    if (const void* field = FieldAddress()) property.type->assign(copy.get(), field);
    return copy;
}

void Pose::Slot::Write(Vector4 numbers) const {
    // Mixing shortens a quaternion: halfway between (1, 0, 0, 0) and (0, 1, 0, 0) the length is
    // about 0.71.
    if (isRotation) numbers = ToNumbers(Math::Normalized(ToRotation(numbers)));
    // An unchanged value must not make the canvas or the colliders do their work again.
    if (numbers == Read()) return;
    if (property.kind == Kind::Position)
        return node->SetLocalPosition(WithAxis(node->LocalPosition(), property.axis, numbers));
    if (property.kind == Kind::Scale) return node->SetLocalScale(WithAxis(node->LocalScale(), property.axis, numbers));
    if (property.kind == Kind::Rotation) return node->SetLocalRotation(ToRotation(numbers));

    void* field = FieldAddress();
    if (!field) return;
    if (isRotation) {
        *static_cast<Quaternion*>(field) = ToRotation(numbers);
    } else {
        std::copy_n(&numbers.x, width, static_cast<float*>(field));
    }
    component->OnFieldsChanged();
}

void Pose::Slot::WriteHeld(const void* source) {
    if (property.kind == Kind::Active) return node->SetActive(*static_cast<const bool*>(source));
    if (property.kind == Kind::Enabled) return component->SetEnabled(*static_cast<const bool*>(source));

    void* field = FieldAddress();
    // Sources are compared by address, not content. A field that cannot be reached leaves
    // `writtenHeld` as it was, so the write is tried again next time.
    if (!field || std::exchange(writtenHeld, source) == source) return;
    property.type->assign(field, source);
    component->OnFieldsChanged();
}

}  // namespace Quarn
