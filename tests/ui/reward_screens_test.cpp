/*
 * Runs rewards and mystery boxes through the screens that present them and checks what is shown,
 * what is paid out and when the sequence ends. Tests hand over a list with Show or queue pending
 * boxes with OpenBoxes, and many then tap until the home screen is back. The fixture listens to
 * navigation to collect the ids shown, and counts the end callbacks in ended. FillBoxWith swaps
 * the mystery box's contents in the shared game data, which makes the draw predictable.
 */
#include <gmock/gmock.h>

#include <random>

#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "engine/input/input.h"
#include "foundation/events/event_channel.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "presentation/menu/menu_models.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/page_test.h"
#include "ui/shop/loot_table_popup.h"

namespace Quarn::Corvane {
namespace {

using Names = std::vector<std::string>;

// Equal min and max fix the amount, as tests that check a balance need. Callers can change the
// type or multiplier afterwards, since they hold the same object as the table.
std::shared_ptr<LootTableEntryData> Entry(std::string currency, int weight, int min, int max) {
    auto entry = std::make_shared<LootTableEntryData>();
    entry->Type = LootTableEntryType::Currency;
    entry->ID = std::move(currency);
    entry->Weight = weight;
    entry->Min = min;
    entry->Max = max;
    return entry;
}

class RewardScreensTest : public PageTest {
protected:
    void SetUp() override {
        Boot();
        Navigator().OnNavigationDone.AddListener(&scope, [this] {
            const NavigationContextPtr context = Navigator().CurrentViewContext();
            const auto state = context->TryGet<RewardSliceStateInfo>();
            // Several navigations can carry the same state while one reward is on show, so an id
            // is added only when the state object changes. Views without a reward state stop at
            // the first test and leave _lastShown as it was.
            if (state && std::exchange(_lastShown, state) != state) shown.push_back(state->RewardData->ID);
        });
    }

    static RewardViewSystem& Views() { return System<RewardViewSystem>(); }
    static WalletModel& Wallet() { return CurrentProfile().Wallet(); }
    static bool IsHome() {
        return Navigator().CurrentView()->Name() == "020_MainMenu" && !Navigator().HasNavigationQueued();
    }

    void Show(const RewardList& rewards) {
        EconomyScreens::ShowRewards(rewards, RewardPlacement::Default, {&scope, [this] { ++ended; }});
    }
    void Tap() { driver.Tap({270.0f, 560.0f}); }

    void TapUntilHome() {
        driver.Wait(0.1);
        for (int taps = 0; !IsHome(); ++taps) {
            // The limit turns a screen that never closes into a failure naming it, not an endless
            // loop. The assertion leaves only this helper, so the calling test goes on.
            ASSERT_LT(taps, 100) << "stuck on " << Navigator().CurrentView()->Name();
            Tap();
            driver.Wait(0.3);
        }
    }

    /// Makes this all that a mystery box can hold.
    static void FillBoxWith(std::vector<std::shared_ptr<LootTableEntryData>> entries) {
        const auto table = std::make_shared<LootTableData>();
        table->Entries = std::move(entries);
        GameDataManager::Instance().LootBoxes()->GetLootBoxData("mystery_box")->LootTable = table;
    }

    void OpenBoxes(const Names& ids) {
        // The boxes are queued before the first opens; the view then works through the queue. The
        // callback is set on the state returned, and stands for the end of the whole queue, not of
        // one box.
        for (const std::string& id : ids) Wallet().AddPendingLootBox({.LootboxID = id});
        const auto context =
            Views().ShowQueuedLootboxRewardView(ids.front(), RewardOrigin::Default, RewardPlacement::EndRun);
        context->Get<RewardSliceStateInfo>()->CloseCallback = [this] { ++ended; };
    }

