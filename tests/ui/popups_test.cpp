/*
 * Runs the popup schedule of a live game against its clock, its screens and the player's profile.
 * A test puts entries into the placement lists, which SetUp has emptied, moves time on with Pass,
 * and then either asks the popup manager directly or plays a script and checks which view is in
 * front. What the player has seen, scored or earned lives in the profile or in the challenge
 * itself, and tests write to it there to set up a case. Intervals and caps that a test depends on
 * are set by that test, since SetUp clears the lists alone.
 */
#include "ads/ad_placements_model.h"
#include "app/app_core.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "drive/screen_view.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/shop/iap_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/popups/popup_rules.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class PopupsTest : public PageTest {
protected:
    /// Each test schedules its own popups.
    void SetUp() override {
        PageTest::SetUp();
        // The lists are emptied in place, so the manager goes on reading the same schedule and
        // finds in it just what the test adds.
        for (auto* list :
             {&Schedule().PreInterstitialPopups, &Schedule().PostInterstitialPopups, &Schedule().EndRunPopups})
            list->clear();
    }

    static PopupManager& Popups() { return AppManagers::Popups(); }
    static PopupData& Schedule() { return *GameDataManager::Instance().Popups(); }
    static RewardedPopupDataCollection& Rewarded() { return *GameDataManager::Instance().RewardedPopups(); }

    // Sets the type and the view and leaves the caps and RuntimeGroup at their defaults. The
    // reference is to the entry the shared pointer owns, not to a place in the vector, so it stays
    // good when a later Add makes the list grow.
    static PopupEntry& Add(std::vector<std::shared_ptr<PopupEntry>>& list, PopupType type,
                           std::string view = "DialogView") {
        PopupEntry& entry = *list.emplace_back(std::make_shared<PopupEntry>());
        entry.Type = type;
        entry.ViewConfig = std::move(view);
        return entry;
    }

    // The clock command is given whole seconds, and the cast drops any fraction: two days become
    // "clock +172800".
    void Pass(TimeSpan time) { Play(fmt::format("clock +{}", static_cast<int64_t>(time.TotalSeconds()))); }
};

TEST_F(PopupsTest, ACollectionKeepsToItsPlacementsItsBudgetAndTheGapBetweenPopups) {
    Schedule().PopupIntervalSeconds = 300;
    Schedule().MaxPopupsPerTime = 2;
    Add(Schedule().PostInterstitialPopups, PopupType::SeasonOver);
    Add(Schedule().PreInterstitialPopups, PopupType::RateUs).RuntimeGroup = true;
    Add(Schedule().EndRunPopups, PopupType::AppUpdate);

    // The placements are flags and can be joined. AppUpdate stands under EndRun, which is not
    // asked for, so two of the three entries come back.
    PopupCollection collection = Popups().GetEligiblePopups(PopupPlacement::Pre | PopupPlacement::Post);
    ASSERT_EQ(collection.EligiblePopups().size(), 2u);
    // RateUs leads although SeasonOver was scheduled before it: Pre comes ahead of Post, whatever
    // the order of adding.
    EXPECT_EQ(collection.EligiblePopups().front().Type, PopupType::RateUs);
    // A placement outside the request has nothing to open, and the refusal costs nothing: both
    // openings that follow still fit the budget of 2.
    EXPECT_FALSE(collection.TryOpenFirstOfPlacement(PopupPlacement::EndRun));
    EXPECT_TRUE(collection.TryOpenFirstOfPlacement(PopupPlacement::Pre));
    EXPECT_TRUE(collection.TryOpenFirstOfPlacement(PopupPlacement::Pre));
    // SeasonOver is in the collection, but the two openings before it have used up
    // MaxPopupsPerTime.
    EXPECT_FALSE(collection.TryOpenFirstOfPlacement(PopupPlacement::Post));

    // 100 seconds after the last popup the gap of 300 still holds back every placement, also one
    // that has shown nothing yet.
    Pass(TimeSpan::FromSeconds(100));
    EXPECT_TRUE(Popups().GetEligiblePopups(PopupPlacement::EndRun).EligiblePopups().empty());
    // 100 + 201 = 301 seconds, just past the gap.
    Pass(TimeSpan::FromSeconds(201));
    EXPECT_EQ(Popups().GetEligiblePopups(PopupPlacement::EndRun).EligiblePopups().size(), 1u);
}

