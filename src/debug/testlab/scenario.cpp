/*
 * Drives the game through scripted scenarios and records timings, frame rates and events along the
 * way. A scenario enters through `Execute`, which stores the results object that the sampling
 * methods write to, and then runs its own `OnExecute`. Each scenario first boots to the main menu,
 * then combines shared steps such as travelling, running and leaving the end screens. Steps find
 * screens by slice name and call their operations through reflection, so a renamed slice, type or
 * method shows up only at run time. Waits for screens have no time limit.
 */
#include "debug/testlab/scenario.h"

#include <stdexcept>

#include "ads/ad_manager.h"
#include "analytics/analytics_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/startup/bootstrap_item.h"
#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "foundation/async/worker_queue.h"
#include "foundation/pooling/pool_manager.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/item_identifiers.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "platform/launch.h"
#include "platform/standins/ad_sdk.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_collision.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/main_character_system.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/game_links.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/theme/theme_system.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

/// Calls a described operation with one argument.
template <class T>
std::function<bool(Reflected&, std::string_view)> With(T argument) {
    // The argument is copied into the closure, so the pointer handed to `CallMethod` stays valid
    // however late the call is made.
    return [argument](Reflected& object, std::string_view method) {
        return CallMethod(object, method, ValueTypeOf<T>(), &argument);
    };
}

}  // namespace

QUARN_DESCRIBE(TestLabAbstractScenario) { QUARN_FIELD(_config, Required); }
QUARN_DESCRIBE(TestLabScenarioBootstrapAndClose) {}
QUARN_DESCRIBE(TestLabScenarioBootstrapContinuationAndClose) {}
QUARN_DESCRIBE(TestLabScenarioRunOnce) {
    QUARN_FIELD(_scenarioKey);
    QUARN_FIELD(_runDuration);
    QUARN_FIELD(_disable3DRendering);
}
QUARN_DESCRIBE(TestLabScenarioRunOnceInCity) {
    QUARN_FIELD(_scenarioKey);
    QUARN_FIELD(_cityKey);
    QUARN_FIELD(_runDuration);
}
QUARN_DESCRIBE(TestLabScenarioTryAllBoards) { QUARN_FIELD(_runDuration); }
QUARN_DESCRIBE(TestLabScenarioTryAllCharacters) { QUARN_FIELD(_runDuration); }
QUARN_DESCRIBE(TestLabScenarioWatchAd) {
    QUARN_FIELD(_scenarioKey);
    QUARN_FIELD(_adWatchCount);
}
QUARN_DESCRIBE(TestLabScenarioTravelToCity) { QUARN_FIELD(_scenarioKey); }

// Stores the results before anything else, because the sampling methods use `_scenarioResults`
// without a null check. Clearing the watches keeps samples of an earlier execution from being
// ended or ticked in this one.
Task<> TestLabAbstractScenario::Execute(std::shared_ptr<TestLabScenarioResults> results, CancellationToken token) {
    _scenarioResults = std::move(results);
    _stopwatches.clear();
    _frameWatches.clear();
    _frameWatchesList.clear();
    _frameWatchesList.reserve(10);
    co_await OnExecute(token);
}

void TestLabAbstractScenario::OnCreate() {
    if (_config) _config->OverrideSeed(7);
}

void TestLabAbstractScenario::OnUpdate() {
    // The count is taken up front, so a watch added during the loop gets its first frame on the
    // next update. The second test guards against a list that has become shorter meanwhile.
    const size_t count = _frameWatchesList.size();
    for (size_t index = 0; index < count && index < _frameWatchesList.size(); ++index) {
        _frameWatchesList[index]->OnFrame(Time::DeltaTime());
    }
}

void TestLabAbstractScenario::BeginSample(const std::string& key) { _stopwatches[key] = Stopwatch::StartNew(); }

