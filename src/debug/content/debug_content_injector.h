#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

struct BoardData;
struct BoardDataCollection;
struct CharacterData;
struct CharacterDataCollection;
struct ProductData;
struct ProductDataCollection;
struct PromotionDataCollection;
struct ShopData;

/// Lets characters, outfits, boards and upgrades that exist only as art be tried in the game before game data is
/// written for them. It scans the art below the data folder:
///
///     Art/Characters/<character>/Outfits/<Character>_<Outfit>_Outfit.*
///     Art/Boards/<board>/Prefabs/<...>Board_<board>_<...>.*    Art/Boards/<board>/Upgrades/<...>Upgrade_<upgrade>.*
///
/// and turns what the game data lacks into records, each with a product of one coin in the shop's group
/// "characters" or "boards". Only the game data in memory changes. A folder whose name holds "_" is skipped.
namespace DebugContentInjector {

constexpr std::string_view CharactersFolder = "Art/Characters";
constexpr std::string_view OutfitsFolder = "Outfits";
constexpr std::string_view BoardsFolder = "Art/Boards";
constexpr std::string_view PrefabsFolder = "Prefabs";
constexpr std::string_view UpgradesFolder = "Upgrades";
constexpr std::string_view BoardPrefix = "Board";
constexpr std::string_view UpgradePrefix = "Upgrade";
constexpr std::string_view Separator = "_";
constexpr std::string_view CharacterNamePrefix = "Characters.";
constexpr std::string_view DefaultOutfitNameSuffix = ".name";
constexpr int Priority = 1000;
constexpr const char* PromotionId = "injected_promotions";

// The naming rules.

/// Lowers only the first letter: "Kestin" gives "kestin", "kestinBlue" stays.
std::string GetIdToLower(std::string_view id);
/// Between the first and the last separator, lowered; none with fewer than two separators.
std::optional<std::string> ExtractIdFromFileName(std::string_view fileName, std::string_view separator);
/// Before the first "_" of the folder's first file, lowered; empty when there is none.
std::string GetCharacterIdFromFile(const std::filesystem::path& folder);
/// The middle part of each file's name, each once; a file without one is logged and skipped.
std::vector<std::string> GetCharacterOutfitsFromDirectory(const std::filesystem::path& folder);
/// The middle part of the first file that contains `prefix` and has one; empty when there is none.
std::string ExtractBoardIdFromPath(const std::filesystem::path& folder, std::string_view prefix);
/// After the last "_" up to the first "." behind it, of the files that contain `prefix`; each once.
std::vector<std::string> GetBoarVariantsFromDirectory(const std::filesystem::path& folder,
                                                      std::string_view prefix = UpgradePrefix);

// The scans. A missing root folder throws; with `checkVersusData` only what the collection lacks is returned.

std::vector<std::shared_ptr<CharacterData>> GetNewCharactersFromContent(const CharacterDataCollection& dataCollection,
                                                                        bool checkVersusData);
std::vector<std::shared_ptr<BoardData>> GetNewBoardsFromContent(const BoardDataCollection& dataCollection,
                                                                bool checkVersusData);
/// True when `known` is null or lacks one of the ids, compared in lower case.
bool ShouldAddCharacter(const CharacterData* known, const std::vector<std::string>& outfits);
bool ShouldAddBoard(const BoardData* known, const std::vector<std::string>& upgrades);

// The injection.

/// Scans, and replaces a character of the same id.
void AddNewContentCharacters(CharacterDataCollection& characters, ProductDataCollection& products, ShopData& shop);
/// Into the game data in use; a character that is present gains the outfits.
void AddNewContentCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters);
void AddNewContentBoards(BoardDataCollection& boards, ProductDataCollection& products, ShopData& shop);
void AddNewContentBoards(const std::vector<std::shared_ptr<BoardData>>& boards);
/// The products that the collection lacks, one for each outfit; the collection is only read.
std::vector<std::shared_ptr<ProductData>> AddProductsForCharacter(const CharacterData& character,
                                                                  const ProductDataCollection& products);
/// The default's, then each upgrade's, where the collection lacks it.
std::vector<std::shared_ptr<ProductData>> AddProductsForBoard(const BoardData& board,
                                                              const ProductDataCollection& products);
std::shared_ptr<ProductData> CreateBoardProduct(const std::string& id, const std::string& itemId);
/// Appends what the group lacks; nothing without such a group.
void AddProductsToGroup(ShopData& shop, const std::vector<std::shared_ptr<ProductData>>& products,
                        std::string_view productGroupId);

/// One always-on promotion of the products named in the debug settings.
void InjectPromotions(const ProductDataCollection& products, PromotionDataCollection& promotions);
void InjectPromotions(const ProductDataCollection& products, PromotionDataCollection& promotions,
                      const std::vector<std::string>& productIds);

/// All of the above into the game data in use, once the start has processed it and after each reload, while the debug
/// settings ask for content testing. Install it before the game boots.
void InstallContentTesting();

}  // namespace DebugContentInjector
}  // namespace Quarn::Corvane
