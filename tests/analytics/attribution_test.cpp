/*
 * Checks when attribution events leave the game, and what the parameters of a link leave behind.
 * The fixture loads a profile with a chosen consent, Start runs the bootstrap item to its end, and
 * what was sent is read back from a file in the platform's data folder. LoadProfile has to come
 * first, because it installs the platform and the active profile that the later steps read.
 * Reading also deletes the file, so each expectation covers just what was sent since the one
 * before.
 */
#include <gmock/gmock.h>

#include "analytics/attribution/app_user_attribution.h"
#include "analytics/attribution/user_attribution.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/resources/resources.h"
#include "online/connectivity/app_network.h"
#include "platform/deep_links.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "serialization/json/wire_json.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Attribution : public EngineTest, public Tracked {
protected:
    void LoadProfile(ConsentStatus consent, std::string launchUrl = {}) {
        ProvideService(std::make_unique<Platform>(PlatformOptions{.offline = true, .launchUrl = std::move(launchUrl)}));
        AppManagers::Profiles().SetActiveProfile(std::make_shared<ProfileModel>());
        // A start needs an id that is not empty; the test of a failed start clears this one to
        // provoke the failure.
        CurrentProfile().Identity().ProfileID = "me";
        CurrentProfile().DataConsent().Consent = consent;
    }

    void Start() { Await(Resources::Create<UserAttributionBootstrapItemAsync>()->Refresh()); }

    /// What the stand-in has written since the last call: an event's name and data, "started" or "stopped".
    std::vector<std::string> TakeSent() {
        Step(2);
        const auto file = Platform::Current().DataFolder() / "telemetry/attribution.jsonl";
        // A missing file reads as no lines, so a test in which nothing was sent gets an empty
        // list.
        std::istringstream lines(Files::Exists(file) ? Files::ReadAll(file) : "");
        Files::Delete(file);
        std::vector<std::string> sent;
        for (std::string line; std::getline(lines, line);) {
            const JsonDictPtr entry = WireJson::Parse(line).AsDict();
            const auto member = [&](std::string_view key) { return WireJson::FindMember(*entry, key, {}); };
            if (member("event")) {
                // Name and data are joined without a separator: an af_login that carries no data
                // becomes af_login{}.
                sent.push_back(member("event")->ToString() + WireJson::Format(*member("data")));
            } else {
                sent.emplace_back(member("started") ? "started" : "stopped");
            }
        }
        return sent;
    }

    static AppUserAttribution& App() { return AppCore::UserAttribution(); }
    static UserAttributionManager& Library() { return UserAttributionManager::Instance(); }
};

TEST_F(Attribution, NothingIsSentWithoutConsentOrAfterItIsWithdrawn) {
    LoadProfile(ConsentStatus::Refused);
    Library().TrackTutorialStart();
    Start();
    Library().TrackTutorialStart();
    EXPECT_THAT(TakeSent(), IsEmpty());

    // The second round shows that a withdrawal is not final: consent given again starts the
    // library again and reports the conversion again.
    for (int round = 0; round < 2; ++round) {
        App().SetUserConsent(true);
        // The key b goes out as af_b, while af_a, which has the prefix already, stays as it is.
        Library().TrackEvent("af_level", {{"af_a", "1"}, {"b", "2"}});
        EXPECT_THAT(TakeSent(), ElementsAre("started", R"(af_level{"af_a":"1","af_b":"2"})",
                                            R"(af_user_conversion{"af_status":"Organic"})"));
        App().SetUserConsent(false);
        Library().TrackTutorialEnd();
        EXPECT_THAT(TakeSent(), ElementsAre("stopped"));
    }
}

TEST_F(Attribution, AFailedStartIsRepeatedWhenTheNetworkReturns) {
    LoadProfile(ConsentStatus::Given);
    Platform::Current().KeyValues().SetInt("did_register", 1);
    CurrentProfile().Identity().ProfileID = "";
    Start();
    EXPECT_TRUE(TakeError("User Id passed is empty. Abort!"));

    CurrentProfile().Identity().ProfileID = "me";
    // Losing the network must not trigger a start, although the id is valid by now.
    AppCore::Network().OnChanged.Raise(false);
    EXPECT_FALSE(Library().IsInitialized());
    AppCore::Network().OnChanged.Raise(true);
    // The second report of a connection must add nothing: a repeated start would bring more than
    // the four entries expected below.
    AppCore::Network().OnChanged.Raise(true);
    EXPECT_THAT(TakeSent(), ElementsAre("started", "af_login{}", "af_complete_registration{}", testing::_));
    EXPECT_EQ(Platform::Current().KeyValues().GetInt("did_register"), 0);
}

TEST_F(Attribution, LinksAddUpAndReachLateListeners) {
    // The link mixes good and bad pairs: bare has no value and x has two equals signs, so neither
    // is kept, while code and count are.
    LoadProfile(ConsentStatus::Refused, "corvane://play?code=A%20B&bare&count=3&x=1=2");
    Start();
    int calls = 0;
    // The link was handled during Start, so a listener that comes now is called at once, which
    // makes the count 1.
    App().RegisterToAttributionReceived({this, [&] { ++calls; }});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(App().HasAttribution("bare") || App().HasAttribution("x"));
    int count = 0;
    EXPECT_TRUE(App().TryGetAttribution("count", count));
    EXPECT_EQ(count, 3);

    // A link without parameters calls nobody; the next one does, which takes the count from 1 to
    // 2.
    Service<DeepLinks>().OnActivated.Raise("corvane://play");
    Service<DeepLinks>().OnActivated.Raise("corvane://play?count=4x");
    EXPECT_EQ(calls, 2);
    // The value 4x has replaced 3 but is no number, so the read fails, logs an error and sets the
    // output to 0.
    EXPECT_FALSE(App().TryGetAttribution("count", count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(TakeError("Failed to parse attribution count"));
    std::string code;
    // Later links replace only the keys they carry, so code survives from the launch link, with
    // its %20 not decoded.
    EXPECT_TRUE(App().TryGetAttribution("code", code));
    EXPECT_EQ(code, "A%20B");
}

}  // namespace
}  // namespace Quarn::Corvane
