/*
 * Hands out instances of templates and takes them back, through one TemplatePool per template.
 * Configured template pools are made in OnCreate, before the pool registers itself; others are
 * made when their template is first asked for. Templates and instances are looked up in
 * PoolManager's shared tables, so a TemplatePool of another SpawnPool may serve a request made
 * here. Two small components feed instances in: one returns a particle effect when it stops, the
 * other hands its own node to a named pool.
 */
#include "foundation/pooling/spawn_pool.h"

#include "engine/audio/audio_source.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scenes.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "foundation/pooling/pool_manager.h"

namespace Quarn::Corvane {
namespace {

const Log& PoolLog() { return AppLegacyLoggers::Instance().PoolManager; }

void Reparent(Node& instance, Node* parent) {
    if (instance.Parent() == parent) return;
    // A rectangle takes its layout from the new parent; anything else stays where it is in the world.
    instance.SetParent(parent, instance.GetComponent<RectTransform>() == nullptr);
}

}  // namespace

InstanceHandler& InstanceHandler::Global() { return Service<InstanceHandler>(); }

QUARN_DESCRIBE_VALUE(SpawnPool::TemplatePoolGroup) {
    QUARN_FIELD(name);
    QUARN_FIELD(templatePools);
}

QUARN_DESCRIBE(SpawnPool) {
    QUARN_FIELD(spawnPriority);
    QUARN_FIELD(despawnPriority);
    QUARN_FIELD(poolName);
    QUARN_FIELD(dontReparent);
    QUARN_FIELD(dontActivateSpawned);
    QUARN_FIELD(_dontDestroyOnLoad);
    QUARN_FIELD(sendEngineEvents);
    QUARN_FIELD(_templatePoolGroups);
}

SpawnPool::~SpawnPool() = default;

void SpawnPool::OnCreate() {
    SetDontDestroyOnLoad(_dontDestroyOnLoad);
    if (poolName.empty()) poolName = SpawnPoolsDict::WithoutReservedWords(Name());
    for (const TemplatePoolGroup& poolGroup : _templatePoolGroups) {
        for (const TemplatePoolSettings& settings : poolGroup.templatePools) CreateConfiguredPool(poolGroup, settings);
    }
    // Last, because Add files the pool under poolName and asks for a balancing pass, which works
    // on the template pools made above.
    PoolManager::Pools().Add(*this);
}

void SpawnPool::CreateConfiguredPool(const TemplatePoolGroup& poolGroup, const TemplatePoolSettings& settings) {
    if (!settings.templateObject) {
        PoolLog().WarningFormat(
            "Initialization Warning: Pool '{0}' Group '{1}'contains a TemplatePool with no template reference. "
            "Skipping.",
            poolName, poolGroup.name);
        return;
    }
    TemplatePool* pool = CreateTemplatePool(settings);
    if (pool->cullDespawned && pool->cullAbove < pool->preloadAmount) {
        PoolLog().WarningFormat(
            "Initialization Warning: Pool '{0}' Group '{1}' contains a TemplatePool with active culling that is lower "
            "than the preload value. Setting preload amount to the culling amount.",
            poolName, poolGroup.name);
        // With cullAbove 5 and preloadAmount 8 the preload becomes 5; otherwise instances would be
        // preloaded only to be culled.
        pool->preloadAmount = pool->cullAbove;
    }
}

void SpawnPool::OnDestroy() {
    // Out of the table first, so that no lookup by name finds the pool while it is being wiped.
    PoolManager::Pools().Remove(*this);
    WipeSpawnPool();
}

void SpawnPool::SetDontDestroyOnLoad(bool keep) {
    _dontDestroyOnLoad = keep;
    if (keep) Scenes::KeepAcrossScenes(GetNode());
}

Node* SpawnPool::Spawn(Node* original, Vector3 position, Quaternion rotation, Node* parent) {
    Node* instance = GetTemplatePool(original)->SpawnInstance(position, rotation);
    if (!instance) return nullptr;
    if (parent) {
        Reparent(*instance, parent);
    } else {
        Park(*instance);
    }
    // The parent is set before this, so code that runs on activation already finds the node in its
    // place.
    if (!dontActivateSpawned) instance->SetActive(true);
    SendEvent(*instance, "OnSpawned");
    return instance;
}

// Sorts the node by its record: none, already back, or in use. Only the last case reaches the
// TemplatePool, which is taken from the record and may belong to another SpawnPool. A null node
// counts as not found and is logged.
void SpawnPool::Despawn(Node* instance) {
    const PooledInstanceData* data = PoolManager::GetInstanceData(instance);
    if (!data) {
        PoolLog().ErrorFormat("SpawnPool {0}: {1} not found in SpawnPool", poolName,
                              instance ? instance->Name() : "null");
    } else if (!data->inUse) {
        PoolLog().ErrorFormat(
            "SpawnPool {0}: {1} has already been despawned. You cannot despawn something more than once!", poolName,
            instance->Name());
    } else {
        data->pool->DespawnInstance(instance);
    }
}

void SpawnPool::Despawn(Node* instance, float seconds) { StartRoutine(DespawnLater(instance, seconds)); }

// Counts down in game time, one frame a turn: 0.05 seconds at 0.02 a frame take three frames, and
// zero or less takes none. A node that is gone or inactive after a frame is given up without an
// error.
Routine SpawnPool::DespawnLater(Ref<Node> instance, float seconds) {
    for (; seconds > 0.0f; seconds -= Time::DeltaTime()) {
        co_await NextFrame();
        if (!instance || !instance->ActiveInHierarchy()) co_return;
    }
    Despawn(instance);
}

void SpawnPool::PlayAndDespawn(AudioSource* source) {
    if (!source) return;
    source->Play();
    StartRoutine(DespawnWhenSilent(source));
}

// Waits at least one frame before asking IsPlaying. The source must sit on the pooled node itself;
// on a child the despawn would only log an error, as the record is looked up by that node's id.
Routine SpawnPool::DespawnWhenSilent(Ref<AudioSource> source) {
    do {
        co_await NextFrame();
    } while (source && source->IsPlaying());
    if (source && source->GetNode()->ActiveInHierarchy()) Despawn(source->GetNode());
}

void SpawnPool::DespawnAll() {
    // By index, with the count read anew each turn, so that a template pool added during a despawn
    // does not break the loop.
    for (int index = 0; index < TemplatePoolCount(); ++index) _templatePools[index]->DespawnAll();
}

bool SpawnPool::IsSpawned(const Node* instance) const {
    const PooledInstanceData* data = PoolManager::GetInstanceData(instance);
    return data && data->inUse;
}

Node* SpawnPool::GetTemplate(const Node* instance) const {
    const PooledInstanceData* data = PoolManager::GetInstanceData(instance);
    return data ? data->pool->templateObject.Get() : nullptr;
}

Node* SpawnPool::FindTemplate(std::string_view templateName) const {
    if (const TemplatePool* pool = FindTemplatePool(templateName)) return pool->templateObject;
    std::vector<std::string_view> names;
    for (const auto& pool : _templatePools) {
        if (pool->templateObject) names.push_back(pool->templateObject->Name());
    }
    NonFatalErrors::Report(CorvaneException(fmt::format("A Template with the name '{}' not found. \nTemplates=[{}]",
                                                        templateName, fmt::join(names, ", "))));
    return nullptr;
}

// Template names need not be unique; the pool created first wins. Template pools whose template is
// gone are passed over.
TemplatePool* SpawnPool::FindTemplatePool(std::string_view templateName) const {
    for (const auto& pool : _templatePools) {
        if (pool->templateObject && pool->templateObject->Name() == templateName) return pool.get();
    }
    return nullptr;
}

TemplatePool* SpawnPool::GetTemplatePool(Node* original) {
    TemplatePool* pool = PoolManager::FindTemplatePool(original);
    return pool ? pool : CreateTemplatePool({.templateObject = original});
}

TemplatePool* SpawnPool::CreateTemplatePool(const TemplatePoolSettings& settings) {
    if (!settings.templateObject) throw EmptyRefError(fmt::format("SpawnPool {}: the template is missing.", poolName));
    if (const TemplatePool* existing = PoolManager::FindTemplatePool(settings.templateObject)) {
        throw std::logic_error(fmt::format(
            "Template '{}' is already pooled in  SpawnPool '{}'.Templates cannot be in more than 1 SpawnPool.",
            settings.templateObject->Name(), existing->spawnPool().poolName));
    }
    // Held by pointer, so the address that the lookup keeps stays the same when the vector grows.
    TemplatePool& pool = *_templatePools.emplace_back(std::make_unique<TemplatePool>(*this, settings));
    PoolManager::AddPool(pool);
    return &pool;
}

// Adopts a node made outside the pool. The template is sought by name in this pool alone, and an
// unknown name leaves the node untouched.
void SpawnPool::Add(Node* instance, std::string_view templateName, bool despawn, bool parent) {
    TemplatePool* pool = FindTemplatePool(templateName);
    if (!pool) {
        PoolLog().ErrorFormat("SpawnPool {0}: TemplatePool {1} not found.", poolName, templateName);
        return;
    }
    pool->AddUnpooled(instance, despawn);
    if (parent) Reparent(*instance, group());
}

void SpawnPool::Clear() {
    // Pending despawns are stopped first, or they could later act on instances destroyed below.
    StopAllRoutines();
    for (const auto& pool : _templatePools) pool->DestroyAllInstances();
}

void SpawnPool::WipeSpawnPool() {
    Clear();
    _templatePools.clear();
}

// Returns a new list, so a caller may despawn while walking it.
std::vector<Node*> SpawnPool::Spawned() const {
    std::vector<Node*> instances;
    for (const auto& pool : _templatePools) std::ranges::copy(pool->spawned(), std::back_inserter(instances));
    return instances;
}

int SpawnPool::Count() const {
    int count = 0;
    for (const auto& pool : _templatePools) count += pool->SpawnedCount();
    return count;
}

std::string SpawnPool::ToString() const {
    std::vector<std::string_view> names;
    for (const Node* instance : Spawned()) names.push_back(instance->Name());
    return fmt::format("{}", fmt::join(names, ", "));
}

// Gives the balancing its total: 3 missing in one template pool and 2 surplus in another make 5.
int SpawnPool::GetBalanceOperations() const {
    int operations = 0;
    for (const auto& pool : _templatePools) operations += pool->MissingCount() + pool->SurplusCount();
    return operations;
}

// The pool's own delegate comes before the global one, and plain Instantiate is last.
// DestroyInstance chooses separately, so a pool may set just one of the two delegates.
Node* SpawnPool::InstantiateTemplate(const Node* original, Vector3 position, Quaternion rotation) const {
    const InstanceHandler& handler = instanceHandler.InstantiateDelegates ? instanceHandler : InstanceHandler::Global();
    if (handler.InstantiateDelegates) return handler.InstantiateDelegates(original, position, rotation);
    return Instantiate(original, position, rotation);
}

void SpawnPool::DestroyInstance(Node* instance) const {
    const InstanceHandler& handler = instanceHandler.DestroyDelegates ? instanceHandler : InstanceHandler::Global();
    if (handler.DestroyDelegates) {
        handler.DestroyDelegates(instance);
    } else {
        Destroy(instance);
    }
}

void SpawnPool::Park(Node& instance) const {
    if (!dontReparent) Reparent(instance, group());
}

void SpawnPool::SendEvent(const Node& instance, std::string_view method) {
    if (!sendEngineEvents) return;
    // CallMethod gets a type and an address, so the address must be that of a Ref and not of the
    // raw pointer.
    const Ref<SpawnPool> sender = this;
    for (Component* component : instance.GetComponentsInChildren<Component>()) {
        CallMethod(*component, method, ValueTypeOf<Ref<SpawnPool>>(), &sender);
    }
}

QUARN_DESCRIBE(ParticleSystemRecycler) {}

void ParticleSystemRecycler::OnCreate() {
    // Without a particle system on the node nothing is hooked up. A node that no pool owns stays
    // as it is, since PoolManager::Despawn ignores it.
    if (auto* particles = GetComponent<ParticleSystem>()) particles->OnStopped.AddListener(this, &Self::Recycle);
}

void ParticleSystemRecycler::Recycle() { PoolManager::Despawn(GetNode()); }

QUARN_DESCRIBE(PreRuntimePoolItem) {
    QUARN_FIELD(poolName);
    QUARN_FIELD(templateName);
    QUARN_FIELD(despawnOnStart);
    QUARN_FIELD(doNotReparent);
}

void PreRuntimePoolItem::OnStart() {
    // The pool must have registered by now, as there is no second try. Find keeps a missing name
    // to a warning, where the brackets would also send a report.
    if (SpawnPool* pool = PoolManager::Pools().Find(poolName)) {
        pool->Add(GetNode(), templateName, despawnOnStart, !doNotReparent);
    } else {
        PoolLog().WarningFormat(
            "PreRuntimePoolItem Error ('{0}'): No pool with the name '{1}' exists! Create the pool before this item "
            "starts.",
            Name(), poolName);
    }
}

}  // namespace Quarn::Corvane