// Records -1 when no sample was begun under this key, which tells a missing start from a measured
// 0 ms. The stopwatch stays in the map until the key is begun again or `Execute` clears it.
void TestLabAbstractScenario::EndSample(const std::string& key) {
    const auto found = _stopwatches.find(key);
    int64_t value = -1;
    if (found != _stopwatches.end()) {
        value = found->second.ElapsedMilliseconds();
        found->second.Stop();
    }
    _scenarioResults->AddStat(key, value);
}

// The watch is shared by two containers: the map finds it by key when the sample ends, and the
// list is what `OnUpdate` ticks every frame.
void TestLabAbstractScenario::BeginAverageFPSSample(const std::string& key) {
    auto watch = std::make_shared<FrameWatch>();
    watch->Start();
    _frameWatches[key] = watch;
    _frameWatchesList.push_back(std::move(watch));
}

void TestLabAbstractScenario::EndAverageFPSSample(const std::string& key) {
    const auto found = _frameWatches.find(key);
    if (found == _frameWatches.end()) {
        for (const char* suffix : {"_avg_fps", "_min_fps", "_max_fps"}) _scenarioResults->AddStat(key + suffix, -1);
        return;
    }
    FrameWatch& watch = *found->second;
    // Taking the watch off the list stops further frames from being counted. The map still owns
    // it, so `watch` remains valid below.
    std::erase(_frameWatchesList, found->second);
    watch.Stop();
    _scenarioResults->AddStat(key + "_avg_fps", watch.AverageFrameRate());
    _scenarioResults->AddStat(key + "_min_fps", watch.MinFrameRate());
    _scenarioResults->AddStat(key + "_max_fps", watch.MaxFrameRate());
}

// Has to run before the boot scene is loaded, or the first steps would go untimed. The step's name
// is part of the key, so steps that overlap do not disturb each other's stopwatches.
void TestLabAbstractScenario::SampleBootstrapSteps() {
    BootstrapItemAsync::OnStartRefresh().AddListener(
        this, [this](const std::string& name) { BeginSample("bootstrap_step_time_" + name); });
    BootstrapItemAsync::OnEndRefresh().AddListener(
        this, [this](const std::string& name) { EndSample("bootstrap_step_time_" + name); });
}

// The routine gets `self` as a parameter, which is copied into the coroutine's frame. A capture
// would live in the temporary lambda, which is gone by the time the routine resumes.
void TestLabAbstractScenario::SampleAnalyticsEvents() {
    // The manager is made during start-up, so the subscription waits for it.
    StartRoutine([](TestLabAbstractScenario* self) -> Routine {
        co_await WaitUntil([] { return FindService<AnalyticsManager>() != nullptr; });
        AppManagers::Analytics().OnEvent.AddListener(
            self, [self](const AnalyticsDataEvent& event) { self->_scenarioResults->AddAnalyticsEvent(event.Name()); });
    }(this));
}

// Call this before the journey starts: a sequence already under way has no stopwatch, and its time
// would be recorded as -1. The arrival event is added before the time, so it also precedes it
// after sorting when both share a millisecond.
void TestLabAbstractScenario::SampleTravelToCity() {
    ThemeSystem& themes = ThemeSystem::Instance();
    themes.OnSequenceStarted.AddListener(
        this, [this](const std::string& city) { BeginSample("travel_to_city_time_" + city); });
    themes.OnSequenceDone.AddListener(this, [this](const std::string& city) {
        _scenarioResults->AddEvent("loaded_city_" + city);
        EndSample("travel_to_city_time_" + city);
    });
}

// Returns the first match among all slice managers, or null when none has the name active.
Slice* TestLabAbstractScenario::FindSlice(std::string_view name) {
    for (const SliceManager* manager : Scenes::FindAll<SliceManager>()) {
        if (Slice* slice = manager->GetActiveSliceIfContains(name)) return slice;
    }
    return nullptr;
}

// `name` is taken by value because the coroutine outlives the caller's expression, and the
// lambda's reference then points into its frame. The extra frame lets the screen settle, but it
// may also close in that time, so callers look the slice up again.
Task<> TestLabAbstractScenario::SliceShown(std::string name) {
    co_await WaitUntil([&name] { return FindSlice(name) != nullptr; });
    co_await NextFrame();
}

