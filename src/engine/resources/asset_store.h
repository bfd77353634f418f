#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflection/type_info.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"

namespace Quarn {

class Node;

/// The index of the data files and the owner of all assets, behind `Resources`. Internal to the engine's core.
class AssetStore {
public:
    AssetStore();
    ~AssetStore();
    /// Throws when there is no application.
    static AssetStore& Current();

    void AddFile(AssetFile file);
    const std::map<std::string, AssetFile, std::less<>>& Files() const { return _files; }
    std::vector<const AssetFile*> FilesWithId(std::string_view id) const;
    const Yaml* Document(std::string_view id);

    Object* TryLoad(std::string_view id, const TypeInfo& wanted);
    /// Loads what a scalar names, and fails at that scalar.
    Object* LoadReferenced(const Yaml& reference, std::string_view id, const TypeInfo& wanted);
    void LoadAnything(const AssetFile& file);
    /// An asset that is written out in the place of a reference.
    Asset* LoadInline(const Yaml& yaml, const TypeInfo& wanted, std::string_view fileId);

    Asset* Adopt(std::unique_ptr<Asset> asset, std::string id, std::string name);
    /// Remembers what code loaded by id, since code may hold it where no description shows.
    void NoteLoadedByCode(Object& object);
    int UnloadUnused();
    void Remove(Asset& asset);
    void RunUnloadHooks();
    void Clear();

private:
    enum class DocumentKind { Plain, Template, Asset, Library };

    /// One map of an asset's chain of bases, with the file that it is in.
    struct Layer {
        const Yaml* yaml;
        std::string fileId;
    };
    struct Recipe {
        const TypeInfo* type = nullptr;
        std::vector<Layer> layers;  ///< The asset's own first.
    };

    DocumentKind Classify(const Yaml& document, int depth = 0);
    Object* FromDocument(const std::string& id, std::string_view part, const TypeInfo& wanted);
    Object* FromFormats(const AssetFile& file, std::string_view part, const TypeInfo& wanted);
    Asset* LoadWith(const AssetFormat& format, const AssetFile& file);
    Node* LoadTemplate(const std::string& id);
    Recipe MakeRecipe(const Yaml& yaml, std::string fileId, const Yaml* defaultType);
    Asset* Build(Recipe recipe, const TypeInfo& wanted, const std::string& id, std::string name);
    /// Runs the loaded hooks once the outermost load is through.
    template <class Load>
    void Batch(Load load);

    std::map<std::string, AssetFile, std::less<>> _files;  ///< By id and extension.
    std::map<std::string, Yaml, std::less<>> _documents;
    std::unordered_map<std::string, Ref<Object>> _loaded;
    std::map<int, std::unique_ptr<Asset>> _assets;  ///< By instance id, so oldest first.
    std::vector<Ref<Asset>> _awaitingHook;
    std::unordered_map<int, Ref<Object>> _loadedByCode;  ///< By instance id.
    int _loadDepth = 0;
    int _referenceDepth = 0;  ///< Above zero while content, not code, is loading what it names.
    bool _unloaded = false;
};

/// Fails at `where` when a `Required` field of the object, or of a struct inside it, is empty.
void CheckRequired(const TypeInfo& type, const void* object, const Yaml& where, std::string_view owner);

/// The class that a `type:` or a component key names; fails when there is none that can be created.
const TypeInfo& FindCreatableType(const Yaml& where, std::string_view name, const TypeInfo* base);

}  // namespace Quarn
