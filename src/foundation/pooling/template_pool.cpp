#include "foundation/pooling/template_pool.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/reflection/describe.h"
#include "foundation/pooling/pool_manager.h"

namespace Quarn::Corvane {
namespace {

std::vector<Node*> InstancesOf(const DoubleLinkedList<PooledInstanceData>& list) {
    std::vector<Node*> instances;
    for (const PooledInstanceData* data : list) {
        if (data->transform) instances.push_back(data->transform);
    }
    return instances;
}

}  // namespace

QUARN_DESCRIBE_VALUE(TemplatePoolSettings) {
    type.Field("template", &Self::templateObject);
    QUARN_FIELD(preloadAmount);
    QUARN_FIELD(limitInstances);
    QUARN_FIELD(limitAmount);
    QUARN_FIELD(limitFIFO);
    QUARN_FIELD(cullDespawned);
    QUARN_FIELD(cullAbove);
}

TemplatePool::TemplatePool(SpawnPool& owner, const TemplatePoolSettings& settings)
    : TemplatePoolSettings(settings), _spawnPool(owner) {}

TemplatePool::~TemplatePool() { DestroyAllInstances(); }

std::vector<Node*> TemplatePool::spawned() const { return InstancesOf(_spawned); }

std::vector<Node*> TemplatePool::despawned() const { return InstancesOf(_despawned); }

bool TemplatePool::Contains(const Node* instance) const {
    const PooledInstanceData* data = PoolManager::GetInstanceData(instance);
    return data && data->pool == this;
}

Node* TemplatePool::SpawnInstance(Vector3 position, Quaternion rotation) {
    if (limitInstances && limitFIFO && _spawned.Count() >= std::max(limitAmount, 1)) DespawnOldest();

    Node* instance = nullptr;
    if (PooledInstanceData* data = _despawned.PeekLast()) {
        instance = data->transform;
        if (!instance) {
            Discard(*data);
            throw EmptyRefError("Make sure you didn't delete a despawned instance directly.");
        }
        data->inUse = true;
        _spawned.AddLast(_despawned.Remove(data));
        instance->SetPosition(position);
        instance->SetRotation(rotation);
    } else {
        instance = SpawnNew(position, rotation);
        if (instance) ++loadedOnDemand;
    }
    maxActive = std::max(maxActive, _spawned.Count());
    return instance;
}

Node* TemplatePool::SpawnNew(Vector3 position, Quaternion rotation) {
    if (!std::exchange(_initialized, true)) {
        if (auto* behaviour = templateObject->GetComponent<ITemplateBehaviour>()) behaviour->Initialize();
    }
    if (limitInstances && totalCount() >= limitAmount) return nullptr;

    if (position == Math::Zero) position = _spawnPool.group()->Position();
    if (rotation == Math::Identity) rotation = _spawnPool.group()->Rotation();
    Node* instance = _spawnPool.InstantiateTemplate(templateObject, position, rotation);
    Register(*instance, true);
    _spawnPool.Park(*instance);
    return instance;
}

void TemplatePool::DespawnInstance(Node* instance, bool sendEvent) {
    PooledInstanceData* data = PoolManager::GetInstanceData(instance);
    if (!data || !data->inUse || data->pool != this)
        throw std::logic_error("The instance is not spawned from this pool.");
    data->inUse = false;
    _despawned.AddLast(_spawned.Remove(data));

    if (sendEvent) _spawnPool.SendEvent(*instance, "OnDespawned");
    instance->SetActive(false);
    _spawnPool.Park(*instance);
    if (SurplusCount() > 0) PoolManager::TriggerPoolBalancing();
}

void TemplatePool::DespawnAll() {
    while (_spawned.Count() > 0) DespawnOldest();
}

void TemplatePool::AddUnpooled(Node* instance, bool despawn) {
    Register(*instance, !despawn);
    if (despawn) instance->SetActive(false);
}

void TemplatePool::DestroyAllInstances() {
    while (_despawned.Count() > 0) Discard(*_despawned.PeekFirst());
    while (_spawned.Count() > 0) Discard(*_spawned.PeekFirst());
}

int TemplatePool::MissingCount() const {
    int wanted = preloadAmount;
    if (limitInstances) wanted = std::min(wanted, limitAmount);
    if (cullDespawned) wanted = std::min(wanted, cullAbove);
    return templateObject ? std::max(wanted - totalCount(), 0) : 0;
}

int TemplatePool::SurplusCount() const {
    return cullDespawned ? std::clamp(totalCount() - cullAbove, 0, _despawned.Count()) : 0;
}

void TemplatePool::CullOne() {
    if (PooledInstanceData* data = _despawned.PeekLast()) Discard(*data);
}

void TemplatePool::Register(Node& instance, bool inUse) {
    PooledInstanceData& data = PoolManager::RegisterInstance(instance);
    data.pool = this;
    data.inUse = inUse;
    (inUse ? _spawned : _despawned).AddLast(&data);
    instance.SetName(fmt::format("{}{:03}", instance.Name(), totalCount()));
    PoolManager::OnObjectInstantiated().Raise(&instance);
}

void TemplatePool::DespawnOldest() {
    PooledInstanceData& oldest = *_spawned.PeekFirst();
    if (oldest.transform) {
        DespawnInstance(oldest.transform);
    } else {
        Discard(oldest);
    }
}

void TemplatePool::Discard(PooledInstanceData& data) {
    Node* instance = data.transform;
    (data.inUse ? _spawned : _despawned).Remove(&data);
    PoolManager::UnregisterInstance(data);
    if (instance) _spawnPool.DestroyInstance(instance);
}

}  // namespace Quarn::Corvane