    Names shown;  ///< The ids of the rewards whose screens opened.
    int ended = 0;

private:
    std::shared_ptr<RewardSliceStateInfo> _lastShown;
};

TEST_F(RewardScreensTest, ASequenceShowsEachRewardThatHasAScreenAndEndsOnce) {
    // This frame has had a navigation already.
    Navigator().QueueNavigation(Navigator().CurrentView());
    Show({Coins(100), Reward(RewardType::Powerup, "magnet"), Reward(RewardType::Trophy, "gold"),
          Reward(RewardType::Character, "kestin"), Reward(RewardType::Hoverboard, "default")});
    TapUntilHome();
    // The powerup has no screen and is passed over, so five rewards give four ids.
    EXPECT_EQ(shown, (Names{"Coins", "gold", "kestin", "default"}));
    EXPECT_EQ(ended, 1);

    Show({Reward(RewardType::Powerup, "magnet")});
    EXPECT_EQ(ended, 2) << "nothing to show ends at once";
}

TEST_F(RewardScreensTest, RewardsThatArriveDuringASequenceAreNotLost) {
    Show({Coins(100)});
    // The four requests come at three points: two before the first screen is up, one on the reward
    // screen and one on its details. Each keeps its own end callback, hence four ends.
    Show({Reward(RewardType::Currency, "Keys")});
    Play("wait-for 400_Reward");
    Show({Reward(RewardType::Currency, "HeadStarts")});
    Play("wait-for 401_RewardDetails");
    Show({Reward(RewardType::Currency, "Hoverboards")});
    TapUntilHome();
    EXPECT_EQ(shown, (Names{"Coins", "Keys", "HeadStarts", "Hoverboards"}));
    EXPECT_EQ(ended, 4);
}

TEST_F(RewardScreensTest, AViewAfterTheQueueTakesThePlaceOfTheEvent) {
    Views().OnLastRewardShown.AddListener(&scope, [this] { ++ended; });
    Views().QueueRewardView(Coins(100), RewardPlacement::Store,
                            Resources::Load<ViewConfig>("ui/views/411_LootboxContent"));
    Play("wait 2\nkey escape\nwait 1\nexpect view == 411_LootboxContent");
    EXPECT_EQ(ended, 0);
}

TEST_F(RewardScreensTest, AnEarlyTapRevealsOnlyOnce) {
    int reveals = 0;
    Resources::Load<EventChannel>("audio/channels#RewardShow")->AddListener(&scope, [&] { ++reveals; });
    Show({Coins(100)});
    // The first escape, at 0.2 seconds, comes too early and leaves the reward screen up; the
    // second, at 0.6, reveals at once. The two seconds after it leave room for a timed reveal to
    // sound again, which must not happen.
    Play(
        "wait 0.2\nkey escape\nexpect view == 400_Reward\nwait 0.4\nkey escape\nwait 0.05\nexpect view == "
        "401_RewardDetails\nwait 2");
    EXPECT_EQ(reveals, 1);
}

TEST_F(RewardScreensTest, RewardsWithoutALookCanStillBeClosed) {
    for (const char* error : {"has no visuals", "There is no", "currencies.IAP"}) driver.Allow(error);
    // No coins at all, as when the clock moved between an offer and its claim, is no reward to show.
    Show({Coins(0), Reward(RewardType::Currency, "IAP"), Reward(RewardType::Hoverboard, "plank"),
          Reward(RewardType::Character, "nobody")});
    TapUntilHome();
    EXPECT_EQ(shown, (Names{"IAP", "plank", "nobody"}));
}

TEST_F(RewardScreensTest, AVideoMultipliesAPrizeUnlessItsMultiplierHasNoPlacement) {
    SetBalance(CurrencyType::Coins, 0);
    const auto prize = Entry("Coins", 1, 100, 100);
    FillBoxWith({prize});

    // The table holds this same object, so changing the multiplier here changes the next draw.
    // With 5 there is no video to watch and the prize stays 100.
    prize->Multiplier = 5;
    OpenBoxes({"mystery_box"});
    Play("tap Box\nwait-for 401_RewardDetails\nwait-gone Watch");
    TapUntilHome();

    prize->Multiplier = 3;
    OpenBoxes({"mystery_box"});
    Play("tap Box\nwait-for Watch\nwait 1\ntap Watch\nwait-for CloseAd\ntap CloseAd\nwait 2\nwait-gone Watch");
    TapUntilHome();
    // 100 from the first box and 3 times 100 from the second.
    EXPECT_EQ(Balance(CurrencyType::Coins), 400);
}

TEST_F(RewardScreensTest, AMultipliedPrizeIsShownAtTheLimitOfWhatTheWalletHolds) {
    // Three times 1,000,000,000 exceeds what a 32-bit signed integer holds, 2,147,483,647, so both
    // the amount shown and the balance stop there.
    const auto prize = Entry("Coins", 1, 1'000'000'000, 1'000'000'000);
    prize->Multiplier = 3;
    FillBoxWith({prize});
    OpenBoxes({"mystery_box"});
    Play("tap Box\nwait-for Watch\nwait 1");
    WatchVideo("Watch");
    Play("wait 1");
    const Node& details = *Ref(Navigator().SliceManager()->GetActiveSlice("slice_RewardDetails"))->GetNode();
    const Node& shown = *Ref(Ref(details.FindDescendant("Multiplied"))->FindDescendant("Reward"));
    EXPECT_THAT(Ref(shown.GetComponent<Text>())->GetText(), testing::HasSubstr("2,147,483,647"));
    TapUntilHome();
    EXPECT_EQ(Balance(CurrencyType::Coins), INT32_MAX);
}

TEST_F(RewardScreensTest, AQueueOfBoxesGetsPastAnUnknownOneAndEmptyOnes) {
    driver.Allow("No lootbox data found for id lost_box");
    driver.Allow("loot table");
    FillBoxWith({});
    // Unknown boxes stand first, in the middle and last, so skipping is tried at each place; the
    // two mystery boxes between them hold nothing but still count as opened.
    OpenBoxes({"lost_box", "mystery_box", "lost_box", "mystery_box", "lost_box"});
    TapUntilHome();
    EXPECT_EQ(Wallet().PeekNextPendingLootBox(RewardOrigin::Default), "");
    EXPECT_EQ(Wallet().GetLootBoxesOpened("mystery_box"), 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardScreensTest, TokensFromABoxUnlockTheirCharacterAndTheBoxesGoOn) {
    int price = 0;
    const CharacterOutfitIdentifier next =
        AppManagers::Characters().GetNextTokenUnlockableOutfit(CurrencyType::SprayCan, price);
    // One token short of the price, so the single token in the box completes the outfit. The first
    // id shown is the token's, the second the character's.
    SetBalance(CurrencyType::SprayCan, price - 1);
    const auto token = Entry("SprayCan", 1, 1, 1);
    token->Type = LootTableEntryType::Token;
    FillBoxWith({token});
    OpenBoxes({"mystery_box", "super_mystery_box"});
    TapUntilHome();
    EXPECT_TRUE(AppManagers::Characters().IsOwned(next.Character));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(CharacterOutfitIdentifier::FromID(shown[1]).Character, next.Character);
    EXPECT_EQ(Wallet().GetLootBoxesOpened("super_mystery_box"), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardScreensTest, ABoxWonFromABoxIsShownShutWithItsNameAndOpensNext) {
    const auto box = Entry("mini_mystery_box", 1, 1, 1);
    box->Type = LootTableEntryType::LootBox;
    FillBoxWith({box});
    OpenBoxes({"mystery_box"});
    Play("wait 1\ntap Box\nwait-for 401_RewardDetails\nwait 1");
    const Node& prizes =
        *Ref(Navigator().SliceManager()->GetActiveSlice("slice_OpenLootbox"))->GetNode()->FindDescendant("RewardRoot");
    ASSERT_EQ(prizes.ChildCount(), 1) << "the won box stands where a prize does";
    EXPECT_NE(prizes.Child(0)->GetComponentInChildren<MenuLootboxController>(), nullptr);
    EXPECT_EQ(TextOf("Shared"), "Mini Mystery Box");
    TapUntilHome();
    EXPECT_EQ(Wallet().GetLootBoxesOpened("mini_mystery_box"), 1) << "the won box opened next";
    EXPECT_EQ(Wallet().PeekNextPendingLootBox(RewardOrigin::Default), "");
    EXPECT_EQ(ended, 1);
}

// On both screens that open by touch, the box's and the achievement's bag, the back key stands for the release of a
// finger that is down: without one it opens nothing, and the finger's own release later counts no more.
TEST_F(RewardScreensTest, TheBackKeyOpensOnlyAsTheReleaseOfAFingerThatIsDown) {
    struct Case {
        const char* view;
        const char* slice;
        const char* tapArea;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"410_OpenLootbox", "slice_OpenLootbox", "Box", [this] { OpenBoxes({"mystery_box"}); }},
        {"312_AchievementReward", "slice_AchievementReward", "Tap",
         [] { Views().ShowRewardView(Reward(RewardType::Currency, "Keys", 2), RewardPlacement::AchievementsScreen); }},
    };
    for (const Case& screen : cases) {
        SCOPED_TRACE(screen.view);
        // The prize's details come over the box, so its hint is looked for on its own slice.
        const auto hint = [&] {
            const Node& slice = *Ref(Navigator().SliceManager()->GetActiveSlice(screen.slice))->GetNode();
            return Ref(Ref(slice.FindDescendant("Hint"))->GetComponentInChildren<Text>(true))->GetText();
        };
        screen.open();
        // No finger is down, so the reward stays shut and the hint unchanged.
        Play(std::string("wait-for ") + screen.view + "\nwait 1\nkey escape\nwait 2");
        EXPECT_EQ(hint(), "Tap to open");

        const Vector2 finger = OnScreen(Find(screen.tapArea)).Center();
        Input::FeedTouch(0, TouchPhase::Began, finger);
        // Now escape counts as the lift and opens the reward. The touch itself goes on, so its
        // real release below must not also move the screen on.
        Play("wait 0.1\nkey escape\nwait 3");
        EXPECT_EQ(hint(), "Tap to continue");
        Input::FeedTouch(0, TouchPhase::Ended, finger);
        Play("wait 1");
        EXPECT_NE(Navigator().SliceManager()->GetActiveSlice(screen.slice), nullptr) << "the lift went on";

        TapUntilHome();
    }
    EXPECT_EQ(Wallet().GetLootBoxesOpened("mystery_box"), 1);
}

TEST_F(RewardScreensTest, NoOrderOfTapsAndBackPressesLosesABoxOrTheEnd) {
    FillBoxWith({Entry("Coins", 1, 10, 10)});
    // The fixed seed and the standard's exact definition of mt19937 give the same choices at each
    // run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 1; round <= 8; ++round) {
        Wallet().AddPendingLootBox({.LootboxID = "mystery_box"});
        Show({Coins(5), Reward(RewardType::LootBox, "mystery_box"), Reward(RewardType::Character, "kestin")});
        // ended rises by one per round, so it is also the loop's target. The box is queued once
        // and appears in the list as a reward; opening it twice or not at all would break the
        // count below.
        for (int actions = 0; ended < round; ++actions) {
            ASSERT_LT(actions, 500) << "stuck on " << Navigator().CurrentView()->Name();
            // On average a quarter of the choices press escape, a quarter tap the prize list and
            // half tap the usual spot. Pauses of 0 to 19 frames follow, so presses land at many
            // different points of the screens' changes.
            const auto choice = random() % 4;
            if (choice == 0) Play("key escape");
            if (choice == 1) driver.Tap({45.0f, 920.0f});  // The list of prizes, on the box's screen.
            if (choice >= 2) Tap();
            if (ended < round) driver.Step(static_cast<int>(random() % 20));
        }
        EXPECT_TRUE(IsHome());
        EXPECT_EQ(Wallet().GetLootBoxesOpened("mystery_box"), round);
    }
}

TEST_F(RewardScreensTest, APrizeListIsAsTallAsItsRowsUntilTheyScroll) {
    // The mini box's four prizes fill their well; the super box's eight scroll in a well of the full height.
    std::vector<std::pair<float, float>> heights;
    for (const char* box : {"mini_mystery_box", "super_mystery_box"}) {
        Play(fmt::format(
            "present LootBox {}\nwait-for 410_OpenLootbox\nwait 1\ntap Prizes\nwait-for 411_LootboxContent\nwait 0.5",
            box));
        // The well is the visible area and the rows its content, so rows taller than the well mean
        // that the list scrolls.
        heights.emplace_back(OnScreen(Find("List")).height, OnScreen(Find("Rows")).height);
        Play("tap Close\nwait-gone 411_LootboxContent");
        TapUntilHome();
    }
    const auto [miniWell, miniRows] = heights[0];
    const auto [well, rows] = heights[1];
    EXPECT_NEAR(miniWell, miniRows, 1.0f);
    EXPECT_GT(rows, well + 1.0f);
    EXPECT_GT(well, miniWell * 1.2f);
}

TEST_F(RewardScreensTest, PrizesAreListedInBandsOfChanceAndMergedWithinOne) {
    // The weights add up to 1000, so a weight of 451 is 45.1 percent. Coins of 300 and 200 merge
    // into 50.0 with the range 100 to 500, and keys of 40 and 5 into 4.5; the coins of weight 4
    // stay a row of their own at 0.4. Rows come in falling order of chance.
    LootTableData table;
    table.Entries = {Entry("Coins", 4, 9000, 9000),   Entry("Keys", 40, 1, 1),       Entry("Coins", 300, 100, 200),
                     Entry("Hoverboards", 451, 1, 3), Entry("Coins", 200, 500, 500), Entry("Keys", 5, 10, 10)};
    Names rows;
    for (const LootTableVisualEntry& row : LootTableVisualizationHelper::GetLootTableVisualization(table)) {
        rows.push_back(fmt::format("{} {}-{} {:.1f}", row.ID, row.Min, row.Max, row.Chance * 100.0f));
    }
    EXPECT_EQ(rows, (Names{"Coins 100-500 50.0", "Hoverboards 1-3 45.1", "Keys 1-10 4.5", "Coins 9000-9000 0.4"}));
}

}  // namespace
}  // namespace Quarn::Corvane
