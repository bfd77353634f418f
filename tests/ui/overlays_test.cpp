// Banners, badges, flying icons and colour schemas, in the running game.

#include <gmock/gmock.h>

#include <set>

#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "content/data/promotion_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/render/screen.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/missions/missions_manager.h"
#include "online/auth/auth_manager.h"
#include "platform/standins/stand_in_store.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/goals/milestones.h"
#include "support/allocations.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/banners/dropdown.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/flying/flying_sprite_controller.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/page_test.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {
namespace {

class OverlaysTest : public PageTest {
protected:
    static DropdownPanel& Banners() { return *UIManager::Instance()->DropdownPanel(); }

    /// The message of each banner that shows from now until they have all gone.
    std::vector<std::string> WatchBanners() {
        std::vector<std::string> messages;
        while (driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 0.5)) {
            messages.push_back(
                Banners().ActiveDropdown()->GetNode()->FindDescendant("Message")->GetComponent<Text>()->GetText());
            driver.WaitUntil([] { return !Banners().ActiveDropdown(); });
        }
        return messages;
    }
};

TEST_F(OverlaysTest, BannersShowOneAfterTheOtherAndAWarningOnScreenIsNotRepeated) {
    WatchBanners();
    const UserWarning warning{"Trouble", "No connection", ""};
    Banners().HandleUserWarning(warning);
    driver.Step(2);
    Banners().HandleUserWarning(warning);
    WalletModel& wallet = CurrentProfile().Wallet();
    wallet.AddCurrency(CurrencyType::Coins, 1500, RewardOrigin::Default);
    wallet.RemoveCurrency(CurrencyType::Coins, 100);
    Banners().HandleGenericDropdown("Hello");
    // A link names the network, not the player's name there.
    AppManagers::Auth().OnProviderConnected.Raise(AuthProvider::Facebook);
    EXPECT_EQ(WatchBanners(),
              (std::vector<std::string>{"No connection", "+1,500 Coins", "Hello", "Connected to\nFacebook"}));
}

// Gains come in bursts, as a meter's boxes are opened one after another: the banner on screen names the newest once the
// one before it has been read, not a prize or two behind. Nothing else hurries a gain, nor a gain anything else.
TEST_F(OverlaysTest, AGainThatHasBeenReadGivesWayToTheNextGain) {
    const auto shown = [] {
        const Dropdown* banner = Banners().ActiveDropdown();
        return banner ? banner->GetNode()->FindDescendant("Message")->GetComponent<Text>()->GetText() : "";
    };
    const auto showsWithin = [&](std::string_view message, double seconds) {
        return driver.WaitUntil([&] { return shown() == message; }, seconds);
    };
    WalletModel& wallet = CurrentProfile().Wallet();
    WatchBanners();
    wallet.AddCurrency(CurrencyType::Keys, 2, RewardOrigin::Default);
    wallet.AddCurrency(CurrencyType::Coins, 100, RewardOrigin::Default);
    ASSERT_TRUE(showsWithin("+2 Keys", 0.5));
    EXPECT_FALSE(showsWithin("+100 Coins", 0.8)) << "the first gain is read before the next one comes";
    EXPECT_TRUE(showsWithin("+100 Coins", 0.8)) << "and then it makes way, where it would stay 2.5 s";

    Play("wait 1.2");
    Banners().HandleGenericDropdown("Hello");
    wallet.AddCurrency(CurrencyType::Keys, 1, RewardOrigin::Default);
    EXPECT_FALSE(showsWithin("Hello", 0.8)) << "a gain makes way only for a gain next in the queue";
    EXPECT_TRUE(showsWithin("Hello", 1.0));
    EXPECT_FALSE(showsWithin("+1 Key", 1.8)) << "nor does any other banner make way";
    EXPECT_TRUE(showsWithin("+1 Key", 1.5));
}

TEST_F(OverlaysTest, ALinkNamesTheNetworkAsTheSettingsDoInThePlayersLanguage) {
    WatchBanners();
    Play("language es");
    AppManagers::Auth().OnProviderConnected.Raise(AuthProvider::Play);
    AppManagers::Auth().OnProviderDisconnected.Raise(AuthProvider::Facebook);
    EXPECT_EQ(WatchBanners(), (std::vector<std::string>{"Conectado a\nPlay Games", "Desconectado de\nFacebook"}));
}

