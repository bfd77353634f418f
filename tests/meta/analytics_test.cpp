/*
 * Drives a game through runs, grants, relaunches and screen changes, then compares the analytics
 * events that come out. TakeEvents turns an event into one row of text, the requested fields
 * joined by spaces, and hands a row out once, so a later call in the same test sees just what was
 * raised since. The order of steps therefore matters: events left untaken would turn up in the
 * next comparison of that name. The fixture adds shortcuts for loading the event controller and
 * for granting a reward with a given origin.
 */
#include "analytics/analytics_event_controller.h"
#include "analytics/analytics_navigation.h"
#include "app/app_core.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/rewards_manager.h"
#include "meta/progress_test.h"
#include "platform/files.h"
#include "runner/session/core_runner_manager.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameAnalytics : public ProgressTest {
protected:
    static AnalyticsEventController& Controller() {
        return *Resources::Load<AnalyticsEventController>("analytics/events#Controller");
    }
    static void Grant(RewardType type, const std::string& id, RewardOrigin origin) {
        AppManagers::Rewards().AddReward(std::make_shared<RewardItemData>(type, id), origin);
    }
};

// A revive closes the run so far and opens the next one within the same game. The figures are the
// run's own share: 30 coins and 1000 points before the revive, then 5 and 200 after it, not 35 and
// 1200. The currency event instead carries the whole game's 35 coins.
TEST_F(GameAnalytics, EachRunOfAGameIsReportedOnceWithWhatItAdded) {
    RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    StartRun();
    PickUpCoins(30);
    run.AddPoints(1000);
    // The three events describe one fall, so the row shows a single stumble, and the reason stays
    // Stumble although a hit follows.
    Raise("CharacterStumble");
    Raise("CharacterStumbleTwice");
    Raise("CharacterHit");
    Controller().NotifyOfReviveChoice({.Choice = ReviveChoiceType::Ad, .Revived = true}, false);
    Controller().NotifyOfReviveChoice({.Choice = ReviveChoiceType::Key, .Revived = true}, true);

    PickUpCoins(5);
    run.AddPoints(200);
    Raise("PlayerQuitRun");
    EndRun();
    // The quit comes after EndRun and must not add a third run_finished row.
    AppCore::LifeCycle().OnApplicationQuitEvent.Raise();

    EXPECT_THAT(TakeEvents("game_started", {"game_no", "character"}), ElementsAre("1 kestin"));
    EXPECT_THAT(TakeEvents("run_finished", {"run_no", "end_reason", "coins_collected", "score", "stumbles"}),
                ElementsAre("1 Stumble 30 1000 1", "2 Leave 5 200 0"));
    EXPECT_THAT(TakeEvents("revive_offered", {"run_no", "revive_choice"}), ElementsAre("1 Ad", "1 Key"));
    EXPECT_THAT(TakeEvents("currency_received", {"currency_type", "currency_received", "source"}),
                ElementsAre("Coins 35 Run"));

    // Numbering starts again at 1 with a new game, and a run still open at the quit is closed with
    // the reason Quit.
    StartRun();
    AppCore::LifeCycle().OnApplicationQuitEvent.Raise();
    EXPECT_THAT(TakeEvents("run_finished", {"run_no", "end_reason", "score"}), ElementsAre("1 Quit 0"));
}

TEST_F(GameAnalytics, GainsWithAnOriginAndUnlocksAreReported) {
    Grant(RewardType::Currency, "Coins", RewardOrigin::Default);
    Grant(RewardType::Currency, "Coins", RewardOrigin::Mailbox);
    // Spending carries an origin too, so a removal reported by mistake would show up as a
    // MissionSkip row.
    Profile().Wallet().RemoveCurrency(CurrencyType::Coins, 1, RewardOrigin::MissionSkip);
    EXPECT_THAT(TakeEvents("currency_received", {"source"}), ElementsAre("Mailbox"));

    // The part after the dot decides the kind: the default outfit is reported as the character
    // itself, another outfit as an Outfit, and a board's suffix as a BoardAbility.
    Grant(RewardType::Character, "odo.default", RewardOrigin::Mailbox);
    Grant(RewardType::Character, "odo.pitcrew", RewardOrigin::Mailbox);
    Grant(RewardType::Hoverboard, "manta", RewardOrigin::Mailbox);
    Grant(RewardType::Hoverboard, "manta.reef", RewardOrigin::Mailbox);
    EXPECT_THAT(TakeEvents("permanently_unlocked", {"item_type", "item_id"}),
                ElementsAre("Character odo", "Outfit odo.pitcrew", "Board manta", "BoardAbility manta.reef"));
}

