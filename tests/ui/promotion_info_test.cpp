/*
 * Checks the panel that lists what a bundle contains, opened by the info button on a card in the
 * real store. OpenBundlePanel scrolls to the card and taps the button; after that the tests hand
 * the panel reward lists of their own through SetData and read its rows from their nodes. Two
 * things are at stake: what a row shows for each kind of reward, and how rows are kept, or taken
 * from the pool again, when the list changes.
 */
#include "ui/shop/promotions/promotion_info.h"
#include "engine/canvas/image.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class PromotionInfoTest : public PageTest {
protected:
    /// The store scrolled to the crew bundle, whose card has the panel.
    PromotionInfoWidget& OpenBundlePanel() {
        Play("open-view ui/views/500_Shop\nwait 0.5\ntap StoreTab\nwait 0.5");
        Play("drag Store/List 0 2200\ndrag Store/List 0 2800\nwait 0.5\ntap crew_odo/Info\nwait 0.3");
        Node* shop = Ref(Navigator().SliceManager()->GetActiveSlice("slice_Shop"))->GetNode();
        return *Ref(Ref(shop->FindDescendant("crew_odo"))->GetComponentInChildren<PromotionInfoWidget>(true));
    }

    // The text as it stands on screen, after localization, not the key it came from.
    static std::string Label(const PromotionInfoItem& row) {
        return Ref(row.GetNode()->FindDescendant("Label")->GetComponent<RichTextLocalized>())->TextField()->GetText();
    }
    // Asks for the part's own switch, so the answer does not depend on whether the panel above it
    // is open.
    static bool Shows(const PromotionInfoItem& row, std::string_view part) {
        return Ref(row.GetNode()->FindDescendant(part))->ActiveSelf();
    }
    static Color TextColor(const PromotionInfoItem& row) {
        return Ref(row.GetNode()->FindDescendant("Label")->GetComponent<RichTextLocalized>())->TextField()->GetColor();
    }
    static Color Background(const PromotionInfoItem& row) {
        return Ref(row.GetNode()->GetComponent<Image>())->GetColor();
    }
};

TEST_F(PromotionInfoTest, TheInfoButtonListsEveryItemOfTheBundleInOrder) {
    // Makes the outfit the player's own, which the first row of the list further down has to show.
    Play("grant Character odo.pitcrew");
    PromotionInfoWidget& panel = OpenBundlePanel();
    ASSERT_TRUE(panel.IsOpen());
    // The bundle shown: its outfit and its coins.
    ASSERT_EQ(panel.Rows().size(), 2u);

    // Kept in a shared pointer, because the same list object is given to the panel a second time
    // below.
    const auto bundle = std::make_shared<RewardList>(RewardList{
        Reward(RewardType::Character, "odo.pitcrew"), Coins(4000), Reward(RewardType::LootBox, "mystery_box")});
    panel.SetData(bundle, nullptr);
    const auto& rows = panel.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The id "odo.pitcrew" is split at the dot, and the label joins the names of both parts.
    EXPECT_EQ(Label(*rows[0]), LocalizationHelper::GetCharacterName("odo") + " + " +
                                   LocalizationHelper::GetOutfitName("odo", "pitcrew"));
    EXPECT_TRUE(Shows(*rows[0], "Owned"));
    // The owned mark takes the place of the icon; the coins below show it the other way round.
    EXPECT_FALSE(Shows(*rows[0], "Icon"));
    EXPECT_EQ(Label(*rows[1]), "4,000");  // grouped as the language writes numbers
    EXPECT_TRUE(Shows(*rows[1], "Icon"));
    EXPECT_NE(Ref(rows[1]->GetNode()->FindDescendant("Icon")->GetComponent<Image>())->GetSprite(), nullptr);
    EXPECT_FALSE(Shows(*rows[1], "Owned"));
    EXPECT_EQ(Label(*rows[2]), LocalizationHelper::GetLootBoxDescription("mystery_box"));

    // The same list again keeps its rows; closing only hides them.
    const PromotionInfoItem* first = rows[0];
    panel.Close();
    EXPECT_FALSE(panel.IsOpen());
    panel.SetData(bundle, nullptr);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.Rows().front().Get(), first);
}

TEST_F(PromotionInfoTest, ARowFromThePoolStartsFromTheLookOfItsTemplate) {
    Play("grant Character odo.pitcrew");
    PromotionInfoWidget& panel = OpenBundlePanel();
    const auto owned = std::make_shared<RewardList>(RewardList{Reward(RewardType::Character, "odo.pitcrew")});
    panel.SetData(owned, nullptr);
    const PromotionInfoItem* ownedRow = panel.Rows().at(0);
    // The colours are copied now, while the row still has its owned look, because the row itself
    // is about to be used for something else.
    const Color ownedText = TextColor(*ownedRow);
    const Color ownedBackground = Background(*ownedRow);

    // A list of its own despawns the row, and the next one takes it from the pool for an item that sets no label.
    const auto other = std::make_shared<RewardList>(RewardList{Reward(RewardType::Trophy, "anything"), Coins(20)});
    panel.SetData(other, nullptr);
    ASSERT_EQ(panel.Rows().size(), 2u);
    for (const auto& row : panel.Rows()) {
        EXPECT_FALSE(Shows(*row, "Owned"));
        // Neither row may carry over the colours of the owned one, whichever of them came from the
        // pool.
        EXPECT_NE(TextColor(*row), ownedText);
        EXPECT_NE(Background(*row), ownedBackground);
    }
    // The trophy sets no label, so anything left from the outfit's name would show here.
    EXPECT_EQ(Label(*panel.Rows()[0]), "");
    EXPECT_FALSE(Shows(*panel.Rows()[0], "Icon"));
    // Makes sure that the pooled row is among the two; with two new rows the checks above would
    // prove nothing. Its position is left open.
    EXPECT_TRUE(std::ranges::any_of(panel.Rows(), [&](const auto& row) { return row.Get() == ownedRow; }));
}

}  // namespace
}  // namespace Quarn::Corvane
