#include "app/app_managers.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "localization/app_language.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_group.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/economy/upgrades.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_model.h"
#include "support/game/test_game_data.h"
#include "ui/events/challenges/challenge_progress_widget.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/events/challenges/challenges_slice.h"
#include "ui/events/challenges/coin_meter_widgets.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/widgets/text_widgets.h"
#include "ui/menus/map/map_types.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class ChallengeScreensTest : public PageTest {
protected:
    static ChallengeManager& Challenges() { return AppManagers::Challenges(); }
    static ChallengePtr Daily() { return Challenges().GetChallenge(ChallengeManager::DailyChallengeId); }
    static RewardTierData& Tier(int index) { return *Daily()->RewardTiers.at(index); }

    /// Opens the challenges screen as the home screen's button does.
    void OpenFromHome() { Play("tap OpenChallenges\nwait-for 300_Challenges\nwait 1"); }
    void OpenWith(std::shared_ptr<StateInfo> state) {
        auto context = std::make_shared<NavigationContext>(Resources::Load<ViewConfig>("ui/views/300_Challenges"));
        context->Set(std::move(state));
        Navigator().QueueNavigation(context);
        Play("wait-for 300_Challenges\nwait 1");
    }
    /// Opens the screen on the tab of that challenge.
    void OpenOn(std::string challengeId) {
        auto select = std::make_shared<DailyEventAndChallengeStateInfo>();
        select->AutoSelectChallengeId = std::move(challengeId);
        OpenWith(select);
    }
    /// The coin meter that its tab shows, if any.
    static CoinMeterWidget* ShownCoinMeter() {
        for (CoinMeterWidget* candidate : Scenes::FindAll<CoinMeterWidget>()) {
            if (candidate->GetNode()->ActiveInHierarchy()) return candidate;
        }
        return nullptr;
    }
    static GenericChallengesSlice& Screen() { return *Ref(Scenes::FindFirst<GenericChallengesSlice>()); }
    static DailyChallengeTierWidget& TierWidget(int index) {
        return *Ref(Scenes::FindFirst<ChallengeWidget>())->TierWidgets().at(index);
    }
    static void Reach(int64_t score) { Challenges().UpdateChallengeInstance(Daily(), score); }
    /// Travels to Peru for the expedition, as its loading screen does once the trip is paid.
    void TravelForTheExpedition(int64_t score) {
        const ChallengePtr expedition = Challenges().GetChallenge("expedition");
        Challenges().SetCurrentChallenge(expedition);
        Challenges().UpdateChallengeInstance(expedition, score);
        auto trip = std::make_shared<TravelingStateInfo>();
        trip->TargetCityID = "peru";
        trip->TargetChallenge = expedition;
        Resources::Load<ViewConfig>("ui/views/704_ChallengeLoading")->NavigateToHere(trip, true);
        Play("wait-for 705_MainMenuCity\nwait 1");
    }
    void CloseHowToPlay() { Play("wait-for 932_InfoPopup\nwait 1\nkey escape\nwait-gone 932_InfoPopup\nwait 0.5"); }
    /// The node of that name on the tab that shows.
    static Node& OnShownTab(std::string_view name) {
        for (ChallengeTab* tab : Scenes::FindAll<ChallengeTab>()) {
            if (tab->GetNode()->ActiveInHierarchy()) return *Ref(tab->GetNode()->FindDescendant(name));
        }
        throw std::runtime_error("no challenge tab shows");
    }
};

TEST_F(ChallengeScreensTest, TheScreenOpensOnTheTabThatTheRulesChooseAndIgnoresOneThatIsGone) {
    OpenFromHome();
    EXPECT_EQ(Screen().ActiveIndex(), 0);
    EXPECT_EQ(TextOf("Headline"), "Daily Challenge");
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");

    auto select = std::make_shared<DailyEventAndChallengeStateInfo>();
    select->AutoSelectChallengeId = "coinMeter";
    OpenWith(select);
    EXPECT_EQ(Screen().ActiveIndex(), 1);
    EXPECT_TRUE(select->AutoSelectChallengeId.empty()) << "it is used once";
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");

    auto kept = std::make_shared<TabbedSliceStateInfo>();
    kept->SelectedIndex = 7;  // as after a challenge was removed
    Reach(Tier(0).RequiredScore);
    OpenWith(kept);
    EXPECT_EQ(Screen().ActiveIndex(), 0) << "the tab with a reward waiting";
    EXPECT_EQ(kept->SelectedIndex, 0);
}

