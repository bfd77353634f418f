#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

/// Texts by key.
using TextTable = std::map<std::string, std::string, std::less<>>;

/// A language's text file: one flat JSON object of strings.
namespace LocalizationJson {

/// Throws JsonParsingException.
TextTable Deserialize(std::string_view json);
std::string Serialize(const TextTable& texts);

}  // namespace LocalizationJson

/// A language is written as any number of YAML files in data/texts/LANGUAGE/, whose nested names join into keys.
/// `language` is a culture's name in lower case.
namespace TextFiles {

/// The asset id of the language's text file.
std::string AssetId(std::string_view language);
/// The files of the language, in order of id.
std::vector<std::string> SourceIds(std::string_view language);
/// Adds the texts of one source file. A key that two places give different texts is logged as an error, and keeps
/// the first. Throws ContentError.
void AddSource(std::string_view id, TextTable& texts);
/// Throws ContentError.
TextTable MergeSources(std::string_view language);
/// Makes the language's text file from its sources, if it has any, for the asset catalog to find.
void Build(std::string_view language);

}  // namespace TextFiles
}  // namespace Quarn::Corvane