TEST_F(OverlaysTest, APurchaseThatThePlayerCancelsEndsQuietlyAndAFailedOneSaysSo) {
    WatchBanners();
    const ProductPtr pack = GameDataManager::Instance().Products()->GetProduct("coins_1");
    PurchaseFlowController flow;
    int failures = 0;
    const auto buy = [&](const std::string& answer) {
        flow.DoPurchase(pack, {}, [&] { ++failures; });
        Play("tap " + answer);
        return WatchBanners();
    };
    EXPECT_EQ(buy("Negative"), std::vector<std::string>{});
    dynamic_cast<StandInStore&>(Store::Current()).nextOutcome = StoreOutcome::Failed;
    EXPECT_EQ(buy("Positive"), std::vector<std::string>{"Please try again later. Code: 2001"});
    EXPECT_EQ(failures, 2);
}

TEST_F(OverlaysTest, ANewTryTakesTheLastTrysFailureOffTheScreen) {
    WatchBanners();
    const ProductPtr pack = GameDataManager::Instance().Products()->GetProduct("coins_1");
    PurchaseFlowController flow;
    auto& store = dynamic_cast<StandInStore&>(Store::Current());
    store.nextOutcome = StoreOutcome::Failed;
    flow.DoPurchase(pack);
    Play("tap Positive\nwait 0.3");
    ASSERT_NE(Banners().ActiveDropdown(), nullptr) << "the failure is on screen";
    store.nextOutcome = StoreOutcome::Deferred;
    flow.DoPurchase(pack);
    EXPECT_EQ(Banners().ActiveDropdown(), nullptr) << "the failure went when the next try began";
    Play("tap Positive\nwait-for 90_Dialog");
    EXPECT_EQ(WatchBanners(), std::vector<std::string>{}) << "the payment pending is said alone";
}

// The flow of a purchase that outlives its screen has no screen to give it frames, and must still let go of the
// screen when the store never answers.
TEST_F(OverlaysTest, APurchaseThatOutlivesItsScreenLetsTheScreenGoWhenTheStoreNeverAnswers) {
    const TaskSource<bool> unanswered;
    dynamic_cast<StandInStore&>(Store::Current()).confirm = [unanswered](std::string, std::string) {
        return unanswered.GetTask();
    };
    DoLastingPurchase(GameDataManager::Instance().Products()->GetProduct("coins_1"), {});
    Play("wait 30");
    EXPECT_TRUE(BusyGuard::IsScreenBusy()) << "the purchase still waits";
    Play("wait 31");
    EXPECT_FALSE(BusyGuard::IsScreenBusy());
}

TEST_F(OverlaysTest, TheAchievementBannerSaysATierIsComplete) {
    WatchBanners();
    Play("grant Character odo");
    EXPECT_EQ(WatchBanners(), std::vector<std::string>{"Complete!"});
}

TEST_F(OverlaysTest, TheFirstPurchasesCharacterIsNamedWhereTheLanguagePutsTheName) {
    WatchBanners();
    Play("language ja");
    Play("grant Character nova");
    EXPECT_THAT(WatchBanners(), testing::Contains(LocalizationHelper::GetCharacterName("nova") + "を解放しました"));
}

TEST_F(OverlaysTest, ABannerIsDroppedWhenItsTurnComesOnAViewThatExcludesIt) {
    WatchBanners();
    Banners().HandleGenericDropdown("First");
    CurrentProfile().Wallet().AddCurrency(CurrencyType::Keys, 7, RewardOrigin::Default);
    Banners().HandleGenericDropdown("Last");
    Play("present LootBox mystery_box");
    EXPECT_EQ(WatchBanners(), (std::vector<std::string>{"First", "Last"}));
}