// Having bought its pass or scored in it, the player has no need to hear that a challenge has begun.
TEST_F(PopupsTest, AChallengeIsAnnouncedOnlyUntilThePlayerHasEnteredIt) {
    const std::vector<std::string> announced = ChallengesWithPopups();
    ASSERT_FALSE(announced.empty());
    const ChallengePtr found = AppManagers::Challenges().GetChallenge(announced.front());
    ASSERT_TRUE(found);
    // A reference to the manager's own instance, so that what the loop writes changes the
    // manager's next answer.
    ChallengeInstanceData& challenge = *found;
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one list of pairs.
    for (const auto& [entered, way] : {std::pair(
                                           +[](ChallengeInstanceData& c) { c.CurrentScore = 120; }, "scored"),
                                       {+[](ChallengeInstanceData& c) { c.EndAccessTs = 1.0e12; }, "bought"}}) {
        // Both fields are put back at the end of each round. Otherwise the score of 120 would
        // still stand in the second round and hide whether the purchase alone is enough.
        const ChallengeInstanceData before = challenge;
        entered(challenge);
        const std::vector<std::string> now = ChallengesWithPopups();
        EXPECT_EQ(std::ranges::count(now, challenge.ChallengeID), 0) << way;
        EXPECT_EQ(now.size(), announced.size() - 1) << way;
        // Validate answers for the popup type as a whole, so it must refuse only if no other
        // challenge is left to announce.
        if (announced.size() == 1) EXPECT_FALSE(Popups().Validate(PopupType::ChallengeStarted)) << way;
        challenge.CurrentScore = before.CurrentScore;
        challenge.EndAccessTs = before.EndAccessTs;
    }
}

// A player who has opened a challenge's tab has seen it begin; the challenges whose tabs stayed closed are still news.
TEST_F(PopupsTest, AChallengeWhoseTabThePlayerOpenedIsNotAnnounced) {
    const std::vector<std::string> announced = ChallengesWithPopups();
    // Both must be news to begin with, or the counts of 0 and 1 at the end would prove nothing.
    ASSERT_TRUE(std::ranges::count(announced, "expedition") == 1 && std::ranges::count(announced, "crewCup") == 1);
    Play("wait 1\ntap OpenChallenges\nwait-for 300_Challenges\nwait 1.5\ntap Andes\nwait-for 932_InfoPopup\nwait 1");
    // The info popup has to be gone before Back is tapped, as it lies in front of the challenges
    // screen.
    Play("key escape\nwait-gone 932_InfoPopup\nwait 0.5\ntap Back\nwait-until view == 020_MainMenu 3");
    const std::vector<std::string> now = ChallengesWithPopups();
    EXPECT_EQ(std::ranges::count(now, "expedition"), 0);
    EXPECT_EQ(std::ranges::count(now, "crewCup"), 1);
    EXPECT_EQ(now.size(), announced.size() - 1);
}

