#pragma once

#include <memory>
#include <vector>

#include "app/startup/bootstrap_item.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class BootstrapItemStateInfoAsync;
class DeviceRatingSystem;
class ViewConfig;

/// Runs a list of steps one after the other, and reports progress over its half of the loading bar.
class BootstrapRunner : public Component {
    QUARN_OBJECT(BootstrapRunner, Component)

public:
    /// A failing step ends the list. It is logged and reported, and the player is told in an alert.
    Task<> Refresh();
    /// Feeds a loading view's state.
    void ReportTo(BootstrapItemStateInfoAsync& state);
    /// Once a step of either list has failed; the start-up goes no further then.
    static bool HasFailed();

    template <class T>
    T* GetBootstrapItem() const {
        return static_cast<T*>(FindStep(_bootstrapItems, T::StaticType()));
    }

    Event<BootstrapItemAsync*, float, float> ItemStartRefresh;
    Event<BootstrapItemAsync*, float> ItemComplete;
    Event<> BootstrapComplete;

protected:
    static constexpr std::string_view DamagedInstallTitleKey = "ui.damagedInstall.title";
    static constexpr std::string_view DamagedInstallBodyKey = "ui.damagedInstall.body";

    void InitializeSteps();
    /// Logs and reports it, and tells the player once: of damaged files in the game's own words, and then closes.
    Task<> ReportFailure(const Object& step, std::exception_ptr error);

    Log _logger;
    float _startProgress = 0.0f;

private:
    static bool IsDamagedInstall(const std::exception_ptr& error);
    Task<> CloseForDamagedInstall();

    std::vector<Ref<BootstrapItemAsync>> _bootstrapItems;
    /// Tells of damaged files in the game's own look. Without one, the system's alert does.
    Ref<ViewConfig> _damagedInstallDialog;
    bool _isRefreshing = false;
};

/// The first half of the start-up. It loads the scene "Main" meanwhile, and activates it at the end.
class BootstrapAsync : public BootstrapRunner {
    QUARN_OBJECT(BootstrapAsync, BootstrapRunner)

public:
    static constexpr const char* MainSceneName = "Main";
    static constexpr int HttpClientTimeout = 10000;  ///< Milliseconds.

    /// Null until the loader has made it, and in tests that run no start-up.
    static BootstrapAsync* Instance();
    void Initialize();

protected:
    void OnCreate() override;
    void OnStart() override { Run(); }

private:
    Task<> Run();

    Ref<DeviceRatingSystem> _deviceRatingSystem;
    bool _isInitialized = false;
};

/// Shows the loading view and then makes the first runner.
class BootstrapsLoader : public Component {
    QUARN_OBJECT(BootstrapsLoader, Component)

protected:
    void OnStart() override { StartRoutine(Load()); }

private:
    Routine Load();
    void OnFirstBootStrapComplete();

    Ref<BootstrapAsync> _bootstrapsTemplate;
    Ref<DeviceRatingSystem> _deviceRatingSystem;
    Ref<ViewConfig> _loadingViewConfig;
    std::shared_ptr<BootstrapItemStateInfoAsync> _loadingSliceContext;
};

}  // namespace Quarn::Corvane
