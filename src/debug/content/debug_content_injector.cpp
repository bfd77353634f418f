/*
 * Reads ids out of art file names, compares them with the game data and builds records, products,
 * shop entries and a promotion for what is new. Control starts at the two data events, whose
 * listener scans, injects characters, then boards, then promotions, and last refreshes the
 * managers. That order matters, because promotions look up products that the earlier steps may
 * just have added. The helpers that parse names and build products leave the collections alone;
 * the AddNewContent and InjectPromotions functions change them.
 */
#include "debug/content/debug_content_injector.h"

#include <algorithm>
#include <cctype>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/product_data.h"
#include "content/data/promotion_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "content/debug_settings.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/text/locale.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/currency.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "platform/files.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane::DebugContentInjector {
namespace {

namespace fs = std::filesystem;

/// The sub-folders, sorted. A missing folder throws.
std::vector<fs::path> SubFolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    // A directory iterator promises no order, so the sort gives the same sequence of records on
    // each run.
    std::ranges::sort(folders);
    return folders;
}

// Keeps the order in which ids are first seen, which a set would lose. The search is linear, which
// suits the few ids of one folder.
void AddOnce(std::vector<std::string>& ids, std::string id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(std::move(id));
}

// Lowers both sides in full, since ids taken from file names have only their first letter lowered.
// A scanned "kestinBlue" therefore matches a known "KestinBlue".
bool HasIdLowered(const std::vector<std::string>& knownIds, const std::string& id) {
    const std::string wanted = Locale::ToLower(id);
    return std::ranges::any_of(knownIds, [&](const std::string& known) { return Locale::ToLower(known) == wanted; });
}

// Makes a new object on each call, so no two products share one cost.
std::shared_ptr<Currency> OneCoin() {
    auto cost = std::make_shared<Currency>(CurrencyType::Coins, 1);
    cost->IAPType = IAPType::None;
    return cost;
}

const Log& Validation() { return AppLegacyLoggers::Instance().Validation; }

/// The scans and the shop groups of the game data in use.
void InjectIntoGameData() {
    GameDataManager& data = GameDataManager::Instance();
    const fs::path root = AppCore::DataPath();
    // With an error code, is_directory answers false for a missing or unreadable folder and does
    // not throw. The check is needed here because the scans throw on a missing root, and a game
    // without the art folders should still start.
    std::error_code unreadable;
    if (fs::is_directory(root / CharactersFolder, unreadable))
        AddNewContentCharacters(GetNewCharactersFromContent(*data.Characters(), true));
    if (fs::is_directory(root / BoardsFolder, unreadable))
        AddNewContentBoards(GetNewBoardsFromContent(*data.Boards(), true));
    // Runs after both scans so that a promotion can name a product injected a moment ago. With
    // both lists empty, no promotion is made at all.
    const auto settings = Settings::Fetch<DebugInGameSettings>();
    if (!settings->InjectedPromotionCharacters.empty() || !settings->InjectedPromotionBoards.empty()) {
        InjectPromotions(*data.Products(), *data.Promotions());
        data.Promotions()->CollectAllPromotions();
    }
}

class ContentTesting : public Tracked {
public:
    void OnGameDataProcessed() {
        // Read again at each event, so turning the setting off stops the injection from the next
        // processing on while the listener stays attached.
        if (!Settings::Fetch<DebugInGameSettings>()->EnableContentTesting) return;
        InjectIntoGameData();
        // The refreshes come last, when the collections already hold the injected records.
        AppManagers::Characters().ForceRefreshAvailableCharacters();
        AppManagers::Boards().ForceRefreshAvailableBoards();
    }
};

}  // namespace

std::string GetIdToLower(std::string_view id) {
    std::string lowered(id);
    // The cast to unsigned char is required: isupper and tolower are undefined for a negative
    // char, such as a byte of a non-ASCII letter. The length test keeps an empty id from being
    // indexed.
    if (!lowered.empty() && std::isupper(static_cast<unsigned char>(lowered[0])))
        lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
    return lowered;
}

