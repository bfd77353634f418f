/*
 * Answers which characters, outfits, boards and animations exist, by scanning the data folders and
 * the rig model. Each list is built on first request and kept in one static Catalogue. The
 * character scan comes first in the chain: the previews are built from it, and character configs
 * are built from the previews, the outfits and the asset catalog. Functions that return references
 * or pointers mostly point into this cache, so callers must not keep them across Reset.
 */
#include "debug/previewer/previewer_catalogue.h"

#include <algorithm>

#include "app/app_core.h"
#include "assets/asset_catalog.h"
#include "debug/content/debug_content_injector.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/model_clips.h"
#include "engine/render/model.h"
#include "engine/resources/resources.h"
#include "engine/text/parsing.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

const std::shared_ptr<AnimPreviewerSelection>& AnimPreviewerSelection::Default() {
    // Made once and shared: a caller that changes this record changes the default for the others
    // too. Reset does not touch it.
    static const auto selection = [] {
        auto made = std::make_shared<AnimPreviewerSelection>();
        made->CharacterID = DefaultCharacterSelected;
        made->OutfitID = DefaultOutfit;
        made->Animation = DefaultAnimation;
        return made;
    }();
    return selection;
}

namespace AnimPreviewerSelectorHelper {
namespace {

namespace fs = std::filesystem;
using DebugContentInjector::GetBoarVariantsFromDirectory;
using DebugContentInjector::GetIdToLower;

using IdLists = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct Catalogue {
    // An optional tells "not scanned yet" from "scanned and found nothing", so an empty folder is
    // not read again.
    std::optional<IdLists> charactersData;
    std::optional<IdLists> boardsData;
    std::optional<std::vector<CharacterPreviewData>> characterPreviewData;
    std::vector<Ref<AnimationClip>> allCharacterAnimationClip;
    std::optional<std::vector<std::string>> allCharacterAnimationNames;
    std::vector<std::string> characterIds;
    std::vector<std::string> boardIds;
};

Catalogue& Cache() {
    static Catalogue catalogue;
    return catalogue;
}

Log Validation() { return Log(LogChannels::Engine("Validation", LogLevel::Error)); }

std::string Lowered(std::string_view text) { return AsciiLower(text); }

/// Throws the file system's error for a folder that does not exist.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries(fs::directory_iterator(folder), fs::directory_iterator{});
    // A directory iterator gives no fixed order; sorting by file name keeps the lists the same
    // from run to run.
    std::ranges::sort(entries, {}, [](const fs::directory_entry& entry) { return entry.path().filename(); });
    return entries;
}

void AddOnce(std::vector<std::string>& list, std::string id) {
    if (std::ranges::find(list, id) == list.end()) list.push_back(std::move(id));
}

// Matches the id exactly, including case. The pointer is good only until the list grows or is
// replaced.
std::vector<std::string>* Find(IdLists& lists, std::string_view id) {
    const auto found = std::ranges::find(lists, id, &IdLists::value_type::first);
    return found == lists.end() ? nullptr : &found->second;
}

IdLists& Characters() {
    Catalogue& cache = Cache();
    if (cache.charactersData) return *cache.charactersData;
    // Filled aside and stored at the end, so a scan that throws leaves the cache unset and the
    // next call tries again.
    IdLists characters;
    for (const fs::directory_entry& entry : SortedEntries(AppCore::DataPath() / CharactersFolder)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || file.extension() != OutfitModelExtension) continue;
        const std::string name = file.stem().string();
        // Splits at the first underscore: "Kai_Gold_V2" gives "Kai" and "Gold_V2". Names such as
        // "Kai" or "_Gold" are skipped, as they lack a separator or a character.
        const size_t separator = name.find('_');
        if (separator == std::string::npos || separator == 0) continue;
        const std::string character = GetIdToLower(name.substr(0, separator));
        const std::string outfit = GetIdToLower(name.substr(separator + 1));
        std::vector<std::string>* outfits = Find(characters, character);
        // The pointer into the list is used only within this pass, before another character can be
        // added and move the entries.
        if (!outfits) outfits = &characters.emplace_back(character, std::vector<std::string>{}).second;
        // A name such as "Kai_" gets here: the character is already listed, perhaps with no
        // outfits, and only the outfit is left out.
        if (outfit.empty()) {
            Validation().WarningFormat(
                " Couldn't extract outfit ID for : {0} - Recheck wheter the files follow the naming convention!",
                file.parent_path().string());
            continue;
        }
        AddOnce(*outfits, outfit);
    }
    cache.charactersData = std::move(characters);
    return *cache.charactersData;
}

