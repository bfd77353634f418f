/*
 * Chooses the experiment an install takes part in from a file in the server folder, and serves the
 * result as string values over the game's defaults. The operator's calls read the whole list,
 * change it and write it back. FetchAndActivate uses the copy in the data folder while it is
 * fresh, otherwise evaluates the experiments and stores the outcome with its time. GetString sees
 * only what the last activation and SetDefaults left in memory.
 */
#include "platform/standins/remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace Quarn {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view ExperimentsFile = "experiments.json";
/// In the data folder, as the service's own library would keep it.
constexpr std::string_view FetchedFile = "remote_config.json";

/// From 0 to 99, the same for an install in one experiment, and unrelated between experiments.
int BucketOf(std::string_view experiment, std::string_view installId) {
    const std::string hash =
        Crypto::HashText(HashAlgorithm::Sha1, std::string(experiment) + "/" + std::string(installId));
    // Eight hex digits fit an unsigned long even where it has 32 bits. A hash that begins with
    // 000000ff gives 255, and so bucket 55.
    return static_cast<int>(std::stoul(hash.substr(0, 8), nullptr, 16) % 100);
}

Json ToJson(const StandInRemoteConfig::Experiment& experiment) {
    return {{"experiment", experiment.name},
            {"variant", experiment.variant},
            {"sharePercent", experiment.sharePercent},
            {"players", experiment.players}};
}

void WriteExperiments(const std::filesystem::path& serverFolder,
                      const std::vector<StandInRemoteConfig::Experiment>& experiments) {
    Json list = Json::array();
    for (const auto& experiment : experiments) list.push_back(ToJson(experiment));
    Files::WriteAtomically(serverFolder / ExperimentsFile, Json{{"experiments", list}}.dump(2),
                           FileMode::CreatePrivate);
}

std::map<std::string, std::string> ReadValues(const Json& values) {
    std::map<std::string, std::string> read;
    if (!values.is_object()) return read;
    for (const auto& [key, value] : values.items()) {
        if (value.is_string()) read[key] = value.get<std::string>();
    }
    return read;
}

}  // namespace

std::map<std::string, std::string> StandInRemoteConfig::ValuesFor(const std::vector<Experiment>& experiments,
                                                                  std::string_view installId) {
    // Order decides: an install goes to the first match and is not tried for later ones. Two
    // experiments of 50 percent each thus take about half of the installs and a quarter of them.
    for (const Experiment& experiment : experiments) {
        const bool isNamed = std::ranges::find(experiment.players, installId) != experiment.players.end();
        // A share of 10 takes buckets 0 to 9, 0 takes none and 100 takes all. Raising it from 10
        // to 25 keeps everyone already in, as the bucket does not depend on the share.
        if (isNamed || BucketOf(experiment.name, installId) < experiment.sharePercent)
            return {{"experiment", experiment.name}, {"variant", experiment.variant}};
    }
    return {};
}

void StandInRemoteConfig::StartExperiment(const std::filesystem::path& serverFolder, const Experiment& experiment) {
    std::vector<Experiment> experiments = ReadExperiments(serverFolder);
    // Replacing in place keeps the position in the list, and with it the precedence in ValuesFor;
    // a new name goes last.
    const auto same = std::ranges::find(experiments, experiment.name, &Experiment::name);
    if (same == experiments.end()) {
        experiments.push_back(experiment);
    } else {
        *same = experiment;
    }
    WriteExperiments(serverFolder, experiments);
}

void StandInRemoteConfig::EndExperiment(const std::filesystem::path& serverFolder, std::string_view name) {
    std::vector<Experiment> experiments = ReadExperiments(serverFolder);
    std::erase_if(experiments, [&](const Experiment& experiment) { return experiment.name == name; });
    WriteExperiments(serverFolder, experiments);
}

std::vector<StandInRemoteConfig::Experiment> StandInRemoteConfig::ReadExperiments(
    const std::filesystem::path& serverFolder) {
    const std::filesystem::path file = serverFolder / ExperimentsFile;
    if (!Files::Exists(file)) return {};
    std::vector<Experiment> experiments;
    try {
        const Json document = Json::parse(Files::ReadAll(file));
        for (const Json& entry : document.at("experiments")) {
            Experiment& experiment = experiments.emplace_back();
            experiment.name = entry.at("experiment").get<std::string>();
            experiment.variant = entry.at("variant").get<std::string>();
            // Without a share or players an entry is valid but takes nobody; a missing name or
            // variant throws and discards the whole list.
            experiment.sharePercent = entry.value("sharePercent", 0);
            experiment.players = entry.value("players", std::vector<std::string>());
        }
    } catch (const Json::exception& error) {
        EngineLog::Warning("remote config", "The stand-in's experiments are damaged, so none runs: {}", error.what());
        return {};
    }
    return experiments;
}

Task<DependencyStatus> StandInRemoteConfig::CheckDependencies() { return TaskFromResult(DependencyStatus::Available); }

void StandInRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) { _defaults = std::move(defaults); }

Task<FetchStatus> StandInRemoteConfig::FetchAndActivate(TimeSpan cacheExpiry) {
    Platform* platform = FindService<Platform>();
    if (!platform) return TaskFromResult(FetchStatus::Failure);
    const std::filesystem::path cache = platform->DataFolder() / FetchedFile;
    const DateTime now = DateTime::UtcNow();
    // Parsing without exceptions turns a damaged copy into a value that is not an object, which
    // counts as no copy.
    const Json held = Files::Exists(cache) ? Json::parse(Files::ReadAll(cache), nullptr, false) : Json();
    if (held.is_object()) {
        const std::optional<DateTime> time = DateTime::TryParse(held.value("fetched", ""));
        // A time in the future, as after the clock was set back, is not fresh. With an expiry of
        // 12 hours, values fetched at 10:00 are still used at 21:59 and, when online, fetched anew
        // from 22:00; an expiry of zero is never fresh.
        const bool isFresh = time && now >= *time && now - *time < cacheExpiry;
        // Without a network the values fetched last stay active, however old.
        if (isFresh || platform->Options().offline) {
            _active = ReadValues(held.value("values", Json::object()));
            return TaskFromResult(isFresh ? FetchStatus::Success : FetchStatus::Failure);
        }
    }
    if (platform->Options().offline) return TaskFromResult(FetchStatus::Failure);
    // The whole map is replaced, so the values of an ended experiment go away. This comes before
    // the write, so the new ones hold for this run even if they cannot be kept.
    _active = ValuesFor(ReadExperiments(platform->ServerFolder()), platform->DeviceId());
    try {
        Files::WriteAtomically(cache, Json{{"fetched", now.ToIsoString()}, {"values", _active}}.dump());
    } catch (const IOException& error) {
        // The values are fetched again at the next start.
        EngineLog::Warning("remote config", "The fetched values could not be kept. {}", error.what());
    }
    return TaskFromResult(FetchStatus::Success);
}

std::string StandInRemoteConfig::GetString(const std::string& key) const {
    // An active value wins over the default even when it is empty.
    if (const auto active = _active.find(key); active != _active.end()) return active->second;
    const auto fallback = _defaults.find(key);
    return fallback != _defaults.end() ? fallback->second : "";
}

}  // namespace Quarn
