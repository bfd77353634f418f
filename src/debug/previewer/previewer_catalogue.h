#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "presentation/character/outfit_configs.h"
#include "presentation/menu/model_offsets.h"

namespace Quarn {
class AnimationClip;
}

namespace Quarn::Corvane {

/// One pick of the previewer.
struct AnimPreviewerSelection {
    static constexpr const char* DefaultCharacterSelected = "kestin";
    static constexpr const char* DefaultOutfit = "default";
    static constexpr const char* DefaultAnimation = "FestiveKestin_Breathe";

    /// The starter pick. The selector writes every applied pick into this very record.
    static const std::shared_ptr<AnimPreviewerSelection>& Default();

    std::string CharacterID;
    std::string OutfitID;
    std::string Animation;
    std::optional<std::string> BoardID;  ///< None shows the character on foot.
    std::optional<std::string> BoardVariantID;
    MenuModelPlacement Placement = MenuModelPlacement::None;
    bool ShowProps = true;
};

using AnimPreviewerSelectionPtr = std::shared_ptr<AnimPreviewerSelection>;

/// What the previewer can show, from the files that ship with the game, built on first use and kept for the process.
/// Names follow the rules of the debug content injector.
///
/// Characters come from the outfit models, "models/characters/<character>_<outfit>.glb"; boards from the folders of
/// "boards", whose "board_<id>_..." files name the board and "upgrade_<id>_<upgrade>" files its upgrades. Every
/// character wears the one rig, so each has all of the rig's clips.
namespace AnimPreviewerSelectorHelper {

constexpr std::string_view CharactersFolder = "models/characters";
constexpr std::string_view OutfitModelExtension = ".glb";
constexpr std::string_view BoardsFolder = "boards";
constexpr std::string_view BoardPrefix = "board";
constexpr std::string_view UpgradePrefix = "upgrade";
constexpr std::string_view RigModel = "models/characters/rig";
/// The scene that `--previewer` opens.
constexpr std::string_view PreviewerScene = "scenes/animation_previewer";

// The catalogue. Lists come in the order of the sorted file names.

const std::vector<std::string>& GetCharactersList();
/// Null for an unknown id.
const std::vector<std::string>* GetCharacterOutfits(std::string_view id);
std::vector<std::vector<std::string>> GetOutfitsList();
const std::vector<std::string>& GetBoardsList();
/// Null for an empty or unknown id.
const std::vector<std::string>* GetBoardUpgrades(std::string_view id);
std::vector<std::string> GetCharacterAnimationsFor(std::string_view characterID);
/// Every name once. With a character, the first name that contains its id moves to the front, for good.
std::vector<std::string>& GetAllCharacterAnimations(std::string_view initialSelectedCharacter);
AnimationClip* GetCharacterAnimationClip(std::string_view clipName);
AnimationClip* GetCharacterAnimationClip(std::string_view charID, std::string_view clipName);
/// The character's outfits with their configurations, made on first use; null for an unknown id.
CharacterConfig* GetCharacterConfig(std::string_view id);

/// Forgets what was read, for tests that change the files.
void Reset();

}  // namespace AnimPreviewerSelectorHelper

}  // namespace Quarn::Corvane
