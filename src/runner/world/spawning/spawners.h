#pragma once

#include <string>

#include "engine/scene/node.h"

namespace Quarn::Corvane {

QUARN_ENUM(LetterType, WordHunt, CharacterHunt);

/// Returns every child of the node to its pool, the last one first.
void DespawnChildren(const Node& parent);

/// Knows how to put one kind of item on the track.
class Spawner : public Asset {
    QUARN_OBJECT(Spawner, Asset)

public:
    /// `position` is in the world. `parent` and `routineRunner`, on which it may start a routine, can be null.
    virtual void Spawn(Vector3 position, Node* parent, Component* routineRunner = nullptr) = 0;

protected:
    /// An instance of the template from its pool, which is made on first use. Null, with a warning, without a template.
    Node* SpawnItem(Vector3 position, Node* parent, bool isInAir) const;

private:
    Ref<Node> _template;
    std::string _poolName;  ///< Empty for "Default".
};

/// Spawns one item.
class SingleSpawner : public Spawner {
    QUARN_OBJECT(SingleSpawner, Spawner)

public:
    void Spawn(Vector3 position, Node* parent, Component* routineRunner = nullptr) override;
    /// What the latest `Spawn` made; null when it made nothing. Read it at once, for the asset is shared.
    Node* SpawnedTransform() const { return _spawnedTransform; }

protected:
    Ref<Node> _spawnedTransform;
};

/// Spawns the letter that a hunt needs next, if it needs one.
class LetterSpawner : public SingleSpawner {
    QUARN_OBJECT(LetterSpawner, SingleSpawner)

public:
    void Spawn(Vector3 position, Node* parent, Component* routineRunner = nullptr) override;

private:
    LetterType _letterType = LetterType::WordHunt;
};

}  // namespace Quarn::Corvane
