// The season hunt's list of tiers, in the running game.

#include "app/app_managers.h"
#include "engine/scene/scenes.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/events/season/season_hunt_panel.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class SeasonScreenTest : public PageTest {
protected:
    static SeasonHuntManager& Season() { return AppManagers::SeasonHunt(); }

    /// The row of the tier that waits to be claimed is that one, and the list shows the whole of it.
    static void ExpectToClaimInSight(int tier) {
        const SeasonTierPtr& claimable = Season().CurrentSeasonHunt()->NextClaimableTier();
        ASSERT_TRUE(claimable);
        EXPECT_EQ(claimable->TierIndex, tier);
        const SeasonHuntPanel& panel = *Ref(Scenes::FindFirst<SeasonHuntPanel>());
        Node* slot = panel.GetTierWidgetSlotTransform(tier);
        ASSERT_TRUE(slot && panel.GetTierWidget(tier)) << "The row of tier " << tier << " is not built";
        const Rect list = OnScreen(*slot->Parent()->Parent()), row = OnScreen(*slot);
        EXPECT_TRUE(list.YMin() <= row.YMin() && row.YMax() <= list.YMax())
            << "The row of tier " << tier << " lies at " << row.YMin() << " to " << row.YMax() << ", the list shows "
            << list.YMin() << " to " << list.YMax();
    }
};

TEST_F(SeasonScreenTest, TheListOpensOnTheOldestTierWaitingToBeClaimed) {
    // The first visit unlocks the first five tiers while the player watches.
    Season().AddSeasonTokens(45);
    Play("tap OpenSeason\nwait-for 342_NewSeasonHunt\nwait 0.5\ntap Go\nwait-until view == 340_SeasonHunt 2\nwait 8");
    ExpectToClaimInSight(0);
    for (int tier = 0; tier < 2; ++tier) {
        ASSERT_FALSE(Season().ClaimTierRewards(Season().CurrentSeasonHunt()->Tiers().at(tier), false).empty());
    }
    Play("tap Back\nwait-for 020_MainMenu\nwait 1");

    // Tokens earned away from the list, as on another device, unlock many more; the third tier still waits.
    Season().AddSeasonTokens(75);
    Play("tap OpenSeason\nwait-until view == 340_SeasonHunt 2\nwait 8");
    ExpectToClaimInSight(2);
    EXPECT_GT(Season().CurrentSeasonHunt()->CurrentTierIndex(), 10);
}

}  // namespace
}  // namespace Quarn::Corvane
