/*
 * Lays out folders of empty art files and checks what the content injector makes of their paths:
 * ids, new characters and boards, products that sell them and promotions for those products. The
 * first fixture hands the injector bare collections, so a test sees just what its calls added. The
 * second starts from the shipped game data and drives the injector through the data events. Both
 * point the packaged files at a temporary folder, which must happen before the injector looks for
 * art.
 */
#include <gmock/gmock.h>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/product_data.h"
#include "content/data/promotion_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "content/debug_settings.h"
#include "debug/content/debug_content_injector.h"
#include "meta/economy/items/characters_manager.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "serialization/settings/settings.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

namespace Injector = DebugContentInjector;
using testing::ElementsAre;

/// Art that game data does not know yet, in a data folder of its own.
class ContentInjector : public testing::Test {
protected:
    // The files are empty because their folders and names are what counts. Beside names that yield
    // an id stand some that do not: Kestin_Outfit.asset has nothing between character and suffix,
    // Board_Upgrade_.asset ends in an empty part, and nova and bare lack the folder that the
    // lookups ask for.
    ContentInjector() {
        for (const char* file : {
                 "Art/Characters/kestin/Outfits/Kestin_Default_Outfit.asset",
                 "Art/Characters/kestin/Outfits/Kestin_Blue_Outfit.asset",
                 "Art/Characters/kestin/Outfits/Kestin_Outfit.asset",
                 "Art/Characters/kestin_old/Outfits/Kestin_Old_Outfit.asset",
                 "Art/Characters/nova/Models/Nova.asset",
                 "Art/Boards/comet/Prefabs/Board_Comet_Prefab.asset",
                 "Art/Boards/comet/Upgrades/Board_Upgrade_Gold.asset",
                 "Art/Boards/comet/Upgrades/Board_Upgrade_.asset",
                 "Art/Boards/comet/Upgrades/Upgrade.asset",
                 "Art/Boards/bare/Models/Board_Bare_Prefab.asset",
             }) {
            Files::CreateFolder((_folder.Path() / file).parent_path());
            Files::WriteAtomically(_folder.Path() / file, "");
        }
        auto group = [](const char* id) {
            auto made = std::make_shared<ProductGroupData>();
            made->Id = id;
            return made;
        };
        _shop.Groups = {group("characters"), group("boards")};
    }

    std::vector<std::string> GroupIds(size_t group) const {
        std::vector<std::string> ids;
        for (const auto& product : _shop.Groups[group]->Products) ids.push_back(product->Id);
        return ids;
    }

    // Declared before _root, which is built from its path. Members are destroyed in reverse order,
    // so the root goes before the folder it points to.
    TemporaryFolder _folder;
    PackagedFiles::ScopedRoot _root{_folder.Path()};
    CharacterDataCollection _characters;
    BoardDataCollection _boards;
    ProductDataCollection _products;
    ShopData _shop;
};

TEST_F(ContentInjector, ReadsIdsFromTheNamesOfFiles) {
    EXPECT_EQ(Injector::GetIdToLower("Kestin"), "kestin");
    EXPECT_EQ(Injector::GetIdToLower("kestinBlue"), "kestinBlue");
    EXPECT_EQ(Injector::GetIdToLower(""), "");
    // The id is the part between two separators, so Kestin_Default_Outfit gives default.
    // Kestin_Outfit has just one separator and gives no value, which differs from an empty id.
    EXPECT_EQ(Injector::ExtractIdFromFileName("Kestin_Default_Outfit.asset", "_"), "default");
    EXPECT_EQ(Injector::ExtractIdFromFileName("Kestin_Outfit.asset", "_"), std::nullopt);

    const auto art = _folder.Path() / "Art";
    EXPECT_EQ(Injector::GetCharacterIdFromFile(art / "Characters/kestin/Outfits"), "kestin");
    EXPECT_EQ(Injector::GetCharacterIdFromFile(art / "Characters/nova/Outfits"), "");
    // Listed by name: Blue, Default, then the file without an outfit, which is skipped.
    EXPECT_THAT(Injector::GetCharacterOutfitsFromDirectory(art / "Characters/kestin/Outfits"),
                ElementsAre("blue", "default"));
    EXPECT_EQ(Injector::ExtractBoardIdFromPath(art / "Boards/comet/Prefabs", "Board"), "comet");
    EXPECT_EQ(Injector::ExtractBoardIdFromPath(art / "Boards/bare/Prefabs", "Board"), "");
    // Board_Upgrade_Gold gives gold; the name ending in a separator and the one without any are
    // left out. A missing folder gives an empty list, not an exception.
    EXPECT_THAT(Injector::GetBoarVariantsFromDirectory(art / "Boards/comet/Upgrades"), ElementsAre("gold"));
    EXPECT_TRUE(Injector::GetBoarVariantsFromDirectory(art / "Boards/none/Upgrades").empty());
}

