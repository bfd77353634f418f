/*
 * Picks text files out of Resources by id or by folder and returns their contents with their
 * names.
 */
#include "foundation/io/resources_wrapper.h"

#include <algorithm>
#include <array>

#include "engine/resources/resources.h"

namespace Quarn::Corvane {
namespace {

bool IsText(const AssetFile& file) {
    constexpr std::array<std::string_view, 5> Extensions{".txt", ".json", ".csv", ".xml", ".yaml"};
    return std::ranges::find(Extensions, file.extension) != Extensions.end();
}

TextFileContent ContentOf(const AssetFile& file) { return {std::filesystem::path(file.id).filename(), file.Read()}; }

}  // namespace

TextFileContent ResourcesWrapper::ReadAllText(std::string_view id) const {
    for (const AssetFile* file : Resources::Files(id)) {
        // The extension is tested besides the id, so a non-text asset with the same id is passed
        // over; the first match wins.
        if (file->id == id && IsText(*file)) return ContentOf(*file);
    }
    return {};
}

std::vector<TextFileContent> ResourcesWrapper::ReadAllTextForAllTextAssets(std::string_view folder) const {
    std::string prefix(folder);
    // The slash keeps a search for maps from also matching maps_old/a. An empty folder is passed
    // on without one.
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    std::vector<TextFileContent> contents;
    for (const AssetFile* file : Resources::Files(prefix)) {
        if (IsText(*file)) contents.push_back(ContentOf(*file));
    }
    return contents;
}

int ResourcesWrapper::UnloadUnusedAssets() { return Resources::UnloadUnusedAssets(); }

}  // namespace Quarn::Corvane