// Along the top of this view: a back button, a title, and a list whose first row is a button. The banner comes to rest
// right below the title, over the list, which the player can scroll; when a view with nothing along its top takes the
// screen, it glides back up.
TEST_F(OverlaysTest, ABannerRestsClearOfTheViewsButtonsAndTitles) {
    WatchBanners();
    Slice& page = Open(R"({
        Back: {base: ui/widgets/back_button, rect: {anchor: top-left, position: [36, -40], size: [156, 162]}},
        Title: {rect: {anchor: stretch-top, height: 160, margins: [220, 0, 220, 260]}, KeepClearOfBanners: {}},
        List: {base: ui/widgets/scroll_list, rect: {anchor: stretch, margins: [0, 0, 0, 440]},
               children: {Rows: {children: {Row: {base: ui/widgets/button_green, rect: [1000, 200]}}}}}})");
    const auto card = [&] {
        driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0);
        driver.Step(40);  // at rest
        return OnScreen(*Banners().ActiveDropdown()->GetNode()->Find("Card"));
    };
    Banners().HandleGenericDropdown("Hello");
    const Rect resting = card();
    const Rect title = OnScreen(*page.GetNode()->FindDescendant("Title"));
    EXPECT_FALSE(resting.Overlaps(OnScreen(*page.GetNode()->FindDescendant("Back"))));
    EXPECT_FALSE(resting.Overlaps(title));
    EXPECT_TRUE(resting.Overlaps(OnScreen(*page.GetNode()->FindDescendant("Row"))));
    EXPECT_LT(title.YMin() - resting.YMax(), 0.1f * title.height + resting.height);

    Play("key escape\nwait-for 020_MainMenu");
    WatchBanners();
    Banners().HandleGenericDropdown("Hello");
    const Rect home = card();
    Play("open-view test/1_Page");
    driver.Step(60);
    EXPECT_FLOAT_EQ(OnScreen(*Banners().ActiveDropdown()->GetNode()->Find("Card")).YMax(), resting.YMax());
    EXPECT_GT(home.YMax(), resting.YMax());
}

// The panel looks after a banner in every frame, whether it rests on the view or waits behind a screen that holds
// banners back, as the revive offer does for the whole of a run's end: none of those frames allocates.
TEST_F(OverlaysTest, ABannerShownOrHeldBackAllocatesNothingFromFrameToFrame) {
    WatchBanners();
    Slice& page = Open(R"({
        Back: {base: ui/widgets/back_button, rect: {anchor: top-left, position: [36, -40], size: [156, 162]}},
        Title: {rect: {anchor: stretch-top, height: 160, margins: [220, 0, 220, 260]}, KeepClearOfBanners: {}},
        List: {base: ui/widgets/scroll_list, rect: {anchor: stretch, margins: [0, 0, 0, 440]}, MakeRoomForBanners: {},
               children: {Rows: {children: {Row: {base: ui/widgets/button_green, rect: [1000, 200]}}}}}})");
    const auto allocationsIn = [&](int frames) {
        const AllocationCounter allocations;
        driver.Step(frames);
        return allocations.Count();
    };
    Banners().HandleGenericDropdown("Hello");
    ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0));
    driver.Step(40);  // at rest
    EXPECT_EQ(allocationsIn(30), 0) << "shown";

    page.GetNode()->AddComponent<HoldBackBanners>();
    ASSERT_TRUE(driver.WaitUntil([] { return !Banners().ActiveDropdown(); }, 1.0));
    driver.Step(2);
    EXPECT_EQ(allocationsIn(30), 0) << "held back";
}

// Each row of this list has a marked title at its top: the banner rests below the first row's title, clear of every
// title, and while the list moves it waits where it is rather than chase the rows.
TEST_F(OverlaysTest, ABannerRestsBelowTheTitlesOfAListAndWaitsWhileTheListMoves) {
    WatchBanners();
    const std::string row =
        "{rect: [1000, 600], children: {Title: {rect: {anchor: stretch-top, height: 100}, "
        "KeepClearOfBanners: {}}}}";
    Slice& page = Open(
        "{List: {base: ui/widgets/scroll_list, rect: {anchor: stretch, margins: [0, 0, 0, 100]}, "
        "children: {Rows: {children: {Row1: " +
        row + ", Row2: " + row + ", Row3: " + row + "}}}}}");
    const auto card = [] { return Ref(Banners().ActiveDropdown())->GetNode()->Find("Card"); };
    const auto titles = [&] {
        std::vector<Rect> found;
        for (KeepClearOfBanners* title : page.GetComponentsInChildren<KeepClearOfBanners>()) {
            found.push_back(OnScreen(*title->GetNode()));
        }
        return found;
    };
    Banners().HandleGenericDropdown("Hello");
    driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0);
    driver.Step(40);
    const Rect resting = OnScreen(*card());
    for (const Rect& title : titles()) EXPECT_FALSE(resting.Overlaps(title));
    const Rect first = OnScreen(*page.GetNode()->FindDescendant("Row1"));
    EXPECT_TRUE(resting.Overlaps(first)) << "below the first title, on its row";

    auto& list = *Ref(page.GetNode()->FindDescendant("List")->GetComponent<ScrollRect>());
    for (int frame = 0; frame < 20; ++frame) {
        list.SetVelocity({0.0f, 2000.0f});
        driver.Step();
    }
    EXPECT_EQ(OnScreen(*card()).YMax(), resting.YMax()) << "waits while the rows go by";
    list.StopMovement();
    driver.Step(40);
    for (const Rect& title : titles()) EXPECT_FALSE(OnScreen(*card()).Overlaps(title));
}

