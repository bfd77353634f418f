#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/pooling/template_pool.h"

namespace Quarn {
class AudioSource;
}

namespace Quarn::Corvane {

/// Replacements for the engine's creation and destruction of instances; either may be empty.
struct InstanceHandler {
    /// Those that serve every pool without its own.
    static InstanceHandler& Global();

    std::function<Node*(const Node* original, Vector3 position, Quaternion rotation)> InstantiateDelegates;
    std::function<void(Node* instance)> DestroyDelegates;
};

/// A named pool of recycled nodes, with one `TemplatePool` for each template. It registers with `PoolManager` when it
/// is created. Spawning from a warm pool and despawning allocate nothing.
class SpawnPool : public Component {
    QUARN_OBJECT(SpawnPool, Component)

public:
    /// Template pools that are set up in content.
    struct TemplatePoolGroup {
        QUARN_VALUE(TemplatePoolGroup)

        std::string name;
        std::vector<TemplatePoolSettings> templatePools;
    };

    ~SpawnPool() override;

    /// An active instance at that place in the world, below `parent` or else this pool. Null at the template's limit.
    Node* Spawn(Node* original, Vector3 position, Quaternion rotation, Node* parent = nullptr);
    Node* Spawn(Node* original, Node* parent = nullptr) { return Spawn(original, Math::Zero, Math::Identity, parent); }

    /// Spawns the component's node and gives the instance's component of that class. Takes the same places.
    /// An audio source is played, and despawned when it has finished.
    template <std::derived_from<Component> T, class... Place>
    T* Spawn(T* original, const Place&... place) {
        const Node* instance = Spawn(original ? original->GetNode() : nullptr, place...);
        T* component = instance ? instance->GetComponent<T>() : nullptr;
        if constexpr (std::is_same_v<T, AudioSource>) PlayAndDespawn(component);
        return component;
    }
    template <std::derived_from<Component> T, class... Place>
    T* Spawn(const Ref<T>& original, const Place&... place) {
        return Spawn(original.Get(), place...);
    }
    /// By the name of a template that this pool holds. An unknown name is reported and gives null.
    template <class... Place>
    Node* Spawn(std::string_view templateName, const Place&... place) {
        Node* original = FindTemplate(templateName);
        return original ? Spawn(original, place...) : nullptr;
    }

    /// Deactivates the instance and parks it in its own pool. One that is unknown or not spawned is logged.
    void Despawn(Node* instance);
    /// After some game time, unless the instance is deactivated first.
    void Despawn(Node* instance, float seconds);
    void DespawnAll();
    bool IsSpawned(const Node* instance) const;
    /// The template that an instance was made from, or null.
    Node* GetTemplate(const Node* instance) const;
    /// The template of that name. An unknown name is reported and gives null.
    Node* FindTemplate(std::string_view templateName) const;

    /// The template's pool, in whichever spawn pool holds it; made here when there is none.
    TemplatePool* GetTemplatePool(Node* original);
    TemplatePool* GetTemplatePoolAt(int index) const { return _templatePools.at(index).get(); }
    int TemplatePoolCount() const { return static_cast<int>(_templatePools.size()); }
    /// Throws when any spawn pool holds the template already.
    TemplatePool* CreateTemplatePool(const TemplatePoolSettings& settings);
    /// Adopts a node into the pool of the template with that name.
    void Add(Node* instance, std::string_view templateName, bool despawn, bool parent);

    /// Stops the delayed despawns and destroys all instances.
    void Clear();
    /// Also forgets the templates.
    void WipeSpawnPool();

    /// The parent of the parked instances.
    Node* group() const { return GetNode(); }
    /// The spawned instances, pool by pool; for diagnostics.
    std::vector<Node*> Spawned() const;
    int Count() const;
    std::string ToString() const;
    int GetBalanceOperations() const;
    /// Once set, the pool stays across scenes for good.
    void SetDontDestroyOnLoad(bool keep);

    std::string poolName;     ///< When empty, the node's name without "Pool".
    int spawnPriority = 0;    ///< Lower ones are preloaded first.
    int despawnPriority = 0;  ///< The place of its culling in the same order.
    bool dontReparent = false;
    bool dontActivateSpawned = false;
    bool sendEngineEvents = false;  ///< Calls the described methods "OnSpawned" and "OnDespawned" of an instance.
    InstanceHandler instanceHandler;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class TemplatePool;

    void CreateConfiguredPool(const TemplatePoolGroup& poolGroup, const TemplatePoolSettings& settings);
    TemplatePool* FindTemplatePool(std::string_view templateName) const;
    Node* InstantiateTemplate(const Node* original, Vector3 position, Quaternion rotation) const;
    void DestroyInstance(Node* instance) const;
    void Park(Node& instance) const;
    void SendEvent(const Node& instance, std::string_view method);
    Routine DespawnLater(Ref<Node> instance, float seconds);
    void PlayAndDespawn(AudioSource* source);
    Routine DespawnWhenSilent(Ref<AudioSource> source);

    bool _dontDestroyOnLoad = false;
    std::vector<TemplatePoolGroup> _templatePoolGroups;
    std::vector<std::unique_ptr<TemplatePool>> _templatePools;
};

/// Despawns its node when the particle system on it has played out.
class ParticleSystemRecycler : public Component {
    QUARN_OBJECT(ParticleSystemRecycler, Component)

protected:
    void OnCreate() override;

private:
    void Recycle();
};

/// Hands a node that was placed in a scene over to a pool, when it starts.
class PreRuntimePoolItem : public Component {
    QUARN_OBJECT(PreRuntimePoolItem, Component)

public:
    std::string poolName;
    std::string templateName;
    bool despawnOnStart = false;
    bool doNotReparent = false;

protected:
    void OnStart() override;
};

}  // namespace Quarn::Corvane
