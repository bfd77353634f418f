/*
 * Checks how the app learns whether it is online: the polling behind AppCore::Network(), a check
 * made over HTTP, and the real probe of a port. The fixture puts a scripted probe in place of the
 * device's and records what OnChanged reports, so a test sets how the next probes end, steps the
 * clock and compares the recorded changes. The listener is added in the constructor, ahead of
 * Initialize, so that the first report is recorded too.
 */
#include "platform/connectivity.h"

#include <gmock/gmock.h>

#include "app/app_core.h"
#include "engine/core/time.h"
#include "online/connectivity/network_checks.h"
#include "platform/platform.h"
#include "support/engine_test.h"
#include "support/game/loopback_server.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

struct ScriptedConnectivity : Connectivity {
    Task<bool> Probe(std::string, int, float) override {
        probeTimes.push_back(Time::RealtimeSinceStartup());
        if (isBroken) throw std::runtime_error("the helper is gone");
        // Counts down past zero: with failures at 2, two probes fail and the third sees 0 and
        // succeeds, as do later ones until a test sets the count again.
        co_return failures-- <= 0;
    }

    std::vector<double> probeTimes;
    int failures = 0;
    bool isBroken = false;
};

struct Network : EngineTest {
    Network() {
        ProvideService<Connectivity>(std::unique_ptr<Connectivity>(device));
        AppCore::Network().OnChanged.AddListener(&scope, [this](bool available) { changes.push_back(available); });
    }

    // The service owns this object from the constructor on; the raw pointer is kept only to script
    // it.
    ScriptedConnectivity* device = new ScriptedConnectivity();
    Scope scope;
    std::vector<bool> changes;
};

TEST_F(Network, BacksOffWhileOnlineAndConfirmsALossBeforeReportingIt) {
    AppCore::Network().Initialize();
    StepSeconds(20);
    ASSERT_EQ(device->probeTimes.size(), 4u);
    // Four probes in 20 seconds, the last two about 9 seconds apart, show that the wait grows.
    EXPECT_NEAR(device->probeTimes[3] - device->probeTimes[2], 9.0, 0.6);

    // A single failure is answered by a further probe that succeeds, so the check says online and
    // no change is recorded; two in a row are needed for false.
    device->failures = 1;
    EXPECT_TRUE(Await(AppCore::Network().ScheduleInternetConnectionCheck()));
    device->failures = 2;
    EXPECT_FALSE(Await(AppCore::Network().ScheduleInternetConnectionCheck()));
    StepSeconds(4);
    EXPECT_THAT(changes, ElementsAre(true, false, true));
}

TEST_F(Network, ARequestedCheckStillAnswersOncePollingHasFailed) {
    AppCore::Network().Initialize();
    StepSeconds(1);
    // Probes throw from here on, yet both requests must complete, with true.
    device->isBroken = true;
    EXPECT_TRUE(Await(AppCore::Network().ScheduleInternetConnectionCheck()));
    EXPECT_TRUE(Await(AppCore::Network().ScheduleInternetConnectionCheck()));
    EXPECT_TRUE(TakeError("the helper is gone"));
}

TEST_F(Network, TheHttpCheckTakesAnyAnswerBelow500AsOnline) {
    GameServer::InstallInProcess();
    AppCore::Network().Initialize(std::make_unique<HttpClientNetworkCheck>(std::string(GameServer::Endpoint) + "/"));
    StepSeconds(1);
    Platform::Current().SetHttp(HttpTransport::Offline());
    StepSeconds(16);
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(Network, TheRealProbeTellsAListeningPortFromAClosedOne) {
    // Held in an optional so that the server can be closed mid-test while its port number stays
    // known.
    std::optional<LoopbackServer> server(std::in_place);
    const int port = Url::TryParse(server->Url())->port;
    EXPECT_TRUE(Await(Connectivity().Probe("127.0.0.1", port, 2)));
    server.reset();
    EXPECT_FALSE(Await(Connectivity().Probe("127.0.0.1", port, 2)));
}

}  // namespace
}  // namespace Quarn::Corvane
