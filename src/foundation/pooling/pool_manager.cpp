/*
 * Keeps the shared tables behind pooling: spawn pools by name, template pools by the template's
 * id, and instance records by the instance's id. A spawn goes from the template to its
 * TemplatePool and on to the owning SpawnPool; a despawn reaches the same SpawnPool through the
 * instance record. Spawn pools enter the name table from their own OnCreate and leave it in
 * OnDestroy, while DestroyAll also empties it at once.
 */
#include "foundation/pooling/pool_manager.h"

#include <unordered_map>

#include "engine/core/services.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/diagnostics/non_fatal_errors.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view ReservedWord = "Pool";

/// Both lookups go by the node's instance id, which is never used twice.
struct PoolRegistry {
    SpawnPoolsDict pools;
    Event<Node*> onObjectInstantiated;
    std::unordered_map<int, Ref<TemplatePool>> templatePoolLookup;
    std::unordered_map<int, PooledInstanceData> pooledLookup;
};

PoolRegistry& Registry() { return Service<PoolRegistry>(); }

const Log& PoolLog() { return AppLegacyLoggers::Instance().PoolManager; }

}  // namespace

// "EnemyPool(Clone)" first loses "Pool", then "(Clone)", and ends as "Enemy".
std::string SpawnPoolsDict::WithoutReservedWords(std::string name) {
    for (const std::string_view word : {ReservedWord, std::string_view("(Clone)")}) {
        for (size_t at = name.find(word); at != name.npos; at = name.find(word, at)) name.erase(at, word.size());
    }
    return name;
}

SpawnPool* SpawnPoolsDict::Create(const std::string& poolName, Node* owner) {
    const std::string name = WithoutReservedWords(poolName);
    if (name != poolName) {
        PoolLog().WarningFormat("'{0}' contains the reserved word '{1}' and has been changed to '{2}'.", poolName,
                                ReservedWord, name);
    }
    if (ContainsKey(name)) {
        PoolLog().WarningFormat("A pool with the name '{0}' already exists", name);
        return nullptr;
    }
    // For the name "Default" the new node is called "DefaultPool"; the component's OnCreate strips
    // the word again and registers the pool as "Default".
    if (!owner) return Node::Create(poolName + std::string(ReservedWord))->AddComponent<SpawnPool>();

    // The component takes its name from the node while it is added.
    const std::string ownerName = owner->Name();
    owner->SetName(poolName);
    auto* pool = owner->AddComponent<SpawnPool>();
    pool->poolName = name;
    owner->SetName(ownerName);
    return pool;
}

bool SpawnPoolsDict::Destroy(std::string_view poolName) {
    const SpawnPool* pool = Find(poolName);
    if (!pool) {
        PoolLog().ErrorFormat("PoolManager: Unable to destroy '{0}'. Not in PoolManager", poolName);
        return false;
    }
    // The entry is not erased here; the pool's OnDestroy removes it.
    Quarn::Destroy(pool->GetNode());
    return true;
}

void SpawnPoolsDict::DestroyAll() {
    for (const auto& [name, pool] : _pools) Quarn::Destroy(pool->GetNode());
    // A pool whose OnDestroy runs after this finds no entry of its own, which Remove accepts.
    _pools.clear();
}

SpawnPool* SpawnPoolsDict::Find(std::string_view poolName) const {
    const Ref<SpawnPool>* pool = _pools.TryGet(poolName);
    return pool ? pool->Get() : nullptr;
}

SpawnPool* SpawnPoolsDict::operator[](std::string_view poolName) const {
    SpawnPool* pool = Find(poolName);
    if (!pool) {
        NonFatalErrors::Report(
            CorvaneException(fmt::format("A Pool with the name '{}' not found. \nPools={}", poolName, ToString())));
    }
    return pool;
}

std::string SpawnPoolsDict::ToString() const {
    std::vector<std::string_view> names;
    for (const auto& [name, pool] : _pools) names.push_back(name);
    return fmt::format("[{}]", fmt::join(names, ", "));
}

// Called from SpawnPool::OnCreate once the name is final, as the name becomes the key. A refused
// duplicate goes on existing but cannot be found by name.
void SpawnPoolsDict::Add(SpawnPool& pool) {
    if (ContainsKey(pool.poolName)) {
        PoolLog().ErrorFormat(
            "A pool with the name '{0}' already exists. This should only happen if a SpawnPool with this name is "
            "added to a scene twice.",
            pool.poolName);
        return;
    }
    _pools[pool.poolName] = &pool;
    // The new pool may have instances to preload.
    PoolManager::TriggerPoolBalancing();
}

void SpawnPoolsDict::Remove(const SpawnPool& pool) {
    // By identity: a refused duplicate must not take the registered pool's entry with it.
    const auto entry = std::find_if(_pools.begin(), _pools.end(), [&](const auto& e) { return e.second == &pool; });
    if (entry != _pools.end()) _pools.erase(entry);
}

SpawnPoolsDict& PoolManager::Pools() { return Registry().pools; }

SpawnPool* PoolManager::GetDefaultSpawnPool() {
    SpawnPool* pool = Pools().Find("Default");
    return pool ? pool : Pools().Create("Default");
}

Event<Node*>& PoolManager::OnObjectInstantiated() { return Registry().onObjectInstantiated; }

// A null template is not ignored: it matches no pool and ends in the EmptyRefError of
// CreateTemplatePool.
Node* PoolManager::Spawn(Node* original) { return GetTemplatePool(original)->spawnPool().Spawn(original); }

void PoolManager::Despawn(Node* instance) {
    if (const PooledInstanceData* data = GetInstanceData(instance)) data->pool->spawnPool().Despawn(instance);
}

TemplatePool* PoolManager::GetTemplatePool(Node* original) {
    TemplatePool* pool = FindTemplatePool(original);
    return pool ? pool : GetDefaultSpawnPool()->GetTemplatePool(original);
}

TemplatePool* PoolManager::FindTemplatePool(const Node* original) {
    if (!original) return nullptr;
    const auto& lookup = Registry().templatePoolLookup;
    const auto found = lookup.find(original->InstanceId());
    return found == lookup.end() ? nullptr : found->second.Get();
}

PooledInstanceData* PoolManager::GetInstanceData(const Node* instance) {
    if (!instance) return nullptr;
    auto& lookup = Registry().pooledLookup;
    const auto found = lookup.find(instance->InstanceId());
    return found == lookup.end() ? nullptr : &found->second;
}

void PoolManager::AddPool(TemplatePool& pool) {
    // Assigning through the brackets replaces an entry that an earlier pool of this template left
    // behind.
    Registry().templatePoolLookup[pool.templateObject->InstanceId()] = &pool;
}

// Makes the record with the node and its id; the pool it belongs to is for the caller to fill in.
// The reference stays valid until UnregisterInstance, because an unordered_map does not move its
// elements when it grows.
PooledInstanceData& PoolManager::RegisterInstance(Node& instance) {
    const auto [entry, isNew] = Registry().pooledLookup.try_emplace(instance.InstanceId());
    // Two owners could each hand the node out, so a second registration throws and leaves the
    // first record as it was.
    if (!isNew) throw std::logic_error(fmt::format("{} belongs to a pool already.", instance.Name()));
    entry->second.transform = &instance;
    entry->second.instanceId = instance.InstanceId();
    return entry->second;
}

void PoolManager::UnregisterInstance(const PooledInstanceData& data) {
    // Copied first, since data may be the very record that the erase destroys.
    const int instanceId = data.instanceId;
    Registry().pooledLookup.erase(instanceId);
}

}  // namespace Quarn::Corvane
