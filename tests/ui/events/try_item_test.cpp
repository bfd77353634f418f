#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/events/rewarded/rewarded_popups.h"
#include "ui/framework/popups/popup_rules.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class TryItemTest : public PageTest {
protected:
    static TryItemPopupData& Popup() { return *GameDataManager::Instance().RewardedPopups()->TryItemPopups.front(); }

    static void Pool(std::initializer_list<std::string> productIds) {
        Popup().AvailableProducts.clear();
        for (const std::string& id : productIds) {
            auto entry = std::make_shared<TryItemPoolEntry>();
            entry->ProductId = entry->ReferenceProductId = id;
            entry->Weight = 1;
            Popup().AvailableProducts.push_back(entry);
        }
    }

    void Open() {
        ASSERT_TRUE(
            RewardedPopupHelper::ShowPopup(GameDataManager::Instance().RewardedPopups()->TryItemPopups.front()));
        Play("wait-for 548_TryItem\nwait 1");
    }
};

TEST_F(TryItemTest, OnlyCharactersAreOfferedForATrial) {
    CurrentProfile().Stats().AddTotalRuns(50);
    const auto requirement = CreatePopupRequirement(PopupType::Rewarded_TryItem);
    Pool({"board_melon"});
    EXPECT_FALSE(requirement->Validate());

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
    AppManagers::Characters().SelectCharacter("bramble", "default");
    Play("wait 2\nexpect view == 548_TryItem\nexpect runState == MainMenu");

    WatchVideo("Watch");
    Play("wait-until runState == Playing 10\nexpect character == odo.default");
}

}  // namespace
}  // namespace Quarn::Corvane