// What the home screen has scheduled waits while settings or a reward stand in front of it, and comes once the player
// is back on the home screen: a prompt the schedule has for it, and the list of the day's prizes after the first video.
TEST_F(PopupsTest, AScheduledPopupWaitsUntilTheHomeScreenIsInFront) {
    // With no gap between popups, the interval cannot be what holds the prompt back; only the
    // screen in front can.
    Schedule().PopupIntervalSeconds = 0;
    Add(Schedule().PreInterstitialPopups, PopupType::XPromo_Vex, "xpromo_vex");
    Play("wait 1\ntap Settings\nwait-for 910_Settings\nwait 0.5");
    Popups().OnExternalPopupRequest.Raise();  // the home screen looks at its schedule again
    Play("wait 1\nexpect view == 910_Settings\nkey escape\nwait-for 931_XPromo\nwait 1");
    Play("key escape\nwait-until view == 020_MainMenu 2\nwait 1");

    // Tells the model that a video was watched, without playing one. This makes the list of prizes
    // due.
    CurrentProfile().AdPlacement().DailyVideoWatched();
    Play("tap Settings\nwait-for 910_Settings\nwait 0.5\npresent Currency Coins 300\nwait-for 400_Reward\nwait 2.5");
    // Closing the reward uncovers settings, not the home screen, so the list has to wait through
    // this step too.
    Play("key escape\nwait-until view == 910_Settings 2\nwait 1\nexpect view == 910_Settings");
    Play("key escape\nwait-for 520_DailyVideo");
}

// A popup the game brings up on its own may land under a finger that is on its way to the home screen: for its first
// moment it stops that tap and takes none. One that a tap opened takes taps as soon as it has grown.
TEST_F(PopupsTest, APopupThatComesUpUnaskedTakesNoTapInItsFirstMoment) {
    Play("wait 1");
    // Opened from code with no tap before it, which is what makes this popup an unasked one.
    Resources::Load<ViewConfig>("ui/views/920_FTUECloudSave")->NavigateToHere();
    Play("wait-for 920_FTUECloudSave\nwait 0.3");  // it has grown
    const ScreenView unasked;
    EXPECT_EQ(unasked.Obstacle(*unasked.Find("Close").front()), "it is not interactable");
    // The position is kept so that both taps land on the same point and only the time between them
    // differs.
    const Vector2 close = unasked.Find("Close").front()->position;
    driver.Tap(close);
    Play("wait 0.3\nexpect view == 920_FTUECloudSave");
    driver.Tap(close);
    Play("wait-until view == 020_MainMenu 2\nwait 1");

    // The wait is again 0.3 seconds, but here a tap opened the popup, and its Close button has no
    // obstacle.
    Play("tap DailyEvent\nwait-for 352_DailyEvent\nwait 0.3");
    const ScreenView asked;
    EXPECT_EQ(asked.Obstacle(*asked.Find("Close").front()), std::nullopt);
}

TEST_F(PopupsTest, TheDailyCapIgnoresTheSameDayOfAnotherYear) {
    PopupEntry& entry = Add(Schedule().EndRunPopups, PopupType::RateUs);
    // The first showing reaches the daily cap of 1 but not the total cap of 2, so the refusal that
    // follows is the daily cap's.
    entry.DailyCap = 1;
    entry.TotalCap = 2;
    EXPECT_TRUE(Popups().TryShowSpecific(PopupType::RateUs));
    EXPECT_FALSE(Popups().TryShowSpecific(PopupType::RateUs));

    PopupSeenInfo& seen = CurrentProfile().UISeen().GetOrCreatePopupSeenInfo(PopupType::RateUs);
    // 365 days back is the same date a year earlier, unless a 29 February lies between. A check
    // that left out the year would take it for today and refuse.
    seen.LastSeenTime = seen.LastSeenTime.AddDays(-365);
    EXPECT_TRUE(Popups().TryShowSpecific(PopupType::RateUs));
    // The count starts anew for the new day: 1, not 2.
    EXPECT_EQ(seen.DailyTimesSeen, 1);

    // Two days on, the daily cap is no hindrance. The two showings so far make up the total cap of
    // 2.
    Pass(TimeSpan::FromDays(2));
    EXPECT_FALSE(Popups().TryShowSpecific(PopupType::RateUs)) << "the total cap";
}

