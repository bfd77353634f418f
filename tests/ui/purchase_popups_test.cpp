/*
 * Opens purchase popups the way a promotion's inspect action does and checks what they say and
 * when they close. Products and modifiers come from the shared game data, and some tests edit a
 * modifier there to reach further cases. Purchases go either through the shop manager directly or
 * through the popup's own button, which lets a test tell a foreign purchase from the popup's own.
 */
#include "content/data/game_data.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "ui/page_test.h"
#include "ui/shop/promotions/promotions_helper.h"
#include "ui/shop/purchase_popups/multiplier_upgrade.h"

namespace Quarn::Corvane {
namespace {

class PurchasePopupsTest : public PageTest {
protected:
    static ProductPtr Product(std::string_view id) { return GameDataManager::Instance().Products()->GetProduct(id); }
    // Refers to the record that the popup reads, so an edit shows at the next query even while the
    // popup is open.
    static ProductModifier& Modifier(const std::string& id) {
        return *GameDataManager::Instance().Products()->Modifiers.at(id);
    }

    /// Opens the product's purchase popup as a promotion's inspect button would.
    void Inspect(std::string_view id) {
        driver.Wait(0.3);
        PromotionsHelper::GetAction(nullptr, CallToActionType::Inspect, Product(id), nullptr, false)();
        driver.Wait(0.6);
    }

    static Slice& Top() { return *Navigator().SliceManager()->GetTopMostSlice(); }
};

TEST_F(PurchasePopupsTest, AMultiplierSaysForHowLongItLasts) {
    Inspect("token_multiplier_low");
    Play("expect view == 517_MultiplierUpgrade");
    auto& popup = dynamic_cast<MultiplierUpgradeSlice&>(Top());
    EXPECT_EQ(popup.GetMultipliedType(), ModifierSubType::SeasonToken);
    EXPECT_EQ(TextOf("Factor"), "x2");
    EXPECT_TRUE(Find("Token").ActiveSelf());
    EXPECT_FALSE(Find("ProductIcon").ActiveSelf());

    ProductModifier& modifier = Modifier("token_multiplier_low");
    modifier.ExpirationStrategy = ModifierExpirationStrategy::Time;
    // Durations round down to whole hours: 5400 seconds are an hour and a half and read as 1 hour,
    // 7199 still do, and 7200 make 2. In Russian 1 and 21 share a form, 3 takes another and 11 a
    // third.
    const std::tuple<const char*, int, std::string> cases[] = {
        {"en", 86400, "Lasts 24 hours"},       {"en", 5400, "Lasts 1 hour"},
        {"en", 7199, "Lasts 1 hour"},          {"en", 7200, "Lasts 2 hours"},
        {"fr", 3600, "Dure 1 heure"},          {"ru", 3600, "Действует 1 час"},
        {"ru", 3 * 3600, "Действует 3 часа"},  {"ru", 11 * 3600, "Действует 11 часов"},
        {"ru", 21 * 3600, "Действует 21 час"}, {"ja", 3600, "1時間有効"},
    };
    for (const auto& [language, duration, text] : cases) {
        Play(std::string("language ") + language);
        modifier.Duration = duration;
        EXPECT_EQ(popup.GetRemainingTime(), text) << language << " " << duration;
    }
    Play("language en");
    // A season that ends before the full duration cuts it short.
    modifier.ExpirationStrategy = ModifierExpirationStrategy::CurrentSeasonOrTime;
    // Four hundred days outlast the season, so the limit that comes first is the season's end, not
    // the duration.
    modifier.Duration = 400 * 86400;
    EXPECT_EQ(popup.GetRemainingTime(), "Lasts until the season ends");
}

TEST_F(PurchasePopupsTest, AMultiplierPopupClosesOnlyForItsOwnProduct) {
    SetBalance(CurrencyType::Keys, 100);
    Modifier("token_multiplier_low").Modifiers.front()->Value = 2.5f;
    Inspect("token_multiplier_low");
    EXPECT_EQ(TextOf("Factor"), "x2") << "the factor is truncated";

    AppManagers::Shop().ProcessPurchasedProduct(Product("keys_1"));
    driver.Wait(0.5);
    Play("expect view == 517_MultiplierUpgrade");
    Play("tap Buy\nwait 0.5");
    // The key pack added 8 and the multiplier cost 15, which leaves 93.
    EXPECT_EQ(Balance(CurrencyType::Keys), 100 + 8 - 15);
    Play("wait-gone 517_MultiplierUpgrade");
}

TEST_F(PurchasePopupsTest, ACoinMultiplierShowsItsIconAndNoDuration) {
    Inspect("coin_doubler");
    EXPECT_TRUE(Find("ProductIcon").ActiveSelf());
    EXPECT_FALSE(Find("Duration").ActiveSelf());
    EXPECT_EQ(TextOf("Factor"), "x2");
}

TEST_F(PurchasePopupsTest, ASkinPopupClosesAfterItsOwnSkinIsBought) {
    Play("grant Character odo.default");
    SetBalance(CurrencyType::Keys, 100);
    Navigator().ClearAll();
    Inspect("odo_pitcrew");
    Play("expect view == 516_SkinnablePurchase");
    // The new character's screen covers the popup after the purchase. Once escape has closed that
    // screen, the skin popup must not come back into view.
    Play("tap Purchase\nwait-for 402_NewCharacter\nwait 3\nkey escape\nwait 1");
    EXPECT_TRUE(AppManagers::Characters().IsOwned("odo", "pitcrew"));
    Play("expect view != 516_SkinnablePurchase");
}

}  // namespace
}  // namespace Quarn::Corvane
