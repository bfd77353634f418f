/*
 * Drives the badge tree through its manager and reads it back by node name. Nodes are dotted
 * paths, and a parent shows while something below it is unseen. Some changes in the game reach the
 * tree at once; for others the tests call GatherNotifications before they look.
 */
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/progress_test.h"

namespace Quarn::Corvane {
namespace {

using namespace InGameNotificationsHelper;

class Badges : public ProgressTest {
protected:
    static InGameNotificationsManager& Manager() { return AppManagers::InGameNotifications(); }
    // The false leaves out badges that have been seen; with true a seen badge still counts as
    // active.
    static bool Shows(std::string_view node) { return Manager().IsNotificationActive(node, false); }
};

TEST_F(Badges, ANodeShowsWhatLiesBelowItUntilThatIsSeen) {
    Manager().AddMailNotification(10);
    Manager().RefreshPermanentNotification("test.gift", UINotificationType::Gift, true, false);
    EXPECT_TRUE(Shows("inbox") && Shows("inbox.mail10"));
    // Names match by whole parts, so mail10 does not make mail1 show.
    EXPECT_FALSE(Shows("inbox.mail1") || Shows("in") || Shows(""));

    Manager().ClearNotifications("inbox");
    Manager().ClearNotifications("test");
    // Adding a seen mail again keeps it seen.
    Manager().AddMailNotification(10);
    QuitAndRelaunch();
    EXPECT_FALSE(Shows("inbox"));
    EXPECT_TRUE(Manager().IsNotificationActive("inbox", true));
    EXPECT_TRUE(Shows("test")) << "It cannot be seen, so only its source removes it.";
}

TEST_F(Badges, AnOfferShowsAgainOnlyAfterItHasExpired) {
    const auto offerUntil = [](int day) {
        Manager().AddOrUpdateNotification("test.offer", UINotificationType::LimitedTimeOffer, {2025, 1, day}, true);
    };
    offerUntil(16);
    Manager().ClearNotifications("test");
    int changes = 0;
    Manager().OnChange.AddListener(&listening, [&] { ++changes; });

    // The seen offer moves its end from the 16th to the 17th and stays seen, so at noon on the
    // 16th it has not run out.
    offerUntil(17);
    SetTime({2025, 1, 16, 12});
    offerUntil(17);
    EXPECT_FALSE(Shows("test"));
    SetTime({2025, 1, 17, 12});
    // The offer ran out at midnight on the 17th, so this one is new, and it is the single change
    // that the listener hears.
    offerUntil(18);
    EXPECT_TRUE(Shows("test"));
    EXPECT_EQ(changes, 1);

    SetTime({2025, 1, 18, 12});
    Manager().GatherNotifications();
    EXPECT_FALSE(Manager().IsNotificationActive("test", true));
}

TEST_F(Badges, FollowTheStateOfTheGame) {
    EXPECT_TRUE(Shows(NewDailyEventNotification()));
    EXPECT_TRUE(Shows(CalendarDailyGiftUnclaimed()));

    EXPECT_TRUE(Shows(FreeLootboxNotification()));
    AppManagers::Shop().HandleCollectFreeLootBox();
    Manager().GatherNotifications();
    EXPECT_FALSE(Shows(FreeLootboxNotification()));

    for (const bool waiting : {true, false}) {
        // This badge follows the profile without a call to GatherNotifications.
        Profile().TopRun().SetHasUnclaimedReward(waiting);
        EXPECT_EQ(Shows(TopRunUnclaimedReward()), waiting);
    }

    SeasonHuntManager& season = AppManagers::SeasonHunt();
    season.AddSeasonTokens(season.CurrentSeasonHunt()->MissingTokens());
    Manager().GatherNotifications();
    EXPECT_TRUE(Shows(SeasonHuntRewardNotification(0)));
    season.ClaimTierRewards(season.CurrentSeasonHunt()->Tiers()[0], false);
    Manager().GatherNotifications();
    EXPECT_FALSE(Shows(SeasonHuntRewardNotification(0)));
}

}  // namespace
}  // namespace Quarn::Corvane