// The missions' screen has buttons and the set's panels all along it: a banner rests below them. On a taller screen
// the set's rows grow, so that the room left under them is the banner's.
TEST_F(OverlaysTest, ABannerOnTheMissionsRestsBelowTheSetsPanelsAndTheMissionsButtons) {
    Play(
        "tap OpenQuests\nwait-for 925_FTUEMissions\nwait 0.5\ntap Go\nwait-for 311_MissionsInfo\nwait 0.5\ntap Ok\n"
        "wait-for MissionsTab\nwait 0.5");
    WatchBanners();
    Node& missions = *Ref(Navigator().SliceManager()->GetActiveSlice("slice_Quests"))->GetNode();
    for (const Vector2Int& size : {Vector2Int(540, 960), {432, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Screen::SetSize(size);
        Play("wait 0.5");
        Banners().HandleGenericDropdown(fmt::format("Hello {}", size.x));
        driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0);
        driver.Step(40);
        const Rect resting = OnScreen(*Ref(Banners().ActiveDropdown())->GetNode()->Find("Card"));
        for (const char* name : {"SetPanel", "Mission1", "Mission2", "Mission3", "RewardPanel"}) {
            EXPECT_FALSE(resting.Overlaps(OnScreen(*Ref(missions.FindDescendant(name))))) << name;
        }
        const Rect reward = OnScreen(*missions.FindDescendant("RewardPanel"));
        EXPECT_LT(resting.YMax(), reward.YMin());
        EXPECT_LT(reward.YMin() - OnScreen(*missions.FindDescendant("Missions")).YMin(), resting.height * 2.0f);
        // The reward's amount stands inside its card, clear of the card's lower edge.
        const Rect amount = OnScreen(*Ref(missions.FindDescendant("SetReward"))->FindDescendant("Name"));
        EXPECT_GE(amount.YMin() - reward.YMin(), reward.height * 0.08f);

        // Nor does it cross the card as it leaves, frame by frame, for as long as any of it shows.
        for (int frame = 0; Banners().ActiveDropdown(); ++frame) {
            ASSERT_LT(frame, 600);
            Node& card = *Ref(Banners().ActiveDropdown()->GetNode()->Find("Card"));
            if (card.GetComponent<CanvasGroup>()->Alpha() > 0.0f) {
                EXPECT_FALSE(OnScreen(card).Overlaps(reward)) << "frame " << frame;
            }
            driver.Step();
        }
    }
    Screen::SetSize({540, 960});
}

// Views of the game whose controls and titles a banner used to cover: a dialog over the missions, which left the
// missions' own top bar out; the achievements, whose cards' names and buttons were not kept clear of; the home,
// whose street is one button under all of it, so that no place seemed clear; and the expedition, whose list of tiers
// makes room below the banner.
TEST_F(OverlaysTest, ABannerRestsClearOfTheControlsAndTitlesOfEveryViewOnScreen) {
    const struct {
        std::string name, reach;
        std::vector<std::pair<std::string, std::string>> clear;  // a node of a slice on screen
    } views[] = {
        {"a dialog over the missions",
         "tap OpenQuests\nwait-for 925_FTUEMissions\nwait 0.5\ntap Go\nwait-for 311_MissionsInfo\nwait 0.5",
         {{"slice_Quests", "Back"}, {"slice_Quests", "Title"}, {"slice_Quests", "MissionsTab"}}},
        {"the achievements",
         "tap Ok\nwait-for MissionsTab\ngrant Character bramble\nwait 3\ntap AchievementsTab\nwait 1",
         {{"Achievements", "Title"}, {"Achievements", "Collect"}}},
        {"the home",
         "key escape\nwait-for 020_MainMenu\nwait 1",
         {{"slice_MainMenu", "Settings"},
          {"slice_MainMenu", "DailyEvent"},
          {"slice_MainMenu", "OpenChallenges"},
          {"slice_MainMenu", "OpenShop"},
          {"slice_TopBar", "Coins"}}},
        {"the expedition, whose tiers are all buttons right under its header",
         "tap OpenChallenges\nwait-for 300_Challenges\nwait 1.5\ntap Andes\nwait-for 932_InfoPopup\nwait 1\n"
         "key escape\nwait-gone 932_InfoPopup\nwait 0.5",
         {{"slice_Challenges", "Back"}, {"Header", "Title"}, {"Header", "HowToPlay"}, {"Rows", "Card"}}},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        Play(view.reach);
        WatchBanners();
        Banners().HandleGenericDropdown("Hello");
        driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0);
        driver.Step(40);
        const Rect resting = OnScreen(*Ref(Banners().ActiveDropdown())->GetNode()->Find("Card"));
        std::vector<Ref<Slice>> slices;
        Navigator().SliceManager()->AddAllActiveSlices(slices);
        for (const auto& [where, name] : view.clear) {
            Node* found = nullptr;
            // In the slice, or in the first node of that name that is on screen, such as the tab shown.
            for (const Ref<Slice>& slice : slices) {
                if (!found && slice->GetNode()->Name() == where) found = slice->GetNode()->FindDescendant(name);
                for (RectTransform* in : slice->GetComponentsInChildren<RectTransform>()) {
                    if (!found && in->GetNode()->Name() == where) found = in->GetNode()->FindDescendant(name);
                }
            }
            ASSERT_NE(found, nullptr) << where << "/" << name;
            ASSERT_TRUE(found->ActiveInHierarchy()) << where << "/" << name;
            EXPECT_FALSE(resting.Overlaps(OnScreen(*found))) << where << "/" << name;
        }
        WatchBanners();
    }
}