TEST_F(ContentInjector, FindsTheArtBelowTheDataFolderWhatIsKnownOrNot) {
    // The folders are found below the data folder itself, not beside it.
    auto found = Injector::GetNewCharactersFromContent(_characters, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->ID, "kestin");
    // The directory listing puts blue first, yet the new character starts with default: the
    // default outfit goes ahead of the order by name.
    EXPECT_EQ(found[0]->Outfits[0]->ID, "default");
    EXPECT_EQ(found[0]->Priority, 1000);
    ASSERT_EQ(Injector::GetNewBoardsFromContent(_boards, true).size(), 1u);

    // BLUE matches the blue of the file, so a difference in case does not make an outfit new. With
    // both outfits known the flag decides: true leaves the character out, false returns it all the
    // same.
    _characters.Characters.emplace("kestin",
                                   CharacterData::CreateCharacterDataFromID("kestin", {"default", "BLUE"}, 1));
    EXPECT_TRUE(Injector::GetNewCharactersFromContent(_characters, true).empty());
    EXPECT_EQ(Injector::GetNewCharactersFromContent(_characters, false).size(), 1u);

    // This root takes over from the fixture's until the test ends. A data folder that does not
    // exist throws, unlike a missing Outfits or Prefabs folder below an existing one.
    const std::filesystem::path missing = _folder.Path() / "elsewhere";
    const PackagedFiles::ScopedRoot elsewhere(missing);
    EXPECT_THROW(Injector::GetNewCharactersFromContent(_characters, false), std::filesystem::filesystem_error);
}

