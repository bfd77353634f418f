#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "foundation/collections/double_linked_list.h"

namespace Quarn::Corvane {

class SpawnPool;
class TemplatePool;

/// On a template's root: work that is done once, on the template itself, before its first instance is made.
class ITemplateBehaviour {
public:
    virtual ~ITemplateBehaviour() = default;
    virtual void Initialize() = 0;
};

/// The bookkeeping of one instance. It moves between its pool's two lists and is never reallocated.
struct PooledInstanceData : ILink<PooledInstanceData> {
    Ref<Node> transform;
    TemplatePool* pool = nullptr;
    int instanceId = 0;
    bool inUse = false;
};

struct TemplatePoolSettings {
    QUARN_VALUE(TemplatePoolSettings)

    Ref<Node> templateObject;  ///< "template" in content.
    int preloadAmount = 1;     ///< Balancing creates instances until there are this many.
    bool limitInstances = false;
    int limitAmount = 100;
    bool limitFIFO = false;  ///< At the limit, a spawn recycles the oldest instance instead of giving nothing.
    bool cullDespawned = false;
    int cullAbove = 50;  ///< Balancing destroys despawned instances while there are more than this in all.
};

/// The instances of one template. Spawn through its `SpawnPool`, which also parents and activates them.
class TemplatePool : public TemplatePoolSettings, public Tracked {
public:
    TemplatePool(SpawnPool& owner, const TemplatePoolSettings& settings);
    /// Destroys the instances.
    ~TemplatePool();

    SpawnPool& spawnPool() const { return _spawnPool; }
    int totalCount() const { return _spawned.Count() + _despawned.Count(); }
    int SpawnedCount() const { return _spawned.Count(); }
    int DespawnedCount() const { return _despawned.Count(); }
    /// Copies of the lists, oldest first; for diagnostics.
    std::vector<Node*> spawned() const;
    std::vector<Node*> despawned() const;
    bool Contains(const Node* instance) const;

    /// Reuses the instance despawned last, or makes one. Null at the limit.
    Node* SpawnInstance(Vector3 position, Quaternion rotation);
    /// Makes an instance, in use. A zero position and no rotation stand for those of the spawn pool. Null at the limit.
    Node* SpawnNew(Vector3 position = Math::Zero, Quaternion rotation = Math::Identity);
    /// Throws unless the instance is spawned from this pool.
    void DespawnInstance(Node* instance, bool sendEvent = true);
    void DespawnAll();
    /// Adopts a node that the pool did not make.
    void AddUnpooled(Node* instance, bool despawn);
    void DestroyAllInstances();

    /// How many instances balancing has yet to make, and to destroy. Preloading stops at the limit and the cull level.
    int MissingCount() const;
    int SurplusCount() const;
    /// Destroys the instance despawned last.
    void CullOne();

    int maxActive = 0;       ///< The most that were spawned at once.
    int loadedOnDemand = 0;  ///< How many were made because a spawn found none despawned.

private:
    void Register(Node& instance, bool inUse);
    void DespawnOldest();
    /// Forgets the record and destroys its instance, if that still exists.
    void Discard(PooledInstanceData& data);

    SpawnPool& _spawnPool;
    DoubleLinkedList<PooledInstanceData> _spawned;
    DoubleLinkedList<PooledInstanceData> _despawned;
    bool _initialized = false;
};

}  // namespace Quarn::Corvane
