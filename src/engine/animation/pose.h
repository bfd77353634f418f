#pragma once

#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Quarn {

/// Blends clips in layers and writes the result to a tree of nodes: `Add` the clips of a layer, `EndLayer`, and so on,
/// then `Write`. Where the weights come to less than 1, the rest is the layers below, and under those the values that
/// the properties had when they were first bound.
class Pose {
public:
    /// What becomes of a property once no clip drives it.
    enum class Release { Restore, Keep };

    Pose(Node& root, Release release) : _root(&root), _release(release) {}

    /// Finds the clip's targets. `Add` does so too; calling it ahead keeps the work out of a later frame.
    const std::vector<int>& Bind(const AnimationClip& clip);
    /// With a mask, only those nodes and all below them are driven.
    void Add(const AnimationClip& clip, float time, float weight, std::span<const Ref<Node>> mask = {});
    void EndLayer(float weight);
    void Write();

private:
    struct Slot {
        AnimatedProperty property;
        Ref<Node> node;
        Ref<Component> component;
        int width = 0;
        bool isRotation = false;

        Vector4 rest{0.0f};
        Vector4 value{0.0f};
        Vector4 layerSum{0.0f};
        float layerWeight = 0.0f;

        // The same for a property of width 0, where the heaviest clip wins.
        std::shared_ptr<void> restHeld;
        const void* held = nullptr;
        const void* layerHeld = nullptr;
        float layerHeldWeight = 0.0f;
        const void* writtenHeld = nullptr;

        bool isDriven = false;
        bool wasDriven = false;

        void Accumulate(const AnimationTrack& track, float time, float weight);
        void* FieldAddress() const;
        Vector4 Read() const;
        std::shared_ptr<void> ReadHeld() const;
        void Write(Vector4 numbers) const;
        void WriteHeld(const void* source);
    };

    int FindSlot(const AnimatedProperty& property);

    Ref<Node> _root;
    Release _release;
    std::deque<Slot> _slots;                              ///< Writing runs hooks, which may bind more.
    std::unordered_map<int, std::vector<int>> _bindings;  ///< By a clip's instance id: each track's slot, or -1.
};

}  // namespace Quarn
