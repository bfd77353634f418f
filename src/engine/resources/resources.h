#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/object.h"

namespace Quarn {

class Yaml;

/// One file of the game's data.
struct AssetFile {
    std::string id;         ///< Its path below the data folder, without the extension.
    std::string extension;  ///< With the dot.
    std::filesystem::path path;
    std::optional<std::string> contents;  ///< Instead of a path, for a file that exists only in memory.

    std::string Read() const;
    std::string Name() const { return id + extension; }
};

/// Teaches `Resources` a kind of file. Define one at namespace scope beside the asset class. Several may share an
/// extension, and the class asked for picks among them. `load` throws for a broken file.
///
///     const AssetFormat oggFormat(".ogg", &AudioClip::StaticType, &LoadOgg);
struct AssetFormat {
    using Load = std::unique_ptr<Asset> (*)(const AssetFile& file);
    AssetFormat(std::string_view extension, const TypeInfo& (*type)(), Load load);

    std::string_view extension;
    const TypeInfo& (*type)();
    Load load;
    const AssetFormat* next;
};

/// Loads assets and templates by id, once each, and keeps them until `UnloadUnusedAssets`. Ids are looked up in an
/// index and never become paths. "id#name" is a part of a file. Main thread only.
class Resources {
public:
    /// `T` is an asset class, `Node` for a template, or a component on a template's root. Throws `ContentError`.
    template <class T>
    static T* Load(std::string_view id) {
        return static_cast<T*>(Load(id, T::StaticType()));
    }
    static Object* Load(std::string_view id, const TypeInfo& wanted);
    /// Null when there is no such file or part, or it holds another class. A broken file still throws.
    template <class T>
    static T* TryLoad(std::string_view id) {
        return static_cast<T*>(TryLoad(id, T::StaticType()));
    }
    static Object* TryLoad(std::string_view id, const TypeInfo& wanted);

    /// An asset made at run time, which lives until it is destroyed or the application ends. `OnLoaded` has run.
    template <class T>
    static T* Create(std::string name = {}) {
        return static_cast<T*>(Adopt(std::make_unique<T>(), std::move(name)));
    }
    static Asset* Adopt(std::unique_ptr<Asset> asset, std::string name = {});
    /// A copy of the described fields of an asset.
    template <class T>
    static T* Clone(const T* original) {
        return static_cast<T*>(CloneAsset(*original));
    }

    /// Destroys the assets loaded from files that nothing refers to any more, and returns how many. An asset counts
    /// as referred to when a described field of a node, a component, a class or another such asset holds it, or
    /// code loaded it by id; assets made at run time stay. One that is asked for again loads afresh.
    static int UnloadUnusedAssets();

    /// Whether any file has this id.
    static bool Exists(std::string_view id);
    /// The file with that name, extension included, or null.
    static const AssetFile* FindFile(std::string_view name);
    /// All files whose id starts with the prefix, in order of id.
    static std::vector<const AssetFile*> Files(std::string_view prefix = {});
    /// A YAML file that is plain data rather than an asset, parsed once; null when there is none.
    static const Yaml* LoadYaml(std::string_view id);
    /// Loads whatever a file holds, and nothing for plain data. For checking all content.
    static void LoadAnything(const AssetFile& file);

    /// Adds the files below a folder, replacing those of the same name that are not loaded yet. The packaged data
    /// folder is there from the start.
    static void Mount(const std::filesystem::path& folder, std::string_view idPrefix = {});
    /// Adds a file from memory: `AddFile("lamp.yaml", "...")`.
    static void AddFile(std::string_view name, std::string contents);

private:
    friend class AssetStore;
    static Asset* CloneAsset(const Asset& original);
    static void SetIdentity(Asset& asset, std::string id, std::string name);
    static void RunLoadedHook(Asset& asset) { asset.OnLoaded(); }
    static void RunUnloadHook(Asset& asset) { asset.OnUnload(); }
};

}  // namespace Quarn