// Over a window on a dimmed screen, a banner rests above or below the window, at any shape: not on its picture under
// the ribbon, nor on its rim.
TEST_F(OverlaysTest, ABannerRestsOutsideTheWindowInFront) {
    const struct {
        std::string name, reach, leave;
    } windows[] = {
        {"the not-enough coins",
         "tap OpenMap\nwait-for 700_WorldMap\nwait 1\ntap Bali\nwait-for Buy\ntap Buy\n"
         "wait-for 510_NotEnoughCoinsOrKeys\nwait 1",
         "key escape\nwait-for 700_WorldMap\nwait 0.5\ntap Close\nwait 1\n"
         "tap Home\nwait-for 020_MainMenu\nwait 1"},
        {"the missions' introduction", "tap OpenQuests\nwait-for 925_FTUEMissions\nwait 0.5", ""},
    };
    for (const auto& window : windows) {
        Play(window.reach);
        for (const Vector2Int& size : {Vector2Int(720, 960), {540, 960}}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", window.name, size.x, size.y));
            Screen::SetSize(size);
            Play("wait 0.5");
            WatchBanners();
            Banners().HandleGenericDropdown("Hello");
            ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0));
            driver.Step(40);
            const Rect resting = OnScreen(*Ref(Banners().ActiveDropdown())->GetNode()->Find("Card"));
            EXPECT_FALSE(resting.Overlaps(OnScreen(Find("Frame"))));
            ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() == nullptr; }, 10.0));
        }
        Screen::SetSize({540, 960});
        if (!window.leave.empty()) Play(window.leave);
    }
}

TEST_F(OverlaysTest, TheTournamentsRewardIsLeftToItsResultWithoutABannerOfCoinsBeforeIt) {
    Play("tap OpenTopRun\nwait-for 320_TopRun\nwait 2\nkey escape\nwait-for 020_MainMenu\nclock +700000\nwait 1");
    Play("tap OpenTopRun\nwait-for GetResults\nwait 1");
    WatchBanners();
    const int coins = CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins);
    Play("tap GetResults\nwait-for 321_TopRunResult");
    EXPECT_EQ(WatchBanners(), std::vector<std::string>{});
    EXPECT_GT(CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins), coins);
}

