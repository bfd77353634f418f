/*
 * Checks how promotions are chosen and shown: which popup layout a promotion gets, when popups may
 * appear by themselves, what the home row offers and where a call to action leads. The layout and
 * thumbnail tests hand small records straight to PromotionsHelper, while the others work with
 * promotions found in the shared game data and drive the screens with short scripts. Popup times
 * live both in the helper's session memory and in the profile, so the fixture clears the former
 * before each test.
 */
#include "content/data/game_data.h"
#include "engine/scene/scenes.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "profile/profile_model.h"
#include "ui/events/challenges/challenges_slice.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/page_test.h"
#include "ui/shop/promotions/promotion_buttons.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

class PromotionsTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Popup times kept in memory don't depend on the profile, so without this a popup shown by
        // one test could hold back those of the next.
        PromotionsHelper::ResetSessionData();
    }

    static std::vector<std::shared_ptr<ScheduledPromotionData>>& All() {
        return GameDataManager::Instance().Promotions()->AllPromotions;
    }

    /// A running promotion that pops up every `cooldown` seconds.
    static std::shared_ptr<ScheduledPromotionData> Popping(std::string_view id, int cooldown = 600) {
        const auto found = std::ranges::find_if(All(), [&](const auto& p) { return p->ID == id; });
        EXPECT_NE(found, All().end());
        const auto& promotion = *found;
        EXPECT_TRUE(promotion->PromotionData) << id;
        // The new record replaces the promotion's popup data in the game data itself, so the
        // helper sees the cooldown, and a later write through the returned pointer reaches it too.
        auto popup = std::make_shared<PopupPromotionDisplayData>();
        popup->MainScreenCooldownSeconds = cooldown;
        promotion->PromotionData->PopupPromotionDisplayData = popup;
        return promotion;
    }

    static ProductPtr Product(ProductType type) {
        auto product = std::make_shared<ProductData>();
        product->ProductType = type;
        return product;
    }
};

TEST_F(PromotionsTest, APopupTakesItsVariantFromTheRecordElseFromTheProductCount) {
    // Default leaves the choice to the number of products: one or two give SingleProduct, three
    // give ThreeSeparateItems. A type set in the record wins over the count, so TwoBundles stays
    // although three products are listed.
    const std::tuple<PromotionPopupType, int, PromotionPopupType> cases[] = {
        {PromotionPopupType::Default, 1, PromotionPopupType::SingleProduct},
        {PromotionPopupType::Default, 2, PromotionPopupType::SingleProduct},
        {PromotionPopupType::Default, 3, PromotionPopupType::ThreeSeparateItems},
        {PromotionPopupType::TwoBundles, 3, PromotionPopupType::TwoBundles},
        {PromotionPopupType::BundleWithHighlight, 1, PromotionPopupType::BundleWithHighlight},
    };
    for (const auto& [subType, count, expected] : cases) {
        PromotionData promotion;
        promotion.PopupPromotionDisplayData = std::make_shared<PopupPromotionDisplayData>();
        promotion.PopupPromotionDisplayData->SubType = subType;
        for (int i = 0; i < count; ++i) promotion.ProductsData.push_back(Product(ProductType::CurrencyPack));
        EXPECT_EQ(PromotionsHelper::GetPromotionPopupTypeByPromotionProduct(promotion), expected) << count;
    }
}

