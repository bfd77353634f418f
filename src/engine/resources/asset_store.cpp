/*
 * Indexes data files by name, loads assets and node templates from them on demand, and keeps the
 * results for later requests. A lookup goes from `Resources::Load` to `AssetStore::TryLoad`, which
 * tries the files with that id until one fits: YAML documents are classified and built from their
 * layers of bases, and other files go through the list of `AssetFormat`s. `Pick` then narrows the
 * result to the wanted class or part. `_assets` owns the assets while `_loaded` only remembers
 * them, so a removed asset is loaded afresh at the next request. A store must exist before files
 * are added or anything is loaded.
 */
#include "engine/resources/asset_store.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/template_builder.h"
#include "engine/scene/cloner.h"
#include "platform/files.h"
#include "platform/packaged_files.h"

namespace Quarn {
namespace {

constexpr int MaximumBaseDepth = 32;
constexpr std::string_view YamlExtension = ".yaml";

AssetStore* currentStore = nullptr;
// Head of a linked list that the `AssetFormat` constructor extends. `constinit` makes it null
// before any dynamic initialization, so formats that are global objects can register in whatever
// order they are constructed.
constinit const AssetFormat* lastFormat = nullptr;

// "ui/icons#sword" gives "ui/icons" and "sword"; without a hash the part is empty. Both views
// point into `id`, which must outlive them.
std::pair<std::string_view, std::string_view> SplitPart(std::string_view id) {
    const size_t hash = id.find('#');
    return {id.substr(0, hash), hash == std::string_view::npos ? "" : id.substr(hash + 1)};
}

// Without a slash, `npos + 1` wraps to 0 and the whole id is returned.
std::string LastSegment(std::string_view id) { return std::string(id.substr(id.rfind('/') + 1)); }

std::vector<const AssetFormat*> FormatsOf(const AssetFile& file) {
    std::vector<const AssetFormat*> formats;
    for (const AssetFormat* format = lastFormat; format; format = format->next) {
        if (format->extension == file.extension) formats.push_back(format);
    }
    // The list runs in reverse order of registration, which can vary between global objects of
    // different source files. Sorting by name makes the choice among formats repeatable.
    std::ranges::sort(formats, {}, [](const AssetFormat* format) { return format->type().FullName(); });
    return formats;
}

/// The object, a component on it or a part of it, whichever is of the wanted class.
Object* Pick(Object* object, std::string_view part, const TypeInfo& wanted) {
    if (part.empty() && object->GetType().IsA(wanted)) return object;
    if (auto* asset = dynamic_cast<Asset*>(object)) {
        // An asset is asked for the node rather than for the component, which the recursive call
        // then looks up on that node.
        const bool wantsComponent = wanted.IsA(Component::StaticType());
        object = asset->FindPart(part, wantsComponent ? Node::StaticType() : wanted);
        return object && wantsComponent ? Pick(object, "", wanted) : object;
    }
    // Whatever is not an asset must be a node here, as the cast does not check. Callers pass only
    // assets and the roots of templates, never null.
    auto* node = static_cast<Node*>(object);
    if (part.empty()) return node->GetComponent(wanted);
    Node* descendant = node->FindDescendant(part);
    return descendant ? Pick(descendant, "", wanted) : nullptr;
}

bool IsAbstract(const Yaml& yaml) { return yaml.Find("abstract") && yaml.At("abstract").AsBool(); }

AssetFile FileNamed(std::string_view name) {
    const std::string extension = std::filesystem::path(name).extension();
    return {std::string(name.substr(0, name.size() - extension.size())), extension};
}

}  // namespace

QUARN_DESCRIBE(Asset) {}

Object* Asset::FindPart(std::string_view, const TypeInfo&) { return nullptr; }

std::string AssetFile::Read() const { return contents ? *contents : Files::ReadAll(path); }

// The list keeps this object's address, so a format must stay in place for as long as files are
// loaded.
AssetFormat::AssetFormat(std::string_view extension, const TypeInfo& (*type)(), Load load)
    : extension(extension), type(type), load(load), next(std::exchange(lastFormat, this)) {}

AssetStore::AssetStore() {
    // Set before mounting, because `Mount` finds the store through `Current`.
    currentStore = this;
    Resources::Mount(PackagedFiles::Root());
}

AssetStore::~AssetStore() {
    // Unload hooks run in here and may still ask for the current store, so the pointer is reset
    // only afterwards.
    Clear();
    currentStore = nullptr;
}

AssetStore& AssetStore::Current() {
    if (!currentStore) throw std::logic_error("Assets need an Application.");
    return *currentStore;
}

// A later file of the same name replaces the earlier one, so what is mounted last wins. Documents
// already parsed and assets already loaded from the earlier file remain.
void AssetStore::AddFile(AssetFile file) {
    std::string name = file.Name();
    _files.insert_or_assign(std::move(name), std::move(file));
}

std::vector<const AssetFile*> AssetStore::FilesWithId(std::string_view id) const {
    std::vector<const AssetFile*> files;
    const std::string prefix = std::string(id) + ".";
    for (auto file = _files.lower_bound(prefix); file != _files.end() && file->first.starts_with(prefix); ++file) {
        // The prefix alone is not enough: "tree." also begins "tree.old.png", whose id is
        // "tree.old".
        if (file->second.id == id) files.push_back(&file->second);
    }
    return files;
}

// Parses a file at its first use and returns null when there is no YAML file of that id. Entries
// are never erased and map nodes do not move, so recipes may keep pointers into the documents.
const Yaml* AssetStore::Document(std::string_view id) {
    if (const auto parsed = _documents.find(id); parsed != _documents.end()) return &parsed->second;
    const auto file = _files.find(std::string(id).append(YamlExtension));
    if (file == _files.end()) return nullptr;
    return &_documents.emplace(id, Yaml::Parse(file->second.Read(), file->first)).first->second;
}

Object* AssetStore::TryLoad(std::string_view id, const TypeInfo& wanted) {
    const auto [fileId, part] = SplitPart(id);
    std::vector<const AssetFile*> files = FilesWithId(fileId);
    // A YAML document goes before other files of the same id; the rest keep the order of their
    // extensions.
    std::ranges::stable_partition(files, [](const AssetFile* file) { return file->extension == YamlExtension; });
    for (const AssetFile* file : files) {
        Object* found =
            file->extension == YamlExtension ? FromDocument(file->id, part, wanted) : FromFormats(*file, part, wanted);
        if (found) return found;
    }
    return nullptr;
}

Object* AssetStore::LoadReferenced(const Yaml& reference, std::string_view id, const TypeInfo& wanted) {
    // Counts in a destructor so that the depth also falls when loading throws. While it is above
    // zero, `NoteLoadedByCode` ignores what is loaded.
    struct Depth {
        explicit Depth(int& depth) : depth(++depth) {}
        ~Depth() { --depth; }
        int& depth;
    } referencing(_referenceDepth);
    try {
        return Resources::Load(id, wanted);
    } catch (const ContentError& error) {
        reference.Fail(error.what());
    }
}

// The order of the tests matters: a map of `assets` makes a library even if the document also has
// a `type`, which is then the default for its entries. Without either key, the kind comes from the
// base, and an heir of a library's entry is a single asset. A chain deeper than the limit is taken
// for a cycle.
AssetStore::DocumentKind AssetStore::Classify(const Yaml& document, int depth) {
    if (document.Find("assets") && document.At("assets").IsMap()) return DocumentKind::Library;
    if (document.Find("type")) return DocumentKind::Asset;
    if (const Yaml* base = document.Find("base")) {
        if (depth > MaximumBaseDepth) base->Fail("the bases form a cycle");
        const Yaml* baseDocument = Document(SplitPart(base->AsString()).first);
        const DocumentKind kind = baseDocument ? Classify(*baseDocument, depth + 1) : DocumentKind::Template;
        return kind == DocumentKind::Library ? DocumentKind::Asset : kind;
    }
    return TemplateBuilder::LooksLikeNode(document) ? DocumentKind::Template : DocumentKind::Plain;
}

Object* AssetStore::FromDocument(const std::string& id, std::string_view part, const TypeInfo& wanted) {
    const Yaml& document = *Document(id);
    const bool wantsAsset = wanted.IsA(Asset::StaticType());
    DocumentKind kind = Classify(document);
    // Nothing in a plain document tells what it is, so the request decides: asked for as an asset
    // class it becomes that asset, otherwise a template.
    if (kind == DocumentKind::Plain) kind = wantsAsset ? DocumentKind::Asset : DocumentKind::Template;

    if (kind == DocumentKind::Template) {
        // `Classify` takes a document with an unknown base for a template. Failing here names the
        // missing base, where a request for an asset would otherwise just find nothing.
        const Yaml* base = document.Find("base");
        if (base && FilesWithId(SplitPart(base->AsString()).first).empty())
            base->Fail("there is no " + base->AsString());
        return wantsAsset ? nullptr : Pick(LoadTemplate(id), part, wanted);
    }
    if (kind == DocumentKind::Asset) {
        // The reference is empty if the asset was never loaded or has been destroyed since; both
        // lead to a new build.
        Object* asset = _loaded[id];
        return Pick(asset ? asset : Build(MakeRecipe(document, id, nullptr), wanted, id, LastSegment(id)), part,
                    wanted);
    }
    const Yaml* entry = document.At("assets").Find(part);
    if (!entry) return nullptr;
    const std::string entryId = fmt::format("{}#{}", id, part);
    Object* asset = _loaded[entryId];
    if (!asset) asset = Build(MakeRecipe(*entry, id, document.Find("type")), wanted, entryId, std::string(part));
    // The part has already served to choose the entry, so it is not passed on.
    return Pick(asset, "", wanted);
}

Object* AssetStore::FromFormats(const AssetFile& file, std::string_view part, const TypeInfo& wanted) {
    std::vector<const AssetFormat*> formats = FormatsOf(file);
    // Formats that make the wanted class are tried first. The others follow because their assets
    // may still contain it as a part.
    std::ranges::stable_partition(formats, [&](const AssetFormat* format) { return format->type().IsA(wanted); });
    for (const AssetFormat* format : formats) {
        if (Object* found = Pick(LoadWith(*format, file), part, wanted)) return found;
    }
    return nullptr;
}

Asset* AssetStore::LoadWith(const AssetFormat& format, const AssetFile& file) {
    // The class is in the key because several formats can each make an asset from one file, as in
    // "a/b.png:Texture". The reference survives nested loads, since an `unordered_map` does not
    // move its elements when it grows.
    Ref<Object>& loaded = _loaded[file.Name() + ":" + format.type().Name()];
    if (!loaded) {
        try {
            Asset* asset = Adopt(format.load(file), file.id, LastSegment(file.id));
            // Stored before the hook runs, so a hook that asks for the same file gets this asset
            // instead of loading it again.
            loaded = asset;
            Resources::RunLoadedHook(*asset);
        } catch (const std::exception& error) {
            const bool namesFile = std::string_view(error.what()).starts_with(file.id);
            throw ContentError(namesFile ? error.what() : fmt::format("{}: {}", file.Name(), error.what()));
        }
    }
    return static_cast<Asset*>(loaded.Get());
}

// Loads nest when fields refer to other assets, and only the outermost call brings the depth back
// to 0. An exception is held until the hooks have run, because assets that were completed before
// the failure stay loaded and still need theirs.
template <class Load>
void AssetStore::Batch(Load load) {
    ++_loadDepth;
    std::exception_ptr failure;
    try {
        load();
    } catch (...) {
        failure = std::current_exception();
    }
    if (--_loadDepth == 0) {
        // The list is taken out first, as a hook may load more assets and so queue and run hooks
        // of its own. References to assets destroyed meanwhile are empty and skipped.
        for (const Ref<Asset>& asset : std::exchange(_awaitingHook, {})) {
            if (asset) Guarded([&] { Resources::RunLoadedHook(*asset); });
        }
    }
    if (failure) std::rethrow_exception(failure);
}

// Assets and templates are registered before their fields are read, so references may form cycles.

Node* AssetStore::LoadTemplate(const std::string& id) {
    Ref<Object>& loaded = _loaded[id];
    if (loaded) return static_cast<Node*>(loaded.Get());
    Batch([&] {
        TemplateBuilder builder;
        try {
            loaded = builder.BuildStructure(id);
            builder.ReadFields();
            if (!IsAbstract(*Document(id))) builder.CheckRequiredFields();
        } catch (...) {
            // Destroying the half-read tree also empties `loaded`, so the next request starts
            // again instead of returning it.
            DestroyImmediate(builder.Root());
            throw;
        }
    });
    return static_cast<Node*>(loaded.Get());
}

AssetStore::Recipe AssetStore::MakeRecipe(const Yaml& yaml, std::string fileId, const Yaml* defaultType) {
    Recipe recipe;
    for (const Yaml* layer = &yaml; layer;) {
        recipe.layers.push_back({layer, fileId});
        const Yaml* base = layer->Find("base");
        // The default type counts only at the end of the chain. A layer with a base but no type
        // leaves the choice to that base, and the type nearest to the asset wins.
        const Yaml* type = layer->Find("type") ? layer->Find("type") : base ? nullptr : defaultType;
        if (type && !recipe.type) recipe.type = &FindCreatableType(*type, type->AsString(), &Asset::StaticType());
        if (!base) break;
        if (recipe.layers.size() > MaximumBaseDepth) base->Fail("the bases form a cycle");

        const auto [baseFile, part] = SplitPart(base->AsString());
        // A base such as "#sword" names no file and stays in that of the current layer. Each layer
        // keeps its own file id, with which its fields are read.
        if (!baseFile.empty()) fileId = baseFile;
        const Yaml* document = Document(fileId);
        const Yaml* entries = document ? document->Find("assets") : nullptr;
        layer = part.empty() ? document : entries ? entries->Find(part) : nullptr;
        if (!layer) base->Fail("there is no asset " + base->AsString());
        defaultType = document->Find("type");
    }
    return recipe;
}

Asset* AssetStore::Build(Recipe recipe, const TypeInfo& wanted, const std::string& id, std::string name) {
    const Yaml& yaml = *recipe.layers.front().yaml;
    const TypeInfo& type = recipe.type ? *recipe.type : wanted;
    // Checked before creating, since the result is cast to `Asset` unchecked. A request for plain
    // `Asset` or `Object` cannot stand in for a missing type.
    if (!type.IsA(Asset::StaticType()) || !type.CanCreate() || &type == &Asset::StaticType())
        yaml.Fail("type is missing");

    const Ref<Asset> asset = Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(type.Create().release())), id, name);
    if (!id.empty()) _loaded[id] = asset;
    Batch([&] {
        try {
            // Runs from the farthest base to the asset itself: a base's `damage: 5` is read first
            // and the asset's own `damage: 9` last.
            for (auto layer = recipe.layers.rbegin(); layer != recipe.layers.rend(); ++layer) {
                ContentReader reader(nullptr, nullptr, layer->fileId);
                if (layer->yaml->IsScalar() || layer->yaml->IsList()) {
                    reader.ReadObject(*layer->yaml, type, asset.Get());
                    continue;
                }
                for (const auto& [key, value] : layer->yaml->Entries()) {
                    const std::string& field = key.AsString();
                    // Unless the class has a field of that name, `name` sets the asset's name, and
                    // only from its own layer, so heirs do not take over the name of a base.
                    if (field == "name" && !type.FindField(field)) {
                        if (layer->yaml == &yaml) asset->SetName(value.AsString());
                    } else if (field != "type" && field != "base" && field != "abstract") {
                        reader.ReadKey(key, field, value, type, asset.Get());
                    }
                }
            }
            if (!IsAbstract(yaml)) CheckRequired(type, asset.Get(), yaml, type.Name());
        } catch (...) {
            // Erasing destroys the asset and thereby empties its entry in `_loaded`. No unload
            // hook runs, as the loaded hook has not run either.
            _assets.erase(asset->InstanceId());
            throw;
        }
        // Queued only once complete. Abstract assets may lack required fields, so they get no
        // hook.
        if (!IsAbstract(yaml)) _awaitingHook.push_back(asset);
    });
    return asset;
}

