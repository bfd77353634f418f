/*
 * Opens the rewarded popups, either through the schedule or directly through the helper, and
 * follows coins, clock and views to the end of each offer. Time away is set by moving the saved
 * time of the last earnings back, not by moving the clock. Both a claim and a dismissal must bring
 * that time up to now, or the same hours could be offered again.
 */
#include "ui/events/rewarded/rewarded_popups.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "engine/canvas/image.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class RewardedPopupsTest : public PageTest {
protected:
    static RewardedPopupDataCollection& Popups() { return *GameDataManager::Instance().RewardedPopups(); }
    static DateTime Now() { return AppCore::Time().ClientTime(); }
    static RewardedPopupModel& Model() { return CurrentProfile().RewardedPopups(); }

    // A failed assertion in here leaves just this helper; the calling test is marked as failed but
    // runs on.
    void Open(const std::shared_ptr<RewardedPopupData>& data, const std::string& view) {
        ASSERT_TRUE(RewardedPopupHelper::TryShowRewardedPopup(data));
        Play("wait-for " + view + "\nwait 0.5");
    }

    void AwayFor(TimeSpan span) { Model().LastTimeOfflineEarningsGiven = Now() - span; }
};

TEST_F(RewardedPopupsTest, TheScheduleOffersTheEarningsOfTimeAwayToAPlayerWithRunsBehindThem) {
    AwayFor(TimeSpan(3, 0, 0));
    // Three hours away are not enough for a player without runs. Adding three runs is the one
    // change before the second try, so it must be what makes the popup eligible.
    EXPECT_FALSE(
        AppManagers::Popups().GetEligiblePopups(PopupPlacement::Post).TryOpenFirstOfPlacement(PopupPlacement::Post));
    CurrentProfile().Stats().AddTotalRuns(3);
    EXPECT_TRUE(
        AppManagers::Popups().GetEligiblePopups(PopupPlacement::Post).TryOpenFirstOfPlacement(PopupPlacement::Post));
    Play("wait-for 546_OfflineEarnings");
}

TEST_F(RewardedPopupsTest, OfflineEarningsCountWholeCooldownsAndAVideoMultipliesThem) {
    // One minute short of six hours: the unfinished cooldown at the end earns nothing, and the
    // offer stays at 200.
    AwayFor(TimeSpan(5, 59, 0));
    const int coins = Balance(CurrencyType::Coins);
    Open(Popups().OfflineEarningsPopup, "546_OfflineEarnings");
    EXPECT_EQ(TextOf("Amount"), "200");
    WatchVideo("Watch");
    Play("wait-gone 546_OfflineEarnings");
    // The video doubles the 200 to 400 in total; it does not add 400 to them.
    EXPECT_EQ(Balance(CurrencyType::Coins), coins + 400);
    EXPECT_LT((Now() - Model().LastTimeOfflineEarningsGiven).TotalMinutes(), 1.0);
}

TEST_F(RewardedPopupsTest, DismissedOfflineEarningsAreForfeitAndTheNextPeriodStarts) {
    AwayFor(TimeSpan(30, 0, 0));
    const int coins = Balance(CurrencyType::Coins);
    Open(Popups().OfflineEarningsPopup, "546_OfflineEarnings");
    EXPECT_EQ(TextOf("Amount"), "1,000");
    Play("tap Close\nwait-gone 546_OfflineEarnings");
    // Closing pays nothing, yet the saved time still moves to now, so the 1,000 coins cannot be
    // claimed later.
    EXPECT_EQ(Balance(CurrencyType::Coins), coins);
    EXPECT_LT((Now() - Model().LastTimeOfflineEarningsGiven).TotalMinutes(), 1.0);
}

TEST_F(RewardedPopupsTest, TimedRichesWaitForAVideoAndGrantNothingWhenTheClockRunsOut) {
    const int coins = Balance(CurrencyType::Coins);
    Open(Popups().TimedRichesPopup, "545_TimedRiches");
    // A video left early gives nothing, and the clock stood still while it played.
    Play("tap Watch\nwait-for LeaveHint\ntap Backdrop\nwait 1");
    // Leaving the video must land back on the offer, with its clock not yet run out.
    EXPECT_EQ(Navigator().CurrentViewContext()->ViewName(), "545_TimedRiches");
    Play("wait 15\nwait-gone 545_TimedRiches");
    EXPECT_EQ(Balance(CurrencyType::Coins), coins);
}

TEST_F(RewardedPopupsTest, TimedRichesReplacedByAFullScreenViewComeBackWithTheSamePrizesAndClock) {
    Open(Popups().TimedRichesPopup, "545_TimedRiches");
    Play("wait 4");
    const std::string prizes = TextOf("First") + " + " + TextOf("Second");
    const float timeLeft = Ref(Find("Fill").GetComponent<Image>())->FillAmount();
    // Proves that the clock has visibly run. Without this, a clock that restarted at full could
    // pass the comparison at the end.
    ASSERT_LT(timeLeft, 0.8f);

    Play("open-view ui/views/402_NewCharacter\nwait-for Hint\nkey escape\nwait-for 545_TimedRiches");
    EXPECT_EQ(TextOf("First") + " + " + TextOf("Second"), prizes);
    // The clock may have gone on or stood still behind the other view, but it must not have gained
    // time.
    EXPECT_LE(Ref(Find("Fill").GetComponent<Image>())->FillAmount(), timeLeft);
}

TEST_F(RewardedPopupsTest, ASurpriseGiftIsABoxThatOpensAfterItsVideo) {
    Open(Popups().SurpriseGiftPopup, "547_SurpriseGift");
    // The video pays no balance here; it hands over to the box view.
    WatchVideo("Watch");
    Play("wait-for 410_OpenLootbox");
}

}  // namespace
}  // namespace Quarn::Corvane
