/*
 * Runs the analytics manager, the crash wrapper and the file telemetry, and compares what they
 * send or write. A launch restarts the engine with an empty recorder on the same temporary folder,
 * so stored samples carry over while recorded events don't. Start then brings up what the manager
 * needs and initializes it, which is why tests store samples or swap services between the two. The
 * last tests need no start: they turn events into parameters and compare those as text.
 */
#include <gmock/gmock.h>

#include <thread>

#include "analytics/analytics_manager.h"
#include "analytics/crashlytics.h"
#include "analytics/events/ad_events.h"
#include "analytics/events/app_events.h"
#include "analytics/events/economy_events.h"
#include "analytics/events/progress_events.h"
#include "app/app_managers.h"
#include "app/startup/firebase_init_helper.h"
#include "content/bastion_helper.h"
#include "content/data/product_data.h"
#include "content/debug_settings.h"
#include "engine/resources/resources.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "meta/events/calendar_claim_method.h"
#include "online/connectivity/app_network.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "serialization/json/wire_json.h"
#include "serialization/settings/settings.h"
#include "support/engine_test.h"
#include "support/recording_telemetry.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Fails the dependency check, which is enough to keep analytics off. The other methods give
// failures or empty results.
struct MissingDependencies : IRemoteConfig {
    Task<DependencyStatus> CheckDependencies() override { return TaskFromResult(DependencyStatus::UnavailableOther); }
    void SetDefaults(std::map<std::string, std::string>) override {}
    Task<FetchStatus> FetchAndActivate(TimeSpan) override { return TaskFromResult(FetchStatus::Failure); }
    std::string GetString(const std::string&) const override { return {}; }
};

class Analytics : public EngineTest, public Tracked {
protected:
    Analytics() { Launch(); }

    // The restart comes first, since the services are provided to the new run. The platform gets
    // the same folder each time, so files from the launch before are found again.
    void Launch() {
        Restart();
        ProvideService(std::make_unique<Platform>(PlatformOptions{.dataFolder = folder.Path(), .offline = true}));
        service = RecordingTelemetry::Install();
    }

    static AnalyticsManager& Manager() { return AppManagers::Analytics(); }

    /// With the threshold at its default of 25.
    void Start() {
        Spawn("FirebaseInitHelper: {}");
        // The built-in manifest, without asking a content service.
        Settings::Fetch<DebugInGameSettings>()->GameDataType = GameDataType::Local;
        BastionHelperAsync& content = BastionHelperAsync::Instance();
        content.Initialize(HttpClient());
        Await(content.SetupClientManifest("default", "default"));
        // Emptied so that no entry of the manifest can change the default threshold.
        content.Manifest()->Metadata.clear();
        Await(Manager().Initialize());
    }

    // Doubled braces are literal ones: 26 and false give {"DidSampleRun": true, "SampleValue": 26,
    // "IsIAPConverted": false}. Has to be called before Start, which reads the file.
    void StoreSample(int sample, bool paid) {
        Files::WriteAtomically(
            sampleFile,
            fmt::format(R"({{"DidSampleRun": true, "SampleValue": {}, "IsIAPConverted": {}}})", sample, paid));
    }

    TemporaryFolder folder;
    // Declared after the folder, because members are initialized in that order and this one uses
    // its path.
    std::filesystem::path sampleFile = folder.Path() / "analytics/sample_data.json";
    std::shared_ptr<RecordingTelemetry> service;
};

TEST_F(Analytics, OnlySampledAndPayingPlayersAreHeard) {
    // 25 lies on the threshold and is still heard, 26 is the first that isn't, and 98 is heard
    // because the player paid.
    for (const auto& [sample, paid, heard] : {std::tuple(25, false, true), {26, false, false}, {98, true, true}}) {
        Launch();
        StoreSample(sample, paid);
        int raised = 0;
        Manager().OnEvent.AddListener(this, [&] { ++raised; });
        // Not sent even for a sampled player, because the manager hasn't started. The forced event
        // goes out regardless.
        Manager().LogEvent(AnalyticsDataEvent("early"));
        Manager().LogEvent(AnalyticsDataEvent("forced"), true);
        Start();
        Manager().SetExperimentProperties("default", "default");
        Manager().LogEvent(AnalyticsDataEvent("late"));

        EXPECT_EQ(service->events,
                  (heard ? std::vector<std::string>{"forced", "late"} : std::vector<std::string>{"forced"}));
        // Listeners hear all three events, sent or not.
        EXPECT_EQ(raised, 3);
        EXPECT_EQ(service->properties["sampled_value"], std::to_string(sample));
        EXPECT_EQ(service->properties["IDFA"], "ad-id");
        // A named experiment leaves the manager enabled in each case, the unsampled 26 among them.
        Manager().SetExperimentProperties("trial", "b");
        EXPECT_TRUE(Manager().IsEnabled());
    }
}

