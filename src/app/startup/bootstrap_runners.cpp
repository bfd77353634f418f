#include "app/startup/bootstrap_runners.h"

#include "analytics/analytics_manager.h"
#include "analytics/crashlytics.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/native_services.h"
#include "app/scene_manager.h"
#include "app/startup/startup_states.h"
#include "assets/asset_manager.h"
#include "content/bastion_helper.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "foundation/diagnostics/errors.h"
#include "online/connectivity/app_network.h"
#include "online/services/app_services.h"
#include "presentation/quality/device_rating_system.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "Bootstrap";
constexpr float ShareOfOneList = 0.5f;

struct StartUp {
    Ref<BootstrapAsync> firstRunner;
    bool hasAlerted = false;
};

}  // namespace

void BootstrapItemStateInfoAsync::StartUpdateCurrentItem(BootstrapItemAsync* step, float startProgress,
                                                         float endProgress) {
    BootstrapItem = step;
    StartProgress = startProgress;
    EndProgress = endProgress;
    step->OnItemLoading.AddListener(this, &BootstrapItemStateInfoAsync::OnBootstrapItemLoading);
    SetProgress(startProgress);
}

void BootstrapItemStateInfoAsync::EndUpdateCurrentItem(BootstrapItemAsync*, float progress) {
    if (BootstrapItem) BootstrapItem->OnItemLoading.RemoveListeners(this);
    SetProgress(progress);
}

void BootstrapItemStateInfoAsync::OnBootstrapItemLoading(float value) {
    SetProgress(Math::Lerp(StartProgress, EndProgress, value));
}

void BootstrapItemStateInfoAsync::SetProgress(float progress) {
    Progress = progress;
    OnBootstrapItemChanged.Raise();
}

QUARN_DESCRIBE(BootstrapRunner) { QUARN_FIELD(_bootstrapItems); }

void BootstrapRunner::ReportTo(BootstrapItemStateInfoAsync& state) {
    ItemStartRefresh.AddListener(&state, &BootstrapItemStateInfoAsync::StartUpdateCurrentItem);
    ItemComplete.AddListener(&state, &BootstrapItemStateInfoAsync::EndUpdateCurrentItem);
}

void BootstrapRunner::InitializeSteps() {
    for (BootstrapItemAsync* step : _bootstrapItems) {
        if (step) step->Initialize(_logger);
    }
}

Task<> BootstrapRunner::Refresh() {
    if (std::exchange(_isRefreshing, true)) {
        EngineLog::Warning(LogTag, "{}.Refresh() Failed. Cannot call when already refreshing.", Name());
        co_return;
    }
    const std::vector<BootstrapItemAsync*> steps = EnabledSteps(_bootstrapItems);
    float total = 0.0f;
    for (const BootstrapItemAsync* step : steps) total += step->ProgressWeight();
    const auto progress = [&](float weight) { return _startProgress + ShareOfOneList * weight / total; };

    float done = 0.0f;
    for (BootstrapItemAsync* step : steps) {
        try {
            ItemStartRefresh.Raise(step, progress(done), progress(done + step->ProgressWeight()));
            co_await step->Refresh();
            done += step->ProgressWeight();
            ItemComplete.Raise(step, progress(done));
        } catch (...) {
            if (!Application::Current().IsQuitting()) ReportFailure(*step, std::current_exception());
            co_return;
        }
    }
    BootstrapComplete.Raise();
    _isRefreshing = false;
}

bool BootstrapRunner::HasFailed() { return Service<StartUp>().hasAlerted; }

void BootstrapRunner::ReportFailure(const Object& step, std::exception_ptr error) {
    const std::string message = "Bootstrap failed at item " + step.Name() + ".";
    EngineLog::Error(LogTag, "{} {}", message, DescribeException(error));
    FirebaseCrashlyticsWrapper::LogException(CorvaneException(message, error));
    // After a failure in the first list the second usually fails too, for want of what the first sets up.
    if (std::exchange(Service<StartUp>().hasAlerted, true)) return;
    AppCore::NativeDialog().ShowAlert("The game could not start", message + "\n" + MessageOf(error), "OK");
}

QUARN_DESCRIBE(BootstrapAsync) { QUARN_FIELD(_deviceRatingSystem, Required); }

BootstrapAsync* BootstrapAsync::Instance() { return Service<StartUp>().firstRunner; }

void BootstrapAsync::OnCreate() {
    if (Instance()) {
        SetEnabled(false);
        Destroy(this);
        return;
    }
    Service<StartUp>().firstRunner = this;
    Scenes::KeepAcrossScenes(GetNode());
}

void BootstrapAsync::Initialize() {
    if (std::exchange(_isInitialized, true)) {
        EngineLog::Warning(LogTag, "{}.Initialize() Failed. Cannot call when already initialized.", Name());
        return;
    }
    const HttpClient client(TimeSpan::FromMilliseconds(HttpClientTimeout));
    AppServices::Instance().Initialize(client);
    BastionHelperAsync::Instance().Initialize(client);
    InitializeSteps();
}

Task<> BootstrapAsync::Run() {
    try {
        _logger = Log(LogChannels::Engine("BootstrapAsync", LogLevel::All));
        _deviceRatingSystem->Initialize();
        const Task<> sceneLoading = AppManagers::Scenes().Load(MainSceneName, LoadSceneMode::Additive);
        Initialize();
        co_await NextFrame();

        const Task<bool> connectionCheck = AppCore::Network().ScheduleInternetConnectionCheck();
        co_await Refresh();
        co_await connectionCheck;
        co_await sceneLoading;
        AppManagers::Scenes().Activate(MainSceneName);
        AppManagers::Scenes().SetAsEngineActiveScene(MainSceneName);
    } catch (...) {
        ReportFailure(*this, std::current_exception());
    }
}

QUARN_DESCRIBE(BootstrapsLoader) {
    QUARN_FIELD(_bootstrapsTemplate, Required);
    QUARN_FIELD(_deviceRatingSystem, Required);
    QUARN_FIELD(_loadingViewConfig);
}

Routine BootstrapsLoader::Load() {
    for (int frame = 0; frame < 2; ++frame) co_await EndOfFrame();
    _loadingSliceContext = std::make_shared<BootstrapItemStateInfoAsync>();
    if (_loadingViewConfig) _loadingViewConfig->NavigateToHere(_loadingSliceContext);
    for (int frame = 0; frame < 3; ++frame) co_await EndOfFrame();

    BootstrapAsync* bootstrap = Instantiate(_bootstrapsTemplate);
    bootstrap->ReportTo(*_loadingSliceContext);
    bootstrap->BootstrapComplete.AddListener(this, &BootstrapsLoader::OnFirstBootStrapComplete);
}

void BootstrapsLoader::OnFirstBootStrapComplete() {
    BootstrapAsync::Instance()->BootstrapComplete.RemoveListeners(this);
    const DeviceRatingSystem& rating = *_deviceRatingSystem;
    if (rating.HasSetRatingForThisVersion()) {
        AppManagers::Analytics().LogEvent(
            DeviceInfoEvent().Configure(rating.DeviceRating(), rating.GpuQualityRating(), rating.CpuQualityRating()));
    }
    AssetManager::Instance().ClearCache();
}

}  // namespace Quarn::Corvane
