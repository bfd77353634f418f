#include "drive/command.h"
#include "engine/text/parsing.h"
#include "platform/platform.h"
#include "platform/standins/content_host.h"
#include "platform/standins/remote_config.h"

// What the operator of the stand-in services does between two launches.

namespace Quarn::Corvane {
namespace {

const DriveCommand lifecycle("release-lifecycle NAME",
                             "marks this release on the stand-in content host, such as deprecated or retired",
                             [](Driver&, const DriveArguments& words) {
                                 static constexpr std::string_view Known[] = {"production", "deprecated", "canceled",
                                                                              "retired"};
                                 if (std::ranges::find(Known, words[0]) == std::end(Known))
                                     throw DriveError("a release is production, deprecated, canceled or retired");
                                 ContentHost::SetLifecycle(Platform::Current().ServerFolder(), words[0]);
                             });

void RunExperiment(Driver&, const DriveArguments& words) {
    Platform& platform = Platform::Current();
    const std::vector<StandInRemoteConfig::Experiment> running =
        StandInRemoteConfig::ReadExperiments(platform.ServerFolder());
    const auto same = std::ranges::find(running, words[0], &StandInRemoteConfig::Experiment::name);
    StandInRemoteConfig::Experiment experiment = same != running.end() ? *same : StandInRemoteConfig::Experiment{};
    experiment.name = words[0];
    experiment.variant = words[1];
    if (words[2] == "this-player") {
        experiment.players.push_back(platform.DeviceId());
    } else {
        const std::optional<int> share = TryParseNumber<int>(words[2]);
        if (!share || *share < 0 || *share > 100) throw DriveError("the share is a percentage, or this-player");
        experiment.sharePercent = *share;
    }
    StandInRemoteConfig::StartExperiment(platform.ServerFolder(), experiment);
}

const DriveCommand experiment("experiment NAME VARIANT SHARE",
                              "puts a share of the players (a percentage), or this-player, into a variant of an "
                              "experiment of the stand-in remote configuration; they learn of it at a later launch",
                              RunExperiment);

const DriveCommand experimentEnd("experiment-end NAME",
                                 "ends an experiment of the stand-in remote configuration for all its players",
                                 [](Driver&, const DriveArguments& words) {
                                     StandInRemoteConfig::EndExperiment(Platform::Current().ServerFolder(), words[0]);
                                 });

}  // namespace
}  // namespace Quarn::Corvane
