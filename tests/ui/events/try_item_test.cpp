/*
 * Tests the popup that lends a character for one run and afterwards offers it for sale. Pool
 * narrows the products in the shared game data and TrialRunWith writes the profile state that a
 * finished trial leaves, so each test controls which runner comes up. The saved state decides
 * between trial and purchase when the popup opens, so it has to be written before that.
 */
#include "app/app_core.h"
#include "app/app_time.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/events/rewarded/rewarded_popups.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/popups/popup_rules.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class TryItemTest : public PageTest {
protected:
    static TryItemPopupData& Popup() { return *GameDataManager::Instance().RewardedPopups()->TryItemPopups.front(); }

    // Replaces the pool in the shared data. Equal weights give each listed product the same
    // chance.
    static void Pool(std::initializer_list<std::string> productIds) {
        Popup().AvailableProducts.clear();
        for (const std::string& id : productIds) {
            auto entry = std::make_shared<TryItemPoolEntry>();
            entry->ProductId = entry->ReferenceProductId = id;
            entry->Weight = 1;
            Popup().AvailableProducts.push_back(entry);
        }
    }

    // Returns a reference into the profile, creating the state on first use, so assignments
    // through it change the saved state.
    static TryItemPopupState& Trial() { return CurrentProfile().RewardedPopups().GetOrCreateTryItemState(Popup().ID); }

    /// As after a trial run with that runner: the end of the run offers it for its price.
    static void TrialRunWith(const std::string& productId) {
        Trial().LastOfferedProducts = {productId};
        Trial().ShouldOfferPurchase = true;
        // Index 0 is the popup that Popup() returns, the first in the list; -1 means that no trial
        // is waiting.
        CurrentProfile().RewardedPopups().LastTriedPopupIndex = 0;
    }

    void Open() {
        ASSERT_TRUE(
            RewardedPopupHelper::ShowPopup(GameDataManager::Instance().RewardedPopups()->TryItemPopups.front()));
        Play("wait-for 548_TryItem\nwait 1");
    }
};

TEST_F(TryItemTest, OnlyCharactersAreOfferedForATrial) {
    // Enough runs that the refusal below can come from the pool alone.
    CurrentProfile().Stats().AddTotalRuns(50);
    const auto requirement = CreatePopupRequirement(PopupType::Rewarded_TryItem);
    Pool({"board_melon"});
    EXPECT_FALSE(requirement->Validate());

    // The board stays in the pool next to the character, so the draw has to leave it out rather
    // than refuse the whole pool.
    Pool({"board_melon", "bramble"});
    EXPECT_TRUE(requirement->Validate());
    Open();
    EXPECT_EQ(TextOf("SubHeader"), "Run as Bramble!");
    const auto& offered = CurrentProfile().RewardedPopups().GetOrCreateTryItemState(Popup().ID).LastOfferedProducts;
    EXPECT_EQ(offered, std::vector<std::string>{"bramble"});
}

TEST_F(TryItemTest, AGraphicsReloadWithoutAVideoStartsNoRun) {
    Pool({"odo"});
    Open();
    AppManagers::Characters().AddCharacter(CharacterOutfitIdentifier("bramble", "default"), RewardOrigin::Default);
    // Selecting another character reloads the graphics while the offer is open. The popup must not
    // take that for the start of the trial.
    AppManagers::Characters().SelectCharacter("bramble", "default");
    Play("wait 2\nexpect view == 548_TryItem\nexpect runState == MainMenu");

    WatchVideo("Watch");
    // The run uses the offered runner, although bramble is the selected one.
    Play("wait-until runState == Playing 10\nexpect character == odo.default");
}

TEST_F(TryItemTest, BuyingTheRunnerAfterItsTrialEndsTheOfferThroughItsRewardScreen) {
    CurrentProfile().Stats().AddTotalRuns(50);
    // Two runners are in the pool, but the sale must name odo, the one that was tried, and not
    // draw again.
    Pool({"odo", "bramble"});
    TrialRunWith("odo");
    // Kept to show that a purchase does not move the schedule for the next trial.
    const int minRunToShow = Trial().MinRunToShow;
    int callbacks = 0;
    ASSERT_TRUE(AppManagers::Popups().TryShowSpecific(PopupType::BuyTrialItems,
                                                      BuyTrialItemData{[&callbacks] { ++callbacks; }}));
    Play("wait-for 548_TryItem\nwait 1\ngrant Currency Coins 20000\ntap Buy\nwait-for 402_NewCharacter\nwait-for Hint");
    // The popup is behind the reward screen and has not ended yet, so the caller must not be told
    // so far.
    EXPECT_EQ(callbacks, 0);

    // The reward screen replaced the popup, which closes once it is back at the front.
    Play("key escape\nwait 1");
    EXPECT_NE(Navigator().CurrentViewContext()->ViewName(), "548_TryItem");
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(AppManagers::Shop().IsProductOwned(*GameDataManager::Instance().Products()->GetProduct("odo")));
    EXPECT_EQ(Trial().LastOfferedProducts, std::vector<std::string>{"odo"});
    EXPECT_EQ(Trial().MinRunToShow, minRunToShow);
    // The waiting trial is cleared, so the runner just bought is not offered once more.
    EXPECT_EQ(CurrentProfile().RewardedPopups().LastTriedPopupIndex, -1);
}

// A full-screen view over either offer, and the popup comes back with the same runner and changes nothing more.
TEST_F(TryItemTest, AnOfferReplacedByAFullScreenViewComesBackUnchanged) {
    for (const bool purchase : {false, true}) {
        SCOPED_TRACE(purchase ? "purchase" : "trial");
        CurrentProfile().Stats().AddTotalRuns(50);
        Pool({"odo", "bramble"});
        // Clears what the earlier pass left behind. It has to come before TrialRunWith, whose
        // values it would otherwise wipe.
        Trial() = {};
        // The day's memory of offers is not over, or the home screen below, prepared again, would clear it.
        CurrentProfile().RewardedPopups().LastTryItemReset = AppCore::Time().ClientTime();
        if (purchase) TrialRunWith("bramble");
        Open();
        const std::string offer = TextOf("SubHeader");
        // A copy, because Trial() returns a reference that would change along with the state and
        // make the comparisons meaningless.
        const TryItemPopupState before = Trial();
        const int lastTried = CurrentProfile().RewardedPopups().LastTriedPopupIndex;

        Play("open-view ui/views/402_NewCharacter\nwait-for Hint\nkey escape\nwait-for 548_TryItem\nwait 1");
        EXPECT_EQ(TextOf("SubHeader"), offer);
        EXPECT_EQ(Trial().LastOfferedProducts, before.LastOfferedProducts);
        EXPECT_EQ(Trial().MinRunToShow, before.MinRunToShow);
        // False in both passes: the first showing of a purchase offer uses the flag up, so the
        // popup that comes back must know by other means what it was offering.
        EXPECT_FALSE(Trial().ShouldOfferPurchase);
        EXPECT_EQ(CurrentProfile().RewardedPopups().LastTriedPopupIndex, lastTried);
        Play("tap Close\nwait-gone 548_TryItem");
    }
}

}  // namespace
}  // namespace Quarn::Corvane
