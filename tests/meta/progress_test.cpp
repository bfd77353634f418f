/*
 * Starts the progress managers over the timed game and feeds them by raising the run's event
 * channels in place of a runner. Shared session data and the in-play variable are set around those
 * raises, since listeners may read them. The analytics events that result gather in `_events`,
 * from which a test drains them by name.
 */
#include "meta/progress_test.h"

#include <fmt/ranges.h>

#include "analytics/analytics_event_controller.h"
#include "analytics/analytics_manager.h"
#include "engine/resources/resources.h"
#include "localization/localization_manager.h"
#include "meta/events/achievements/achievement_system.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/events/missions/missions_manager.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {
namespace {

void SetInPlay(bool inPlay) { Resources::Load<BoolVariable>("channels/run#IsInPlayState")->SetValue(inPlay); }

// The first string or integer parameter with that key, as text. A match of another type is passed
// over, and "?" stands for no value.
std::string ValueOf(const AnalyticsDataEvent& event, const std::string& key) {
    for (const AnalyticsParameter& parameter : event.GetParameters()) {
        if (parameter.key != key) continue;
        if (const auto* text = std::get_if<std::string>(&parameter.value)) return *text;
        if (const auto* number = std::get_if<int64_t>(&parameter.value)) return std::to_string(*number);
    }
    return "?";
}

}  // namespace

void ProgressTest::InitializeManagers() {
    Await(AppManagers::Localization().LoadDefault());
    AppManagers::Missions().Initialize();
    AppManagers::InGameNotifications().Initialize();
    AppManagers::DeviceNotifications().Initialize();
    AppManagers::Achievements().Initialize();
    AppManagers::ScoreMultiplier().Initialize();
    AppManagers::MailBox().Initialize();
    // Last of the managers, because the base ends by processing the game data, and those above are
    // to be initialized by then.
    TimedGameTest::InitializeManagers();

    // Subscribed before the controller initializes, so that an event raised while it does is
    // collected too.
    AppManagers::Analytics().OnEvent.AddListener(&listening,
                                                 [this](const AnalyticsDataEvent& event) { _events.push_back(event); });
    Resources::Load<AnalyticsEventController>("analytics/events#Controller")->Initialize();
    // Twice, as when both the start-up and the run get to a system: nothing may count double.
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* system : {"run/missions#Targets", "run/missions#Missions", "run/missions#Achievements"}) {
            Resources::Load<ConfigAssetSystem>(system)->Initialize();
        }
    }
}

void ProgressTest::Raise(const std::string& channel) {
    Resources::Load<EventChannel>("channels/run#" + channel)->Raise();
}

// The session holds the coins before either channel is raised. `PickUpCoins(42)` raises
// CoinPickedUp once, and CoinsCollected once with 42.
void ProgressTest::PickUpCoins(int count) {
    AppManagers::CoreRunner().RunSessionData().AddCoins(count);
    Raise("CoinPickedUp");
    Resources::Load<EventChannelInt>("channels/run#CoinsCollected")->Raise(count);
}

void ProgressTest::StartRun() {
    AppManagers::CoreRunner().RunSessionData().Reset();
    Raise("PlayerStartedRun");
    SetInPlay(true);
}

// RunOver is raised while the game still counts as in play, GameEndedRun once it no longer does.
void ProgressTest::EndRun() {
    Raise("RunOver");
    SetInPlay(false);
    Raise("GameEndedRun");
}

// The predicate both records and removes: events with another name stay for a later call.
std::vector<std::string> ProgressTest::TakeEvents(std::string_view name, const std::vector<std::string>& keys) {
    std::vector<std::string> taken;
    std::erase_if(_events, [&](const AnalyticsDataEvent& event) {
        if (event.Name() != name) return false;
        std::vector<std::string> values;
        for (const std::string& key : keys) values.push_back(ValueOf(event, key));
        taken.push_back(fmt::to_string(fmt::join(values, " ")));
        return true;
    });
    return taken;
}

}  // namespace Quarn::Corvane