TEST_F(OverlaysTest, TheSeasonScreenKeepsTheTierBannerAwayWhileItIsOpen) {
    const auto unlock = [this] {
        WatchBanners();
        SeasonHuntManager& hunt = AppManagers::SeasonHunt();
        hunt.OnSeasonHuntRewardUnlocked.Raise(hunt.CurrentSeasonHunt()->CurrentTier());
        return WatchBanners();
    };
    const std::vector<std::string> banner{"Next tier reached!"};
    EXPECT_EQ(unlock(), banner);
    Play("tap OpenSeason\nwait-for 342_NewSeasonHunt\nwait 0.5\ntap Go\nwait-until view == 340_SeasonHunt 2");
    EXPECT_EQ(unlock(), std::vector<std::string>{});
    Play("tap Skip\nwait-for 344_SkipSeasonTier\nwait 0.5");
    EXPECT_EQ(unlock(), std::vector<std::string>{});
    Play("key escape\nwait 0.5\ntap Back\nwait-for 020_MainMenu\nwait 1");
    EXPECT_EQ(unlock(), banner);
}

TEST_F(OverlaysTest, EachEventOfTheGameBringsItsBanner) {
    using enum Dropdown::DropdownType;
    const auto milestone = std::make_shared<Milestone>();
    milestone->ChallengeID = GameDataManager::Instance().Challenges()->Challenges.back()->Id;
    MissionsManager& missions = AppManagers::Missions();
    const struct {
        Dropdown::DropdownType type;
        std::function<void()> happen;
    } cases[] = {
        {WordHuntProgressDropdown, [] { AppManagers::WordHunt().WordHuntLetterPickedUp(); }},
        {WordHuntCompleteRewardDropdown, [] { AppManagers::WordHunt().OnWordHuntCompleted.Raise(); }},
        {MissionCompleteDropdown,
         [&] { missions.SetMissionAsPurchased(CurrentProfile().Missions().ActiveMissions.front()); }},
        {SeasonHuntRewardDropdown,
         [] {
             AppManagers::SeasonHunt().OnSeasonHuntRewardUnlocked.Raise(
                 AppManagers::SeasonHunt().CurrentSeasonHunt()->CurrentTier());
         }},
        {ChallengeDropdown, [&] { AppManagers::CoreRunner().OnMilestoneCompleted.Raise(milestone); }},
        {CurrencyDropdown, [&] { Play("grant Currency EventCoins 25"); }},
        {AchievementCompleteDropdown, [&] { Play("grant Character marisol"); }},
        {UserWarningDropdown, [] { AppManagers::Localization().OnLocalizationFailed.Raise(CultureInfo("ja")); }},
        {MissionSetCompleteDropdown, [&] { missions.OnMissionSetCompleted.Raise(missions.GetMissionSet(0)); }},
    };
    for (const auto& [type, happen] : cases) {
        WatchBanners();
        happen();
        driver.Wait(1);
        ASSERT_TRUE(Banners().ActiveDropdown()) << EnumName(type);
        EXPECT_EQ(Banners().ActiveDropdown()->DropDownType(), type);
    }
}

TEST_F(OverlaysTest, ABadgeCountsWhatIsBelowItsPathAndOneWithoutAPathClearsNothing) {
    const Node& page = *Open(
                            "{Fruit: {base: ui/widgets/badge, BreadcrumbNotificationNode: {nodePath: fruit}}, "
                            "Pathless: {base: ui/widgets/badge, BreadcrumbNotificationNode: {}}}")
                            .GetNode();
    auto& fruit = *page.FindDescendant("Fruit")->GetComponent<BreadcrumbNotificationNode>();
    InGameNotificationsManager& badges = AppManagers::InGameNotifications();
    for (const char* path : {"fruit.apple", "fruit.pear", "fruitcake"}) {
        badges.RefreshPermanentNotification(path, UINotificationType::Generic, true, true);
    }
    page.FindDescendant("Pathless")->GetComponent<BreadcrumbNotificationNode>()->ClearNotification();
    ASSERT_TRUE(fruit.DisplayedNotificationInstance);
    EXPECT_EQ(fruit.GetComponentInChildren<Text>()->GetText(), "2");

    fruit.ClearNotification();
    EXPECT_FALSE(fruit.DisplayedNotificationInstance);
    EXPECT_TRUE(badges.IsNotificationActive("fruitcake", false));
}

