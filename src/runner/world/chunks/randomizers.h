#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace Quarn::Corvane {

class QuarnRandom;

/// Rearranges part of a chunk or piece each time it is used. How many numbers each kind draws is fixed, so that a seed
/// repeats a track.
class ChunkRandomizer : public Component {
    QUARN_OBJECT(ChunkRandomizer, Component)

public:
    /// Brings what it controls into the neutral state.
    virtual void Initialize() {}
    virtual void ApplyRandomizer(QuarnRandom& random) = 0;
};

/// Shows its own node by chance.
class ActivationRandomizer : public ChunkRandomizer {
    QUARN_OBJECT(ActivationRandomizer, ChunkRandomizer)

public:
    void Initialize() override;
    void ApplyRandomizer(QuarnRandom& random) override;

private:
    float _activationProbability = 0.5f;
};

/// Shows one of several groups of nodes, by weight.
class GroupActivationRandomizer : public ChunkRandomizer {
    QUARN_OBJECT(GroupActivationRandomizer, ChunkRandomizer)

public:
    struct Group {
        QUARN_VALUE(Group)

        int Weight = 1;
        std::vector<Ref<Node>> SceneObjects;
    };

    void Initialize() override { ShowOnly(-1); }
    void ApplyRandomizer(QuarnRandom& random) override;

private:
    void ShowOnly(int groupIndex);

    std::vector<Group> _groups;
};

/// Mirrors its direct children across the middle lane by chance.
class MirrorRandomizer : public ChunkRandomizer {
    QUARN_OBJECT(MirrorRandomizer, ChunkRandomizer)

public:
    void ApplyRandomizer(QuarnRandom& random) override;
    bool IsMirrored() const { return _mirrored; }

private:
    bool IsParentMirrored() const;
    std::string NameInChunk() const;

    float _mirrorProbability = 0.5f;
    bool _inheritParentMirroring = false;
    bool _mirrored = false;
};

/// A randomizer that chooses among the children it had when it was initialized, all hidden at first.
class ChildRandomizer : public ChunkRandomizer {
    QUARN_OBJECT(ChildRandomizer, ChunkRandomizer)

public:
    void Initialize() override;

protected:
    std::vector<Ref<Node>> _children;
};

/// Shows its children only to players who are old enough.
class NonCoppaOnlyChildRandomizer : public ChildRandomizer {
    QUARN_OBJECT(NonCoppaOnlyChildRandomizer, ChildRandomizer)

public:
    void ApplyRandomizer(QuarnRandom& random) override;
};

/// Shows one of its children, or by chance none.
class RandomChildRandomizer : public ChildRandomizer {
    QUARN_OBJECT(RandomChildRandomizer, ChildRandomizer)

public:
    void ApplyRandomizer(QuarnRandom& random) override;

private:
    float _activationProbability = 1.0f;
};

/// Shows one of the listed nodes, by weight, or by chance none.
class WeightedChildRandomizer : public ChunkRandomizer {
    QUARN_OBJECT(WeightedChildRandomizer, ChunkRandomizer)

public:
    struct WeightedChild {
        QUARN_VALUE(WeightedChild)

        Ref<Node> SceneObject;
        int Weight = 0;
    };

    void Initialize() override;
    void ApplyRandomizer(QuarnRandom& random) override;

private:
    float _activationProbability = 1.0f;
    std::vector<WeightedChild> _children;
};

/// Moves its node to one of the allowed lanes.
class RandomLane : public ChunkRandomizer {
    QUARN_OBJECT(RandomLane, ChunkRandomizer)

public:
    void ApplyRandomizer(QuarnRandom& random) override;

private:
    bool _left = true;
    bool _middle = true;
    bool _right = true;
};

/// Jitters its node about the pose it was given. It draws from the engine's random, not from the route's.
class TransformRandomizer : public ChunkRandomizer {
    QUARN_OBJECT(TransformRandomizer, ChunkRandomizer)

public:
    void Initialize() override;
    void ApplyRandomizer(QuarnRandom& random) override;

private:
    Vector3 _offsetJitter{0.0f};
    Vector3 _rotationJitter{0.0f};  ///< Degrees.
    Vector3 _initialLocalPosition{0.0f};
    Quaternion _initialLocalRotation = Math::Identity;
    bool _hasInitialPose = false;
};

/// Applies the randomizers of a themed piece each time it is placed, without touching the route's random.
class ThemedAssetRandomizerController : public Component {
    QUARN_OBJECT(ThemedAssetRandomizerController, Component)

protected:
    void OnCreate() override;

private:
    void Apply();

    std::vector<Ref<ChunkRandomizer>> _randomizers;
};

}  // namespace Quarn::Corvane