TEST_F(PromotionsTest, ThumbnailsHideOnlyForOneBundleOfCharactersAndBoards) {
    // Each item carries the id odo, boards too, so the outcome can turn only on the reward types
    // and on how many bundles there are.
    const auto bundle = [](std::vector<RewardType> types) {
        ProductPtr product = Product(ProductType::Bundle);
        for (RewardType type : types) product->Items.push_back(Reward(type, "odo"));
        return product;
    };
    PromotionData promotion;
    promotion.ProductsData = {bundle({RewardType::Character, RewardType::Hoverboard})};
    EXPECT_FALSE(PromotionsHelper::ShouldShowThumbnails(promotion));
    promotion.ProductsData = {bundle({RewardType::Character, RewardType::Currency})};
    EXPECT_TRUE(PromotionsHelper::ShouldShowThumbnails(promotion));
    // The same two types that hid the thumbnails within one bundle show them again when split over
    // two.
    promotion.ProductsData = {bundle({RewardType::Character}), bundle({RewardType::Hoverboard})};
    EXPECT_TRUE(PromotionsHelper::ShouldShowThumbnails(promotion));
}

TEST_F(PromotionsTest, APopupWaitsForItsCooldownEvenWhenTheProfileForgetsIt) {
    // With the other promotions gone, the answers below speak for the welcome pack alone; another
    // promotion that could pop up would otherwise mask its cooldown.
    All().erase(std::ranges::remove_if(All(), [](const auto& p) { return p->ID != "welcome_pack"; }).begin(),
                All().end());
    const auto promotion = Popping("welcome_pack", 600);
    driver.Allow("No ViewConfig is mapped");  // Only the cooldown matters here.
    ASSERT_TRUE(PromotionsHelper::CanShowPromotionPopups());
    // Showing the popup records the time twice, in the session memory and in the profile's
    // PromotionsSeenInfo; the steps below take one away at a time.
    EXPECT_TRUE(PromotionsHelper::TryShowPromotionPopup());
    EXPECT_FALSE(PromotionsHelper::CanShowPromotionPopups());

    CurrentProfile().UISeen().PromotionsSeenInfo.clear();  // As a profile from the server would.
    EXPECT_FALSE(PromotionsHelper::CanShowPromotionPopups()) << "the cooldown in memory wins";
    Play("clock +601");
    EXPECT_TRUE(PromotionsHelper::CanShowPromotionPopups());

    // After a restart the stored time decides.
    EXPECT_TRUE(PromotionsHelper::TryShowPromotionPopup());
    // Only the memory is dropped here. The time that the second showing left in the profile still
    // blocks the popup until that is cleared as well.
    PromotionsHelper::ResetSessionData();
    EXPECT_FALSE(PromotionsHelper::CanShowPromotionPopups());
    CurrentProfile().UISeen().PromotionsSeenInfo.clear();
    EXPECT_TRUE(PromotionsHelper::CanShowPromotionPopups());

    // Neither store holds a time at this point, so the refusal can come only from the zero.
    promotion->PromotionData->PopupPromotionDisplayData->MainScreenCooldownSeconds = 0;
    EXPECT_FALSE(PromotionsHelper::CanShowPromotionPopups()) << "no cooldown: it never pops up by itself";
}

TEST_F(PromotionsTest, EachPromotionOpensItsPopup) {
    const std::pair<const char*, const char*> cases[] = {
        {"welcome_pack", "531_PromotionBundleWithHighlight"},
        {"multiplier_pack", "530_PromotionSingleProduct"},
        {"boost_of_the_week", "530_PromotionSingleProduct"},
        {"board_trio", "533_PromotionThreeItems"},
        {"value_duo", "532_PromotionTwoBundles"},
    };
    for (const auto& [id, view] : cases) {
        const auto found = std::ranges::find_if(All(), [&](const auto& p) { return p->ID == id; });
        ASSERT_NE(found, All().end()) << id;
        driver.Wait(0.2);
        // GetAction only builds the action; the trailing call runs it. The script then closes the
        // popup so that the next promotion opens from the screen beneath, not over its
        // predecessor.
        PromotionsHelper::GetAction(nullptr, CallToActionType::OpenPopup, nullptr, *found, false)();
        Play(fmt::format("wait 0.6\nexpect view == {}\ntap Close\nwait 0.5", view));
    }
}

