#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "debug/testlab/results.h"
#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class RouteConfig;
class Slice;

/// A scenario that the test lab can run: the building blocks that measure the game, wait for its screens and move
/// on from them by their own operations.
class TestLabAbstractScenario : public Component {
    QUARN_OBJECT(TestLabAbstractScenario, Component)

public:
    virtual std::string Key() const = 0;
    Task<> Execute(std::shared_ptr<TestLabScenarioResults> results, CancellationToken token);

    /// The active screen whose name holds `name`, in any case; null when none.
    static Slice* FindSlice(std::string_view name);

protected:
    virtual Task<> OnExecute(CancellationToken token) = 0;

    void OnCreate() override;
    void OnUpdate() override;

    void BeginSample(const std::string& key);
    void EndSample(const std::string& key);
    void BeginAverageFPSSample(const std::string& key);
    void EndAverageFPSSample(const std::string& key);
    void TrackMarker(const std::string& key) { _scenarioResults->AddEvent(key); }
    void SampleBootstrapSteps();
    void SampleAnalyticsEvents();
    void SampleTravelToCity();

    static Task<> SliceShown(std::string name);
    /// Completes when a navigation ends on the view of exactly that name.
    Task<> ViewConfigShown(std::string name);
    /// Calls a described operation of the screen, which must be of that class, then lets a frame pass.
    static Task<> ScreenStep(std::string name, std::string type, std::string method,
                             std::function<bool(Reflected&, std::string_view)> call = {});

    /// From a fresh or a used profile: answers the questions that are asked, up to the home screen.
    Task<> WaitForBootstrapAndMainMenu();
    /// One run without input until the character falls, then back to the home screen. With `disable3DRendering` the
    /// run camera draws nothing from then on.
    Task<> WaitForRunCompleted(std::string identifier, bool disable3DRendering, int duration);
    /// From the new-record screen of a run that has ended, by the end-of-run screen, to the home screen.
    Task<> LeaveEndedRun();
    /// Waits for the revive screen, and starts the video that revives.
    Task<> ForceClickWatchReviveAd();
    /// Rides a board every 3 real seconds, for as long as `duration` milliseconds of game time from now, and marks
    /// each ride that could start.
    Routine BeginHoverboardUsage(int duration);
    Task<> TravelToCity(std::string cityId);
    Task<> SelectDestinationCity();

    std::shared_ptr<TestLabScenarioResults> _scenarioResults;

private:
    std::map<std::string, Stopwatch> _stopwatches;
    std::map<std::string, std::shared_ptr<FrameWatch>> _frameWatches;
    std::vector<std::shared_ptr<FrameWatch>> _frameWatchesList;
    Ref<RouteConfig> _config;
};

/// Plays one run on each board of the game data, riding it, and measures the frame rate of each.
class TestLabScenarioTryAllBoards : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioTryAllBoards, TestLabAbstractScenario)

public:
    std::string Key() const override { return "TryAllBoards"; }

protected:
    Task<> OnExecute(CancellationToken token) override;

    int _runDuration = 3000;
};

/// Plays one run as each character of the game data, and measures the frame rate of each.
class TestLabScenarioTryAllCharacters : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioTryAllCharacters, TestLabAbstractScenario)

public:
    std::string Key() const override { return "TryAllCharacters"; }

protected:
    Task<> OnExecute(CancellationToken token) override;

    int _runDuration = 3000;
};

/// Watches rewarded videos, then plays a run and revives from it with a video.
class TestLabScenarioWatchAd : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioWatchAd, TestLabAbstractScenario)

public:
    static constexpr int RunTimeInMillis = 10000;

    std::string Key() const override { return _scenarioKey; }

protected:
    Task<> OnExecute(CancellationToken token) override;

    std::string _scenarioKey = "WatchAds";
    int _adWatchCount = 3;
};

/// Boots, answers the questions of a first launch and reaches the home screen.
class TestLabScenarioBootstrapAndClose : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioBootstrapAndClose, TestLabAbstractScenario)

public:
    std::string Key() const override { return "BootstrapAndClose"; }

protected:
    Task<> OnExecute(CancellationToken token) override;
};

/// The same on a data folder that has played before.
class TestLabScenarioBootstrapContinuationAndClose : public TestLabScenarioBootstrapAndClose {
    QUARN_OBJECT(TestLabScenarioBootstrapContinuationAndClose, TestLabScenarioBootstrapAndClose)

public:
    std::string Key() const override { return "BootstrapContinuationAndClose"; }
};

/// Boots and plays one run.
class TestLabScenarioRunOnce : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioRunOnce, TestLabAbstractScenario)

public:
    std::string Key() const override { return _scenarioKey; }

protected:
    Task<> OnExecute(CancellationToken token) override;

    std::string _scenarioKey = "RunOnce";
    int _runDuration = 5000;
    bool _disable3DRendering = false;
};

/// Boots, travels to a city and plays one run there.
class TestLabScenarioRunOnceInCity : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioRunOnceInCity, TestLabAbstractScenario)

public:
    std::string Key() const override { return _scenarioKey; }

protected:
    Task<> OnExecute(CancellationToken token) override;

    std::string _scenarioKey = "RunOnceInCity";
    std::string _cityKey;
    int _runDuration = 5000;
};

/// Boots and travels to another city.
class TestLabScenarioTravelToCity : public TestLabAbstractScenario {
    QUARN_OBJECT(TestLabScenarioTravelToCity, TestLabAbstractScenario)

public:
    std::string Key() const override { return _scenarioKey; }

protected:
    Task<> OnExecute(CancellationToken token) override;

    std::string _scenarioKey = "TravelToCity";
};

}  // namespace Quarn::Corvane
