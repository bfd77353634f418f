/*
 * Drives rewarded videos, interstitials and privacy settings through the ad manager, on simulated
 * time and with an ad SDK whose fill and reports the tests set. A typical test starts the ads,
 * makes a button for one placement, clicks it, lets time pass, and then closes the ad or has the
 * SDK report signals. Listeners on the button and the manager turn the outcome into counters that
 * the tests compare. Tests that show ads again after a relaunch have to start them again first.
 */
#include <gmock/gmock.h>

#include "ads/ad_adapter.h"
#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "ads/impression_data.h"
#include "ads/tracking_authorization.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "content/data/reward_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "localization/localization_manager.h"
#include "online/connectivity/app_network.h"
#include "platform/connectivity.h"
#include "platform/standins/ad_sdk.h"
#include "support/game/game_test.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/navigation/navigation_manager.h"

namespace Quarn::Corvane {
namespace {

using Signal = AdSdk::Signal;

// Reports a local network whatever the state of the machine, so that no test here depends on a
// real connection.
struct AlwaysOnline : Connectivity {
    ConnectionType Type() const override { return ConnectionType::LocalNetwork; }
};

class Ads : public GameTest {
protected:
    explicit Ads(std::string gameData = {}) : GameTest({.gameData = std::move(gameData)}) {}

    // Sets up the placements alone. The ad manager waits for StartAds, which lets a test change
    // the fill or add a configuration before it starts.
    void InitializeManagers() override { Placements().Initialize(); }

    // The connectivity goes in before the network is initialized, and the network before the ad
    // manager. Without arguments the player is a consenting adult. The second at the end gives the
    // start some frames to run in.
    void StartAds(int age = 30, bool consent = true, const Log& logger = {}) {
        ProvideService<Connectivity>(std::make_unique<AlwaysOnline>());
        AppCore::Network().Initialize();
        AdManager::Instance().Initialize(logger, {.UserId = "player", .Age = age, .ExplicitConsent = consent});
        // Opening adds one and closing takes one away, so a balanced run ends at 0. A close
        // reported twice would show as -1, an ad left open as 1.
        AdManager::Instance().OnAnyAdOpened.AddListener(&scope, [this] { ++openAds; });
        AdManager::Instance().OnAnyAdClosed.AddListener(&scope, [this] { --openAds; });
        StepSeconds(1);
    }

    // Counts the outcomes of a watched ad. A failed request raises a separate event,
    // OnAdRequestFailure, which a test has to listen to itself.
    AdsButtonWidget& Button(const AdPlacementOptionsId& option) {
        Instantiate(Resources::Load<Node>("ui/root"));
        AdsButtonWidget& button = *Instantiate(Resources::Load<AdsButtonWidget>("ui/widgets/ad_button"));
        button.OnWatchedAdSuccess.AddListener(&scope, [this] { ++successes; });
        button.OnWatchedAdFailure.AddListener(&scope, [this] { ++failures; });
        button.Initialize(Placements().GetAdPlacementData(option), RequestType::Single);
        return button;
    }

    // The seconds count from the moment the ad is on screen, not from the click, so loading time
    // doesn't shorten the view. The three seconds after closing let the outcome reach the button.
    // A failed ASSERT leaves this helper, not the test that called it.
    void WatchFor(AdsButtonWidget& button, float seconds) {
        button.FakeClick();
        ASSERT_TRUE(StepUntil([] { return Scenes::FindFirst<PlaceholderAd>() != nullptr; }));
        StepSeconds(seconds);
        Scenes::FindFirst<PlaceholderAd>()->Close();
        StepSeconds(3);
    }

    // Looks at it from both sides: the counter finds an opening without its close, the manager and
    // the blocker find a state that outlived the ad.
    void ExpectNothingLeftOpen() const {
        EXPECT_EQ(openAds, 0);
        EXPECT_FALSE(AdManager::Instance().IsAdActive() || InteractionBlocker::IsBlocking());
    }

    // Looked up at each call, so that a test keeps no reference from before a relaunch.
    static AdPlacementsManager& Placements() { return AppManagers::AdPlacements(); }
    static AdSdk& Sdk() { return Service<AdSdk>(); }