TEST_F(PopupsTest, APopupWithoutAViewIsCountedButNotPromised) {
    Add(Schedule().EndRunPopups, PopupType::RateUs, "NoSuchView");
    EXPECT_FALSE(Popups().TryShowSpecific(PopupType::RateUs));
    EXPECT_FALSE(Navigator().HasNavigationQueued());
    // The attempt counts as a showing although no view could be opened, so it also uses up the
    // caps.
    EXPECT_EQ(CurrentProfile().UISeen().GetOrCreatePopupSeenInfo(PopupType::RateUs).TotalTimesSeen, 1);
}

TEST_F(PopupsTest, TheOfferToTryAnItemDependsOnTheFirstPopupAlone) {
    // The popups offer a product, so the shop's products have to be loaded before Validate can say
    // yes.
    ASSERT_TRUE(driver.WaitUntil([] { return AppManagers::IAP().AreProductsLoaded(); }));
    Rewarded().TryItemPopups.clear();
    EXPECT_FALSE(Popups().Validate(PopupType::Rewarded_TryItem));

    for (const char* id : {"first", "second"}) {
        TryItemPopupData& popup = *Rewarded().TryItemPopups.emplace_back(std::make_shared<TryItemPopupData>());
        popup.ID = id;
        popup.AvailableProducts.emplace_back(std::make_shared<TryItemPoolEntry>())->ProductId = "bramble";
    }
    EXPECT_TRUE(Popups().Validate(PopupType::Rewarded_TryItem));
    // Shuts out the first popup alone. The second could still be shown, yet the answer has to be
    // no.
    CurrentProfile().RewardedPopups().GetOrCreateTryItemState("first").MinRunToShow = 1000;
    // Asked twenty times, so that a random pick which falls on the second popup only now and then
    // would be noticed.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(Popups().Validate(PopupType::Rewarded_TryItem));
}

TEST_F(PopupsTest, OfflineEarningsStartTheirClockAtTheFirstLook) {
    // The same object goes into the game data and into the local pointer, so the values set below
    // are the ones the manager reads.
    const auto earnings = Rewarded().OfflineEarningsPopup = std::make_shared<OfflineEarningsRewardedPopupData>();
    earnings->CoinCooldownHours = 4;
    earnings->CoinsPerCooldown = 50;
    earnings->MaxEarnings = 300;
    // No time of last earnings is known yet. This look sets it, and the 4 hours count from here.
    EXPECT_FALSE(Popups().Validate(PopupType::Rewarded_OfflineEarnings));
    Pass(TimeSpan::FromHours(3.9));
    EXPECT_FALSE(Popups().Validate(PopupType::Rewarded_OfflineEarnings));
    // 3.9 + 0.2 = 4.1 hours, one full cooldown, worth 50 coins.
    Pass(TimeSpan::FromHours(0.2));
    EXPECT_TRUE(Popups().Validate(PopupType::Rewarded_OfflineEarnings));

    // A clock set back: the time of the last earnings lies ahead, and the hours until it earn nothing.
    RewardedPopupModel& model = CurrentProfile().RewardedPopups();
    model.ResetOfflineEarningsDate(AppCore::Time().ClientTime().AddHours(30));
    EXPECT_FALSE(Popups().Validate(PopupType::Rewarded_OfflineEarnings));
    EXPECT_EQ(earnings->GetCoinsEarned(model.LastTimeOfflineEarningsGiven, AppCore::Time().ClientTime()), 0);
    // Only full cooldowns pay, between 0 and the maximum: 7 hours hold one of 4 hours and give 50;
    // 1000000 hours would give 12500000 and are cut to 300; -9 hours give 0, not a debt.
    for (const auto& [hours, coins] : {std::pair(-9, 0), {0, 0}, {7, 50}, {1000000, 300}}) {
        EXPECT_EQ(earnings->GetCoinsEarned(hours), coins) << hours;
    }
}

}  // namespace
}  // namespace Quarn::Corvane
