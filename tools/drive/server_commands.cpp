#include <nlohmann/json.hpp>

#include "app/app_managers.h"
#include "drive/command.h"
#include "engine/text/parsing.h"
#include "online/auth/auth_manager.h"
#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/standins/content_host.h"
#include "platform/standins/game_server.h"
#include "platform/standins/remote_config.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/profile_manager.h"

// What the operator of the stand-in services does between two launches.

namespace Quarn::Corvane {
namespace {

const DriveCommand lifecycle("release-lifecycle NAME",
                             "marks this release on the stand-in content host, such as deprecated or retired",
                             [](Driver&, const DriveArguments& words) {
                                 static constexpr std::string_view Known[] = {"production", "deprecated", "canceled",
                                                                              "retired"};
                                 // The name must match exactly, case included, before anything is
                                 // passed to the content host.
                                 if (std::ranges::find(Known, words[0]) == std::end(Known))
                                     throw DriveError("a release is production, deprecated, canceled or retired");
                                 ContentHost::SetLifecycle(Platform::Current().ServerFolder(), words[0]);
                             });

// Starts from the running experiment of the same name, if there is one, so calls add up: a share
// of 20 followed by this-player keeps the 20 percent and adds this device to the players. The
// variant is replaced by the latest one, also for the players listed earlier.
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
        // Throws before StartExperiment is called, so a bad share leaves the experiments as they
        // were. Both 0 and 100 are allowed.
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

/// Changes one model's data in the stand-in server's copy of this player's profile.
void ChangeServerCopy(const std::string& model, const std::function<void(nlohmann::json& data)>& change) {
    // The profile is JSON in two layers: each model is an object whose "data" is itself a string
    // of JSON. That is why the callback's edits count only once the data is dumped back into the
    // string and the whole profile is dumped after it.
    const std::shared_ptr<GameServer> server = GameServer::InProcess();
    if (!server) throw DriveError("the game does not play on the stand-in server");
    try {
        server->ChangeProfile(AppManagers::Auth().GetUserId(), [&](const std::string& payload) {
            nlohmann::json profile = nlohmann::json::parse(payload);
            nlohmann::json& stored = profile.at(model);
            nlohmann::json data = nlohmann::json::parse(stored.at("data").get<std::string>());
            change(data);
            stored["data"] = data.dump();
            return profile.dump();
        });
    } catch (const nlohmann::json::exception& error) {
        // A missing model lands here and not in the handler below, because the JSON library's
        // out_of_range derives from its own exception class and not from std::out_of_range.
        throw DriveError(fmt::format("the server's copy has no such model or field: {}", error.what()));
    } catch (const std::out_of_range&) {
        throw DriveError("the server holds no copy of this player's profile");
    }
}

const DriveCommand serverCopy(
    "server-copy MODEL FIELD JSON",
    "sets a field of a model in the stand-in server's copy of this player's profile, as a "
    "server that has been tampered with would send it: FIELD is a JSON pointer into the "
    "model's data, such as /AdPlacementsDailyViews/LastCapReset, in which {device} stands for this device's name "
    "among the player's devices, and a value that is no JSON is a text",
    [](Driver&, const DriveArguments& words) {
        // With exceptions off, text that does not parse gives a discarded value instead of
        // throwing: `true` becomes a boolean and `12` a number, while `hello` stays a text.
        nlohmann::json value = nlohmann::json::parse(words[2], nullptr, false);
        if (value.is_discarded()) value = words[2];
        std::string field = words[1];
        static constexpr std::string_view device = "{device}";
        // Only the first {device} in the pointer is replaced.
        if (const size_t at = field.find(device); at != std::string::npos) {
            const std::string name = CurrentProfile().CloudSync().DeviceId;
            if (name.empty()) throw DriveError("this device has no name among the player's devices yet");
            field.replace(at, device.size(), name);
        }
        // The operator [] with a pointer creates a missing field, unlike at(), so this can add to
        // the model as well as change it. The pointer is built inside the callback, so that a
        // malformed one is reported by ChangeServerCopy's handler.
        ChangeServerCopy(words[0], [&](nlohmann::json& data) { data[nlohmann::json::json_pointer(field)] = value; });
    });

const DriveCommand serverCopySeen(
    "server-copy-seen NUMBER",
    "says in the stand-in server's copy of this player's profile that it has seen this device's waiting boxes up to "
    "that number",
    [](Driver&, const DriveArguments& words) {
        // The upper bound of 1e15 lies below 2^53, so whole numbers up to it are exact even as a
        // double, and they fit in int64_t. The cast drops a fraction.
        const auto number = static_cast<int64_t>(ParseNumber(words[0], 0, 1e15));
        const std::string device = CurrentProfile().CloudSync().DeviceId;
        if (device.empty()) throw DriveError("this device has no name among the player's devices yet");
        // Creates "boxes" and "seen" where they are missing, and leaves the entries of other
        // devices alone.
        ChangeServerCopy("cloudSync", [&](nlohmann::json& data) { data["boxes"]["seen"][device] = number; });
    });

const DriveCommand serverCopyFill(
    "server-copy-fill MODEL FIELD COUNT BYTES",
    "adds that many made-up keys of that many bytes each, counting 1, to a map of a model in the stand-in server's "
    "copy of this player's profile",
    [](Driver&, const DriveArguments& words) {
        const auto count = static_cast<size_t>(ParseNumber(words[2], 1, 1'000'000));
        const auto bytes = static_cast<size_t>(ParseNumber(words[3], 8, 100'000'000));
        ChangeServerCopy(words[0], [&](nlohmann::json& data) {
            // A reference into the data, so that the keys land in what is stored. Here at() is
            // used, so the map must already exist.
            nlohmann::json& map = data.at(nlohmann::json::json_pointer(words[1]));
            if (!map.is_object()) throw DriveError("the field is no map");
            for (size_t key = 0; key < count; ++key) {
                // The key starts with its number in eight digits and is padded with x: key 5 at 12
                // bytes is 00000005xxxx. The numbers stay below 1,000,000 and a key has at least 8
                // bytes, so resize never cuts a digit and the keys of one call are distinct. A
                // second call with the same size sets the same keys again.
                std::string name = fmt::format("{:08}", key);
                name.resize(bytes, 'x');
                map[name] = 1;
            }
        });
    });

}  // namespace
}  // namespace Quarn::Corvane