std::optional<std::string> ExtractIdFromFileName(std::string_view fileName, std::string_view separator) {
    const size_t first = fileName.find(separator);
    const size_t last = fileName.rfind(separator);
    // Equal positions mean a single separator, which encloses nothing.
    if (first == std::string_view::npos || first == last) return std::nullopt;
    // In "Kestin_Blue_Outfit.prefab" the separators stand at 6 and 11, so 4 characters from 7 on
    // give "Blue", lowered to "blue". Further separators stay inside the id:
    // "Kestin_Dark_Blue_Outfit" gives "dark_Blue". Two adjacent separators give an empty id, not
    // nullopt, so callers test for both.
    return GetIdToLower(fileName.substr(first + separator.size(), last - first - separator.size()));
}

// Only the first listed file decides, so the files of one outfits folder are expected to begin
// with the same character name. A name that begins with the separator counts as having no id.
std::string GetCharacterIdFromFile(const fs::path& folder) {
    const std::vector<fs::path> files = Files::List(folder);
    if (files.empty()) return {};
    const std::string name = files.front().filename().string();
    const size_t separator = name.find(Separator);
    if (separator == std::string::npos || separator == 0) return {};
    return GetIdToLower(name.substr(0, separator));
}

std::vector<std::string> GetCharacterOutfitsFromDirectory(const fs::path& folder) {
    std::vector<std::string> outfits;
    for (const fs::path& file : Files::List(folder)) {
        const std::optional<std::string> id = ExtractIdFromFileName(file.filename().string(), Separator);
        // An empty id comes from names such as "Kestin__Outfit". One badly named file costs only
        // its own outfit, and the rest of the folder is still read.
        if (!id || id->empty()) {
            Validation().WarningFormat(
                " Couldn't extract outfit ID for : {0} - Recheck wheter the files follow the naming convention!",
                file.parent_path().string());
            continue;
        }
        AddOnce(outfits, *id);
    }
    return outfits;
}

// The prefix may stand anywhere in the name and is compared with its case. For
// "Board_surge_Base.prefab" the separators stand at 5 and 11, which gives "surge". A matching file
// with fewer than two separators does not end the search; the next file is tried.
std::string ExtractBoardIdFromPath(const fs::path& folder, std::string_view prefix) {
    for (const fs::path& file : Files::List(folder)) {
        const std::string name = file.filename().string();
        if (name.find(prefix) == std::string::npos) continue;
        if (const std::optional<std::string> id = ExtractIdFromFileName(name, Separator); id && !id->empty())
            return *id;
    }
    return {};
}

std::vector<std::string> GetBoarVariantsFromDirectory(const fs::path& folder, std::string_view prefix) {
    std::vector<std::string> upgrades;
    for (const fs::path& file : Files::List(folder)) {
        const std::string name = file.filename().string();
        if (name.find(prefix) == std::string::npos) continue;
        // Works from the last separator, unlike the outfit rule. In "Upgrade_Jump.prefab" it
        // stands at 7 and the dot at 12, so 4 characters from 8 on give "Jump", stored as "jump".
        // A second file "Upgrade_Jump.prefab.meta" yields the same id and is dropped as a
        // duplicate.
        const size_t separator = name.rfind(Separator);
        if (separator == std::string::npos) continue;
        const size_t dot = name.find('.', separator);
        // Skips names without a dot after the separator and names with nothing between the two, so
        // no empty upgrade id gets in.
        if (dot == std::string::npos || dot == separator + 1) continue;
        AddOnce(upgrades, GetIdToLower(name.substr(separator + 1, dot - separator - 1)));
    }
    return upgrades;
}