// Each call builds a new asset. With an empty id it is not entered in `_loaded`, and
// `UnloadUnused` counts it as held.
Asset* AssetStore::LoadInline(const Yaml& yaml, const TypeInfo& wanted, std::string_view fileId) {
    return Build(MakeRecipe(yaml, std::string(fileId), nullptr), wanted, "", LastSegment(fileId));
}

void AssetStore::LoadAnything(const AssetFile& file) {
    if (file.extension != YamlExtension) {
        for (const AssetFormat* format : FormatsOf(file)) LoadWith(*format, file);
        return;
    }
    const Yaml& document = *Document(file.id);
    const DocumentKind kind = Classify(document);
    if (kind == DocumentKind::Library) {
        for (const Yaml::Entry& entry : document.At("assets").Entries()) {
            // As `Object` names no asset class, an entry fails here unless it, its bases or the
            // library gives a type.
            FromDocument(file.id, entry.Name(), Object::StaticType());
        }
    } else if (kind != DocumentKind::Plain) {
        FromDocument(file.id, "", Object::StaticType());
    }
}

// Takes ownership but runs no hook: `Build` queues it, while `LoadWith` and `Resources::Adopt` run
// it themselves. An empty name keeps the one that the asset has.
Asset* AssetStore::Adopt(std::unique_ptr<Asset> asset, std::string id, std::string name) {
    if (name.empty()) name = asset->Name();
    Resources::SetIdentity(*asset, std::move(id), std::move(name));
    const int instanceId = asset->InstanceId();
    return _assets.emplace(instanceId, std::move(asset)).first->second.get();
}

