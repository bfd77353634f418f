#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_loader.h"
#include "runner/world/theme/theme_config.h"

namespace Quarn::Corvane {

class RouteGenerationSystem;

/// One step of a travel. It finishes once, within `Execute` or later.
class ThemeSystemStep : public Tracked, public std::enable_shared_from_this<ThemeSystemStep> {
public:
    virtual ~ThemeSystemStep() = default;

    void Execute(std::function<void()> callback);
    /// Lets go of what it holds. It will not finish after this.
    virtual void Clean() { _callback = nullptr; }
    bool IsRunning() const { return _isRunning; }

protected:
    virtual void OnExecute() = 0;
    void Finish();

private:
    std::function<void()> _callback;
    bool _isRunning = false;
};

/// Runs steps one after the other.
class ThemeSystemSequence {
public:
    void Register(std::shared_ptr<ThemeSystemStep> step) { _steps.push_back(std::move(step)); }
    void Execute(std::function<void()> callback);
    /// Abandons and forgets the steps.
    void Clean();

private:
    void ExecuteNext();

    std::vector<std::shared_ptr<ThemeSystemStep>> _steps;
    std::function<void()> _callback;
    int _index = -1;
};

/// Loads the first of some cities that can be loaded, and holds on to it.
class ThemeLoading final : public ThemeSystemStep {
public:
    /// In lower case. Empty ids and repeats are skipped.
    explicit ThemeLoading(const std::vector<std::string>& cityIds);

    void Clean() override;
    /// Null until it is loaded, and when all failed.
    ThemeConfig* Current() const { return _current; }
    float GetProgress() const { return _loader.GetProgress(); }

private:
    void OnExecute() override;
    void HandleSuccess(ThemeConfig* config);
    void HandleError();

    std::vector<std::string> _ids;
    AbstractAssetLoader<ThemeConfig> _loader{true};
    Ref<ThemeConfig> _current;
};

/// Makes the loaded city the selected one, and hands it to route generation.
class ThemeActivate final : public ThemeSystemStep {
public:
    ThemeActivate(std::shared_ptr<ThemeLoading> loading, RouteGenerationSystem* routeGeneration);

private:
    void OnExecute() override;

    std::shared_ptr<ThemeLoading> _loading;
    Ref<RouteGenerationSystem> _routeGeneration;
};

/// Starts a new route and waits until the work queue has run dry.
class ThemeGenerate final : public ThemeSystemStep {
public:
    explicit ThemeGenerate(RouteGenerationSystem* routeGeneration);

    void Clean() override;

private:
    void OnExecute() override;
    void HandleWorkDone();

    Ref<RouteGenerationSystem> _routeGeneration;
};

}  // namespace Quarn::Corvane