// Only a navigation that finishes after the listener is added counts, so a view that is already
// open does not end the wait. `TrySetResult` tolerates a second matching navigation before the
// listener is removed.
Task<> TestLabAbstractScenario::ViewConfigShown(std::string name) {
    TaskSource<> done;
    NavigationManager* navigation = UIManager::Instance()->NavigationManager();
    Delegate<NavigationContextPtr> onDone(this, [done, name](const NavigationContextPtr& context) {
        if (context && context->ViewConfig() && context->ViewConfig()->Name() == name) done.TrySetResult();
    });
    navigation->OnNavigationDone.AddListener(onDone);
    co_await done.GetTask();
    navigation->OnNavigationDone.RemoveListener(onDone);
}

Task<> TestLabAbstractScenario::ForceClickWatchReviveAd() {
    co_await SliceShown("slice_RunRevive");
    Slice* slice = FindSlice("slice_RunRevive");
    if (!slice) throw std::runtime_error("no active screen slice_RunRevive");
    AdsButtonWidget* video = slice->GetComponentInChildren<AdsButtonWidget>();
    if (!video) throw std::runtime_error("the revive screen has no video to watch");
    co_await WaitUntil([video = Ref<AdsButtonWidget>(video)] { return !video || video->IsReadyToPlay(); });
    video->FakeClick();
    co_await NextFrame();
}

// Checks the slice, its type and the operation in turn, and throws with the names involved, so a
// changed screen ends the scenario with a message instead of a silent wait. An empty `call` means
// an operation without arguments. The closing frame gives the screen time to react.
Task<> TestLabAbstractScenario::ScreenStep(std::string name, std::string type, std::string method,
                                           std::function<bool(Reflected&, std::string_view)> call) {
    Slice* slice = FindSlice(name);
    if (!slice) throw std::runtime_error("no active screen " + name);
    const TypeInfo* wanted = TypeInfo::Find(type);
    if (!wanted || !slice->GetType().IsA(*wanted)) {
        throw std::runtime_error(name + " is a " + slice->GetType().Name() + ", not a " + type);
    }
    if (!(call ? call(*slice, method) : CallMethod(*slice, method)))
        throw std::runtime_error(type + " has no operation " + method);
    co_await NextFrame();
}

// The samples and listeners are set up before the boot scene loads, so that the total and the
// single steps are covered from the start. The total also includes the time spent on the questions
// below.
Task<> TestLabAbstractScenario::WaitForBootstrapAndMainMenu() {
    BeginSample("total_bootstrap_time");
    SampleBootstrapSteps();
    SampleAnalyticsEvents();
    co_await NextFrame();
    co_await Scenes::LoadAsync(std::string(Launch::BootScene), LoadSceneMode::Additive);
    co_await NextFrame();
    // A used profile asks nothing: each question is answered only when it shows before the home screen.
    const struct {
        const char* slice;
        const char* type;
        const char* method;
        std::function<bool(Reflected&, std::string_view)> call;
    } questions[] = {
        {"slice_AgeGate", "AgeGateSlice", "SkipChecks", With(32)},
        {"slice_DataHandling", "DataHandlingSlice", "HandleDataHandlingDismissed", {}},
        {"slice_DataConsent", "DataConsentSlice", "HandleConsentChosen", With(true)},
    };
    for (const auto& question : questions) {
        // Waiting for either screen keeps a question that is not asked from blocking the scenario.
        // Once the main menu is up, each remaining wait ends at once and its question is skipped
        // unless it is showing.
        co_await WaitUntil([&] { return FindSlice(question.slice) || FindSlice("slice_MainMenu"); });
        if (!FindSlice(question.slice)) continue;
        co_await NextFrame();
        co_await ScreenStep(question.slice, question.type, question.method, question.call);
    }
    co_await SliceShown("slice_MainMenu");
    _scenarioResults->AddEvent("main_menu_shown");
    EndSample("total_bootstrap_time");
    co_await NextFrame();
}