TEST_F(ChallengeScreensTest, ATierIsClaimedOnceAndAVideoOfALockedTierClaimsNothing) {
    Tier(2).OptionalMultiplier = 0;  // the video is then a condition of the claim
    Reach(Tier(0).RequiredScore);
    OpenFromHome();
    const int coins = Balance(CurrencyType::Coins);
    TierWidget(0).ButtonClicked();
    TierWidget(0).ButtonClicked();
    EXPECT_EQ(Balance(CurrencyType::Coins), coins + 150);
    EXPECT_TRUE(Tier(0).IsClaimed());

    ASSERT_TRUE(Tier(2).IsLocked());
    const int keys = Balance(CurrencyType::Keys);
    WatchVideo("tier/Card/Body/Video");
    EXPECT_TRUE(Tier(2).IsLocked());
    EXPECT_EQ(Balance(CurrencyType::Keys), keys);
    Play("expect view == 300_Challenges");
}

TEST_F(ChallengeScreensTest, TheTrackIsFilledUpToTheBestScore) {
    Reach(Tier(0).RequiredScore);
    OpenFromHome();
    Play("wait 2");
    const auto filled = [](int tier) {
        return TierWidget(tier).GetNode()->FindDescendant("Fill")->GetComponent<Image>()->FillAmount();
    };
    EXPECT_FLOAT_EQ(filled(0), 0.5f) << "up to the first tier's mark, half-way along its part";
    EXPECT_FLOAT_EQ(filled(1), 0.0f);
}

TEST_F(ChallengeScreensTest, NoRivalOnTheTrackWearsThePlayersOwnFaceAndATapNamesThem) {
    Play("grant Character nova\nwait 0.5");
    AppManagers::Characters().SelectCharacter("nova", "");
    ASSERT_EQ(AppManagers::Characters().SelectedCharacter().Character, "nova");
    OpenFromHome();
    Play("wait 2");
    const auto picture = [](ChallengePlayerWidget* marker) {
        const Texture* shown =
            Ref(marker->GetNode()->FindDescendant("Picture"))->GetComponent<RawImage>()->MainTexture();
        return shown ? shown->AssetId() : std::string();
    };
    int rivals = 0;
    for (ChallengePlayerWidget* marker : Scenes::FindAll<ChallengePlayerWidget>()) {
        if (marker->Player()->IsMe) {
            EXPECT_EQ(picture(marker), "ui/items/nova_default_preview_small");
            continue;
        }
        ++rivals;
        EXPECT_NE(picture(marker), "") << "every rival has a face";
        EXPECT_NE(picture(marker), "ui/items/nova_default_preview_small") << "only the player is Nova";
        marker->ToggleTooltip();
        Play("wait 0.3");
        EXPECT_EQ(TextOf("PlayerName"), marker->Player()->GetChallengeName());
        EXPECT_NE(TextOf("PlayerName"), "");
        marker->ToggleTooltip();
    }
    EXPECT_GE(rivals, 2);
}

// The player's own marker is drawn in front of a rival's at a score next to it, in its own tier or across the line to
// the next, above or below it; and a rival's name box closes once the list moves its marker away.
TEST_F(ChallengeScreensTest, ThePlayersOwnMarkerStaysInFrontOfRivalsAndANameBoxClosesWhenTheListMoves) {
    OpenFromHome();
    const float line = TierWidget(0).ScoreMax();
    // Scores that only grow, as the player's does.
    const std::pair<float, float> cases[] = {
        {line - 150, line - 60}, {line - 40, line + 60}, {line + 60, line - 40}, {line + 120, line + 200}};
    for (const auto& [mine, theirs] : cases) {
        SCOPED_TRACE(fmt::format("mine {} and theirs {} about the line at {}", mine, theirs, line));
        Reach(static_cast<int64_t>(mine));
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
        OpenFromHome();
        Play("wait 3");
        auto group = std::make_shared<ChallengeGroup>();
        auto rival = std::make_shared<ChallengeMetaPlayer>();
        rival->uid = "rival";
        rival->Score = static_cast<int64_t>(theirs);
        group->Players.push_back(rival);
        ChallengeWidget& column = *Ref(Scenes::FindFirst<ChallengeWidget>());
        column.HandleChallengeGroupUpdated(group);
        Play("wait 0.5");
        ChallengePlayerWidget* me = nullptr;
        ChallengePlayerWidget* them = nullptr;
        for (ChallengePlayerWidget* marker : Scenes::FindAll<ChallengePlayerWidget>()) {
            if (!marker->GetNode()->ActiveInHierarchy()) continue;
            (marker->Player()->IsMe ? me : them) = marker;
        }
        ASSERT_TRUE(me && them);
        const Rect mineOnScreen = OnScreen(*me->GetNode());
        ASSERT_TRUE(mineOnScreen.Overlaps(OnScreen(*them->GetNode()))) << "the two markers meet";
        const CanvasHit hit = EventSystem::Raycast(mineOnScreen.Center());
        ASSERT_TRUE(hit.node);
        EXPECT_TRUE(hit.node->IsChildOf(me->GetNode())) << hit.node->Path();
    }
    // A rival's name box, and the list moved under it.
    ChallengePlayerWidget* them = nullptr;
    for (ChallengePlayerWidget* marker : Scenes::FindAll<ChallengePlayerWidget>()) {
        if (marker->GetNode()->ActiveInHierarchy() && !marker->Player()->IsMe) them = marker;
    }
    ASSERT_TRUE(them);
    them->ToggleTooltip();
    Play("wait 0.3");
    ASSERT_TRUE(Find("PlayerTip").ActiveInHierarchy());
    RectTransform& rows = *RectTransform::Of(TierWidget(0).GetNode()->Parent());
    rows.SetAnchoredPosition(rows.AnchoredPosition() + Vector2(0, 10));
    Play("wait 0.1");
    EXPECT_FALSE(Find("PlayerTip").ActiveInHierarchy()) << "it does not stand where its marker was";
}

