#pragma once

#include <gmock/gmock.h>

#include "analytics/analytics_event.h"
#include "meta/timed_game_test.h"

namespace Quarn::Corvane {

/// Adds missions, achievements, badges, mail, reminders and analytics, wired to the run's channels as in the game.
/// There is no runner: a test raises the channels itself.
class ProgressTest : public TimedGameTest {
protected:
    using TimedGameTest::TimedGameTest;

    void InitializeManagers() override;

    /// A channel of channels/run.yaml.
    static void Raise(const std::string& channel);
    static void PickUpCoins(int count);
    static void StartRun();
    static void EndRun();

    /// The analytics events of that name since the last call, each as the values of those parameters: "2 Hit".
    std::vector<std::string> TakeEvents(std::string_view name, const std::vector<std::string>& keys);

    Scope listening;

private:
    std::vector<AnalyticsDataEvent> _events;
};

}  // namespace Quarn::Corvane