// Plays one run from the main menu and back to it, with `duration` in milliseconds. The setup is
// needed for the exit: `LeaveEndedRun` waits for the new-record screen and handles no revive
// offer. The profile and cost changes are not undone here, so they also hold for later runs.
Task<> TestLabAbstractScenario::WaitForRunCompleted(std::string identifier, bool disable3DRendering, int duration) {
    // A record of 0 ends any scored run on the new-record screen, and no revive is offered.
    CurrentProfile().Stats().Highscore = 0;
    auto costs = GameDataManager::Instance().RunConfiguration()->ReviveCosts;
    costs->FirstAllowedRunForAdsRevive = INT32_MAX;
    costs->FirstAllowedRunForKeysRevive = INT32_MAX;
    // The tutorial never lets a runner without input fall, so a fresh profile is given a normal run.
    CurrentProfile().Tutorial().SkipTutorialOverride(AppCore::Time().ClientTime());
    // The sample opens before the run is started and closes before the end screens are handled, so
    // it includes the change from menu to run but not the way back.
    BeginAverageFPSSample(identifier + "_run");
    co_await NextFrame();
    co_await ScreenStep("slice_MainMenu", "BaseMainMenuSlice", "StartRun");
    if (disable3DRendering) {
        // Each link may be null, and then the run simply goes on with rendering enabled.
        if (auto* characters = SystemProvider::GetSystem<MainCharacterSystem>()) {
            if (CameraController* camera = characters->MainCamera()) camera->Camera()->SetEnabled(false);
        }
    }
    co_await Delay(TimeSpan::FromMilliseconds(duration));
    if (CharacterMotor* motor = GameLinks::MainMotor()) motor->Collision()->UpdateLayers();
    EndAverageFPSSample(identifier + "_run");
    co_await NextFrame();
    co_await LeaveEndedRun();
    while (WorkerQueue::Instance()->HasQueuedWork() || PoolManager::Working()) co_await Delay(TimeSpan::FromSeconds(1));
}

// Expects a run that ends with a new record; without that screen the first wait does not finish.
// Callers set `Highscore` to 0 beforehand for this reason.
Task<> TestLabAbstractScenario::LeaveEndedRun() {
    co_await SliceShown("slice_NewHighScore");
    CurrentProfile().Wallet().LootboxQueue.ClearAll();
    co_await NextFrame();
    // The screen takes a tap only once its prompt has appeared.
    while (!FindSlice("slice_EndRun"))
        co_await ScreenStep("slice_NewHighScore", "NewHighscoreSlice", "HandleTapToContinue");
    co_await SliceShown("slice_EndRun");
    co_await ScreenStep("slice_EndRun", "EndRunSlice", "QuitButton_OnClicked");
    co_await SliceShown("slice_MainMenu");
}

// Asks for a board about every three real seconds until `duration` milliseconds of `Time::Elapsed`
// have passed. The end is tested before the wait, so with 10000 and both clocks in step, requests
// come at 3, 6, 9 and 12 s. The power system is looked up anew each round, because it may be
// absent while no run is active.
Routine TestLabAbstractScenario::BeginHoverboardUsage(int duration) {
    const double end = Time::Elapsed() + duration / 1000.0;
    while (Time::Elapsed() < end) {
        co_await RealSeconds(3);
        auto* powers = SystemProvider::GetSystem<PowerSystem>();
        if (!powers) continue;
        // The marker is set before the trigger, since triggering may change whether a double tap
        // is possible.
        if (powers->CanTriggerDoubleTap()) TrackMarker("hoverboard_triggered");
        powers->TriggerDoubleTap();
    }
}