TEST_F(ChallengeScreensTest, AnOptionalVideoMultipliesTheTierOnlyWhenItIsWatched) {
    Reach(Tier(2).RequiredScore);
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        OpenFromHome();
        const int keys = Balance(CurrencyType::Keys);
        TierWidget(2).ButtonClicked();
        Play("wait-for 302_ChallengeAdReward\nwait 0.5");
        EXPECT_EQ(TextOf("Watch"), "Double it!");
        if (watch) {
            WatchVideo("Watch");
        } else {
            Play("tap Take");
        }
        Play("wait-for 300_Challenges\nwait 0.5");
        EXPECT_TRUE(Tier(2).IsClaimed());
        EXPECT_EQ(Balance(CurrencyType::Keys), keys + (watch ? 2 : 1));
        // The next round of the same challenge.
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
        CurrentProfile().Challenge().SetRewardState(*Daily(), 2, RewardState::Unclaimed);
    }
}

TEST_F(ChallengeScreensTest, PlayingAChallengeMakesItTheRunsChallenge) {
    OpenFromHome();
    Play("tap PlayChallenge\nwait-until runState == Playing 10\nwait 1");
    EXPECT_EQ(Challenges().GetCurrentChallenge(), Daily());
    EXPECT_TRUE(Find("Objective").ActiveInHierarchy());
}

TEST_F(ChallengeScreensTest, TheStartedPopupLeadsToItsTabAndClosesForAChallengeThatIsGone) {
    ViewConfig& popup = *Resources::Load<ViewConfig>("ui/views/301_ChallengeStarted");
    auto started = std::make_shared<ChallengeStartedPopupStateInfo>();
    started->ChallengeId = "gone";
    popup.NavigateToHere(started);
    Play("wait 1\nexpect view == 020_MainMenu");
    EXPECT_EQ(CurrentProfile().UISeen().LastChallengePopupSeen, "gone");

    started = std::make_shared<ChallengeStartedPopupStateInfo>();
    started->ChallengeId = "coinMeter";
    popup.NavigateToHere(started);
    Play("wait-for 301_ChallengeStarted\nwait 0.5\ntap View\nwait-for 300_Challenges\nwait 1");
    EXPECT_EQ(Screen().ActiveIndex(), 1);
}

// The information popup names its challenge, or its city, and says what its pass and its coins do; opened without a
// challenge it tells of the daily one, whose kind it takes by default.
TEST_F(ChallengeScreensTest, TheInformationPopupIsHeadedByItsChallengeOrItsCity) {
    const auto meter = std::make_shared<ChallengeStateInfo>();
    meter->ChallengeID = "coinMeter";
    meter->ChallengeKind = ChallengeKind::Meter;
    const auto expedition = std::make_shared<ChallengeStateInfo>();
    expedition->ChallengeID = "expedition";
    expedition->ChallengeKind = ChallengeKind::City;
    expedition->TargetCity = "peru";
    expedition->ParticipationData = std::make_shared<ParticipationCost>();
    expedition->ParticipationData->Cost = std::make_shared<Currency>(CurrencyType::Keys, 5);
    const struct {
        std::shared_ptr<ChallengeStateInfo> state;
        const char* header;
        bool city, pass, coins;
    } cases[] = {
        {nullptr, "Daily Challenge", false, false, false},
        {meter, "Coin Meter", false, false, true},
        {expedition, "Peru Challenge", true, true, false},
    };
    ViewConfig& info = *Resources::Load<ViewConfig>("ui/views/303_ChallengeInfo");
    for (const auto& [state, header, city, pass, coins] : cases) {
        SCOPED_TRACE(header);
        state ? info.NavigateToHere(state) : info.NavigateToHere();
        Play("wait-for 303_ChallengeInfo\nwait 1");
        EXPECT_EQ(TextOf("Title"), header);
        EXPECT_EQ(Find("CityPicture").ActiveSelf(), city);
        EXPECT_EQ(Find("DefaultPicture").ActiveSelf(), !city);
        EXPECT_EQ(Find("Pass").ActiveSelf(), pass);
        EXPECT_EQ(Find("Coins").ActiveSelf(), coins);
        Play("tap Ok\nwait-gone 303_ChallengeInfo\nwait 0.5");
    }
}

