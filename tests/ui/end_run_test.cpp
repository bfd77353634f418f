#include <random>

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/promotion_data.h"
#include "content/data/requirements.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "localization/app_language.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "ui/page_test.h"
#include "ui/run/celebration_slice.h"

namespace Quarn::Corvane {
namespace {

class EndRunTest : public PageTest {
protected:
    static WalletModel& Wallet() { return CurrentProfile().Wallet(); }

    /// Starts a run that will set no record.
    void StartPlainRun() {
        CurrentProfile().Stats().Highscore = 10'000'000;
        StartRun();
    }
    void EndRun() {
        QuitRun();
        Play("wait-for 810_EndRun");
    }
    void OpenBox() { Play("wait-for 410_OpenLootbox\nwait 1\ntap Box\nwait 5\ntap Box\nwait 0.1"); }

    /// The name of the banner's offer.
    static std::string Offer() {
        std::string shown;
        for (const Node* offer : Find("Banner").Children()) {
            if (offer->GetComponentInChildren<Text>() && offer->ActiveSelf()) shown += offer->Name();
        }
        return shown;
    }
};

TEST_F(EndRunTest, TheCountUpEndsOnTheWalletAlsoAfterKeysWereSpent) {
    SetBalance(CurrencyType::Coins, 1000);
    StartPlainRun();
    AppManagers::CoreRunner().ConsumeKeys(3);
    RunData().AddKeys(1);
    RunData().AddCoins(250);
    RunData().AddPoints(12345.0f);
    Raise("PlayerPausedRun");
    driver.Wait(0.5);
    Raise("PlayerQuitRun");
    Play("wait-for 810_EndRun\nwait 0.1");
    EXPECT_EQ(TextOf("Score"), "0");
    EXPECT_EQ(TextOf("Coins"), "1,000");
    EXPECT_EQ(TextOf("Keys"), "2");

    driver.Wait(6.0);
    EXPECT_EQ(TextOf("Score"), fmt::format("12,{}", RunData().EndGamePoints->Current.Value() - 12000));
    EXPECT_EQ(TextOf("CoinsCollected"), "250");
    EXPECT_EQ(TextOf("Coins"), "1,250");
    EXPECT_EQ(TextOf("Keys"), "3");
}

TEST_F(EndRunTest, ComingBackShowsTheFinalValuesAtOnce) {
    StartPlainRun();
    RunData().AddCoins(40);
    EndRun();
    Play("open-view ui/views/020_MainMenu\nopen-view ui/views/810_EndRun");
    EXPECT_EQ(TextOf("CoinsCollected"), "40");
    EXPECT_EQ(TextOf("MultiplierValue"), "x1");
    EXPECT_TRUE(Find("CoinVideo").ActiveSelf());
}

// The card that asks to connect reads at one size, its pitch and its button's word alike, in every language: a long
// word such as "Verbinden" or "Connecter" does not shrink below the pitch beside it, and neither text falls far below
// the size that the card gives them.
TEST_F(EndRunTest, TheConnectCardReadsAtOneSizeInEveryLanguage) {
    StartPlainRun();
    EndRun();
    Play("wait-for Invite\nwait 0.5");
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nwait 0.5", language));
        Node& card = Find("Invite");
        ASSERT_TRUE(card.ActiveInHierarchy());
        Text& pitch = *Ref(card.FindDescendant("Pitch")->GetComponent<Text>());
        Text& connect = *Ref(card.FindDescendant("Connect")->GetComponentInChildren<Text>());
        EXPECT_FLOAT_EQ(connect.FontSize(), pitch.FontSize()) << connect.GetText() << " beside " << pitch.GetText();
        EXPECT_GE(connect.FontSize(), 44.0f) << connect.GetText();
    }
}

TEST_F(EndRunTest, TheVideoAddsTheRunsCoinsWithinLimits) {
    for (const auto [collected, offered] : {std::pair{120, 500}, {1800, 1800}, {9000, 3000}}) {
        SCOPED_TRACE(collected);
        StartPlainRun();
        RunData().AddCoins(collected);
        EndRun();
        Play("wait-for WatchForCoins\nwait 0.5");
        const int before = Balance(CurrencyType::Coins);
        WatchVideo("WatchForCoins");
        driver.Wait(2.0);
        EXPECT_EQ(Balance(CurrencyType::Coins), before + offered);
        EXPECT_EQ(TextOf("CoinsCollected"), AppManagers::Localization().FormatNumber(collected + offered));
        EXPECT_FALSE(Find("CoinVideo").ActiveSelf());
    }
}

TEST_F(EndRunTest, TheBannerFallsThroughItsOffers) {
    StartPlainRun();
    EndRun();
    Slice& slice = *Navigator().SliceManager()->GetTopMostSlice();
    EXPECT_EQ(Offer(), "VideoOffer");

    AppManagers::AdPlacements().AddSessionVisualization(AdPlacementsManager::EndRunAdPlacementID);
    slice.UpdateContext();
    EXPECT_EQ(Offer(), "Promotion");

    const auto promotion = AppManagers::Shop().GetActivePromotionByDisplayType(DisplayInfoType::EndRunBanner);
    AppManagers::Shop().ProcessPurchasedProduct(promotion->PromotionData->ProductsData.front());
    slice.UpdateContext();
    EXPECT_EQ(Offer(), "DoublerOffer");

    Play("tap BuyDoubler\ntap Positive\nwait-for Owned");
    EXPECT_EQ(Offer(), "ShopOffer");
    Play("wait 0.3\ntap GoShopping\nwait 1\nexpect view == 200_Me\nkey escape\nwait 1\nexpect view == 810_EndRun");
}

TEST_F(EndRunTest, BoxesOfEveryQueueAreOpenedOnTheWay) {
    StartPlainRun();
    Wallet().AddPendingLootBox("mini_mystery_box", RewardOrigin::SeasonHunt, false);
    for (int character = 0; character < 2; ++character) {
        Wallet().AddPendingLootBox("mini_mystery_box", RewardOrigin::GlyphyWeekend, false);
        CurrentProfile().CharacterHunt().AddPendingCharacterRewards(character);
    }
    QuitRun();
    for (const size_t pendingCharacters : {2, 1, 0}) {
        OpenBox();
        EXPECT_EQ(CurrentProfile().CharacterHunt().PendingCharacterRewards.size(), pendingCharacters);
    }
    Play("expect view == 810_EndRun");
}

TEST_F(EndRunTest, ARunThatEndsDuringANavigationStillReachesItsScreen) {
    StartPlainRun();
    Raise("PlayerPausedRun");
    Play("wait 0.5\nopen-view ui/views/510_NotEnoughCoinsOrKeys\nwait 0.5");
    Navigator().NavigateTo(Resources::Load<ViewConfig>("ui/views/520_DailyVideo"));
    ASSERT_TRUE(Navigator().IsNavigating());
    Raise("PlayerQuitRun");
    Play("wait 1\nexpect view == 810_EndRun");
}

TEST_F(EndRunTest, AChallengeThatNamesItsCrewIsPlayedAgainFromTheCrewsScreen) {
    auto required = std::make_shared<RequirementData>();
    required->Type = RequirementType::SelectedCharacter;
    required->Value = "kestin";
    auto challenge = std::make_shared<ChallengeInstanceData>();
    challenge->Requirements = std::make_shared<ChallengeRequirements>();
    challenge->Requirements->Participation = std::make_shared<RequirementsCollection>();
    challenge->Requirements->Participation->Data = {required};
    challenge->Requirements->Populate();

    StartPlainRun();
    EndRun();
    AppManagers::Challenges().SetCurrentChallenge(challenge);
    Play("tap PlayAgain\nwait 1\nexpect view == 210_SelectCrew\ntap Action/Play\nwait-until runState == Playing 10");
    Play("expect view == 100_Hud");
}

TEST_F(EndRunTest, TheHighScoreCannotBeSkippedBeforeItsPrompt) {
    StartRun();
    driver.Wait(1.0);
    QuitRun();
    Play("key escape\nexpect view == 800_NewHighScore\nwait-for Hint\nkey escape\nexpect view == 810_EndRun");
}

// A tap that leads on from a screen of a run's end, and the back key pressed with it, are one press: the back key in
// the frames right after the tap leaves the next screen in front, wherever the tap led, also when the frame that took
// the tap, or the one after it, runs long, so that the key pressed at once is only read a slow frame later. Once that
// screen has been in front for a moment it takes the key again.
TEST_F(EndRunTest, ATapAndTheBackKeyTogetherActOnOneScreen) {
    // With a slow frame, the one of the frames after the tap that the frame before it holds back by 0.4 s, and which
    // alone reads the key; without, the key is read in three frames of a steady 60 a second.
    const auto tapAndBack = [this](const std::string& target, int slowFrame = 0) {
        const std::string tappedOn = Navigator().CurrentView()->Name();
        // Beside the revive's offer, on the dimmed screen around it, is no button of its own.
        if (target == "Outside") {
            driver.Tap({12.0f, 940.0f});
        } else {
            Play("tap " + target);
        }
        EXPECT_NE(Navigator().CurrentView()->Name(), tappedOn) << "the tap on " << target << " led nowhere";
        for (int frame = 1; frame <= 12; ++frame) {
            const bool press = slowFrame ? frame == slowFrame : frame == 1 || frame == 4 || frame == 12;
            if (press) Input::FeedKey(Key::Escape, true);
            driver.Step(1, frame == slowFrame ? 0.4 : 0);
            if (press) Input::FeedKey(Key::Escape, false);
        }
        driver.Wait(1.0);
        return Navigator().CurrentView()->Name();
    };
    const auto endWithRecord = [this](bool withBox) {
        CurrentProfile().Stats().Highscore = 0;
        StartRun();
        if (withBox) RunData().AddLootbox("mystery_box", 1);
        PlaceObstacle();
        Play("wait-for 130_Revive\nwait 1");
    };

    endWithRecord(true);
    EXPECT_EQ(tapAndBack("Outside"), "800_NewHighScore");
    Play("wait-for Hint\nwait 0.5");
    EXPECT_EQ(tapAndBack("Continue"), "410_OpenLootbox");
    Play("tap Box\nwait 3");
    EXPECT_EQ(tapAndBack("Box", 1), "810_EndRun");
    EXPECT_EQ(tapAndBack("Home", 2), "020_MainMenu");

    // A key pressed once the slow frame is over is a press of its own.
    endWithRecord(false);
    Play("key escape\nwait-for Hint\nwait 0.5\ntap Continue");
    driver.Step(1, 0.4);
    Play("key escape\nwait 1\nexpect view == 020_MainMenu");

    endWithRecord(false);
    Play("key escape\nwait-for Hint\nwait 0.5");
    EXPECT_EQ(tapAndBack("Continue"), "810_EndRun");
    EXPECT_EQ(tapAndBack("PlayAgain"), "100_Hud");
    EXPECT_EQ(State().find("\"runState\":\"Paused\""), std::string::npos);
    Play("key escape\nwait-until runState == Paused 2");
}

TEST_F(EndRunTest, AMultiplierIsCelebratedUntilATap) {
    std::string calls;
    auto state = std::make_shared<CelebrationMultiplierStateInfo>();
    state->ScoreMultiplierType = ScoreMultiplierType::BonusCrewMultiplier;
    state->MultiplierValue = 3;
    state->CloseCallback = [&] { calls += "close "; };
    state->OnCloseCallback = [&] { calls += "own"; };
    Resources::Load<ViewConfig>("ui/views/820_Celebration")->NavigateToHere(state, true);

    driver.Wait(0.6);
    EXPECT_FALSE(Find("Details").ActiveSelf());
    driver.Wait(0.4);
    EXPECT_EQ(TextOf("Description"), "Your crew adds 3 to your multiplier this season");
    Play("tap Continue\nwait-for 020_MainMenu");
    EXPECT_EQ(calls, "close own");
}

TEST_F(EndRunTest, NoOrderOfTapsAndBackPressesStrandsThePlayer) {
    std::mt19937 random(1);
    // A tap may start a sign-in that a later one declines.
    Play("allow \"cancelled the login flow\"\nallow \"Login Canceled\"");
    const auto isHome = [] { return Navigator().CurrentView()->Name() == "020_MainMenu"; };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        SetBalance(CurrencyType::Keys, round % 2);
        StartRun();
        RunData().AddLootbox("mystery_box", 1);
        PlaceObstacle();
        Play("wait-for 130_Revive");
        for (int touch = 0; touch < 60 && !isHome(); ++touch) {
            if (random() % 8 == 0) Play("key escape");
            driver.Tap({40 + random() % 460, 40 + random() % 560});
            driver.Step(static_cast<int>(random() % 40));
        }
        for (int presses = 0; !isHome(); ++presses) {
            ASSERT_LT(presses, 40) << "stuck on " << Navigator().CurrentView()->Name() << " in " << State();
            const std::string view = Navigator().CurrentView()->Name();
            if (view == "110_Pause") {
                QuitRun();
            } else if (view == "410_OpenLootbox" || view == "401_RewardDetails") {
                // Without a finger down the back key leaves a box as it is: a tap opens it and goes on.
                driver.Tap({270.0f, 560.0f});
                driver.Wait(1.0);
            } else {
                Play("key escape\nwait 1");
            }
        }
        driver.Wait(1.0);
        EXPECT_FALSE(InteractionBlocker::IsBlocking());
    }
}

class NoBoxViewTest : public EndRunTest {
    void SetUp() override {
        Resources::AddFile("ui/reward_views.yaml", "type: RewardViewSystem");
        Boot();
    }
};

TEST_F(NoBoxViewTest, BoxesStayPendingAndTheRunEnds) {
    driver.Allow("No view shows loot boxes");
    StartPlainRun();
    for (const RewardOrigin origin : {RewardOrigin::Default, RewardOrigin::GlyphyWeekend}) {
        Wallet().AddPendingLootBox("mystery_box", origin, false);
    }
    EndRun();
    EXPECT_EQ(Wallet().PeekNextPendingLootBox(RewardOrigin::Default), "mystery_box");
}

}  // namespace
}  // namespace Quarn::Corvane
