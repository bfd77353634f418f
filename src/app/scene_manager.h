#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"

namespace Quarn::Corvane {

/// Keeps a scene's content switched off from its loading until its activation.
class SceneContext : public Component {
    QUARN_OBJECT(SceneContext, Component)

public:
    const std::string& SceneName() const { return _sceneName; }
    /// False when it was activated before.
    bool Activate();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Node> _container;
    std::string _sceneName;
    bool _activated = false;
};

/// Loads and activates scenes by name: "Main" is data/scenes/main.yaml.
class SceneManager : public Tracked {
public:
    void RegisterContext(SceneContext* context) { _contexts.emplace_back(context); }
    void UnregisterContext(SceneContext* context);

    Task<> Load(std::string sceneName, LoadSceneMode loadSceneMode);
    Task<> Unload(std::string sceneName);
    Task<> LoadAndActivate(std::string sceneName);
    void Activate(std::string_view sceneName);
    void ActivateContexts();
    void SetAsEngineActiveScene(std::string_view sceneName);

private:
    std::vector<Ref<SceneContext>> _contexts;
};

/// Lets a control or an animation load and activate a scene.
class LoadScene : public Component {
    QUARN_OBJECT(LoadScene, Component)

public:
    void Load();

private:
    std::string _sceneName;
};

}  // namespace Quarn::Corvane