TEST_F(OverlaysTest, ACounterCountsUpAsTheIconsLandToTheWalletsAmountWhateverTheNumberOfIcons) {
    Slice& page = Open(
        "{Start: {rect: {anchor: bottom, size: 10}}, Coins: {base: ui/widgets/coin_counter, "
        "FlyingSpriteListener: {sliceName: slice_Page, spritesAndDestinations: [[Currency, Coins, ., ./Icon]]}}}");
    const Text& label = *page.GetNode()->FindDescendant("Coins")->GetComponentInChildren<Text>();
    const auto shown = [&] { return std::stoi(label.GetText()); };
    FlyingSpriteController& flights = *UIManager::Instance()->FlyingSprite();
    SetBalance(CurrencyType::Coins, 0);
    struct Claim {
        int amount;
        bool creditedFirst;  ///< The wallet takes the coins before the flight starts, rather than just after.
    };
    // Fewer coins than icons, a remainder, and no icons at all.
    for (const auto [amount, creditedFirst] :
         {Claim{2, false}, Claim{100, false}, Claim{100, true}, Claim{2, true}, Claim{0, true}, Claim{0, false}}) {
        SCOPED_TRACE(testing::Message() << amount << (creditedFirst ? " credited first" : " credited after"));
        const int before = shown();
        const auto credit = [&] {
            CurrentProfile().Wallet().AddCurrency(CurrencyType::Coins, amount > 0 ? amount : 9, RewardOrigin::Default);
        };
        if (creditedFirst) credit();
        flights.TriggerFlyingSprite({RewardType::Currency, "Coins", amount}, *page.GetNode()->FindDescendant("Start"),
                                    *page.GetOrthoCamera());
        if (!creditedFirst) credit();
        driver.Wait(0.1);
        EXPECT_EQ(shown(), amount > 0 ? before : Balance(CurrencyType::Coins)) << "only a flight holds the counter";
        std::set<int> steps;
        for (int frame = 0; frame < 200; ++frame) {
            const int last = shown();
            driver.Wait(1.0 / 60.0);
            EXPECT_GE(shown(), last) << "at frame " << frame;
            steps.insert(shown());
        }
        if (amount == 100) EXPECT_GE(steps.size(), 5u) << "it counts up in steps";
        EXPECT_EQ(shown(), Balance(CurrencyType::Coins));
        EXPECT_FALSE(flights.GetComponentInChildren<FlyingSprite>());
    }
}

TEST_F(OverlaysTest, AClearColourHidesItsElementForGood) {
    const Slice& page =
        Open("{Timer: {Image: {}, TimerColorReceiver: {bg: ., timerText: ./Time}, children: {Time: {Text: {}}}}}");
    auto& receiver = *page.GetComponentInChildren<TimerColorReceiver>();
    TimerColorData colours;
    colours.Background = Color::Blue;
    receiver.ApplyColorData(&colours);
    colours.TimeColor = Color::White;
    receiver.ApplyColorData(&colours);
    receiver.ApplyColorData(nullptr);
    EXPECT_EQ(receiver.GetComponent<Image>()->GetColor(), Color::Blue);
    EXPECT_FALSE(receiver.GetNode()->Find("Time")->ActiveSelf());
}

TEST_F(OverlaysTest, EveryChallengeHasItsColours) {
    for (const auto& challenge : GameDataManager::Instance().Challenges()->Challenges) {
        EXPECT_TRUE(UIManager::Instance()->Schemas()->Get<ChallengeWidgetColorSchema>(challenge->UI->HeaderColorSchema))
            << challenge->Id;
    }
}

TEST_F(OverlaysTest, EveryPromotionsColoursAreThereForEachKindOfItsShopCards) {
    int coloured = 0;
    for (const auto& promotion : GameDataManager::Instance().Promotions()->Promotions) {
        for (const auto& display : promotion->ShopPromotionDisplayData) {
            const std::string id = display->SharedDisplayData ? display->SharedDisplayData->ColorSchema : "";
            if (id.empty()) continue;
            ++coloured;
            // A banner or pack of a currency sale has colours of another kind than a card of the offers.
            const bool sale = display->SubType != PromotionShopWidgetType::Default;
            const UIColorSchemaProvider& schemas = *UIManager::Instance()->Schemas();
            EXPECT_TRUE(sale ? schemas.Get<CurrencySaleWidgetColorSchema>(id) != nullptr
                             : schemas.Get<PromotionMixedContentWidgetColorSchema>(id) != nullptr)
                << promotion->ID << " " << display->Widget;
        }
    }
    EXPECT_GT(coloured, 0);
}

