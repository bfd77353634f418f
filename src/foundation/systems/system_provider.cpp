#include "foundation/systems/system_provider.h"

#include <unordered_map>

#include "engine/core/services.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {
namespace {

struct SystemDictionary : std::unordered_map<const TypeInfo*, Ref<ConfigAssetSystem>> {};

}  // namespace

QUARN_DESCRIBE(ConfigAssetSystem) {}

QUARN_DESCRIBE(SystemProvider) { QUARN_FIELD(_systems); }

ConfigAssetSystem* SystemProvider::GetSystem(const TypeInfo& type) {
    const auto* systems = FindService<SystemDictionary>();
    if (!systems) return nullptr;
    const auto found = systems->find(&type);
    return found == systems->end() ? nullptr : found->second.Get();
}

void SystemProvider::Register(ConfigAssetSystem& system) { Service<SystemDictionary>()[&system.GetType()] = &system; }

void SystemProvider::OnCreate() {
    Service<SystemDictionary>().clear();
    for (const Ref<ConfigAssetSystem>& system : _systems) Register(*system);
}

void SystemProvider::OnDestroy() {
    for (const Ref<ConfigAssetSystem>& system : _systems) {
        if (system) Guarded([&] { system->Cleanup(); });
    }
}

}  // namespace Quarn::Corvane