// The listener is added before `TravelTo`, so a sequence that finishes immediately is not missed.
// It ignores the city it is given: the first sequence to finish ends the wait.
Task<> TestLabAbstractScenario::TravelToCity(std::string cityId) {
    TaskSource<> done;
    ThemeSystem& themes = ThemeSystem::Instance();
    Delegate<std::string> onDone(this, [done](const std::string&) { done.TrySetResult(); });
    themes.OnSequenceDone.AddListener(onDone);
    themes.TravelTo(cityId);
    co_await done.GetTask();
    themes.OnSequenceDone.RemoveListener(onDone);
}

// Picks the first listed city that differs from the current one, so that there is a real journey
// to measure. From "bali" it goes to "berlin"; from anywhere else it goes to "bali".
Task<> TestLabAbstractScenario::SelectDestinationCity() {
    const std::string current = ThemeSystem::GetFeaturedOrBuiltInCityID();
    for (const char* city : {"bali", "berlin", "sanfrancisco", "peru"}) {
        if (current != city) {
            co_await TravelToCity(city);
            co_return;
        }
    }
}

Task<> TestLabScenarioBootstrapAndClose::OnExecute(CancellationToken) { co_await WaitForBootstrapAndMainMenu(); }

namespace {

/// Enough boards for every ride of a scenario, and a profile that may ride them.
void AllowBoards() {
    ProfileModel& profile = CurrentProfile();
    profile.Wallet().AddCurrency(CurrencyType::Hoverboards, 100, RewardOrigin::Default);
    profile.Tutorial().SetHoverboardAllowed(true);
}

}  // namespace

Task<> TestLabScenarioRunOnce::OnExecute(CancellationToken) {
    co_await WaitForBootstrapAndMainMenu();
    co_await WaitForRunCompleted(_scenarioKey, _disable3DRendering, _runDuration);
}

Task<> TestLabScenarioRunOnceInCity::OnExecute(CancellationToken) {
    co_await WaitForBootstrapAndMainMenu();
    SampleTravelToCity();
    // An empty key means any city other than the current one. The travel sample is set up just
    // before, so this journey is timed.
    co_await (_cityKey.empty() ? SelectDestinationCity() : TravelToCity(_cityKey));
    AllowBoards();
    // Not awaited, so the board requests run alongside the run itself. Awaiting the routine here
    // would use up its whole duration in the menu.
    StartRoutine(BeginHoverboardUsage(_runDuration));
    co_await WaitForRunCompleted(_scenarioKey, false, _runDuration);
}

Task<> TestLabScenarioTryAllBoards::OnExecute(CancellationToken) {
    co_await WaitForBootstrapAndMainMenu();
    AllowBoards();
    std::vector<std::string> boards;
    // The ids are copied first, so the loop holds no iterator into the game data while it is
    // suspended over whole runs.
    for (const auto& [id, board] : GameDataManager::Instance().Boards()->Boards) boards.push_back(id);
    for (const std::string& id : boards) {
        AppManagers::Boards().AddBoardOrUpgrade(BoardUpgradeIdentifier::FromID(id), RewardOrigin::Default);
        AppManagers::Boards().SelectBoard(id);
        co_await NextFrame();
        // Each board gets a fresh routine, because the previous one ends after its own duration.
        StartRoutine(BeginHoverboardUsage(_runDuration));
        co_await WaitForRunCompleted("board_" + id, false, _runDuration);
        TrackMarker("tried_board_" + id);
    }
}

Task<> TestLabScenarioTryAllCharacters::OnExecute(CancellationToken) {
    co_await WaitForBootstrapAndMainMenu();
    std::vector<std::string> characters;
    // Copied for the same reason as the board ids: every pass is suspended for a complete run.
    for (const auto& [id, character] : GameDataManager::Instance().Characters()->Characters) characters.push_back(id);
    for (const std::string& id : characters) {
        const CharacterOutfitIdentifier identifier(id, AppManagers::Characters().GetDefaultOutfit(id));
        AppManagers::Characters().TryCharacter(identifier, RewardOrigin::Default, ExpirationType::None, 0);
        AppManagers::Characters().SelectCharacter(identifier);
        co_await NextFrame();
        co_await WaitForRunCompleted("character_" + id, false, _runDuration);
        TrackMarker("tried_character_" + id);
    }
}

