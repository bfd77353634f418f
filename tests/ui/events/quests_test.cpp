/*
 * Opens the reward bag directly through the reward view system and taps it through to the end. The
 * first tap reveals the reward and the last one closes the bag. Payment hangs on the achievement
 * handed over with the state, so the tests compare tier and balance before and after each step.
 */
#include "meta/economy/items/characters_manager.h"
#include "meta/events/achievements/achievements_manager.h"
#include "ui/events/missions/achievement_reward.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class QuestsTest : public PageTest {
protected:
    static AchievementPtr OwnCharacters() { return AppManagers::Achievements().GetAchievement("OwnCharacters"); }

    /// Opens the bag for the reward, with or without the achievement that it pays.
    void OpenBag(const AchievementPtr& achievement) {
        auto state = std::make_shared<AchievementRewardStateInfo>();
        state->Achievement = achievement;
        const RewardPtr keys = Reward(RewardType::Currency, "Keys", 2);
        // The state goes along only when there is an achievement, so the view gets null and not a
        // state with an empty achievement.
        System<RewardViewSystem>().ShowRewardView(keys, RewardPlacement::AchievementsScreen, nullptr,
                                                  achievement ? state : nullptr);
        Play("wait-for 312_AchievementReward\nwait 0.5");
    }
};

TEST_F(QuestsTest, OnlyTheLastTapOfTheBagCollectsTheTier) {
    // Owning one more character completes the first tier, which leaves it ready to collect.
    AppManagers::Characters().AddCharacter(CharacterOutfitIdentifier("bramble", "default"), RewardOrigin::Default);
    ASSERT_TRUE(OwnCharacters()->IsTierCompleted());
    const int keys = Balance(CurrencyType::Keys);

    OpenBag(OwnCharacters());
    Play("tap Tap\nwait 3");
    EXPECT_EQ(TextOf("TierName"), "Bronze");
    EXPECT_EQ(TextOf("Amount"), "+2 Keys");
    // The amount is already on screen, but tier and balance must not move until the bag closes.
    EXPECT_EQ(OwnCharacters()->CurrentTier, 0);
    EXPECT_EQ(Balance(CurrencyType::Keys), keys);

    Play("tap Tap\nwait-gone 312_AchievementReward");
    EXPECT_EQ(OwnCharacters()->CurrentTier, 1);
    EXPECT_EQ(Balance(CurrencyType::Keys), keys + 2);
}

TEST_F(QuestsTest, ABagWithoutItsAchievementShowsTheAmountAndClosesOnTheLastTap) {
    const int keys = Balance(CurrencyType::Keys);
    OpenBag(nullptr);
    Play("tap Tap\nwait 3");
    EXPECT_EQ(TextOf("Amount"), "+2 Keys");
    EXPECT_FALSE(Find("TierName").ActiveSelf());
    Play("tap Tap\nwait-gone 312_AchievementReward");
    // The keys come from collecting the tier; the bag alone shows an amount and pays nothing.
    EXPECT_EQ(Balance(CurrencyType::Keys), keys);
}

}  // namespace
}  // namespace Quarn::Corvane
