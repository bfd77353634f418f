#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Quarn {
class Yaml;
}

namespace Quarn::Corvane {

/// Quoted scalars stay text; others become numbers and booleans where they read as such.
std::string YamlToJson(const Yaml& yaml);

/// The JSON text of each section of a folder such as data/gamedata, by the section's name. "NAME.yaml" holds a section,
/// and any "NAME.more.yaml" adds to its lists and maps. A mistake throws `ContentError`.
std::map<std::string, std::string> ReadAuthoredSections(const std::filesystem::path& folder);

}  // namespace Quarn::Corvane
