#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Quarn::Corvane {

/// A game system: an asset that holds both its tuning and its run-time state, and outlives scenes.
class ConfigAssetSystem : public Asset {
    QUARN_OBJECT(ConfigAssetSystem, Asset)

public:
    /// Called by the start-up step that prepares the run.
    virtual void Initialize() {}
    /// Called when the provider is destroyed.
    virtual void Cleanup() {}
};

/// Lists a scene's systems, so that any code can find them by class. They can still be found after it is destroyed.
class SystemProvider : public Component {
    QUARN_OBJECT(SystemProvider, Component)

public:
    /// The system of exactly that class in the provider that was created last, or null.
    template <class T>
    static T* GetSystem() {
        return static_cast<T*>(GetSystem(T::StaticType()));
    }
    static ConfigAssetSystem* GetSystem(const TypeInfo& type);
    /// Makes a system findable, in the place of any other of its class, until the next provider is created.
    static void Register(ConfigAssetSystem& system);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Ref<ConfigAssetSystem>> _systems;
};

}  // namespace Quarn::Corvane