void AssetStore::Remove(Asset& asset) {
    // Taken out first, since its hook or destructor may destroy other assets.
    const auto entry = _assets.extract(asset.InstanceId());
    // `entry` keeps the asset alive during its hook and destroys it on return, so callers must not
    // use the reference afterwards. An asset that was already taken out has no entry and gets no
    // second hook.
    if (entry && !_unloaded) Guarded([&] { Resources::RunUnloadHook(asset); });
}

void AssetStore::RunUnloadHooks() {
    std::vector<Ref<Asset>> assets;
    for (auto entry = _assets.rbegin(); entry != _assets.rend(); ++entry) assets.emplace_back(entry->second.get());
    // From here on `Remove` runs no hooks, so `Clear` does not repeat those that run below.
    _unloaded = true;
    for (const Ref<Asset>& asset : assets) {
        if (asset) Guarded([&] { Resources::RunUnloadHook(*asset); });
    }
}

// Looks up the newest asset anew each round, because removing one may remove others and invalidate
// an iterator.
void AssetStore::Clear() {
    while (!_assets.empty()) Remove(*_assets.rbegin()->second);
}

Object* Resources::TryLoad(std::string_view id, const TypeInfo& wanted) {
    AssetStore& store = AssetStore::Current();
    Object* found = store.TryLoad(id, wanted);
    if (found) store.NoteLoadedByCode(*found);
    return found;
}