std::vector<std::shared_ptr<CharacterData>> GetNewCharactersFromContent(const CharacterDataCollection& dataCollection,
                                                                        bool checkVersusData) {
    std::vector<std::shared_ptr<CharacterData>> found;
    for (const fs::path& folder : SubFolders(AppCore::DataPath() / CharactersFolder)) {
        const std::string name = folder.filename().string();
        // This test is on the folder's name only; the character's id comes from the files inside,
        // so folder and id may differ.
        if (name.find(Separator) != std::string::npos) continue;
        const fs::path outfitsFolder = folder / OutfitsFolder;
        if (!fs::is_directory(outfitsFolder)) {
            Validation().WarningFormat(" Outfits directory doesn't exist for in the character folder {0}", name);
            continue;
        }
        const std::string id = GetCharacterIdFromFile(outfitsFolder);
        if (id.empty()) continue;
        const std::vector<std::string> outfits = GetCharacterOutfitsFromDirectory(outfitsFolder);
        // When the check is off, the collection is not consulted. Otherwise an unknown id gives
        // null, which counts as new. One new outfit is enough to return the character, and the
        // record then carries all the outfits found, including known ones.
        if (!checkVersusData || ShouldAddCharacter(dataCollection.GetCharacter(id).get(), outfits))
            found.push_back(CharacterData::CreateCharacterDataFromID(id, outfits, Priority));
    }
    return found;
}

// Follows the same steps as the character scan, but takes the id from the prefabs and the variants
// from the upgrades folder. A board without upgrades is still returned if its id is unknown.
std::vector<std::shared_ptr<BoardData>> GetNewBoardsFromContent(const BoardDataCollection& dataCollection,
                                                                bool checkVersusData) {
    std::vector<std::shared_ptr<BoardData>> found;
    for (const fs::path& folder : SubFolders(AppCore::DataPath() / BoardsFolder)) {
        const std::string name = folder.filename().string();
        if (name.empty() || name.find(Separator) != std::string::npos) continue;
        const std::string id = ExtractBoardIdFromPath(folder / PrefabsFolder, BoardPrefix);
        if (id.empty()) continue;
        const std::vector<std::string> upgrades = GetBoarVariantsFromDirectory(folder / UpgradesFolder);
        if (!checkVersusData || ShouldAddBoard(dataCollection.GetBoard(id).get(), upgrades))
            found.push_back(BoardData::CreateBoardDataFromID(id, upgrades, Priority));
    }
    return found;
}

bool ShouldAddCharacter(const CharacterData* known, const std::vector<std::string>& outfits) {
    if (!known) return true;
    std::vector<std::string> knownIds;
    for (const auto& outfit : known->Outfits) knownIds.push_back(outfit->ID);
    // With "default" and "blue" known, a scan of "blue" and "red" answers true because of "red". A
    // known character with no scanned outfits answers false, since any_of over nothing is false.
    return std::ranges::any_of(outfits, [&](const std::string& id) { return !HasIdLowered(knownIds, id); });
}

// Compares upgrades only; the default variation of a known board plays no part in the answer.
bool ShouldAddBoard(const BoardData* known, const std::vector<std::string>& upgrades) {
    if (!known) return true;
    std::vector<std::string> knownIds;
    for (const auto& upgrade : known->Upgrades) knownIds.push_back(upgrade->ID);
    return std::ranges::any_of(upgrades, [&](const std::string& id) { return !HasIdLowered(knownIds, id); });
}

std::vector<std::shared_ptr<ProductData>> AddProductsForCharacter(const CharacterData& character,
                                                                  const ProductDataCollection& products) {
    std::vector<std::shared_ptr<ProductData>> added;
    for (const auto& outfit : character.Outfits) {
        // The outfit already names its product, so a product that exists under that id keeps its
        // own price and name.
        if (products.GetProduct(outfit->UnlockProduct)) continue;
        auto product = std::make_shared<ProductData>();
        product->Id = outfit->UnlockProduct;
        product->ProductType = ProductType::Character;
        // For the outfit "default" of "kestin" the name becomes "Characters.kestin.name".
        product->Name = std::string(CharacterNamePrefix) + character.ID +
                        (outfit->ID == "default" ? std::string(DefaultOutfitNameSuffix) : outfit->ID);
        product->Cost = OneCoin();
        product->CanOnlyBeBoughtOnce = true;
        // The product is found by UnlockProduct, while the reward inside it points at the outfit
        // by ReferenceId. Swapping the two would leave the purchase granting the wrong id.
        product->Items = {std::make_shared<RewardItemData>(RewardType::Character, outfit->ReferenceId, 1)};
        added.push_back(std::move(product));
    }
    return added;
}

