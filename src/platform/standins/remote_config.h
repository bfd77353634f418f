#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/telemetry.h"

namespace Quarn {

/// A stand-in for the remote configuration. Its server is a file of the stand-in server folder, in which the operator
/// runs experiments; each puts a share of the installs, and any named one, into a variant. An install takes part in
/// the first experiment that takes it, and learns of it at the first fetch after its last one has expired.
class StandInRemoteConfig : public IRemoteConfig {
public:
    struct Experiment {
        std::string name;
        std::string variant;
        int sharePercent = 0;              ///< Of all installs, the same ones each time, chosen by install and name.
        std::vector<std::string> players;  ///< Install ids that take part whatever the share.
    };

    /// The values that the server gives an install: "experiment" and "variant", or nothing outside every experiment.
    static std::map<std::string, std::string> ValuesFor(const std::vector<Experiment>& experiments,
                                                        std::string_view installId);

    /// The operator's side. An experiment of the same name is replaced in its place.
    static void StartExperiment(const std::filesystem::path& serverFolder, const Experiment& experiment);
    static void EndExperiment(const std::filesystem::path& serverFolder, std::string_view name);
    /// Those that run now; none when the file is missing or damaged.
    static std::vector<Experiment> ReadExperiments(const std::filesystem::path& serverFolder);

    Task<DependencyStatus> CheckDependencies() override;
    void SetDefaults(std::map<std::string, std::string> defaults) override;
    /// What it fetched is kept in the data folder, with its time. Offline it fails, and what it fetched last stays.
    Task<FetchStatus> FetchAndActivate(TimeSpan cacheExpiry) override;
    std::string GetString(const std::string& key) const override;

private:
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _active;
};

}  // namespace Quarn
