/*
 * Tests how sales and promotions change the shop. Each test gets its own data, with five products
 * in the group "all" and a bundle outside it; Apply reads the sales from YAML and changes that
 * data in place, and Product then looks up the result.
 */
#include "content/shop_sales.h"

#include "content/data/promotion_data.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

class ShopSalesTest : public EngineTest {
protected:
    void Apply(std::initializer_list<const char*> yamls) {
        std::vector<std::shared_ptr<SalesData>> sales;
        for (const char* yaml : yamls) sales.push_back(ReadRecord<SalesData>(yaml));
        ShopSales::ProcessShopSales(*data, sales);
    }

    std::shared_ptr<ProductData> Product(const char* id) const { return data->Products->GetProduct(id); }

    std::shared_ptr<CorvaneGameData> data = LoadTestGameData(R"(
        products:
          products:
            a: {id: a, cost: {currencyType: Coins, value: 99}}
            b: {id: b, cost: {currencyType: Coins, value: 200}}
            template: {id: template, isDynamic: true, cost: {currencyType: Coins, value: 10}}
            small: {id: small, cost: {currencyType: IAP, iapId: store.small}}
            large: {id: large, cost: {currencyType: IAP, iapId: store.large}}
            both: {id: both, productType: Bundle, items: [{type: Character, id: odo}, {type: Hoverboard, id: volt}]}
        shop:
          groups+:
            - {id: all, products: [a, b, template, small, large]})");
};

TEST_F(ShopSalesTest, AProductsOwnSaleBeatsItsGroups) {
    Apply({"{productGroupID: all, discountPercentage: 0.5}", "{productID: b, discountPercentage: 0.75}",
           "{productID: nothing, discountPercentage: 0.1}", "{productGroupID: nothing, discountPercentage: 0.1}"});
    // The new price is the old one times discountPercentage, rounded down: 99 * 0.5 = 49.5 gives
    // 49. For b its own sale gives 200 * 0.75 = 150, where the group's would give 100.
    EXPECT_EQ(Product("a")->Cost->Value, 49);
    EXPECT_EQ(Product("b")->Cost->Value, 150);
    // A percentage leaves alone the dynamic product and those with a store price.
    EXPECT_EQ(Product("template")->ProductSalesInfo, nullptr);
    EXPECT_EQ(Product("small")->ProductSalesInfo, nullptr);
}

TEST_F(ShopSalesTest, AGroupsRealMoneyPriceKeepsEachProductsStoreId) {
    // The discount price names no store id, so each product must keep its own; a, which costs
    // Coins, is not repriced.
    Apply({"{productGroupID: all, discountPrice: {currencyType: IAP}}"});
    EXPECT_EQ(Product("small")->Cost->IAPId, "store.small");
    EXPECT_EQ(Product("large")->Cost->IAPId, "store.large");
    EXPECT_EQ(Product("large")->ProductSalesInfo->DiscountType, DiscountType::DiscountPrice);
    EXPECT_EQ(Product("a")->Cost->CurrencyType, CurrencyType::Coins);
}

TEST_F(ShopSalesTest, AReplacementTakesTheProductsPlaceAndRemembersIt) {
    Apply({"{productID: small, discountPercentage: 0.5, replacementProduct: large}"});
    // The sold product was fourth in the group, and the replacement now stands there. The old id
    // "small" finds it too, though its own id stays "large".
    const auto shown = data->Shop->GetProductGroup("all")->Products[3];
    EXPECT_EQ(shown, Product("small"));
    EXPECT_EQ(shown->Id, "large");
    EXPECT_EQ(shown->ProductSalesInfo->ReplacedProduct->Cost->IAPId, "store.small");
}

TEST_F(ShopSalesTest, APromotedBundleJoinsTheGroupsThatExist) {
    // The bundle has a character and a board, so it belongs in two groups; the missing one is
    // reported, yet the other still gets it.
    std::erase(data->Shop->Groups, data->Shop->GetProductGroup("characters"));
    ShopSales::AddPromotedProduct(Product("both"), *data->Shop);
    EXPECT_TRUE(TakeError("no group characters"));
    EXPECT_TRUE(data->Shop->GetProductGroup("boards")->ContainsProduct(Product("both")));
    EXPECT_EQ(Product("both")->Origin, ProductOrigin::PromotionBundle);
}

}  // namespace
}  // namespace Quarn::Corvane
