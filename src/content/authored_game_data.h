#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {
class Yaml;
}

namespace Quarn::Corvane {

/// Quoted scalars stay text; others become numbers and booleans where they read as such.
std::string YamlToJson(const Yaml& yaml);

/// The JSON text of each section of a folder such as data/gamedata, by the section's name. "NAME.yaml" holds a section,
/// and any "NAME.more.yaml" adds to its lists and maps. A mistake throws `ContentError`.
std::map<std::string, std::string> ReadAuthoredSections(const std::filesystem::path& folder);

/// The JSON text of `json` with `overrides` laid over it. Maps are merged, other values replaced; `key+` appends to a
/// list, `key!` replaces a map and a null value removes the key.
std::string LayOver(std::string_view json, std::string_view overrides);

/// The game data of one variant of an experiment, written as what differs from the built-in data.
struct AuthoredVariant {
    std::string experiment;
    std::string variant;
    /// Whole sections, only those that the variant changes.
    std::map<std::string, std::string> sections;
};

/// The variants of a folder such as data/experiments, where EXPERIMENT/VARIANT/NAME.yaml is laid over the section
/// NAME of `base` (as `ReadAuthoredSections` gives it). A variant name serves one experiment only. A mistake throws
/// `ContentError`.
std::vector<AuthoredVariant> ReadAuthoredVariants(const std::filesystem::path& folder,
                                                  const std::map<std::string, std::string>& base);

}  // namespace Quarn::Corvane