TEST_F(ChallengeScreensTest, AnExpeditionsPassIsBoughtOrItsCurrencyOfferedAndAFailedTripGivesItBack) {
    auto select = std::make_shared<DailyEventAndChallengeStateInfo>();
    select->AutoSelectChallengeId = "expedition";
    OpenWith(select);
    const ChallengePtr expedition = Challenges().GetChallenge("expedition");
    ASSERT_EQ(Screen().ActiveIndex(), 2);
    // Its how-to-play follows the screen, which opened on its tab.
    Play("wait-for 932_InfoPopup\nwait 1\nkey escape\nwait-gone 932_InfoPopup\nwait 0.5");

    SetBalance(CurrencyType::Keys, 9);
    Play(
        "tap Unlock\nwait-for 510_NotEnoughCoinsOrKeys\nwait 1\nkey escape\nwait-gone 510_NotEnoughCoinsOrKeys\nwait "
        "0.5");
    EXPECT_EQ(Balance(CurrencyType::Keys), 9);
    EXPECT_FALSE(Challenges().IsAccessGranted(*expedition));

    // Keys bought elsewhere count at once.
    SetBalance(CurrencyType::Keys, 25);
    Play("tap Unlock\nwait 0.5\nwait-for Travel");
    EXPECT_EQ(Balance(CurrencyType::Keys), 15);
    EXPECT_TRUE(Challenges().IsAccessGranted(*expedition));

    // A city that cannot be loaded sends the player back with the pass's price.
    expedition->TargetCity = "atlantis";
    Play("allow cities.atlantis\ntap Travel\nwait-for 704_ChallengeLoading\nwait-for 90_Dialog\nwait 0.5");
    EXPECT_EQ(Balance(CurrencyType::Keys), 25);
    EXPECT_FALSE(Challenges().HasCurrentChallenge());
    EXPECT_NE(TextOf("Message").find("New York"), std::string::npos);
}

// A ladder's prizes are named on their cards at the size of the tab's other texts, the long names of some languages
// too, inside the card and clear of its score and its claim button.
TEST_F(ChallengeScreensTest, APrizeIsNamedOnItsCardAtTheSizeOfTheTabsTexts) {
    const ChallengePtr expedition = Challenges().GetChallenge("expedition");
    Challenges().UpdateChallengeInstance(expedition, 160000);  // every card shows its claim button
    OpenOn("expedition");
    Play("wait-for 932_InfoPopup\nwait 1\nkey escape\nwait-gone 932_InfoPopup\nwait 0.5");
    const auto& tiers = Ref(Scenes::FindFirst<ChallengeWidget>())->TierWidgets();
    ASSERT_EQ(tiers.size(), 5U);
    for (const char* language : {"en", "de", "ru", "ja"}) {
        Play(std::string("language ") + language + "\nwait 0.5");
        for (const Ref<DailyChallengeTierWidget>& tier : tiers) {
            Node& card = *Ref(tier->GetNode()->Find("Card"));
            Text& name = *Ref(Ref(card.FindDescendant("Reward1"))->GetComponentInChildren<Text>());
            SCOPED_TRACE(fmt::format("{}: {}", language, name.GetText()));
            EXPECT_GE(name.FontSize(), 36.0f);
            EXPECT_FALSE(name.Overflows());
            const Rect inCard = RectTransform::Of(name.GetNode())->RectIn(&card);
            const Rect cardRect = RectTransform::Of(&card)->GetRect();
            EXPECT_GE(inCard.YMin(), cardRect.YMin() + 30.0f) << "clear of the card's lower edge";
            EXPECT_LE(inCard.YMax(), cardRect.YMax());
            for (const char* neighbour : {"ScorePill", "Claim"}) {
                EXPECT_FALSE(inCard.Overlaps(RectTransform::Of(card.FindDescendant(neighbour))->RectIn(&card)))
                    << neighbour;
            }
        }
    }
}

