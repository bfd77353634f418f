/*
 * Takes the game from the loading view to the activated main scene. BootstrapsLoader shows the
 * view, makes the first runner and links its events to the state handed to that view.
 * BootstrapAsync initializes the online services and its steps, then awaits the steps one by one
 * while the scene loads alongside. A step's own progress is mapped into its share of the bar. A
 * failure ends the list and goes to ReportFailure, which alerts the player once for the whole
 * start-up. The StartUp record, reached through Service, holds that flag and the first runner.
 */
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
#include "localization/localization_manager.h"
#include "online/connectivity/app_network.h"
#include "online/services/app_services.h"
#include "presentation/quality/device_rating_system.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "Bootstrap";
// A runner fills this much of the bar, counted from its _startProgress: from 0 it ends at 0.5, and
// from 0.5 it would end at 1.
constexpr float ShareOfOneList = 0.5f;

struct StartUp {
    Ref<BootstrapAsync> firstRunner;
    bool hasAlerted = false;
};

}  // namespace

void BootstrapItemStateInfoAsync::StartUpdateCurrentItem(BootstrapItemAsync* step, float startProgress,
                                                         float endProgress) {
    // The range must be stored before the listener is added, since OnBootstrapItemLoading
    // interpolates between these two values.
    BootstrapItem = step;
    StartProgress = startProgress;
    EndProgress = endProgress;
    step->OnItemLoading.AddListener(this, &BootstrapItemStateInfoAsync::OnBootstrapItemLoading);
    SetProgress(startProgress);
}

void BootstrapItemStateInfoAsync::EndUpdateCurrentItem(BootstrapItemAsync*, float progress) {
    // The listener goes first, so that a late report from the finished step cannot pull the bar
    // back below its end value.
    if (BootstrapItem) BootstrapItem->OnItemLoading.RemoveListeners(this);
    SetProgress(progress);
}

void BootstrapItemStateInfoAsync::OnBootstrapItemLoading(float value) {
    // A step reports 0 to 1 of its own work. With a range of 0.125 to 0.5, a report of 0.5 puts
    // the bar at 0.3125.
    SetProgress(Math::Lerp(StartProgress, EndProgress, value));
}

void BootstrapItemStateInfoAsync::SetProgress(float progress) {
    Progress = progress;
    OnBootstrapItemChanged.Raise();
}

QUARN_DESCRIBE(BootstrapRunner) {
    QUARN_FIELD(_bootstrapItems);
    QUARN_FIELD(_damagedInstallDialog);
}

void BootstrapRunner::ReportTo(BootstrapItemStateInfoAsync& state) {
    ItemStartRefresh.AddListener(&state, &BootstrapItemStateInfoAsync::StartUpdateCurrentItem);
    ItemComplete.AddListener(&state, &BootstrapItemStateInfoAsync::EndUpdateCurrentItem);
}

void BootstrapRunner::InitializeSteps() {
    for (BootstrapItemAsync* step : _bootstrapItems) {
        // Empty entries are skipped, but disabled steps are not filtered out here, unlike in
        // Refresh.
        if (step) step->Initialize(_logger);
    }
}

Task<> BootstrapRunner::Refresh() {
    // The exchange tests and sets the flag in one go, so a second call during a run only warns.
    // The flag is cleared after a complete run; a list that failed keeps it set and is not run
    // again.
    if (std::exchange(_isRefreshing, true)) {
        EngineLog::Warning(LogTag, "{}.Refresh() Failed. Cannot call when already refreshing.", Name());
        co_return;
    }
    // The list is fixed here, so the total weight and the steps that run agree even if a step is
    // switched on or off meanwhile.
    const std::vector<BootstrapItemAsync*> steps = EnabledSteps(_bootstrapItems);
    float total = 0.0f;
    for (const BootstrapItemAsync* step : steps) total += step->ProgressWeight();
    // With a start of 0 and weights 1 and 3, the first step covers 0 to 0.125 and the second 0.125
    // to 0.5. Without enabled steps this is never called, so nothing is divided by zero.
    const auto progress = [&](float weight) { return _startProgress + ShareOfOneList * weight / total; };

    float done = 0.0f;
    for (BootstrapItemAsync* step : steps) {
        // The exception is carried out of the handler because C++ allows no co_await inside a
        // catch block, and reporting has to wait.
        std::exception_ptr failure;
        try {
            ItemStartRefresh.Raise(step, progress(done), progress(done + step->ProgressWeight()));
            co_await step->Refresh();
            done += step->ProgressWeight();
            ItemComplete.Raise(step, progress(done));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) continue;
        // While the application is quitting, a step may fail just because things are being torn
        // down, so nothing is reported then.
        if (!Application::Current().IsQuitting()) co_await ReportFailure(*step, failure);
        co_return;
    }
    // Reached only when no step failed; listeners can take it as success.
    BootstrapComplete.Raise();
    _isRefreshing = false;
}

bool BootstrapRunner::HasFailed() { return Service<StartUp>().hasAlerted; }

Task<> BootstrapRunner::ReportFailure(const Object& step, std::exception_ptr error) {
    const std::string message = "Bootstrap failed at item " + step.Name() + ".";
    // The log and the crash report come before the check below, so later failures are still
    // recorded although the player sees one alert.
    EngineLog::Error(LogTag, "{} {}", message, DescribeException(error));
    FirebaseCrashlyticsWrapper::LogException(CorvaneException(message, error));
    // After a failure in the first list the second usually fails too, for want of what the first sets up.
    if (std::exchange(Service<StartUp>().hasAlerted, true)) co_return;
    if (IsDamagedInstall(error)) {
        co_await CloseForDamagedInstall();
    } else {
        AppCore::NativeDialog().ShowAlert("The game could not start", message + "\n" + MessageOf(error), "OK");
    }
}

