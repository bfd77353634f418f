#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "foundation/pooling/spawn_pool.h"

namespace Quarn::Corvane {

/// All spawn pools by name, in order of creation. Pools add and remove themselves.
class SpawnPoolsDict {
public:
    /// Makes a pool on a new node, or on `owner`. "Pool" is dropped from the name. Null when the name is taken.
    SpawnPool* Create(const std::string& poolName, Node* owner = nullptr);
    /// Destroys the pool's node; false, with an error, for an unknown name.
    bool Destroy(std::string_view poolName);
    void DestroyAll();

    /// Null for an unknown name.
    SpawnPool* Find(std::string_view poolName) const;
    /// The same, but an unknown name is also reported to the crash reporter.
    SpawnPool* operator[](std::string_view poolName) const;
    bool ContainsKey(std::string_view poolName) const { return _pools.contains(poolName); }
    int Count() const { return static_cast<int>(_pools.size()); }
    auto begin() const { return _pools.begin(); }
    auto end() const { return _pools.end(); }
    std::string ToString() const;

private:
    friend class SpawnPool;

    static std::string WithoutReservedWords(std::string name);
    void Add(SpawnPool& pool);
    void Remove(const SpawnPool& pool);

    OrderedMap<std::string, Ref<SpawnPool>> _pools;
};

/// Knows every pool and every pooled instance, and grows and shrinks the pools in the background.
class PoolManager {
public:
    static SpawnPoolsDict& Pools();
    /// The pool named "Default", made on first use.
    static SpawnPool* GetDefaultSpawnPool();
    /// Raised for each instance that a pool makes or adopts.
    static Event<Node*>& OnObjectInstantiated();

    /// From the pool that holds the template, else from the default pool.
    static Node* Spawn(Node* original);
    /// Does nothing for a node that no pool owns.
    static void Despawn(Node* instance);

    /// Made in the default pool when no pool holds the template.
    static TemplatePool* GetTemplatePool(Node* original);
    /// Templates are told apart by identity, so two of one name have a pool each.
    static TemplatePool* FindTemplatePool(const Node* original);
    static bool TemplatePoolExists(const Node* original) { return FindTemplatePool(original) != nullptr; }
    /// Null for a node that no pool owns.
    static PooledInstanceData* GetInstanceData(const Node* instance);

    /// Off at first. While it is off no pass begins; switching it on begins one.
    static void SetBalancingEnabled(bool enabled);
    /// Milliseconds of balancing a frame, 5 at first. The operation that crosses it is completed.
    static void SetBalancingBudgetMS(int milliseconds);
    /// Abandons the pass under way for a new one. The callback gets 0 at once, then the progress up to 1.
    static void BeginBalancing(std::function<void(float)> onProgress = {});
    /// Asks for one more pass.
    static void TriggerPoolBalancing();
    /// True from a request until the last pass has ended.
    static bool Working();

private:
    friend class SpawnPool;
    friend class TemplatePool;

    static void AddPool(TemplatePool& pool);
    static PooledInstanceData& RegisterInstance(Node& instance);
    static void UnregisterInstance(const PooledInstanceData& data);
};

}  // namespace Quarn::Corvane