// The tabs share one size, and in no language does a long name shrink them all, the winter holidays' Snowfall
// Sprint among them: each language has short names for the tabs.
TEST_F(ChallengeScreensTest, TheTabsReadAtOneSizeThatNoLanguageShrinks) {
    Play("clock -2000000\nwait 1");  // back to the winter holidays, whose challenge adds a sixth tab
    ASSERT_TRUE(AppManagers::Scheduler().GetTimeSlotStatus("winter_holidays").Happening);
    Challenges().BuildFromGameData();
    OpenFromHome();
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        Play(fmt::format("language {}\nwait 0.5", language));
        std::vector<Text*> labels = Ref(Find("Tabs").GetComponent<SharedTextSize>())->GetComponentsInChildren<Text>();
        std::erase_if(labels, [](Text* text) { return text->GetNode()->Name() != "Label"; });
        ASSERT_EQ(labels.size(), 6U);
        for (Text* label : labels) {
            SCOPED_TRACE(fmt::format("{}: {}", language, label->GetText()));
            EXPECT_FLOAT_EQ(label->FontSize(), labels.front()->FontSize());
            EXPECT_GE(label->FontSize(), 34.0f) << "a little over half of the tab's full size";
        }
    }
}

TEST_F(ChallengeScreensTest, TheCitysBarCountsTheWholeScoreAndOpensTheChallengesTab) {
    TravelForTheExpedition(12000);
    Node& bar = *Ref(Scenes::FindFirst<ChallengeProgressWidget>())->GetNode();
    EXPECT_EQ(Ref(bar.FindDescendant("Label")->GetComponent<Text>())->GetText(), "12,000/30,000")
        << "not the 2,000 of 20,000 between two goals";
    EXPECT_TRUE(Ref(bar.FindDescendant("Claim"))->ActiveInHierarchy());
    Play("tap ChallengeProgress\nwait-for 304_ChallengeTab");
    CloseHowToPlay();
    EXPECT_EQ(TextOf("Headline"), "Andes Expedition");
}

// On the challenges screen the expedition's tiers stop above the pass that it sells; on its page opened from its
// city's bar, which offers neither Play nor the pass, they reach down into the bottom row's room.
TEST_F(ChallengeScreensTest, TheTiersTakeTheBottomRowsRoomWhereItOffersNothing) {
    OpenOn("expedition");
    CloseHowToPlay();
    const Rect unlock = OnScreen(OnShownTab("Unlock"));
    EXPECT_GE(OnScreen(OnShownTab("List")).YMin(), unlock.YMax());
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");

    TravelForTheExpedition(0);
    Play("tap ChallengeProgress\nwait-for 304_ChallengeTab\nwait 1");
    const Rect list = OnScreen(OnShownTab("List"));
    const Rect tab = OnScreen(*OnShownTab("Running").Parent());
    EXPECT_FALSE(OnShownTab("Bottom").ActiveSelf());
    EXPECT_LT(list.YMin() - tab.YMin(), unlock.height / 2) << "no empty row under the tiers";
}

TEST_F(ChallengeScreensTest, HowToPlayOpensOnlyForAChallengeThatTheGameDataDescribes) {
    OpenFromHome();
    ChallengeTab& tab = *Ref(Scenes::FindFirst<ChallengeTab>());
    auto stranger = std::make_shared<ChallengeInstanceData>();
    stranger->ChallengeID = "retired";
    tab.Initialize(stranger, nullptr, {}, nullptr, false);
    tab.HandleShowOnboardingPopup();
    Play("wait 0.5\nexpect view == 300_Challenges");

    tab.Initialize(Daily(), nullptr, {}, nullptr, false);
    tab.HandleShowOnboardingPopup();
    Play("wait-for 932_InfoPopup\nwait-for \"A new goal every day\"");
}