IdLists& Boards() {
    Catalogue& cache = Cache();
    if (cache.boardsData) return *cache.boardsData;
    IdLists boards;
    for (const fs::directory_entry& entry : SortedEntries(AppCore::DataPath() / BoardsFolder)) {
        const std::string name = entry.path().filename().string();
        // Only folders without an underscore in their name count as boards.
        if (!entry.is_directory() || name.empty() || name.find('_') != std::string::npos) continue;
        std::string id = DebugContentInjector::ExtractBoardIdFromPath(entry.path(), BoardPrefix);
        // The first folder with an id wins; a later one with the same id does not add its
        // variants.
        if (id.empty() || Find(boards, id)) continue;
        boards.emplace_back(std::move(id), GetBoarVariantsFromDirectory(entry.path(), UpgradePrefix));
    }
    cache.boardsData = std::move(boards);
    return *cache.boardsData;
}

// Gives each character the same clips, taken from the one rig model. Clips and names are filled in
// pairs, so an index into one fits the other, and an animation without a clip is left out of both.
std::vector<CharacterPreviewData>& Previews() {
    Catalogue& cache = Cache();
    if (cache.characterPreviewData) return *cache.characterPreviewData;
    std::vector<Ref<AnimationClip>> clips;
    std::vector<std::string> names;
    auto& rig = *Resources::Load<Model>(RigModel);
    for (const ModelAnimation& animation : rig.Data().animations) {
        if (AnimationClip* clip = FindModelClip(rig, rig.Data(), animation.name)) {
            clips.emplace_back(clip);
            names.push_back(animation.name);
        }
    }
    std::vector<CharacterPreviewData> previews;
    for (const auto& [character, outfits] : Characters()) {
        previews.push_back({.Clips = clips, .AnimationNames = names, .FolderName = Lowered(character)});
    }
    // Moved only after the loop, because each preview above takes its own copy of the list.
    cache.allCharacterAnimationClip = std::move(clips);
    cache.characterPreviewData = std::move(previews);
    return *cache.characterPreviewData;
}

// Lowers the id first, so its case does not matter here, while GetCharacterOutfits needs the id as
// stored. The list is not resized once built, so the pointer holds until Reset.
CharacterPreviewData* FindPreview(std::string_view id) {
    const std::string lowered = Lowered(id);
    auto& previews = Previews();
    const auto found = std::ranges::find(previews, lowered, &CharacterPreviewData::FolderName);
    return found == previews.end() ? nullptr : &*found;
}

std::vector<std::string> Keys(const IdLists& lists) {
    std::vector<std::string> keys;
    for (const auto& [id, _] : lists) keys.push_back(id);
    return keys;
}

}  // namespace

const std::vector<std::string>& GetCharactersList() {
    Catalogue& cache = Cache();
    // Emptiness stands for "not built"; with no characters the keys are collected again on each
    // call, but the folder is not.
    if (cache.characterIds.empty()) cache.characterIds = Keys(Characters());
    return cache.characterIds;
}

const std::vector<std::string>* GetCharacterOutfits(std::string_view id) { return Find(Characters(), id); }

std::vector<std::vector<std::string>> GetOutfitsList() {
    std::vector<std::vector<std::string>> lists;
    for (const auto& [_, outfits] : Characters()) lists.push_back(outfits);
    return lists;
}

const std::vector<std::string>& GetBoardsList() {
    Catalogue& cache = Cache();
    if (cache.boardIds.empty()) cache.boardIds = Keys(Boards());
    return cache.boardIds;
}

const std::vector<std::string>* GetBoardUpgrades(std::string_view id) {
    return id.empty() ? nullptr : Find(Boards(), id);
}

