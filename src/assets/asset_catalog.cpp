/*
 * Finds assets by id through an index that maps lower-case names to data ids. The index is filled
 * at the first miss and renewed when a later miss finds a different number of files. Load tries
 * the downloaded content first and falls back to Find, which sees only what Resources holds.
 */
#include "assets/asset_catalog.h"

#include "assets/remote_content.h"
#include "engine/canvas/sprite.h"
#include "engine/core/services.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "engine/text/locale.h"

namespace Quarn::Corvane {
namespace {

// Files in this folder are read as tables of aliases and are not indexed as assets themselves.
constexpr std::string_view AliasFolder = "catalog/";

}  // namespace

AssetCatalog& AssetCatalog::Instance() { return Service<AssetCatalog>(); }

Object* AssetCatalog::Find(std::string_view id, const TypeInfo& wanted) {
    const std::string key = Locale::ToLower(id);
    if (Object* found = FindIndexed(key, wanted)) return found;
    // The second search runs only if the index was renewed; otherwise it would miss again.
    return UpdateIndex() ? FindIndexed(key, wanted) : nullptr;
}

Task<Ref<Object>> AssetCatalog::Load(std::string id, const TypeInfo* wanted) {
    RemoteContent& remote = RemoteContent::Instance();
    if (remote.Contains(id)) {
        const std::string dataId = co_await remote.Fetch(id);
        // An empty id or an asset of another class is no failure yet: the search goes on among the
        // packaged assets. The type must not be null, since it is dereferenced here and below.
        if (Object* fetched = dataId.empty() ? nullptr : Resources::TryLoad(dataId, *wanted)) co_return fetched;
    }
    // A picture is there at once, so that a screen shows it from its first frame; a model or a sound takes a frame.
    if (wanted != &Sprite::StaticType() && wanted != &Texture::StaticType()) co_await NextFrame();
    co_return Find(id, *wanted);
}

Object* AssetCatalog::FindIndexed(const std::string& key, const TypeInfo& wanted) const {
    const auto candidates = _dataIds.find(key);
    if (candidates == _dataIds.end()) return nullptr;
    // A copy, because an asset that loads may look another one up and so renew the index.
    for (const std::string& dataId : std::vector(candidates->second)) {
        // Candidates of another class give null and are passed over, so a sprite and a sound may
        // share a name.
        if (Object* found = Resources::TryLoad(dataId, wanted)) return found;
    }
    return nullptr;
}

bool AssetCatalog::UpdateIndex() {
    const std::vector<const AssetFile*> files = Resources::Files();
    if (files.size() == _indexedFiles) return false;

    _dataIds.clear();
    // Aliases are entered before the files, which puts them first among namesakes.
    for (const AssetFile* file : Resources::Files(AliasFolder)) {
        const Yaml* aliases = Resources::LoadYaml(file->id);
        if (!aliases) continue;
        for (const Yaml::Entry& alias : aliases->Entries()) {
            _dataIds[Locale::ToLower(alias.Name())].push_back(alias.value.AsString());
        }
    }
    for (const AssetFile* file : files) {
        if (file->id.starts_with(AliasFolder) || file->id.starts_with(RemoteContent::DataFolder)) continue;
        const std::string key = Locale::ToLower(file->id);
        _dataIds[key].push_back(file->id);
        // "data/boards/Comet" is found under "data/boards/comet" and under "comet". The stored
        // data id keeps its case.
        if (const size_t slash = key.rfind('/'); slash != std::string::npos) {
            _dataIds[key.substr(slash + 1)].push_back(file->id);
        }
    }
    // Set last, so that if a broken alias file throws, the next miss builds the index anew.
    _indexedFiles = files.size();
    return true;
}

}  // namespace Quarn::Corvane