Object* Resources::Load(std::string_view id, const TypeInfo& wanted) {
    if (Object* object = TryLoad(id, wanted)) return object;
    // The part is cut off because files are indexed without it. If the file exists, the class or
    // the part did not fit.
    throw ContentError(Exists(SplitPart(id).first) ? fmt::format("\"{}\" is no {}", id, wanted.Name())
                                                   : fmt::format("there is no asset \"{}\"", id));
}

Asset* Resources::Adopt(std::unique_ptr<Asset> asset, std::string name) {
    Asset* adopted = AssetStore::Current().Adopt(std::move(asset), "", std::move(name));
    RunLoadedHook(*adopted);
    return adopted;
}

Asset* Resources::CloneAsset(const Asset& original) {
    std::unique_ptr<Asset> copy(static_cast<Asset*>(original.GetType().Create().release()));
    // `Create` returns null for a class that cannot be created, and this must be found out before
    // copying.
    if (!copy) throw std::logic_error("Cannot clone a " + original.GetType().Name() + ".");
    Cloner().CopyFields(original.GetType(), copy.get(), &original);
    return Adopt(std::move(copy), original.Name());
}

void Resources::SetIdentity(Asset& asset, std::string id, std::string name) {
    asset._assetId = std::move(id);
    asset._name = std::move(name);
}