TEST_F(Analytics, ADamagedSampleFileGivesANewSampleThatIsThenKept) {
    // Not valid JSON, so neither a sample nor a payment can be read from it.
    Files::WriteAtomically(sampleFile, "{junk");
    Start();
    const int sample = Manager().GetSample();
    EXPECT_TRUE(sample >= 0 && sample <= 98);
    // Keeps the sample and marks the player as paying; the next launch must find both.
    Manager().Configure(true, sample, true);

    Launch();
    Start();
    EXPECT_EQ(Manager().GetSample(), sample);
    EXPECT_EQ(service->properties["iap_converted"], "True");
    TakeErrors();
}

TEST_F(Analytics, AnOlderVersionsKeysCountByTheirPresence) {
    // Both keys hold 0. The payment still reads as true, because the key being there is what
    // counts.
    Platform::Current().KeyValues().SetInt("didSampleRun", 0);
    Platform::Current().KeyValues().SetInt("IapConverted", 0);
    Start();
    EXPECT_EQ(Manager().GetSample(), 0);
    EXPECT_TRUE(Manager().GetIapConverted());
}

TEST_F(Analytics, WithoutItsDependenciesItIsOffButRemembersThatThePlayerPaid) {
    StoreSample(3, true);
    // Replaced after the launch and before Start, which checks the dependencies. The next launch
    // installs a working service again.
    Telemetry::Current().remoteConfig = std::make_shared<MissingDependencies>();
    Start();
    EXPECT_TRUE(TakeError("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(Manager().IsEnabled() || service->collecting);

    Launch();
    Start();
    EXPECT_TRUE(Manager().GetIapConverted());
}

TEST_F(Analytics, CrashReportsWaitForTheServiceAndKeepTheirKindAndOrder) {
    using Wrapper = FirebaseCrashlyticsWrapper;
    Wrapper::LogException(std::runtime_error("boom"));
    // Five calls wait here and four entries come out: an empty line is kept as "log ", an empty
    // auth id leaves nothing.
    Wrapper::Log("");
    Wrapper::SetAuthID("");
    Wrapper::SetNetworkType(NetworkStatus::Invalid, true);
    NonFatalErrors::Report(CorvaneException("below"));
    EXPECT_THAT(service->crashLog, IsEmpty());

    Wrapper::AfterInit();
    // The second call must not send the waiting entries again.
    Wrapper::AfterInit();
    Wrapper::Log("direct");
    EXPECT_THAT(service->crashLog,
                ElementsAre(HasSubstr("boom"), "log ", "key network_type=offline", HasSubstr("below"), "log direct"));
    EXPECT_EQ(service->properties["network_type"], "offline");
}

TEST_F(Analytics, NoCrashLineFromAWorkerIsLost) {
    {
        // The threads join at the end of this block, so all 4 x 2000 lines are in before the
        // service starts.
        std::vector<std::jthread> workers(4);
        for (std::jthread& worker : workers) {
            worker = std::jthread([] {
                for (int i = 0; i < 2000; ++i) FirebaseCrashlyticsWrapper::Log("line");
            });
        }
    }
    FirebaseCrashlyticsWrapper::AfterInit();
    EXPECT_EQ(service->crashLog.size(), 8000u);
}

TEST_F(Analytics, TheStandInsWriteJsonLinesOfBoundedSize) {
    const Telemetry local;
    const auto file = folder.Path() / "telemetry/analytics.jsonl";
    // A line break and a byte that isn't valid UTF-8 must still give one line that parses, with
    // the parameters in their order.
    local.analytics->LogEvent("odd", {{"text", "a\n\xff"}, {"none", nullptr}, {"count", 3}});
    EXPECT_THAT(WireJson::Format(WireJson::Parse(Files::ReadAll(file))), HasSubstr(R"("none":null,"count":3)"));

    // 300 events of 10,000 characters make three million, far above the limit below, so older
    // lines have to be dropped.
    for (int i = 0; i < 300; ++i) local.analytics->LogEvent("big", {{"text", std::string(10'000, 'x')}});
    uintmax_t total = 0;
    for (const auto& path : Files::List(file.parent_path())) total += std::filesystem::file_size(path);
    EXPECT_LT(total, 1'100'000u);

    // A log line is written as part of the next report, in its "log" list.
    local.crashes->Log("before");
    local.crashes->ReportNonFatal("boom", "");
    EXPECT_THAT(Files::ReadAll(folder.Path() / "telemetry/crashes.jsonl"), HasSubstr(R"("log":["before"])"));
}

TEST_F(Analytics, ALineCutShortByAFullDiskIsEndedBeforeTheNextOne) {
    const Telemetry local;
    const auto file = folder.Path() / "telemetry/analytics.jsonl";
    local.analytics->LogEvent("first", {});
    // Cuts off the line break and the end of the JSON before it, as a write that stopped halfway
    // would.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5);
    local.analytics->LogEvent("second", {});
    const std::string text = Files::ReadAll(file);
    // Starting at size - 2 skips the final line break and finds the one before it. If there were
    // none, npos + 1 is 0 and the whole text would be parsed.
    const auto lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_THAT(WireJson::Format(WireJson::Parse(lastLine)), HasSubstr(R"("event":"second")"));
}

/// The parameters before the event's id, with texts in quotes.
std::string Sent(const AnalyticsDataEvent& event) {
    std::string sent;
    // Stops at the id, which differs with each send. Texts are quoted and whole numbers aren't, so
    // '5' and 5 stay apart; other values print as null.
    for (const auto& [key, value] : event.GetParameters()) {
        if (key == "event_id") break;
        const auto* text = std::get_if<std::string>(&value);
        const auto* number = std::get_if<int64_t>(&value);
        sent += fmt::format("{}={} ", key, text ? "'" + *text + "'" : number ? std::to_string(*number) : "null");
    }
    return sent;
}

TEST_F(Analytics, AKeptEventStartsAfreshWithEachSend) {
    DataConsentEvent event;
    // A copy, because the same event is configured again below.
    const AnalyticsParameter first = event.Configure(ConsentStatus::Default).GetParameters().back();
    EXPECT_EQ(Sent(event), "outcome='NotAsked' ");
    // A status outside the enum adds no outcome, so the id is all that remains and nothing of the
    // first send is left.
    const std::vector<AnalyticsParameter> second = event.Configure(ConsentStatus(9)).GetParameters();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second.back(), first);
    // 22 characters are 16 bytes in Base64 without padding.
    EXPECT_THAT(std::get<std::string>(first.value), testing::MatchesRegex("[A-Za-z0-9+/]{22}"));
}

TEST_F(Analytics, EventsTurnGameValuesIntoParameters) {
    const auto view = [](std::string name) { return Resources::Create<ViewConfig>(std::move(name)); };
    ProductData outfit;
    outfit.Id = "p";
    outfit.ProductType = ProductType::Character;
    outfit.Cost = std::make_shared<Currency>(CurrencyType::Keys, 5);
    outfit.Items = {std::make_shared<RewardItemData>(RewardType::Character, "odo.pitcrew")};

    // A screen number is the whole part before the first underscore: "12_My_Shop" gives 12, while
    // "1x_Shop" and a missing view give 0. With a limit of 3, the third daily video appends "_3"
    // and the fourth "_extra". City names are sent in lower case, and a Character product goes out
    // as 'Outfit'.
    const std::pair<std::string, const char*> cases[] = {
        {Sent(BoxOpenedEvent().Configure("box", RewardOrigin::Pickup)), "box_type='box' source='Run' "},
        {Sent(PopupDisplayedEvent().Configure("p", view("12_My_Shop"))), "popup_id='p' screen_no=12 "},
        {Sent(PopupDisplayedEvent().Configure("p", view("1x_Shop"))), "popup_id='p' screen_no=0 "},
        {Sent(PopupDisplayedEvent().Configure("p", nullptr)), "popup_id='p' screen_no=0 "},
        {Sent(ScreenShownEvent().Configure("a", "b", 7, std::nullopt)),
         "next_screen='b' previous_screen='a' previous_screen_time_msec=7 next_screen_data=null "},
        {Sent(RewardedAdClickedEvent().ConfigureGeneric(true, 4).ConfigureAsDefault("revive")),
         "available=1 screen=4 placement='revive' "},
        {RewardedAdEvent::AppendDailyPlacementData("a", 3, 3) + RewardedAdEvent::AppendDailyPlacementData("b", 4, 3),
         "a_3b_extra"},
        {Sent(CalendarRewardClaimedEvent().Configure("c", 2, CalendarClaimMethod::LateAds, outfit.Items, false)),
         "calendar_id='c' is_mega_reward='False' entry_index=2 claim_method='LateAds' reward_0='odo.pitcrew' "
         "reward_amount_0=1 "},
        {Sent(CityTravelDataEvent().Configure("paris", "NewYork", 812, false)),
         "city='paris' previous_city='newyork' loading_time_elapsed=812 load_state='False' "},
        {Sent(CurrencySpentEvent().Configure(outfit, 9)),
         "currency_type='Keys' currency_spent=5 currency_balance_after=9 screens_before='' product_type='Outfit' "
         "product_id='p' item_quantity=1 "}};
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace Quarn::Corvane