bool BootstrapRunner::IsDamagedInstall(const std::exception_ptr& error) {
    try {
        // An exception_ptr does not reveal its type, so the exception is thrown again and sorted
        // by the handlers.
        std::rethrow_exception(error);
    } catch (const DamagedInstallException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The texts may not be loaded yet, and may be damaged too: then the words are English.
Task<> BootstrapRunner::CloseForDamagedInstall() {
    LocalizationManager& texts = AppManagers::Localization();
    if (!texts.IsLoaded()) co_await texts.LoadDefault();
    // The choice is made for each text on its own: a missing body key gives the English body even
    // if the title is translated.
    const auto text = [&texts](std::string_view key, std::string_view english) {
        return texts.HasKey(key) ? texts.GetString(key) : std::string(english);
    };
    const std::string title = text(DamagedInstallTitleKey, "The game's files are damaged");
    const std::string body = text(DamagedInstallBodyKey,
                                  "Some of the files that came with the game are missing or damaged, so it cannot "
                                  "start. Please install the game again.");
    const std::string button = text(UIDialogWindowHelper::QuitKey, "Quit");

    if (const Ref<ViewConfig> dialog = _damagedInstallDialog; dialog && UIManager::Instance()) {
        dialog->NavigateToHere(
            UIDialogWindowStateInfo::AsMessage(title, body, button, false, UIDialogWindowResult::Positive));
        // Its button and the back key both close it, and either way the game goes.
        const NavigationManager& navigation = *UIManager::Instance()->NavigationManager();
        // The view may not be current right after the call. Without this first wait, the second
        // one could be satisfied before the dialog has appeared, and the game would quit unread.
        co_await WaitUntil([&] { return navigation.CurrentView() == dialog.Get(); });
        co_await WaitUntil([&] { return navigation.CurrentView() != dialog.Get(); });
    } else {
        AppCore::NativeDialog().ShowAlert(title, body, button);
    }
    Application::Current().RequestQuit();
}

QUARN_DESCRIBE(BootstrapAsync) { QUARN_FIELD(_deviceRatingSystem, Required); }

BootstrapAsync* BootstrapAsync::Instance() { return Service<StartUp>().firstRunner; }

void BootstrapAsync::OnCreate() {
    // The first instance wins. A later one switches itself off and leaves the record untouched, so
    // Instance() keeps its meaning.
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
    std::exception_ptr failure;
    try {
        // Must come before Initialize(), which hands this logger to the steps.
        _logger = Log(LogChannels::Engine("BootstrapAsync", LogLevel::All));
        _deviceRatingSystem->Initialize();
        // The load is started here and awaited after the steps, so both share the waiting time.
        const Task<> sceneLoading = AppManagers::Scenes().Load(MainSceneName, LoadSceneMode::Additive);
        Initialize();
        // The first progress event comes a frame later at the earliest. By then BootstrapsLoader
        // has added its listeners, as nothing suspends between its Instantiate and ReportTo.
        co_await NextFrame();

        const Task<bool> connectionCheck = AppCore::Network().ScheduleInternetConnectionCheck();
        // Refresh reports a failing step itself and returns normally. The handler below is for
        // what goes wrong around it, such as the services or the scene.
        co_await Refresh();
        co_await connectionCheck;
        co_await sceneLoading;
        // A game that is closing for damaged files starts nothing more.
        if (Application::Current().QuitRequested()) co_return;
        AppManagers::Scenes().Activate(MainSceneName);
        AppManagers::Scenes().SetAsEngineActiveScene(MainSceneName);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) co_await ReportFailure(*this, failure);
}

QUARN_DESCRIBE(BootstrapsLoader) {
    QUARN_FIELD(_bootstrapsTemplate, Required);
    QUARN_FIELD(_deviceRatingSystem, Required);
    QUARN_FIELD(_loadingViewConfig);
}

Routine BootstrapsLoader::Load() {
    for (int frame = 0; frame < 2; ++frame) co_await EndOfFrame();
    // Made even without a loading view, because ReportTo below needs a state to feed.
    _loadingSliceContext = std::make_shared<BootstrapItemStateInfoAsync>();
    if (_loadingViewConfig) _loadingViewConfig->NavigateToHere(_loadingSliceContext);
    // Gives the loading view a few frames on screen before the template is instantiated.
    for (int frame = 0; frame < 3; ++frame) co_await EndOfFrame();

    BootstrapAsync* bootstrap = Instantiate(_bootstrapsTemplate);
    bootstrap->ReportTo(*_loadingSliceContext);
    bootstrap->BootstrapComplete.AddListener(this, &BootstrapsLoader::OnFirstBootStrapComplete);
}

void BootstrapsLoader::OnFirstBootStrapComplete() {
    BootstrapAsync::Instance()->BootstrapComplete.RemoveListeners(this);
    const DeviceRatingSystem& rating = *_deviceRatingSystem;
    // The device event is sent only when a rating exists for this version, so no unset values are
    // logged.
    if (rating.HasSetRatingForThisVersion()) {
        AppManagers::Analytics().LogEvent(
            DeviceInfoEvent().Configure(rating.DeviceRating(), rating.GpuQualityRating(), rating.CpuQualityRating()));
    }
    AssetManager::Instance().ClearCache();
}

}  // namespace Quarn::Corvane