// The settings are a tall window, with room above it for a banner, such as the one that a linked account brings, in
// every shape of screen: it leaves the window's ribbon and its close button uncovered.
TEST_F(OverlaysTest, ABannerOverTheSettingsLeavesTheirRibbonAndCloseButtonUncovered) {
    Play("tap Settings\nwait-for 910_Settings\nwait 1");
    WatchBanners();
    Node& settings = *Ref(Navigator().SliceManager()->GetActiveSlice("slice_Settings"))->GetNode();
    for (const Vector2Int& size : {Vector2Int(540, 960), {720, 960}, {432, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Screen::SetSize(size);
        Play("wait 0.5");
        Banners().HandleGenericDropdown("Connected to\nPlay Games");
        ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0));
        driver.Step(40);  // at rest
        const Rect resting = OnScreen(*Ref(Banners().ActiveDropdown())->GetNode()->Find("Card"));
        for (const char* name : {"Ribbon", "Close"}) {
            const Rect part = OnScreen(*Ref(settings.FindDescendant(name)));
            EXPECT_FALSE(resting.Overlaps(part)) << name;
        }
        ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() == nullptr; }, 10.0));
    }
    Screen::SetSize({540, 960});
}

// A banner that rests below the home's buttons when the settings open over them, or over the settings' ribbon when
// they close, goes at once to where the screen in front leaves it room, in every shape of screen: it passes over
// neither the window's ribbon and close button nor the home's buttons on its way, in any frame in which the screen it
// would cover shows.
TEST_F(OverlaysTest, ABannerGoesOverNoTitleOrButtonWhenAWindowOpensOrClosesUnderIt) {
    const auto slice = [](std::string_view name) { return Navigator().SliceManager()->GetActiveSlice(name); };
    // The frames in which the banner lies over a part of a screen that shows at least half seen.
    const auto coveredFrames = [&](std::string_view screen, std::initializer_list<const char*> parts) {
        std::vector<std::string> covered;
        for (int frame = 0; frame < 30 && Banners().ActiveDropdown(); ++frame) {
            driver.Step();
            Slice* shown = slice(screen);
            const auto* layer = shown ? shown->GetNode()->FindDescendant("Foreground") : nullptr;
            if (!layer || Ref(layer->GetComponent<CanvasGroup>())->Alpha() < 0.5f || !Banners().ActiveDropdown()) {
                continue;
            }
            const Rect card = OnScreen(*Ref(Banners().ActiveDropdown()->GetNode()->Find("Card")));
            for (const char* part : parts) {
                if (card.Overlaps(OnScreen(*Ref(shown->GetNode()->FindDescendant(part))))) {
                    covered.push_back(fmt::format("{} in frame {}", part, frame));
                }
            }
        }
        return covered;
    };
    for (const Vector2Int& size : {Vector2Int(540, 960), {720, 960}, {432, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Screen::SetSize(size);
        Play("wait 0.5");
        WatchBanners();
        Banners().HandleGenericDropdown("Connected to\nPlay Games");
        ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 1.0));
        driver.Step(30);  // at rest
        Node& gear = *Ref(Ref(slice("slice_MainMenu"))->GetNode()->FindDescendant("Settings"));
        driver.Tap(OnScreen(gear).Center());
        EXPECT_THAT(coveredFrames("slice_Settings", {"Ribbon", "Close"}), testing::IsEmpty());
        ASSERT_EQ(Navigator().CurrentView()->Name(), "910_Settings");
        driver.Tap(OnScreen(*Ref(Ref(slice("slice_Settings"))->GetNode()->FindDescendant("Close"))).Center());
        EXPECT_THAT(coveredFrames("slice_MainMenu", {"Settings"}), testing::IsEmpty());
        ASSERT_TRUE(driver.WaitUntil([] { return Banners().ActiveDropdown() == nullptr; }, 10.0));
        Play("wait-until view == 020_MainMenu 2\nwait 0.5");
    }
    Screen::SetSize({540, 960});
}

// The day's event is a window too tall to leave a banner room above its close button: banners wait until it has gone.
TEST_F(OverlaysTest, ABannerWaitsForTheDailyEventsWindowToClose) {
    WatchBanners();
    Play("tap DailyEvent\nwait-for 352_DailyEvent\nwait 1");
    Banners().HandleGenericDropdown("Hello");
    EXPECT_FALSE(driver.WaitUntil([] { return Banners().ActiveDropdown() != nullptr; }, 3.0));
    Play("key escape\nwait-for 020_MainMenu");
    EXPECT_EQ(WatchBanners(), std::vector<std::string>{"Hello"});
}

}  // namespace
}  // namespace Quarn::Corvane
