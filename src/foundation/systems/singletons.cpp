#include "foundation/systems/singletons.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {
namespace {

const Log& SingletonsLog() { return AppLegacyLoggers::Instance().Singletons; }

}  // namespace

QUARN_DESCRIBE(SingletonComponentBase) {}

bool SingletonComponentBase::IsShuttingDown() { return !Application::Exists() || Application::Current().IsQuitting(); }

Node* SingletonComponentBase::InstantiateSceneObjectFromPath(std::string_view path) {
    constexpr std::string_view TemplateExtension = ".yaml";
    if (path.ends_with(TemplateExtension)) {
        const std::string_view corrected = path.substr(0, path.size() - TemplateExtension.size());
        SingletonsLog().WarningFormat(
            "Singleon.InstantiateFromPath({1}) The path of '{1}' has been automatically corrected to path '{0}' for "
            "proper functionality. Please it yourself and recompile.",
            corrected, path);
        path = corrected;
    }
    if (const Node* original = Resources::TryLoad<Node>(path)) return Instantiate(original);
    SingletonsLog().ErrorFormat(
        "Singleton.InstantiateFromPath({0}) Path is not valid. Move template within any 'Resources' folder and "
        "provide relative path within which excludes 'Resources'.",
        path);
    return nullptr;
}

std::string SingletonComponentBase::ToString() const {
    const std::string& name = GetType().Name();
    if (_isDestroyed) return fmt::format("[{} (IsDestroyed=True)]", name);
    const auto* attribute = GetType().Attributes().Find<TemplatePathAttribute>();
    return fmt::format("[{} (ID={}, IsSavedInHierarchy={}{})]", name, ID(), _isSavedInHierarchy ? "True" : "False",
                       attribute ? ", Path=" + attribute->Path : "");
}

void SingletonComponentBase::OnDestroy() {
    _isDestroyed = true;
    if (auto* manager = FindService<SingletonComponentManager>()) manager->UnregisterSingleton(this);
}

SingletonComponentBase* SingletonComponentBase::Create(Slot& slot, const TypeInfo& type,
                                                       SingletonComponentBase* (*construct)()) {
    if (const auto* attribute = type.Attributes().Find<TemplatePathAttribute>()) {
        if (!InstantiateSceneObjectFromPath(attribute->Path)) {
            SingletonsLog().ErrorFormat("Singleton<{0}>.Instance - Template not found: '{0}' looking for '{1}'",
                                        type.Name(), attribute->Path);
        } else if (!slot) {
            SingletonsLog().ErrorFormat(
                "Singleton<{0}>.Instance - Instantiated template '{1}' but didn't get any '{0}'", type.Name(),
                attribute->Path);
        }
    } else {
        Install(slot, construct());
        if (!slot) {
            SingletonsLog().ErrorFormat("Singleton<{0}>.Instance - invoked Construct but didn't return a {0}",
                                        type.Name());
        }
    }
    if (slot) slot->BaseInitialization();
    return slot;
}

void SingletonComponentBase::Install(Slot& slot, SingletonComponentBase* singleton) {
    if (singleton && slot && slot != singleton) {
        throw std::logic_error(
            fmt::format("Attempting to set the {}.Instance it has already been set.", singleton->GetType().Name()));
    }
    if (singleton && !slot) SingletonComponentManager::Instance().RegisterSingleton(singleton);
    slot = singleton;
}

void SingletonComponentBase::BaseInitialization() {
    if (std::exchange(_isInitialized, true)) return;
    Scenes::KeepAcrossScenes(GetNode());
    Slot& slot = InstanceSlot();
    if (slot && slot != this) {
        DestroyNewMeOrOldInstance(*slot);
    } else {
        slot = this;
        _isSavedInHierarchy = false;
    }
    SubclassInitialize();
}

void SingletonComponentBase::DestroyNewMeOrOldInstance(SingletonComponentBase& old) {
    SingletonComponentManager& manager = SingletonComponentManager::Instance();
    if (old._isSavedInHierarchy && !_isSavedInHierarchy) {
        manager.UnregisterAndDestroySingleton(*this);
        return;
    }
    manager.UnregisterAndDestroySingleton(old);
    InstanceSlot() = nullptr;
    Install(InstanceSlot(), this);
}

void SingletonComponentManager::RegisterSingleton(SingletonComponentBase* singleton) {
    if (!singleton) throw std::invalid_argument("RegisterSingleton(SingletonComponentManager) This cannot be null.");
    RemoveAnyNullOrMissing();
    _singletons.emplace_back(singleton);
}

void SingletonComponentManager::UnregisterSingleton(const SingletonComponentBase* singleton) {
    const auto found = std::find(_singletons.begin(), _singletons.end(), singleton);
    if (found != _singletons.end()) _singletons.erase(found);
}

void SingletonComponentManager::UnregisterAndDestroySingleton(SingletonComponentBase& singleton) {
    UnregisterSingleton(&singleton);
    singleton._isDestroyed = true;
    Destroy(singleton.GetNode());
    if (std::find(_singletons.begin(), _singletons.end(), &singleton) != _singletons.end()) {
        SingletonsLog().Warning("\tUnregisterAndDestroySingleton() Destroyed, yet now isFound=True. Why?");
    }
}

void SingletonComponentManager::RemoveAnyNullOrMissing() {
    for (auto index = std::ssize(_singletons) - 1; index >= 0; --index) {
        if (_singletons[index]) continue;
        SingletonsLog().WarningFormat("Singletons.Remove at {0} because its null", index);
        _singletons.erase(_singletons.begin() + index);
    }
}

SingletonComponentBase* SingletonComponentManager::FindSingleton(const Node* node) {
    RemoveAnyNullOrMissing();
    const auto found = std::find_if(_singletons.rbegin(), _singletons.rend(),
                                    [node](const auto& entry) { return entry->GetNode() == node; });
    return found == _singletons.rend() ? nullptr : found->Get();
}

SingletonComponentBase* SingletonComponentManager::FindByType(const TypeInfo& type) {
    RemoveAnyNullOrMissing();
    const auto found = std::find_if(_singletons.rbegin(), _singletons.rend(),
                                    [&type](const auto& entry) { return &entry->GetType() == &type; });
    return found == _singletons.rend() ? nullptr : found->Get();
}

int SingletonComponentManager::GetSingletonCount(const TypeInfo& type) const {
    const auto isOfType = [&type](const auto& entry) { return entry && entry->GetType().IsA(type); };
    return static_cast<int>(std::ranges::count_if(_singletons, isOfType));
}

bool SingletonComponentManager::IsSingletonUniqueByType(const SingletonComponentBase& singleton) const {
    return std::ranges::none_of(_singletons, [&singleton](const auto& entry) {
        return entry && entry != &singleton && &entry->GetType() == &singleton.GetType();
    });
}

QUARN_DESCRIBE(SingletonInScenes) {}

void SingletonInScenes::OnCreate() {
    static Ref<SingletonInScenes> instance;
    if (instance) {
        Destroy(GetNode());
        return;
    }
    instance = this;
    Scenes::KeepAcrossScenes(GetNode());
}

QUARN_DESCRIBE(RoutineHandler) {}

}  // namespace Quarn::Corvane