// The coin meter shows a page of goals at a time: its arrows turn pages, and opening the last box of one turns it.
TEST_F(ChallengeScreensTest, TheCoinMeterTurnsItsPagesByArrowAndWhenAPageIsAllClaimed) {
    const ChallengePtr meter = Challenges().GetChallenge("coinMeter");
    ASSERT_TRUE(meter);
    ASSERT_EQ(meter->GetHighestGroupId(), 1);
    Challenges().UpdateChallengeInstance(meter, 3500);
    OpenOn("coinMeter");
    CoinMeterWidget* widget = ShownCoinMeter();
    ASSERT_TRUE(widget);
    const auto textOf = [widget](std::string_view name) {
        return widget->GetNode()->FindDescendant(name)->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(widget->CurrentGroupId(), 0);
    EXPECT_EQ(textOf("Page"), "1/2");
    EXPECT_EQ(textOf("CoinCount"), "3,500") << "the coins, up to the last goal";
    EXPECT_EQ(meter->LastSeenScore, 3000) << "what the shown page reaches";

    widget->MoveTiers(-1);
    EXPECT_FALSE(widget->IsAnimating()) << "there is no page before the first";
    widget->MoveTiers(1);
    EXPECT_TRUE(widget->IsAnimating());
    widget->MoveTiers(1);
    widget->MoveTiers(-1);
    Play("wait 1.5");
    EXPECT_EQ(widget->CurrentGroupId(), 0) << "the last request during a slide is the one carried out";
    EXPECT_FALSE(widget->IsAnimating());

    const int hoverboards = CurrentProfile().Wallet().GetCurrency(CurrencyType::Hoverboards);
    for (int index = 0; index < 3; ++index) widget->HandleClaimRewardClicked(index);
    EXPECT_EQ(CurrentProfile().Wallet().GetCurrency(CurrencyType::Hoverboards), hoverboards + 2);
    EXPECT_TRUE(meter->IsAllRewardsClaimedInGroup(0));
    EXPECT_EQ(widget->CurrentGroupId(), 1);
    EXPECT_EQ(meter->LastSeenGroupId, 1) << "the page shown once the last box of the first is open";
    Play("wait 1.5");
    EXPECT_EQ(textOf("Page"), "2/2");
    EXPECT_EQ(widget->ShownBar()->GetRewardWidget(0)->GetNode()->Parent(), widget->ShownBar()->GetNode())
        << "the second page is built on the bar that slid in";
}

// The header names what its challenge counts: the coin meter's coins as coins, in every language, and the daily
// challenge's points as its total or its best run.
TEST_F(ChallengeScreensTest, TheHeaderNamesTheCoinMetersCountAsCoins) {
    const std::tuple<const char*, const char*, const char*> cases[] = {{"en", "Coins collected", "Total score"},
                                                                       {"ja", "集めたコイン", "合計スコア"},
                                                                       {"de", "Gesammelte Münzen", "Gesamtpunktzahl"}};
    Daily()->SuccessParameter = ChallengeSuccessParameter::Score;  // all of a run's points
    for (const auto& [language, coins, total] : cases) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language + "\nwait 0.5");
        OpenOn("coinMeter");
        EXPECT_EQ(Ref(OnShownTab("ScoreLabel").GetComponent<Text>())->GetText(), coins);
        Play("key escape\nwait-gone 300_Challenges\nwait 0.5");
        OpenOn(ChallengeManager::DailyChallengeId);
        const bool sums = Daily()->SuccessBehaviour == ChallengeSuccessBehaviour::Sum;
        EXPECT_EQ(Ref(OnShownTab("ScoreLabel").GetComponent<Text>())->GetText(),
                  sums ? total : AppManagers::Localization().GetString("ui.challenge.bestRun"));
        Play("key escape\nwait-gone 300_Challenges\nwait 0.5");
    }
}

// A round that counts only the points scored on a board, or only those on foot, names that count in its header and
// starts its help with it, so that a run's score that the round does not count is explained; the others read as
// before. Every language's name fits its box beside a long count.
TEST_F(ChallengeScreensTest, TheHeaderAndTheHelpOfARoundSayWhichPointsItCounts) {
    using enum ChallengeSuccessParameter;
    using enum ChallengeSuccessBehaviour;
    struct Case {
        ChallengeSuccessParameter counted;
        ChallengeSuccessBehaviour behaviour;
        const char* label;
        const char* firstHelp;
    };
    const Case cases[] = {{Score, SingleRun, "Best run", "A new goal every day"},
                          {Score, Sum, "Total score", "A new goal every day"},
                          {ScoreOnBoard, Sum, "Board points", "This round: points on a board"},
                          {ScoreOnBoard, SingleRun, "Best on a board", "This round: points on a board"},
                          {ScoreRunning, SingleRun, "Best on foot", "This round: on foot"},
                          {ScoreRunning, Sum, "Points on foot", "This round: on foot"}};
    const auto firstHelpTitle = [] {
        for (Text* text : Scenes::FindAll<Text>()) {
            if (text->GetNode()->Name() == "ItemTitle" && text->GetNode()->ActiveInHierarchy()) return text->GetText();
        }
        return std::string();
    };
    const ChallengePtr daily = Daily();
    Reach(1234567);
    for (const Case& round : cases) {
        SCOPED_TRACE(round.label);
        daily->SuccessParameter = round.counted;
        daily->SuccessBehaviour = round.behaviour;
        OpenOn(ChallengeManager::DailyChallengeId);
        EXPECT_EQ(Ref(OnShownTab("ScoreLabel").GetComponent<Text>())->GetText(), round.label);
        Play("tap HowToPlay\nwait-for 932_InfoPopup\nwait 1");
        EXPECT_EQ(firstHelpTitle(), round.firstHelp);
        Play("key escape\nwait-gone 932_InfoPopup\nwait 0.5\nkey escape\nwait-gone 300_Challenges\nwait 0.5");
    }
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nwait 0.5", language));
        for (const Case& round : cases) {
            daily->SuccessParameter = round.counted;
            daily->SuccessBehaviour = round.behaviour;
            OpenOn(ChallengeManager::DailyChallengeId);
            const Rect box = OnScreen(OnShownTab("ScoreBox"));
            for (const char* part : {"ScoreLabel", "ScoreValue"}) {
                const Rect shown = OnScreen(OnShownTab(part));
                EXPECT_TRUE(shown.XMin() >= box.XMin() && shown.XMax() <= box.XMax())
                    << part << " of " << EnumName(round.counted) << " " << EnumName(round.behaviour);
            }
            Play("key escape\nwait-gone 300_Challenges\nwait 0.5");
        }
    }
}

