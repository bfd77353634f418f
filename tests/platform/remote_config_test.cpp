/*
 * Checks how a remote config assigns experiments to installs and how long fetched values last. The
 * first test calls ValuesFor directly with made-up install ids. The fixture tests go through files
 * instead: StartExperiment and EndExperiment change the operator's list in the server folder,
 * Fetched() asks for it with a six-hour expiry, and a simulated clock is advanced to either side
 * of that limit. What was fetched is kept in remote_config.json in the data folder, which is how
 * it reaches a second config object.
 */
#include "platform/standins/remote_config.h"

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace Quarn {
namespace {

using Experiment = StandInRemoteConfig::Experiment;
using Values = std::map<std::string, std::string>;

const Values InLadder{{"experiment", "revive_ladder"}, {"variant", "ladder"}};

TEST(StandInRemoteConfig, TakesNamedPlayersAndTheSameShareOfInstallsEachTime) {
    // With a share of 0 the list of names alone decides: "abc" is in, while "abd" gets an empty
    // map, not a variant.
    const std::vector<Experiment> named{{"revive_ladder", "ladder", 0, {"abc"}}};
    EXPECT_EQ(StandInRemoteConfig::ValuesFor(named, "abc"), InLadder);
    EXPECT_EQ(StandInRemoteConfig::ValuesFor(named, "abd"), Values());

    // Counts how many of the installs "0" to "999" receive the key; contains() adds 0 or 1.
    const auto countIn = [](const std::vector<Experiment>& experiments, const std::string& name) {
        int count = 0;
        for (int install = 0; install < 1000; ++install) {
            count += StandInRemoteConfig::ValuesFor(experiments, std::to_string(install)).contains(name);
        }
        return count;
    };
    EXPECT_EQ(countIn({{"revive_ladder", "ladder", 0, {}}}, "experiment"), 0);
    EXPECT_EQ(countIn({{"revive_ladder", "ladder", 100, {}}}, "experiment"), 1000);
    // The share need only be roughly met, 440 to 560 of 1000, but a second count must give exactly
    // the same number, because an install may not change sides between fetches.
    const int half = countIn({{"revive_ladder", "ladder", 50, {}}}, "experiment");
    EXPECT_NEAR(half, 500, 60);
    EXPECT_EQ(countIn({{"revive_ladder", "ladder", 50, {}}}, "experiment"), half);

    // An install takes part in one experiment only: the first that takes it.
    const std::vector<Experiment> both{{"first", "a", 50, {}}, {"second", "b", 100, {}}};
    // The second experiment takes 100 percent, so an install refused by the first still lands
    // somewhere and at() finds its keys.
    int inFirst = 0;
    for (int install = 0; install < 1000; ++install) {
        const Values values = StandInRemoteConfig::ValuesFor(both, std::to_string(install));
        inFirst += values.at("experiment") == "first";
        EXPECT_EQ(values.at("variant"), values.at("experiment") == "first" ? "a" : "b");
    }
    EXPECT_NEAR(inFirst, 500, 60);
}

class StandInRemoteConfigFetch : public testing::Test {
protected:
    // The body runs after the members are built, so the folder exists and the simulated clock is
    // already in force when the Platform is created.
    StandInRemoteConfigFetch() {
        ProvideService(std::make_unique<Platform>(PlatformOptions{.dataFolder = _folder.Path()}));
        _config.SetDefaults({{"experiment", "default"}, {"variant", "default"}});
    }

    // Expects success even while the earlier values are still fresh and gives
    // "experiment/variant", so "default/default" means no experiment applied.
    std::string Fetched() {
        EXPECT_EQ(_config.FetchAndActivate(TimeSpan(6, 0, 0)).Result(), FetchStatus::Success);
        return _config.GetString("experiment") + "/" + _config.GetString("variant");
    }
    // Asks the current Platform on each call, so take the path before providing another Platform.
    std::filesystem::path Server() const { return Platform::Current().ServerFolder(); }

    TemporaryFolder _folder;
    // Must be declared before _scopedClock, which refers to it and is destroyed first.
    SimulatedClock _clock{DateTime(2027, 1, 13, 12)};
    ScopedClock _scopedClock{_clock};
    StandInRemoteConfig _config;
};

TEST_F(StandInRemoteConfigFetch, LearnsOfTheOperatorsChangeOnceWhatItFetchedHasExpired) {
    EXPECT_EQ(Fetched(), "default/default");
    // Share 0 plus this device's own id puts the install in without depending on chance.
    StandInRemoteConfig::StartExperiment(Server(), {"revive_ladder", "ladder", 0, {Platform::Current().DeviceId()}});
    _clock.Advance(TimeSpan(5, 0, 0));
    EXPECT_EQ(Fetched(), "default/default");
    // Five hours plus one is exactly the limit: values aged six hours already count as expired.
    _clock.Advance(TimeSpan(1, 0, 0));
    EXPECT_EQ(Fetched(), "revive_ladder/ladder");
    EXPECT_EQ(_config.GetString("unknown"), "");

    // What it fetched outlives the process.
    StandInRemoteConfig::EndExperiment(Server(), "revive_ladder");
    // A new object without defaults still says "ladder" although the experiment has ended, because
    // the values on disk have not expired yet.
    StandInRemoteConfig later;
    EXPECT_EQ(later.FetchAndActivate(TimeSpan(6, 0, 0)).Result(), FetchStatus::Success);
    EXPECT_EQ(later.GetString("variant"), "ladder");
    _clock.Advance(TimeSpan(6, 0, 0));
    EXPECT_EQ(Fetched(), "default/default");
}

TEST_F(StandInRemoteConfigFetch, OfflineKeepsWhatItFetchedLastHoweverOld) {
    StandInRemoteConfig::StartExperiment(Server(), {"revive_ladder", "ladder", 100, {}});
    EXPECT_EQ(Fetched(), "revive_ladder/ladder");
    StandInRemoteConfig::EndExperiment(Server(), "revive_ladder");
    // The same install, without a network.
    const TemporaryFolder offlineFolder;
    // Carries the fetched values over to the data folder of the offline Platform provided next.
    std::filesystem::copy_file(_folder.Path() / "remote_config.json", offlineFolder.Path() / "remote_config.json");
    ProvideService(std::make_unique<Platform>(PlatformOptions{.dataFolder = offlineFolder.Path(), .offline = true}));
    _clock.Advance(TimeSpan(30, 0, 0, 0));

    StandInRemoteConfig offline;
    offline.SetDefaults({{"variant", "default"}});
    EXPECT_EQ(offline.FetchAndActivate(TimeSpan(6, 0, 0)).Result(), FetchStatus::Failure);
    // "ladder" wins over the default: a failed fetch neither drops the old values nor minds their
    // age.
    EXPECT_EQ(offline.GetString("variant"), "ladder");
    std::filesystem::remove(offlineFolder.Path() / "remote_config.json");
    EXPECT_EQ(offline.FetchAndActivate(TimeSpan(6, 0, 0)).Result(), FetchStatus::Failure);
}

TEST_F(StandInRemoteConfigFetch, ADamagedFileOfTheOperatorRunsNoExperiment) {
    StandInRemoteConfig::StartExperiment(Server(), {"revive_ladder", "ladder", 100, {}});
    StandInRemoteConfig::StartExperiment(Server(), {"other", "b", 100, {}});
    // Starting a name again replaces its entry, so three calls leave two. With share 0 and no
    // names it takes nobody, and the install falls to "other".
    StandInRemoteConfig::StartExperiment(Server(), {"revive_ladder", "ladder", 0, {}});
    ASSERT_EQ(StandInRemoteConfig::ReadExperiments(Server()).size(), 2u);
    EXPECT_EQ(Fetched(), "other/b");

    // The entry lacks its "experiment" name. Reading yields an empty list instead of throwing, and
    // the next fetch after expiry succeeds and clears "other/b".
    Files::WriteAtomically(Server() / "experiments.json", R"({"experiments": [{"variant": "ladder"}]})");
    EXPECT_THAT(StandInRemoteConfig::ReadExperiments(Server()), testing::IsEmpty());
    _clock.Advance(TimeSpan(7, 0, 0));
    EXPECT_EQ(Fetched(), "default/default");
}

}  // namespace
}  // namespace Quarn