TEST_F(ContentInjector, SellsEachNewItemForACoinOnceInItsShopGroup) {
    // The second pass meets what the first one added and must change nothing; a doubled product
    // would show in the group ids below.
    for (int time = 0; time < 2; ++time) {
        Injector::AddNewContentCharacters(_characters, _products, _shop);
        Injector::AddNewContentBoards(_boards, _products, _shop);
    }
    // The default outfit is sold under the bare character id, the other one as kestin_blue. A
    // board keeps the suffix even for its default, and comet_default appears although no upgrade
    // file bears that name.
    EXPECT_THAT(GroupIds(0), ElementsAre("kestin", "kestin_blue"));
    EXPECT_THAT(GroupIds(1), ElementsAre("comet_default", "comet_gold"));

    const auto blue = _products.GetProduct("kestin_blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->Name, "Characters.kestinblue");
    EXPECT_EQ(_products.GetProduct("kestin")->Name, "Characters.kestin.name");
    EXPECT_EQ(blue->ProductType, ProductType::Character);
    EXPECT_EQ(blue->Cost->CurrencyType, CurrencyType::Coins);
    EXPECT_EQ(blue->Cost->Value, 1);
    EXPECT_TRUE(blue->CanOnlyBeBoughtOnce);
    ASSERT_EQ(blue->Items.size(), 1u);
    // Product ids join their parts with an underscore, reward ids with a dot: kestin_blue hands
    // out kestin.blue.
    EXPECT_EQ(blue->Items[0]->ID, "kestin.blue");
    const auto gold = _products.GetProduct("comet_gold");
    EXPECT_EQ(gold->ProductType, ProductType::Hoverboard);
    EXPECT_EQ(gold->Items[0]->Type, RewardType::Hoverboard);
    EXPECT_EQ(gold->Items[0]->ID, "comet.gold");
    EXPECT_TRUE(_characters.GetCharacter("kestin") && _boards.GetBoard("comet"));
}

TEST_F(ContentInjector, PromotesTheProductsItFindsAndLogsTheOthers) {
    Injector::AddNewContentCharacters(_characters, _products, _shop);
    PromotionDataCollection promotions;
    // kestin_default resolves to the product kestin, as the default outfit is sold under the
    // character's own id. Nothing matches nobody, so three names leave two products.
    Injector::InjectPromotions(_products, promotions, {"kestin_default", "kestin_blue", "nobody"});
    // An empty list still adds a promotion, one without products, and its ad hoc entry, which is
    // why both counts below are 2.
    Injector::InjectPromotions(_products, promotions, {});
    ASSERT_EQ(promotions.Promotions.size(), 2u);
    const auto& promotion = *promotions.Promotions[0];
    EXPECT_EQ(promotion.ID, "injected_promotions");
    ASSERT_EQ(promotion.ProductsData.size(), 2u);
    EXPECT_EQ(promotion.ProductsData[0]->Id, "kestin");
    EXPECT_EQ(promotion.ProductSales[1]->ProductID, "kestin_blue");
    EXPECT_EQ(promotion.ShopPromotionDisplayData.at(0)->Widget, "widget_singleItemSlots");
    EXPECT_TRUE(promotions.Promotions[1]->ProductsData.empty());
    ASSERT_EQ(promotions.AdHocPromotions.size(), 2u);
    EXPECT_EQ(promotions.AdHocPromotions[0]->TimeSlot, "always");
    EXPECT_EQ(promotions.AdHocPromotions[0]->PromotionGroupID, "group_welcome_pack");
}

/// The shipped game data, and art of a new outfit and a new character in a data folder of their own.
class ContentTestingInTheGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* file : {"Art/Characters/kestin/Outfits/Kestin_Blue_Outfit.asset",
                                 "Art/Characters/zephyr/Outfits/Zephyr_Default_Outfit.asset"}) {
            Files::WriteAtomically(_art.Path() / file, "");
        }
        // Set after GameTest::SetUp, so that the base set-up still works with the usual root. This
        // is why _root is optional and not built along with the fixture.
        _root.emplace(_art.Path());
        Settings::Fetch<DebugInGameSettings>()->EnableContentTesting = true;
        Injector::InstallContentTesting();
    }

    static std::vector<std::string> Outfits(std::string_view character) {
        std::vector<std::string> ids;
        for (const auto& outfit : GameData().Characters()->GetCharacter(character)->Outfits) ids.push_back(outfit->ID);
        return ids;
    }

    TemporaryFolder _art;
    std::optional<PackagedFiles::ScopedRoot> _root;
};

TEST_F(ContentTestingInTheGame, AddsTheArtOnceAtTheStartAndAfterEveryReload) {
    GameData().OnStartDataProcessed.Raise();
    // The shipped outfits keep their order and the found blue goes to the end. The character
    // zephyr exists in the art alone, so it is created whole and must reach the characters manager
    // as well.
    EXPECT_THAT(Outfits("kestin"), ElementsAre("default", "nightshift", "blue"));
    EXPECT_THAT(Outfits("zephyr"), ElementsAre("default"));
    EXPECT_TRUE(AppManagers::Characters().GetCharacter("zephyr"));

    // The event now runs the injection over data that should already hold the additions, so lists
    // and shop group must stay as they were.
    GameData().OnGameDataProcessed.Raise();
    EXPECT_THAT(Outfits("kestin"), ElementsAre("default", "nightshift", "blue"));
    const auto& group = GameData().Shop()->GetProductGroup("characters")->Products;
    EXPECT_EQ(std::ranges::count(group, GameData().Products()->GetProduct("kestin_blue")), 1);
}

}  // namespace
}  // namespace Quarn::Corvane