// The page of goals stands whole in the window where the pages slide, and the arrows that bring the next page down and
// the earlier one up stand one above the other, beside it.
TEST_F(ChallengeScreensTest, TheCoinMetersPageStandsInItsWindowBesideAnUprightPager) {
    Challenges().UpdateChallengeInstance(Challenges().GetChallenge("coinMeter"), 600);
    OpenOn("coinMeter");
    CoinMeterWidget* widget = ShownCoinMeter();
    ASSERT_TRUE(widget);
    Node& window = *Ref(widget->GetNode()->FindDescendant("Window"));
    const auto inWindow = [&](std::string_view name) {
        return RectTransform::Of(widget->GetNode()->FindDescendant(name))->RectIn(&window);
    };
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const Rect room = RectTransform::Of(&window)->GetRect();
        for (int index = 0; index < 3; ++index) {
            const Rect box = RectTransform::Of(widget->ShownBar()->GetRewardWidget(index)->GetNode())->RectIn(&window);
            EXPECT_GE(box.XMin(), room.XMin());
            EXPECT_LE(box.XMax(), room.XMax());
            EXPECT_GE(box.YMin(), room.YMin());
            EXPECT_LE(box.YMax(), room.YMax());
        }
        widget->MoveTiers(1);
        Play("wait 1.5");
    }
    const Rect up = inWindow("PageUp");
    const Rect count = inWindow("Page");
    const Rect down = inWindow("PageDown");
    EXPECT_GT(up.YMin(), count.YMax());
    EXPECT_GT(count.YMin(), down.YMax());
    EXPECT_NEAR(up.Center().x, down.Center().x, 1.0f);
    EXPECT_GE(up.XMin(), RectTransform::Of(&window)->GetRect().XMax()) << "beside the page, not over it";
}

// The event coins that a box gives drop their counter into the header's wallet while they fly, below its coins and
// keys, where the header keeps its title and the tabs stay in sight.
TEST_F(ChallengeScreensTest, TheEventCoinsDropIntoTheWalletAndLeaveTheTitleAndTabsInSight) {
    Challenges().UpdateChallengeInstance(Challenges().GetChallenge("coinMeter"), 9000);
    OpenOn("coinMeter");
    CoinMeterWidget* widget = ShownCoinMeter();
    ASSERT_TRUE(widget);
    // The second page's boxes: the 8,000 one holds the event coins.
    for (int index = 0; index < 3; ++index) widget->HandleClaimRewardClicked(index);
    Play("wait 2");
    widget->HandleClaimRewardClicked(1);
    Play("wait 0.8");
    Node& bar = Find("EventCoinsBar");
    ASSERT_GT(Ref(bar.GetComponent<CanvasGroup>())->Alpha(), 0.9f) << "the bar is down while the coins fly";
    const Rect shown = OnScreen(bar);
    EXPECT_FALSE(shown.Overlaps(OnScreen(Find("Tabs"))));
    for (const char* beside : {"Back", "WalletKeys", "WalletCoins"})
        EXPECT_FALSE(shown.Overlaps(OnScreen(Find(beside)))) << beside;
    Node& header = *Ref(Ref(Navigator().SliceManager()->GetActiveSlice("slice_Challenges"))
                            ->GetNode()
                            ->Find("FrontCanvas/Foreground/Safe/Header"));
    EXPECT_FALSE(shown.Overlaps(OnScreen(*Ref(header.Find("Title"))))) << "the screen's title";
    EXPECT_TRUE(OnScreen(header).Contains(shown.Center())) << "in the header";
}