    Scope scope;
    int openAds = 0;
    int successes = 0;
    int failures = 0;
};

TEST_F(Ads, OnlyAWatchedVideoCountsAndTheCapHoldsUntilTheNextDay) {
    StartAds();
    AdsButtonWidget& button = Button(AdPlacementOptionsId::SkipMissionID);
    // One second is too short for the reward and four are enough. The failed view doesn't use up
    // the cap, or the second click would show no ad.
    WatchFor(button, 1);
    EXPECT_EQ(std::pair(successes, failures), std::pair(0, 1));
    WatchFor(button, 4);
    EXPECT_EQ(std::pair(successes, failures), std::pair(1, 1));
    // One success reaches this placement's cap, and the button hides its own node.
    EXPECT_FALSE(button.GetNode()->ActiveSelf());
    ExpectNothingLeftOpen();

    // The clock stands still across this first relaunch, so the cap can hold only if it was
    // stored.
    QuitAndRelaunch();
    StartAds();
    EXPECT_TRUE(Placements().IsRewardedAdCapped(AdPlacementOptionsId::SkipMissionID));
    // A year is past the next day at whatever hour the test begins.
    clock.Advance(TimeSpan::FromDays(365));
    QuitAndRelaunch();
    StartAds();
    EXPECT_FALSE(Placements().IsRewardedAdCapped(AdPlacementOptionsId::SkipMissionID));
}

TEST_F(Ads, WhateverTheNetworkReportsFromItsThreadEndsTheAdOnce) {
    struct Case {
        std::vector<Signal::Kind> signals;
        bool rewards;
    };
    // A reward that comes after the close still pays, repeated signals count once, a close without
    // a reward is a failure, and a reward after a failure pays nothing.
    const Case cases[] = {
        {{Signal::Opened, Signal::Closed, Signal::Rewarded}, true},
        {{Signal::Opened, Signal::Rewarded, Signal::Rewarded, Signal::Closed, Signal::Closed}, true},
        {{Signal::Closed}, false},
        {{Signal::Failed, Signal::Rewarded, Signal::Closed}, false},
    };
    StartAds();
    AdsButtonWidget& button = Button(AdPlacementOptionsId::RewardDoublerID);
    for (const Case& test : cases) {
        Sdk().showOverride = [&](AdSdk::Unit unit, const std::string& placement) {
            // The temporary thread joins at the end of this statement: the signals come from
            // another thread, yet all of them are in before the override returns. That also keeps
            // the captured references valid. The SDK is looked up on the calling thread, before
            // the worker starts.
            std::jthread([&, sdk = &Sdk()] {
                for (const Signal::Kind kind : test.signals) sdk->Report({unit, kind, placement});
            });
        };
        // Cleared for each case, so that a rewarded one must give exactly (1, 0) and any other (0,
        // 1).
        successes = failures = 0;
        button.FakeClick();
        StepSeconds(4);
        EXPECT_EQ(std::pair(successes, failures), std::pair(int(test.rewards), int(!test.rewards)));
        ExpectNothingLeftOpen();
    }
    EXPECT_TRUE(TakeError("trying to watch rewarded ad"));
}

TEST_F(Ads, TheNetworksReportsReachTheGameWhole) {
    // Errors are logged in this test because the text of the failed show is looked for at the end.
    StartAds(30, true, Log(LogChannels::Engine("AdManager", LogLevel::Error)));
    std::vector<ImpressionData> impressions;
    AdManager::Instance().OnAdImpressionSuccess.AddListener(
        &scope, [&](const ImpressionData& data) { impressions.push_back(data); });
    AdsButtonWidget& button = Button(AdPlacementOptionsId::RewardDoublerID);
    std::string shownPlacement;
    // Reports the opening and holds the rest back. The placement is kept because the later reports
    // have to name the one that the manager asked for.
    Sdk().showOverride = [&](AdSdk::Unit unit, const std::string& placement) {
        Sdk().Report({unit, Signal::Opened, placement});
        shownPlacement = placement;
    };
    button.FakeClick();
    StepSeconds(2);
    // Still empty if the show never got as far as the override.
    ASSERT_FALSE(shownPlacement.empty());
    const AdSdk::Unit unit = AdSdk::Unit::RewardedVideo;
    Sdk().Report({.unit = unit,
                  .kind = Signal::Impression,
                  .placement = shownPlacement,
                  .impression = {.auctionId = "a1", .adNetwork = "net", .revenue = 0.5, .allData = "{\"a\":1}"}});
    Sdk().Report({.unit = unit, .kind = Signal::Rewarded, .placement = shownPlacement, .rewardAmount = 3});
    Sdk().Report({unit, Signal::Closed, shownPlacement});
    StepSeconds(4);

    // The display time runs from the play, not from the opening.
    ASSERT_EQ(impressions.size(), 1u);
    // Two seconds pass between the click and the impression, so 1500 leaves half a second for the
    // steps before the ad opens.
    EXPECT_GT(impressions[0].AdDisplayTimeMS, 1500);
    EXPECT_EQ(
        std::tuple(impressions[0].AuctionId, impressions[0].AdNetwork, impressions[0].Revenue, impressions[0].AllData),
        std::tuple("a1", "net", std::optional(0.5), "{\"a\":1}"));
    EXPECT_EQ(successes, 1);

    Sdk().showOverride = [&](AdSdk::Unit shownUnit, const std::string& placement) {
        Sdk().Report({shownUnit, Signal::Failed, placement, "broken", 7});
    };
    button.FakeClick();
    StepSeconds(4);
    // The signal's text and code, "broken" and 7, come out in the opposite order.
    EXPECT_TRUE(TakeError("rewarded video ad show failed with error 7, broken"));
    EXPECT_TRUE(TakeError("trying to watch rewarded ad"));
    ExpectNothingLeftOpen();
}

TEST_F(Ads, ARequestThatTimesOutLeavesNothingBlocked) {
    // Set before the start, so that no ad is loaded by the time of the click.
    Sdk().hasFill = false;
    StartAds();
    AdsButtonWidget& button = Button(AdPlacementOptionsId::FreeCoinsID);
    // Added to the same counter as a failed watch. The total of 1 below therefore also shows that
    // the two events weren't both raised.
    button.OnAdRequestFailure.AddListener(&scope, [this] { ++failures; });
    button.FakeClick();
    // Has to outlast the time limit of the request.
    StepSeconds(22);
    EXPECT_EQ(std::pair(successes, failures), std::pair(0, 1));
    ExpectNothingLeftOpen();
}

TEST_F(Ads, AgeAndConsentReachTheNetworksAndSoDoesAWithdrawal) {
    StartAds(12, true);
    // Age outranks consent: at 12, saying yes once more still leaves the SDK's consent off.
    AdManager::Instance().SetUserConsent(true);
    EXPECT_EQ(Sdk().appKey, "stand-in-child");
    EXPECT_EQ(Sdk().metaData["is_child_directed"], "True");
    EXPECT_FALSE(Sdk().consent);

    // The age is handed over when the manager is initialized, so another age takes another launch.
    QuitAndRelaunch();
    StartAds(30, true);
    EXPECT_TRUE(Sdk().consent && !Sdk().facebookLimitedDataUse);
    // A withdrawal takes effect in the running session, without a new start.
    AdManager::Instance().SetUserConsent(false);
    EXPECT_TRUE(!Sdk().consent && Sdk().facebookLimitedDataUse);
    EXPECT_EQ(Sdk().metaData["do_not_sell"], "True");
}

// Facebook's switch goes in before the mediation starts, AdColony's consent after it.
TEST_F(Ads, TheNetworksPrivacySwitchesComeEachOnItsSideOfTheStart) {
    struct Case {
        int age;
        bool consent;
        std::vector<std::string> calls;
    };
    for (const auto& [age, consent, calls] : {
             // At 15 consent counts in full, at 12 it doesn't. In these cases AdColony's second
             // argument is the answer as given and the first is that answer after the age check,
             // so a consenting child gives (false, true). Facebook's limit is the opposite of that
             // first argument.
             Case{15, true, {"EnableLDU(false)", "Init", "SetAdColonyConsent(true, true)"}},
             Case{12, true, {"EnableLDU(true)", "Init", "SetAdColonyConsent(false, true)"}},
             Case{30, false, {"EnableLDU(true)", "Init", "SetAdColonyConsent(false, false)"}},
         }) {
        StartAds(age, consent);
        EXPECT_EQ(Sdk().privacyCalls, calls) << age;
        // The next round compares the whole list of calls, so it has to begin with an empty one.
        QuitAndRelaunch();
    }
}

TEST_F(Ads, TheDaysVideoRewardsSurviveARestartInAnyRound) {
    for (int video = 0; video < 8; ++video) {
        // Fetches the placement anew on each call, since a relaunch lies between the two calls of
        // a round.
        const auto next = [] {
            return Placements().GetNextVideoReward(
                *Placements().GetAdPlacementData(AdPlacementOptionsId::DailyVideoID));
        };
        const auto offered = next();
        QuitAndRelaunch();
        // Compared by content, because the reward offered after the relaunch is another object.
        EXPECT_TRUE(next()->Equals(*offered)) << video;
        // Moves on to the next reward. Without it all eight rounds would test the first one.
        Placements().HandleDailyVideoWatchedSuccessfully(offered);
    }
}

TEST_F(Ads, MultipleRevivesAreCountedForADay) {
    AdPlacementsModel& model = Profile().AdPlacement();
    model.UseMultipleRevive();
    model.UseMultipleRevive();
    // The time is an argument, so the clock needn't move. The two values lie an hour on either
    // side of a full day: 23 hours still count both revives, 25 count none.
    EXPECT_EQ(model.GetMultipleReviveCount(DateTime::Now().AddHours(23)), 2);
    EXPECT_EQ(model.GetMultipleReviveCount(DateTime::Now().AddHours(25)), 0);
}

TEST_F(Ads, SimulatedAdsAreChosenByTheConfigurationAndCloseOnlyOnLeftControl) {
    // Has to exist before StartAds, which chooses the kind of ads by it.
    Resources::AddFile("GeneratedBuildResources/AdConfiguration.yaml", "type: EditorAdConfiguration");
    StartAds();
    AdsButtonWidget& button = Button(AdPlacementOptionsId::SkipMissionID);
    // Searched for on each call, because closing an ad removes the canvas and the next ad brings a
    // new one.
    const auto label = [](const char* name) {
        return Scenes::FindNode("DUMMY_CANVAS")->Find(std::string("DUMMY_PANEL/") + name)->GetComponent<Text>();
    };
    const auto press = [this](Key key) {
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        StepSeconds(1);
    };
    const auto watch = [&](float seconds) {
        button.FakeClick();
        ASSERT_TRUE(StepUntil([] { return Scenes::FindNode("DUMMY_CANVAS") != nullptr; }));
        EXPECT_EQ(label("Timer Label")->GetText(), "SHOWING REWARDEDVIDEO\n\nTap LeftCtrl\n to close");
        EXPECT_EQ(Scenes::FindNode("DUMMY_CANVAS")->GetComponent<Canvas>()->SortingOrder(), 0);
        // Escape must leave the ad open. The press itself runs for a second, so watch(1) closes
        // after about two seconds and watch(6) after about seven.
        press(Key::Escape);
        StepSeconds(seconds);
        // The final text is checked in the long watch alone; the short one is still counting down.
        if (seconds > 5) EXPECT_EQ(label("Center Label")->GetText(), "RewardedVideo is finished");
        ASSERT_NE(Scenes::FindNode("DUMMY_CANVAS"), nullptr) << "only the left Control key closes it";
        press(Key::LeftControl);
        EXPECT_EQ(Scenes::FindNode("DUMMY_CANVAS"), nullptr);
        StepSeconds(3);
    };

    // Closed during the countdown it pays nothing; watched to the end it pays.
    watch(1);
    EXPECT_EQ(std::pair(successes, failures), std::pair(0, 1));
    watch(6);
    EXPECT_EQ(std::pair(successes, failures), std::pair(1, 1));
    ExpectNothingLeftOpen();
    // The SDK was never given a key: the simulated ads took its place.
    EXPECT_TRUE(Sdk().appKey.empty());
}

TEST_F(Ads, TheTrackingPromptIsUnsupportedHereAndHonoursItsToken) {
    using Status = ATTrackingManagerAuthorizationStatus;
    namespace Plugin = ATTrackingAuthorizationPlugin;
    ASSERT_FALSE(AdManager::Instance().IsInitialized());
    EXPECT_EQ(Await(AdManager::RequestATTrackingAuthorization({}, true)), Status::NotSupported);
    // The answer isn't there when the call returns; it arrives with the next step.
    Task<Status> answered = Plugin::RequestAuthorization(false, {});
    EXPECT_FALSE(answered.IsCompleted());
    Step();
    EXPECT_EQ(answered.Result(), Status::NotSupported);

    CancellationSource cancelled;
    cancelled.Cancel();
    // A token that is already cancelled throws from the call itself, before there is a task.
    EXPECT_THROW(Plugin::RequestAuthorization(false, cancelled.Token()), OperationCanceled);
    CancellationSource later;
    Task<Status> abandoned = Plugin::RequestAuthorization(false, later.Token());
    // Cancelling afterwards doesn't throw. It holds back the NotSupported answer, and the task
    // stays open until a completion is reported.
    later.Cancel();
    Step(3);
    EXPECT_FALSE(abandoned.IsCompleted());
    // The first completion settles the task, and the second changes nothing.
    Plugin::OnRequestComplete(Status::Denied);
    Plugin::OnRequestComplete(Status::Authorized);
    EXPECT_EQ(abandoned.Result(), Status::Denied);
}

TEST_F(Ads, AdaptersConvertThroughTheirList) {
    EXPECT_EQ(AdAdapter(""), AdAdapter::Empty);
    EXPECT_EQ(AdAdapter().DisplayName(), "Empty");
    // An adapter hashes as its id does.
    EXPECT_EQ(std::hash<AdAdapter>()(AdAdapter("Facebook")), std::hash<std::string>()("Facebook"));
    const std::vector<AdAdapter>& adapters = AdAdapterList::Instance().Adapters();
    ASSERT_GT(adapters.size(), 1u);
    EXPECT_EQ(adapters.front(), AdAdapter::Empty);

    const AdAdapter& second = adapters[1];
    EXPECT_EQ(AdAdapter::FromId(second.Id()), second);
    // Looking up an unknown id gives Empty, while constructing from one, as below, keeps an
    // adapter that is in no list.
    EXPECT_EQ(AdAdapter::FromId("no such network"), AdAdapter::Empty);
    EXPECT_EQ(static_cast<std::string>(second), second.Id());
    EXPECT_EQ(static_cast<int>(second), 1);
    // An adapter's number is its position in the list. An unknown one gets the position after the
    // last, which FromIndex refuses below.
    EXPECT_EQ(static_cast<int>(AdAdapter("no such network")), static_cast<int>(adapters.size()));
    EXPECT_EQ(AdAdapter::FromIndex(1), second);
    // The nearest invalid index on each side.
    for (const int index : {-1, static_cast<int>(adapters.size())}) {
        try {
            AdAdapter::FromIndex(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(error.what(), fmt::format("Invalid cast from index {0} to AdAdapter", index));
        }
    }
}

/// Counts the back presses that the screen below an ad would act on, as the back handler decides.
struct BackKeyProbe : Component {
    QUARN_RECORD(BackKeyProbe, Component)
    void OnUpdate() override { actedOn += Input::BackPressed() && !AdManager::Instance().IsAdActive(); }
    int actedOn = 0;
};
QUARN_DESCRIBE(BackKeyProbe) {}

// The session cap of one is what the first test runs into. With no minimum interval, the time
// since the last ad can't be the reason for a refusal.
struct Interstitials : Ads {
    Interstitials() : Ads("adPlacements: {interstitialsData: {sessionCap: 1, dailyCap: -1, minInterval: 0}}") {}

    // The first result is dropped: that try comes before an ad is expected to be ready, and the
    // wait gives one time to load. The second try is the one that counts.
    static bool ShowOnceLoaded(InterstitialsHelper& helper, const std::function<void()>& wait) {
        helper.TryShowInterstitial(InterstitialLocation::ReturnFromRun);
        wait();
        return helper.TryShowInterstitial(InterstitialLocation::ReturnFromRun);
    }
};

TEST_F(Interstitials, ShowOnlyWhenLoadedAndOncePerLaunchUnderASessionCapOfOne) {
    for (int launch = 0; launch < 2; ++launch) {
        InterstitialsHelper helper;
        // Refused without an error even before the ads are started.
        EXPECT_FALSE(helper.TryShowInterstitial(InterstitialLocation::ReturnFromRun));
        StartAds();
        Sdk().hasFill = false;
        // 600 steps of half a second make 300 seconds without fill, and still nothing may show.
        EXPECT_FALSE(ShowOnceLoaded(helper, [this] { Step(600, 0.5f); }));
        Sdk().hasFill = true;
        // With fill back, an ad loads within this time without another try.
        StepSeconds(30);
        ASSERT_TRUE(helper.TryShowInterstitial(InterstitialLocation::ReturnFromRun));
        // Closed first, so that the refusal below comes from the cap and not from an ad still on
        // screen. The second launch shows one again, so the cap counts per launch.
        Scenes::FindFirst<PlaceholderAd>()->Close();
        EXPECT_FALSE(ShowOnceLoaded(helper, [this] { StepSeconds(2); }));
        QuitAndRelaunch();
    }
}

/// The texts of the ad on screen that the player can see.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    // Needs an ad on screen; the callers assert that before they ask.
    for (const Text* text : Scenes::FindFirst<PlaceholderAd>()->GetNode()->GetComponentsInChildren<Text>()) {
        if (!text->GetText().empty()) texts.push_back(text->GetText());
    }
    return texts;
}

TEST_F(Interstitials, TheStandInSaysWhatLeavingEarlyCostsWhichForAnInterstitialIsNothing) {
    using testing::Contains;
    using testing::HasSubstr;
    // The texts are compared in their localized wording, so the table has to be loaded before an
    // ad is made.
    Await(AppManagers::Localization().LoadDefault());
    StartAds();
    InterstitialsHelper helper;
    ASSERT_TRUE(ShowOnceLoaded(helper, [this] { StepSeconds(30); }));
    Step();
    EXPECT_THAT(ShownTexts(), Contains("Tap to close the ad"));
    EXPECT_THAT(ShownTexts(), testing::Not(Contains(HasSubstr("reward"))));
    // Gone before the rewarded ad appears, so that the search below can't find this one.
    Scenes::FindFirst<PlaceholderAd>()->Close();
    StepSeconds(1);

    Button(AdPlacementOptionsId::SkipMissionID).FakeClick();
    ASSERT_TRUE(StepUntil([] { return Scenes::FindFirst<PlaceholderAd>() != nullptr; }));
    Step();
    EXPECT_THAT(ShownTexts(), Contains("Tap to leave without the reward"));
    EXPECT_THAT(ShownTexts(), testing::Not(Contains("Tap to close the ad")));
    Scenes::FindFirst<PlaceholderAd>()->Close();
    StepSeconds(3);
    ExpectNothingLeftOpen();
}

TEST_F(Interstitials, TheBackKeyThatClosesOneDoesNothingBelowIt) {
    InterstitialsHelper helper;
    StartAds();
    ASSERT_TRUE(ShowOnceLoaded(helper, [this] { StepSeconds(30); }));
    ASSERT_NE(Scenes::FindFirst<PlaceholderAd>(), nullptr);
    EXPECT_TRUE(AdManager::Instance().IsAdActive());

    // Made after the ad, so it looks at the key after the ad has taken it.
    const Ref<BackKeyProbe> probe = Node::Create("Below")->AddComponent<BackKeyProbe>();
    // Press and release both arrive before a single step, in which the ad and the probe each get
    // their update.
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, false);
    Step();
    EXPECT_EQ(Scenes::FindFirst<PlaceholderAd>(), nullptr);
    StepSeconds(1);
    EXPECT_EQ(probe->actedOn, 0);
    ExpectNothingLeftOpen();

    // The same key with no ad open does reach the probe, which proves that the 0 above was not a
    // probe that never counts.
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, false);
    Step();
    EXPECT_EQ(probe->actedOn, 1);
}

}  // namespace
}  // namespace Quarn::Corvane