// Does not check whether the id is taken, so callers look that up first. Name keeps its default
// value.
std::shared_ptr<ProductData> CreateBoardProduct(const std::string& id, const std::string& itemId) {
    auto product = std::make_shared<ProductData>();
    product->Id = id;
    product->ProductType = ProductType::Hoverboard;
    product->Cost = OneCoin();
    product->CanOnlyBeBoughtOnce = true;
    product->Items = {std::make_shared<RewardItemData>(RewardType::Hoverboard, itemId, 1)};
    return product;
}

std::vector<std::shared_ptr<ProductData>> AddProductsForBoard(const BoardData& board,
                                                              const ProductDataCollection& products) {
    std::vector<std::shared_ptr<ProductData>> added;
    const auto addFor = [&](const std::shared_ptr<BoardVariationData>& variation) {
        // A null variation is skipped, so a board may lack a default one. The pointers in the
        // upgrades list itself must not be null, as they are dereferenced below.
        if (variation && !products.GetProduct(variation->UnlockProduct))
            added.push_back(CreateBoardProduct(variation->UnlockProduct, variation->ReferenceId));
    };
    addFor(board.DefaultVariation);
    for (const auto& upgrade : board.Upgrades) addFor(upgrade->Variation);
    return added;
}

void AddProductsToGroup(ShopData& shop, const std::vector<std::shared_ptr<ProductData>>& products,
                        std::string_view productGroupId) {
    const auto group = std::ranges::find_if(shop.Groups, [&](const auto& each) { return each->Id == productGroupId; });
    // A shop without the group is left unchanged, and no group is created. The products stay in
    // the product collection all the same.
    if (group == shop.Groups.end()) return;
    for (const auto& product : products) {
        if (!(*group)->ContainsProduct(product)) (*group)->Products.push_back(product);
    }
}

namespace {

void InjectCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters, ProductDataCollection& products,
                      ShopData& shop) {
    for (const auto& character : characters) {
        const std::vector<std::shared_ptr<ProductData>> added = AddProductsForCharacter(*character, products);
        // Must come before the lookup below, which otherwise would miss a product made in this
        // pass.
        products.AddProductsData(added);
        if (!character->Outfits.empty()) {
            // The first outfit's product goes into the group ahead of the others. For a known
            // character with a new outfit that product already existed and is not in the added
            // list, so without this step the group could lack it. If it is new, the second call
            // finds it present and skips it.
            if (auto unlock = products.GetProduct(character->Outfits.front()->UnlockProduct))
                AddProductsToGroup(shop, {unlock}, "characters");
        }
        AddProductsToGroup(shop, added, "characters");
    }
}

void InjectBoards(const std::vector<std::shared_ptr<BoardData>>& boards, ProductDataCollection& products,
                  ShopData& shop) {
    for (const auto& board : boards) {
        const std::vector<std::shared_ptr<ProductData>> added = AddProductsForBoard(*board, products);
        products.AddProductsData(added);
        AddProductsToGroup(shop, added, "boards");
        // Covers a board whose own product existed before and is therefore absent from the added
        // list.
        if (auto unlock = products.GetProduct(board->UnlockProduct())) AddProductsToGroup(shop, {unlock}, "boards");
    }
}

}  // namespace

void AddNewContentCharacters(CharacterDataCollection& characters, ProductDataCollection& products, ShopData& shop) {
    // The scan has to precede the merge. Once the records are in the collection, the comparison
    // would find nothing new, and no products would be made.
    const auto found = GetNewCharactersFromContent(characters, true);
    CharacterDataCollection::AddCharacters(found, characters);
    InjectCharacters(found, products, shop);
}