// However tall the screen, the coin meter's window is no taller than its page, the room it would leave going to the
// coins and how they fill the meter; and a banner of a box's prize leaves that description readable.
TEST_F(ChallengeScreensTest, TheCoinMetersWindowFitsItsPageAndABannerLeavesItsDescriptionReadable) {
    Challenges().UpdateChallengeInstance(Challenges().GetChallenge("coinMeter"), 600);
    OpenOn("coinMeter");
    CoinMeterWidget* widget = ShownCoinMeter();
    ASSERT_TRUE(widget);
    Node& meter = *widget->GetNode();
    for (const Vector2Int& size : {Vector2Int(432, 960), {540, 960}, {720, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Screen::SetSize(size);
        Play("wait 0.5");
        const Rect window = OnScreen(*meter.FindDescendant("Window"));
        const Rect page = OnScreen(*meter.FindDescendant("Stage"));
        EXPECT_LE(window.height, page.height + 1.0f);
        EXPECT_GE(window.height, page.height * 0.95f) << "the page stands in all of it";
    }
    Screen::SetSize({540, 960});
    Play("wait 0.5");
    widget->HandleClaimRewardClicked(0);
    DropdownPanel& banners = *UIManager::Instance()->DropdownPanel();
    ASSERT_TRUE(driver.WaitUntil([&] { return banners.ActiveDropdown() != nullptr; }, 2.0));
    driver.Step(40);  // at rest
    const Rect banner = OnScreen(*Ref(banners.ActiveDropdown()->GetNode()->Find("Card")));
    EXPECT_FALSE(banner.Overlaps(OnScreen(*meter.FindDescendant("Hint"))));
}

// A player whose multiplier is below the challenge's is offered the bundle on sale that raises it, and once it is
// bought the tab says so at once.
TEST_F(ChallengeScreensTest, ATooLowMultiplierOffersTheBundleOnSaleUntilItIsBought) {
    Daily()->Requirements->Access =
        ReadRecord<RequirementsCollection>("data: [{type: BaseMultiplier, operator: GreaterEqual, value: '30'}]");
    OpenOn(Daily()->ChallengeID);
    EXPECT_EQ(TextOf("NotEnoughIcon"), "x30");
    Node& button = OnShownTab("MultiplierBundle");
    ASSERT_TRUE(button.ActiveInHierarchy());
    EXPECT_EQ(Ref(button.GetComponentInChildren<Text>())->GetText(), "Multiplier Pack");

    Play(
        "tap MultiplierBundle\nwait-for 530_PromotionSingleProduct\nwait 1\ntap Buy\nwait-for 90_Dialog\nwait 0.5\ntap "
        "Yes\nwait-for 401_RewardDetails");
    // Each of the bundle's rewards has its screen.
    while (Navigator().CurrentViewContext()->ViewName() == "401_RewardDetails") Play("wait 1\nkey escape\nwait 1");
    Play("wait-for 300_Challenges\nwait 0.5");
    EXPECT_TRUE(CurrentProfile().Upgrades().HasPermanentModifierFor(UpgradesMetaHelper::ScoreMultiplierUpgradeId));
    EXPECT_FALSE(OnShownTab("MultiplierBundle").ActiveSelf());
}

// The multiplier pack while it is on sale and not owned, else the welcome pack; neither for a player who has the
// permanent multiplier by any way. A purchase of either refreshes the tab that shows.
TEST_F(ChallengeScreensTest, TheBundleOfferedIsTheMultiplierPackElseTheWelcomePack) {
    Daily()->Requirements->Access =
        ReadRecord<RequirementsCollection>("data: [{type: BaseMultiplier, operator: GreaterEqual, value: '30'}]");
    OpenOn(Daily()->ChallengeID);
    const struct {
        std::vector<std::string> owned;
        bool permanentMultiplier;
        std::string bundle;
    } cases[] = {
        {{}, false, ChallengeTab::MultiplierPack},
        {{ChallengeTab::MultiplierPack}, false, ChallengeTab::WelcomePack},
        {{ChallengeTab::MultiplierPack, ChallengeTab::WelcomePack}, false, ""},
        {{}, true, ""},
    };
    const auto modifier =
        *GameDataManager::Instance().Products()->Modifiers.TryGet(UpgradesMetaHelper::ScoreMultiplierUpgradeId);
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("owned [{}], permanent {}", fmt::join(test.owned, ", "), test.permanentMultiplier));
        CurrentProfile().Wallet().OwnedOnlyBuyOnceProducts = test.owned;
        CurrentProfile().Upgrades().ClearModifier(UpgradesMetaHelper::ScoreMultiplierUpgradeId);
        if (test.permanentMultiplier) CurrentProfile().Upgrades().SetPermanentModifier(*modifier->Modifiers.front());
        EXPECT_EQ(ChallengeTab::GetActiveBundleId(), test.bundle);
        AppManagers::Shop().PurchaseComplete.Raise(
            GameDataManager::Instance().Products()->GetProduct(ChallengeTab::WelcomePack));
        EXPECT_EQ(OnShownTab("MultiplierBundle").ActiveSelf(), !test.bundle.empty());
    }
}

}  // namespace
}  // namespace Quarn::Corvane