bool Resources::Exists(std::string_view id) { return !AssetStore::Current().FilesWithId(id).empty(); }

const AssetFile* Resources::FindFile(std::string_view name) {
    const auto& files = AssetStore::Current().Files();
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

std::vector<const AssetFile*> Resources::Files(std::string_view prefix) {
    std::vector<const AssetFile*> found;
    for (const auto& [name, file] : AssetStore::Current().Files()) {
        // Compares plain text: "ui" also matches "uikit/a", while "ui/" keeps to the folder.
        if (file.id.starts_with(prefix)) found.push_back(&file);
    }
    return found;
}

const Yaml* Resources::LoadYaml(std::string_view id) { return AssetStore::Current().Document(id); }
void Resources::LoadAnything(const AssetFile& file) { AssetStore::Current().LoadAnything(file); }

void Resources::Mount(const std::filesystem::path& folder, std::string_view idPrefix) {
    std::error_code missingFolder;
    // With the error code, a folder that is missing yields no entries instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missingFolder)) {
        if (!entry.is_regular_file()) continue;
        // With the prefix "mods/", the file `ui/icon.png` in the folder gets the id "mods/ui/icon"
        // and the extension ".png". The prefix must bring its own slash; `generic_string` gives
        // forward slashes on every platform.
        AssetFile file = FileNamed(std::string(idPrefix) + entry.path().lexically_relative(folder).generic_string());
        file.path = entry.path();
        AssetStore::Current().AddFile(std::move(file));
    }
}

void Resources::AddFile(std::string_view name, std::string contents) {
    AssetFile file = FileNamed(name);
    file.contents = std::move(contents);
    AssetStore::Current().AddFile(std::move(file));
}

}  // namespace Quarn