TEST_F(GameAnalytics, ATrialIsNoUnlockUntilThePlayerKeepsTheCharacter) {
    CharactersManager& characters = AppManagers::Characters();
    characters.TryCharacter(CharacterOutfitIdentifier::FromID("bramble"), RewardOrigin::TryAnItem, ExpirationType::Runs,
                            3);
    characters.TryCharacter(CharacterOutfitIdentifier::FromID("odo.pitcrew"), RewardOrigin::TryAnItem,
                            ExpirationType::Time, 1);
    // Proves that the trial took effect; otherwise the empty list below would pass for the wrong
    // reason.
    ASSERT_TRUE(characters.IsOwned("bramble", ""));
    EXPECT_THAT(TakeEvents("permanently_unlocked", {"item_id"}), IsEmpty());

    Grant(RewardType::Character, "bramble", RewardOrigin::RealCurrencyPurchase);
    EXPECT_THAT(TakeEvents("permanently_unlocked", {"item_type", "item_id", "source"}),
                ElementsAre("Character bramble RealCurrencyPurchase"));
}

TEST_F(GameAnalytics, EachOfflineDayIsKeptOnceAndADamagedFileStartsAfresh) {
    // Reads the days through a fresh storage object, so the count is of what reached the disk and
    // not of what the running game holds.
    const auto storedDays = [] {
        AnalyticsLocalStorage storage;
        storage.Initialize();
        return storage.Data.DailyLoginTimestamps.size();
    };
    QuitAndRelaunch();
    EXPECT_EQ(storedDays(), 1u);
    clock.Advance(TimeSpan(24, 0, 0));
    QuitAndRelaunch();
    EXPECT_EQ(storedDays(), 2u);
    EXPECT_THAT(TakeEvents("daily_login", {}), IsEmpty());

    // The JSON breaks off inside a key, so it cannot be parsed. The two stored days are lost, and
    // the launch records today as the first of a new list.
    Files::WriteAtomically(AppCore::PersistentPath() / "Quince" / "analytics.json", "{\"DailyLogin");
    QuitAndRelaunch();
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Cannot load local storage.")));
    EXPECT_EQ(storedDays(), 1u);
}

TEST_F(GameAnalytics, ScreensAreReportedWithTheTimeSpentOnTheTrackedOnes) {
    auto& screens = *Spawn(R"(
AnalyticsNavigationController:
  trackedViews: [ui/views/020_MainMenu, ui/views/110_Pause]
  trackedTabNavigations: [[Second, ui/views/110_Pause]]
)")
                         ->GetComponent<AnalyticsNavigationController>();
    const auto view = [](const std::string& name) { return Resources::Load<ViewConfig>("ui/views/" + name); };
    const auto visit = [&](const std::string& name, int quarterSeconds) {
        screens.HandleNavigatedToView(std::make_shared<NavigationContext>(view(name)));
        // Steps frames of a quarter second: 6 of them make 1.5 seconds.
        Step(quarterSeconds, 0.25f);
    };

    visit("020_MainMenu", 6);
    visit("90_Dialog", 40);
    visit("020_MainMenu", 4);
    visit("110_Pause", 1);
    screens.HandleNavigationToTab({"Second", view("110_Pause")});
    screens.HandleNavigationToTab({"Second", view("110_Pause")});
    screens.HandleNavigationToTab({"Third", view("110_Pause")});
    // The untracked dialog neither gets a row nor ends the main menu's stay, and its 10 seconds
    // are left out: 1500 + 1000 = 2500 ms. The first row starts with a space because there is no
    // previous screen. The repeated tab and the untracked Third tab add nothing.
    EXPECT_THAT(TakeEvents("screen_shown", {"previous_screen", "next_screen", "previous_screen_time_msec"}),
                ElementsAre(" MainMenu 0", "MainMenu Pause 2500", "Pause Pause.Second 250"));
}

}  // namespace
}  // namespace Quarn::Corvane