namespace {

/// The rewarded video on screen, once it has played to its end.
Task<> WatchPlaceholderAd() {
    // The video has to appear first. The next wait treats an empty list as finished, and without
    // this line it would end before the video had even opened.
    co_await WaitUntil([] { return !Scenes::FindAll<PlaceholderAd>().empty(); });
    co_await WaitUntil([] {
        const auto ads = Scenes::FindAll<PlaceholderAd>();
        return ads.empty() || ads.front()->IsFinished();
    });
    for (PlaceholderAd* ad : Scenes::FindAll<PlaceholderAd>()) ad->Close();
    co_await NextFrame();
}

/// Asks for one rewarded video of the daily placement and plays it; false when none could be had.
Task<bool> PlayRewardedVideo() {
    constexpr const char* Placement = "DailyVideo";
    // Turns the callback into something that can be awaited. The callback keeps its own copy of
    // the source, so it does not depend on this coroutine's locals.
    TaskSource<bool> answered;
    AdManager::Instance().RequestRewardedAd(
        Placement, RequestType::Multiple, {},
        [answered](const AdResponse& response) { answered.TrySetResult(response.Status == ResponseStatus::Success); });
    if (!co_await answered.GetTask()) co_return false;
    // False can therefore mean either a request that was not answered with success or a video that
    // could not be started.
    co_return AdManager::Instance().Play(AdManager::Instance().CreateRewardedAd(Placement, nullptr));
}

}  // namespace

Task<> TestLabScenarioWatchAd::OnExecute(CancellationToken) {
    co_await WaitForBootstrapAndMainMenu();
    for (int index = 1; index <= _adWatchCount; ++index) {
        const std::string key = fmt::format("rewarded_video_{}", index);
        // The time covers the request, the start and the whole playback. Keys count from 1, so two
        // videos give "rewarded_video_1" and "rewarded_video_2"; a count of 0 goes straight to the
        // run.
        BeginSample(key);
        if (!co_await PlayRewardedVideo()) throw std::runtime_error("no rewarded video could be had for " + key);
        co_await WatchPlaceholderAd();
        EndSample(key);
        TrackMarker(key + "_watched");
    }
    // A run that offers a revive for a video, once.
    CurrentProfile().Stats().Highscore = 0;
    CurrentProfile().Tutorial().SkipTutorialOverride(AppCore::Time().ClientTime());
    auto costs = GameDataManager::Instance().RunConfiguration()->ReviveCosts;
    // `WaitForRunCompleted` is not used here, because it would rule out the revive offer that this
    // run waits for.
    costs->FirstAllowedRunForAdsRevive = 0;
    BeginAverageFPSSample(_scenarioKey + "_run");
    co_await NextFrame();
    co_await ScreenStep("slice_MainMenu", "BaseMainMenuSlice", "StartRun");
    co_await Delay(TimeSpan::FromMilliseconds(RunTimeInMillis));
    co_await ForceClickWatchReviveAd();
    co_await WatchPlaceholderAd();
    TrackMarker("revived_with_video");
    // Once revived, the runner must not be offered another revive, as `LeaveEndedRun` waits for
    // the record screen and would not answer the offer.
    costs->FirstAllowedRunForAdsRevive = INT32_MAX;
    costs->FirstAllowedRunForKeysRevive = INT32_MAX;
    EndAverageFPSSample(_scenarioKey + "_run");
    co_await LeaveEndedRun();
}

Task<> TestLabScenarioTravelToCity::OnExecute(CancellationToken) {
    co_await WaitForBootstrapAndMainMenu();
    // Subscribed only after the boot, so travel during start-up is not recorded.
    SampleTravelToCity();
    co_await SelectDestinationCity();
}

}  // namespace Quarn::Corvane