// An unknown character gives an empty list, not an error.
std::vector<std::string> GetCharacterAnimationsFor(std::string_view characterID) {
    std::vector<std::string> names;
    const std::string wanted = Lowered(characterID);
    for (const CharacterPreviewData& preview : Previews()) {
        if (preview.FolderName == wanted)
            names.insert(names.end(), preview.AnimationNames.begin(), preview.AnimationNames.end());
    }
    return names;
}

std::vector<std::string>& GetAllCharacterAnimations(std::string_view initialSelectedCharacter) {
    Catalogue& cache = Cache();
    if (!cache.allCharacterAnimationNames) {
        std::vector<std::string> names;
        for (const CharacterPreviewData& preview : Previews()) {
            // Characters share the rig's names, so without this check each name would appear once
            // per character.
            for (const std::string& name : preview.AnimationNames) AddOnce(names, name);
        }
        cache.allCharacterAnimationNames = std::move(names);
    }
    std::vector<std::string>& names = *cache.allCharacterAnimationNames;
    if (!initialSelectedCharacter.empty()) {
        const std::string wanted = Lowered(initialSelectedCharacter);
        const auto found = std::ranges::find_if(
            names, [&](const std::string& name) { return Lowered(name).find(wanted) != std::string::npos; });
        // Moves the first match to the front and keeps the rest in order: for "kai", the names a,
        // b, kai_run, c become kai_run, a, b, c. The cached list itself is changed, so later calls
        // start from that order.
        if (found != names.end()) std::rotate(names.begin(), found, found + 1);
    }
    return names;
}

AnimationClip* GetCharacterAnimationClip(std::string_view clipName) {
    // Called for its effect: it fills the clip list read below, which is empty before the previews
    // are built.
    Previews();
    for (const Ref<AnimationClip>& clip : Cache().allCharacterAnimationClip) {
        // Compares the clip's own name, while the overload with a character compares the
        // animation's name from the model.
        if (clip && clip->Name() == clipName) return clip.Get();
    }
    return nullptr;
}

AnimationClip* GetCharacterAnimationClip(std::string_view charID, std::string_view clipName) {
    const CharacterPreviewData* preview = FindPreview(charID);
    if (!preview) return nullptr;
    for (size_t i = 0; i < preview->Clips.size(); ++i) {
        if (preview->AnimationNames[i] == clipName) return preview->Clips[i].Get();
    }
    return nullptr;
}

// Builds the config on first request and keeps it in the preview, so later calls return the same
// object. Null for an unknown character.
CharacterConfig* GetCharacterConfig(std::string_view id) {
    CharacterPreviewData* preview = FindPreview(id);
    if (!preview) return nullptr;
    if (preview->Config) return preview->Config.Get();
    // Asks with the preview's lowered name and not the caller's id, because the outfit lookup is
    // exact.
    const std::vector<std::string>* outfits = GetCharacterOutfits(preview->FolderName);
    if (!outfits) return nullptr;
    auto* config = Resources::Create<CharacterConfig>(preview->FolderName);
    config->CharacterId = preview->FolderName;
    AssetCatalog& catalog = AssetCatalog::Instance();
    for (const std::string& outfitId : *outfits) {
        const auto find = [&](OutfitVisualMode mode) {
            return catalog.Find<OutfitBaseConfig>(
                OutfitBaseConfig::IdToOutfitConfig(config->CharacterId, outfitId, mode));
        };
        CharacterOutfit outfit;
        outfit.OutfitId = outfitId;
        outfit.Run = find(OutfitVisualMode::Run);
        // The cast gives null when the asset found is of another kind, so Idle and Menu hold
        // either the right type or nothing.
        outfit.Idle = dynamic_cast<OutfitIdleConfig*>(find(OutfitVisualMode::Idle));
        outfit.Menu = dynamic_cast<OutfitMenuConfig*>(find(OutfitVisualMode::Menu));
        // A menu config is what counts: an outfit without one is dropped, while a missing Run or
        // Idle stays null in the entry. The list may therefore end up empty, and the config is
        // still kept.
        if (outfit.Menu) config->Outfits.push_back(std::move(outfit));
    }
    preview->Config = config;
    return config;
}

// Empties the whole cache at once, so its parts can't disagree; the next query scans the folders
// again.
void Reset() { Cache() = {}; }

}  // namespace AnimPreviewerSelectorHelper
}  // namespace Quarn::Corvane