// Takes records the caller has already scanned and does no comparison itself.
void AddNewContentCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters) {
    GameDataManager& data = GameDataManager::Instance();
    data.Characters()->AddCharacters(characters);
    InjectCharacters(characters, *data.Products(), *data.Shop());
}

void AddNewContentBoards(BoardDataCollection& boards, ProductDataCollection& products, ShopData& shop) {
    // As with characters, compare first and merge second, or the result would be empty.
    const auto found = GetNewBoardsFromContent(boards, true);
    BoardDataCollection::AddBoardsData(found, boards);
    InjectBoards(found, products, shop);
}

void AddNewContentBoards(const std::vector<std::shared_ptr<BoardData>>& boards) {
    GameDataManager& data = GameDataManager::Instance();
    data.Boards()->AddBoardsData(boards);
    InjectBoards(boards, *data.Products(), *data.Shop());
}

void InjectPromotions(const ProductDataCollection& products, PromotionDataCollection& promotions) {
    const auto settings = Settings::Fetch<DebugInGameSettings>();
    // Copies the list, so appending the boards leaves the settings untouched. Characters come
    // before boards in the promotion.
    std::vector<std::string> ids = settings->InjectedPromotionCharacters;
    ids.insert(ids.end(), settings->InjectedPromotionBoards.begin(), settings->InjectedPromotionBoards.end());
    InjectPromotions(products, promotions, ids);
}

void InjectPromotions(const ProductDataCollection& products, PromotionDataCollection& promotions,
                      const std::vector<std::string>& productIds) {
    auto promotion = std::make_shared<PromotionData>();
    promotion->ID = PromotionId;
    for (const std::string& id : productIds) {
        std::shared_ptr<ProductData> product = products.GetProduct(id);
        // A default variant may be sold under the shorter id: "kestin_default" is tried as
        // written, then as "kestin". Each pass erases the 8 characters of "_default", so the loop
        // ends once no occurrence is left.
        if (!product && id.ends_with("_default")) {
            std::string shortened = id;
            for (size_t at; (at = shortened.find("_default")) != std::string::npos;) shortened.erase(at, 8);
            product = products.GetProduct(shortened);
        }
        if (!product) {
            EngineLog::Warning("", "can't find product for {}", id);
            continue;
        }
        auto sale = std::make_shared<SalesData>();
        // Uses the id of the product found, since the requested one may have been the longer form.
        // It is read before the pointer is moved into the list below. Both lists grow together, so
        // equal positions refer to the same product.
        sale->ProductID = product->Id;
        promotion->ProductSales.push_back(std::move(sale));
        promotion->ProductsData.push_back(std::move(product));
    }
    auto display = std::make_shared<ShopPromotionDisplayData>();
    display->Widget = "widget_singleItemSlots";
    display->CallToActionType = "PurchaseOrView";
    promotion->ShopPromotionDisplayData = {display};
    promotion->CommonDisplayData = std::make_shared<SharedPromotionDisplayData>();
    promotion->CommonDisplayData->DescriptionTextKey = "ui.promotion.rare_characters";
    promotion->CommonDisplayData->ColorSchema = "schema_default_singleItem_debug";

    auto scheduled = std::make_shared<ScheduledPromotionData>();
    scheduled->ID = PromotionId;
    scheduled->TimeSlot = "always";
    scheduled->PromotionGroupID = "group_welcome_pack";
    // Needs the promotion before it is moved into the collection on the next step, as a moved-from
    // shared_ptr is null.
    scheduled->InitPromotionData(promotion);
    promotions.Promotions.push_back(std::move(promotion));
    promotions.AdHocPromotions.push_back(std::move(scheduled));
}

void InstallContentTesting() {
    // Static, because the listeners are registered with its address and must find it alive after
    // this function returns.
    static ContentTesting testing;
    GameDataManager& data = GameDataManager::Instance();
    data.OnStartDataProcessed.AddListener(&testing, &ContentTesting::OnGameDataProcessed);
    data.OnGameDataProcessed.AddListener(&testing, &ContentTesting::OnGameDataProcessed);
}

}  // namespace Quarn::Corvane::DebugContentInjector
