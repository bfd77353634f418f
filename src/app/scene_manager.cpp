/*
 * Loads scenes by name and switches their content on as a separate step. Scene contexts enter the
 * manager's list when created and leave it when destroyed. Activation goes through that list, so
 * it reaches only scenes whose contexts exist by then.
 */
#include "app/scene_manager.h"

#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "engine/text/parsing.h"

namespace Quarn::Corvane {

SceneManager& AppManagers::Scenes() { return AppManager<SceneManager>(); }

QUARN_DESCRIBE(SceneContext) {
    QUARN_FIELD(_container, Required);
    QUARN_FIELD(_sceneName, Required);
}

void SceneContext::OnCreate() { AppManagers::Scenes().RegisterContext(this); }
void SceneContext::OnDestroy() { AppManagers::Scenes().UnregisterContext(this); }

bool SceneContext::Activate() {
    // The flag is set before the container is switched on, so a nested call returns false.
    if (std::exchange(_activated, true)) return false;
    _container->SetActive(true);
    return true;
}

void SceneManager::UnregisterContext(SceneContext* context) {
    const auto found = std::ranges::find(_contexts, context);
    if (found != _contexts.end()) _contexts.erase(found);
}

Task<> SceneManager::Load(std::string sceneName, LoadSceneMode loadSceneMode) {
    const std::string id = "scenes/" + AsciiLower(sceneName);
    const Ref<Node> scene = co_await Scenes::LoadAsync(id, loadSceneMode);
    // The id is in lower case, "scenes/main" for "Main", so the scene gets back the name that
    // callers use to find it.
    scene->SetName(sceneName);
}

Task<> SceneManager::Unload(std::string sceneName) { return Scenes::Unload(Scenes::Find(sceneName)); }

Task<> SceneManager::LoadAndActivate(std::string sceneName) {
    co_await Load(sceneName, LoadSceneMode::Additive);
    // Must follow the load, which creates the contexts to activate.
    Activate(sceneName);
}

void SceneManager::Activate(std::string_view sceneName) {
    // Iterates over a copy, because activation can run code that registers or unregisters
    // contexts.
    for (SceneContext* context : std::vector(_contexts)) {
        if (context && context->SceneName() == sceneName) context->Activate();
    }
}

void SceneManager::ActivateContexts() {
    for (SceneContext* context : std::vector(_contexts)) {
        if (context) context->Activate();
    }
}

void SceneManager::SetAsEngineActiveScene(std::string_view sceneName) { Scenes::SetActive(Scenes::Find(sceneName)); }

QUARN_DESCRIBE(LoadScene) {
    QUARN_FIELD(_sceneName);
    QUARN_METHOD(Load);
}

void LoadScene::Load() { AppManagers::Scenes().LoadAndActivate(_sceneName); }

}  // namespace Quarn::Corvane