TEST_F(PromotionsTest, TheHomeRowShowsTheFirstPromotionsThatAreNotSoldOut) {
    // The home screen lies below the top bar.
    const auto at = [](std::string_view name) -> Node& { return *Ref(Navigator().GetNode()->FindDescendant(name)); };
    const auto shown = [&] {
        std::vector<std::string> icons;
        for (const char* button : {"Promotion1", "Promotion2"}) {
            if (at(button).ActiveSelf()) icons.push_back(button);
        }
        return icons;
    };
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_TRUE(at("FirstPurchase").ActiveSelf());
    EXPECT_TRUE(at("FreeTokenBox").ActiveSelf());

    // The welcome pack bought, the next one in the data's order takes its place; Nova came with it.
    AppManagers::Shop().ProcessPurchasedProduct(
        GameDataManager::Instance().Products()->GetProduct("quince_welcomepack_03"));
    Play("wait 0.5");
    PromotionsButtonWidget& row = *at("Offers").GetComponent<PromotionsButtonWidget>();
    row.ShowPromotions();
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_FALSE(at("FirstPurchase").ActiveSelf());
    // The three-item popup belongs to board_trio, which shows that the first slot has moved on
    // from the welcome pack.
    Play("tap Promotion1\nwait-for 533_PromotionThreeItems");
}

TEST_F(PromotionsTest, AChallengeCallToActionOpensThatChallengesTab) {
    const auto found = std::ranges::find_if(All(), [](const auto& p) { return p->ID == "multiplier_pack"; });
    ASSERT_NE(found, All().end());
    // Copying the schedule record still shares its PromotionData, so that is copied as well;
    // otherwise the linked challenge would be written into the game data.
    auto promotion = std::make_shared<ScheduledPromotionData>(**found);
    promotion->PromotionData = std::make_shared<PromotionData>(*promotion->PromotionData);
    promotion->PromotionData->LinkedChallengeId = "coinMeter";
    PromotionsHelper::GetAction(nullptr, CallToActionType::OpenChallenge, nullptr, promotion, false)();
    Play("wait-for 300_Challenges\nwait 1");
    EXPECT_EQ(Ref(Scenes::FindFirst<GenericChallengesSlice>())->ActiveIndex(), 1);
}

TEST_F(PromotionsTest, TheSeasonButtonOfThreeItemsOpensTheSeasonAtThatReward) {
    // January's season ends with Juniper's polar outfit.
    const auto found = std::ranges::find_if(All(), [](const auto& p) { return p->ID == "board_trio"; });
    ASSERT_NE(found, All().end());
    auto promotion = std::make_shared<ScheduledPromotionData>(**found);
    promotion->PromotionData = std::make_shared<PromotionData>(*promotion->PromotionData);
    // The product is copied too before its items are replaced. It goes into the first place of the
    // popup, whose View button the script taps.
    auto polar = std::make_shared<ProductData>(*GameDataManager::Instance().Products()->GetProduct("juniper"));
    polar->Items = {Reward(RewardType::Character, "juniper.polar")};
    promotion->PromotionData->ProductsData.at(0) = polar;
    // Looked up before the tap, as the season screen must be told to scroll to this very reward;
    // without one the last comparison would prove nothing.
    const RewardPtr reward =
        AppManagers::SeasonHunt().FindSeasonHuntItemReward(CharacterOutfitIdentifier("juniper", "polar"));
    ASSERT_TRUE(reward);
    AppManagers::SeasonHunt().NewSeasonHuntPopupShown();

    PromotionsHelper::GetAction(nullptr, CallToActionType::OpenPopup, nullptr, promotion, false)();
    Play("wait-for 533_PromotionThreeItems\nwait 0.6\ntap First/View\nwait-for 340_SeasonHunt\nwait 0.5");
    const auto state = Navigator().CurrentViewContext()->TryGet<SeasonHuntPanelStateInfo>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->AutoScrollReward, reward);
}

}  // namespace
}  // namespace Quarn::Corvane
