/*
 * Opens the character and board tabs and the crew screen with prepared inventories, and checks
 * which item and skin are shown and which action the button offers. OpenTab and OpenCrew hand the
 * screen its state in the way a navigation does, taps then change what is shown, and Shown and
 * Action read the result from the widgets in the scene. Showing an item and selecting it are
 * separate steps, and many tests turn on that difference. Selection, badges and the clock belong
 * to the app, so a test sets them up before it opens the screen that depends on them.
 */
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/challenge_data.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/items/browser/action_buttons.h"
#include "ui/items/browser/item_details.h"
#include "ui/items/browser/item_grid.h"
#include "ui/items/browser/item_panels.h"
#include "ui/items/browser/select_crew.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

// These are indices for TabbedSliceStateInfo, so they must match the order of the tabs in the
// view.
constexpr int CharactersTab = 0;
constexpr int BoardsTab = 1;

class ItemScreensTest : public PageTest {
protected:
    // A tab prefers an item with a badge to the selected one. Badges left from booting would
    // change which item opens, so they are removed first.
    void SetUp() override {
        Boot();
        for (const auto& badge : Badges().GetNotifications("me", true))
            Badges().RemoveNotification(badge->Path, badge->Type);
    }

    void OpenTab(int tab, std::shared_ptr<IItemSkinIdentifier> requested = nullptr) {
        // Leaves the view if it is already open, so that the navigation below opens it afresh with
        // the new context.
        if (Navigator().CurrentView()->Name() == "200_Me") Play("key escape\nwait 0.5");
        auto context = std::make_shared<NavigationContext>(Resources::Load<ViewConfig>("ui/views/200_Me"));
        context->Set(std::make_shared<TabbedSliceStateInfo>());
        context->Get<TabbedSliceStateInfo>()->SelectedIndex = tab;
        context->Set(std::make_shared<ItemPanelStateInfo>());
        // Without a request this stays null, and the panel falls back to a badge or to the
        // selected item.
        context->Get<ItemPanelStateInfo>()->AutoSelectItem = std::move(requested);
        Navigator().NavigateTo(context);
        driver.Wait(0.5);
    }
    void OpenCrew(SelectCrewStateInfo state) {
        // Notes who is selected at the moment of travelling, which shows whether the selection was
        // made before the handler ran.
        state.HandleTravel = [this] { travelledWith = AppManagers::Characters().SelectedCharacter().Character; };
        Resources::Load<ViewConfig>("ui/views/210_SelectCrew")
            ->NavigateToHere(std::make_shared<SelectCrewStateInfo>(std::move(state)));
        driver.Wait(0.5);
    }

    /// Waits until the next tap counts again.
    void Tap(const std::string& name) { Play("tap " + name + "\nwait 0.3"); }

    static InGameNotificationsManager& Badges() { return AppManagers::InGameNotifications(); }
    static void AddBadge(std::string_view path) {
        // The latest possible expiry keeps the badge from running out during a test.
        Badges().AddOrUpdateNotification(path, UINotificationType::Generic, DateTime::MaxValue(), true);
    }
    static SkinnableItemDetailsWidget& Details() { return *Ref(Scenes::FindFirst<SkinnableItemDetailsWidget>()); }
    static SkinnableItemGrid& Grid() { return *Ref(Scenes::FindFirst<SkinnableItemGrid>()); }
    // Joins the item and its skin, as in "limbo.flames". The plain look is called "default".
    static std::string Shown() { return Details().Item()->ID() + '.' + Details().SelectedSkin(); }
    static std::string Action() { return Ref(Scenes::FindFirst<SkinnableItemActionButton>())->ButtonType(); }

    // The last field is what the script waits for, either a text such as "12,000" or a node such
    // as "Upgrade/On". Left empty, it skips that check.
    struct ActionCase {
        std::string item, skin, action, words;
    };
    void ExpectActions(std::initializer_list<ActionCase> cases) {
        for (const auto& [item, skin, action, words] : cases) {
            SCOPED_TRACE(item + '.' + skin);
            // An item that is already shown is not tapped again, because a second tap selects an
            // owned item and would change the action being checked.
            if (Details().Item()->ID() != item) Tap("Grid/" + item);
            Tap("Skins/" + skin);
            EXPECT_EQ(Action(), action);
            if (!words.empty()) Play("wait-for " + words);
        }
    }

    std::string travelledWith;
};

TEST_F(ItemScreensTest, TheActionFitsTheCharacterAndTheOutfit) {
    // Owning juniper and marisol brings out the actions of their outfits. Without the character,
    // an outfit is merely locked, as odo's pitcrew shows.
    Play("grant Character juniper\ngrant Character marisol\ngrant Currency Guitar 3");
    // Granting a character also selects it, so kestin is chosen again after the grants.
    AppManagers::Characters().SelectCharacter("kestin", "default");
    OpenTab(CharactersTab);
    ExpectActions({{"kestin", "default", "Selected", ""},
                   {"odo", "default", "Purchase", "12,000"},
                   {"odo", "pitcrew", "Locked", "Unlock Odo first"},
                   {"nova", "default", "FirstIAP", "PurchaseNote"},
                   {"juniper", "polar", "ViewSeasonHunt", ""},
                   {"marisol", "carnival", "Purchase", "300"},
                   {"dashiell", "default", "FacebookLogin", ""},
                   {"kestin", "nightshift", "Tokens", "3/10"}});
    // Two more make 3 + 2 = 5 of 10. Nothing is tapped in between, so the open screen has to
    // update the count by itself.
    Play("grant Currency Guitar 2\nwait-for 5/10");

    Play("grant Character nova");
    AppManagers::Characters().SelectCharacter("kestin", "default");
    OpenTab(CharactersTab);
    ExpectActions({{"nova", "default", "Select", ""}, {"nova", "solar", "Purchase", ""}});
}

TEST_F(ItemScreensTest, TheActionFitsTheBoardAndTheUpgrade) {
    SelectBoard("limbo");
    SelectBoard("limbo.flames");
    // Comes last so that melon is the selected board, while limbo and its flames are owned but not
    // in use.
    SelectBoard("melon");
    OpenTab(BoardsTab);
    ExpectActions({{"melon", "default", "Selected", ""},
                   {"melon", "fizz", "Purchase", ""},
                   {"comet", "default", "Purchase", "Super Speed"},
                   {"comet", "nebula", "Locked", "Unlock Comet first"},
                   {"limbo", "default", "Select", ""},
                   {"limbo", "flames", "UpgradeToggle", "Upgrade/On"}});
    // Looking through the boards and their skins has not changed the selection.
    Play("expect board == melon");

    // Switching it on selects its board, which brings the frame back to the plain look.
    Tap("Upgrade");
    // The upgrade was on, so the first tap switched it off and this one switches it on again.
    Tap("Upgrade");
    Play("expect board == limbo");
    EXPECT_TRUE(AppManagers::Boards().GetBoard("limbo")->IsUpgradeOn("flames"));
    Tap("Skins/flames");
    EXPECT_EQ(Shown(), "limbo.flames");
    EXPECT_EQ(Action(), "UpgradeToggle");
}

TEST_F(ItemScreensTest, ATabOpensOnTheRequestedThenTheNotifiedThenTheSelectedItem) {
    // A character cannot be shown on the boards tab, so the request is passed over and the
    // selected board opens.
    OpenTab(BoardsTab, std::make_shared<CharacterOutfitIdentifier>("odo"));
    EXPECT_EQ(Shown(), "default.default");

    AddBadge("me.boards.comet.nebula");
    // The request wins over the badge on comet, which stays for the next visit.
    OpenTab(BoardsTab, std::make_shared<BoardUpgradeIdentifier>("default", "racer"));
    EXPECT_EQ(Shown(), "default.racer");
    // Leaving the tab and coming back shows that the request counts only once: now the badge
    // decides.
    Tap("CharactersTab");
    Tap("BoardsTab");
    EXPECT_EQ(Shown(), "comet.default") << "a board that is not owned shows its plain look first";
    // Showing the board is enough to clear its badge, even though the badge named the nebula skin
    // and the plain look is on display.
    EXPECT_FALSE(Badges().IsNotificationActive("me.boards.comet", false));

    // A badge for an item that does not exist must not leave the tab empty. The selected character
    // is shown.
    AddBadge("me.characters.nobody.default");
    OpenTab(CharactersTab);
    EXPECT_EQ(Shown(), "kestin.default");
}

TEST_F(ItemScreensTest, ChoosingAnOwnedSkinClearsNoOtherSkinsBadge) {
    OpenTab(CharactersTab);
    AddBadge("me.characters.odo.nightshift");
    auto* button = Scenes::FindNode("nightshift")->GetComponent<NonConsumableItemSkinButton>();
    // The same button serves one character after the other. After the second call it stands for
    // kestin's skin, so the tap must leave odo's badge alone.
    button->UpdateButtonNotifications("odo", false);
    button->UpdateButtonNotifications("kestin", true);
    Play("tap Skins/nightshift");
    EXPECT_TRUE(Badges().IsNotificationActive("me.characters.odo.nightshift", false));
}

TEST_F(ItemScreensTest, TheHighlightFollowsASelectionMadeElsewhere) {
    OpenTab(CharactersTab);
    // The grant selects odo while the tab is open, and the details must follow without a tap.
    Play("grant Character odo\nwait 0.3");
    EXPECT_EQ(Shown(), "odo.default");
    // The first tap shows kestin and leaves odo selected. The second tap, on the item now shown,
    // selects it.
    Play("tap Grid/kestin\nwait 0.3\nexpect character == odo.default");
    EXPECT_EQ(Shown(), "kestin.default");
    Play("tap Grid/kestin\nwait 0.3\nexpect character == kestin.default");
    // Tock is not owned, so even the second tap selects nothing.
    Play("tap Grid/tock\nwait 0.3\ntap Grid/tock\nexpect character == kestin.default");
}

TEST_F(ItemScreensTest, TheCrewIsListedInTheChallengesOrderAndPlayingSelects) {
    Play("grant Character odo");
    AppManagers::Characters().SelectCharacter("kestin", "default");
    SelectCrewStateInfo state;
    // The unknown name is dropped and the others keep their order: tock, odo, bramble. Four names
    // thus give three items, with bramble at index 2.
    state.Characters = {"nobody", "tock", "odo", "bramble"};
    state.Boards = {"melon"};
    OpenCrew(state);

    ASSERT_EQ(Grid().ItemCount(), 3);
    EXPECT_EQ(Grid().GetItem(2)->ID(), "bramble");
    // The selected kestin is not in this crew, so the first of the list is shown, owned or not.
    EXPECT_EQ(Shown(), "tock.default");
    // The tap on odo only shows him. He becomes the selected character when Play is pressed, in
    // time for the travel handler to see it.
    Play("tap CharacterGrid/odo\nwait 0.3\nexpect character == kestin.default\ntap Action/Play");
    EXPECT_EQ(travelledWith, "odo");
}

TEST_F(ItemScreensTest, ACrewMemberRestsUntilTheCooldownEndsEvenWithoutAPriceToSkipIt) {
    Play("grant Character odo");
    auto required = std::make_shared<RequirementData>();
    required->Type = RequirementType::SelectedCharacter;
    required->Value = "odo,kestin";
    required->Meta = JsonDict::Deserialize(R"({"cooldown": [-1, 600]})");
    SelectCrewStateInfo state;
    state.Characters = {"odo", "kestin"};
    state.ChallengeRequirements = std::make_shared<ChallengeRequirements>();
    state.ChallengeRequirements->Participation = std::make_shared<RequirementsCollection>();
    state.ChallengeRequirements->Participation->Data = {required};
    state.ChallengeRequirements->Populate();
    // The rest starts now, by the same client clock that the script moves forward below.
    state.ChallengeRequirements->SetCooldownItem(RewardType::Character, "kestin", AppCore::Time().ClientTime());
    OpenCrew(state);
    // Odo is first in the list and is not resting, so kestin's cooldown must not affect his
    // button.
    EXPECT_EQ(Action(), "Play");
    EXPECT_FALSE(Scenes::FindFirst<SkinnableItemActionButton>()->GetNode()->FindDescendant("Rest")->ActiveSelf());

    Play("tap CharacterGrid/kestin\nwait-for Action/Rest\nwait 0.5\nwait-for Skip/Label");
    EXPECT_EQ(Action(), "Cooldown");
    // The jump of 595 s and the wait of 6 s make 601 s, just past the 600 s of the cooldown. It
    // ends while the screen is open, so the button has to change without a tap.
    Play("clock +595\nwait 6");
    EXPECT_EQ(Action(), "Play");
}

// The badge of Thursday's character stands at the left of the details, over the time left of its offer.
TEST_F(ItemScreensTest, TheListOfAnItemsMultipliersIsDrawnInFrontAndInsideTheScreen) {
    // Moves the clock one day ahead (24 × 3600 = 86400 s), to the day whose event offers the
    // character.
    Play("clock +86400\nwait 1\ntap DailyEvent\nwait-for 352_DailyEvent\nwait 1\ntap \"Show me\"");
    Play("wait-for Bonus/Badge\nwait-for Offers/OfferTimer\nwait 0.5");
    // Three sizes of different width and shape, as the badge's place near the edge could push the
    // list off the screen at one and not at another.
    for (const Vector2Int& size : {Vector2Int(540, 960), {720, 960}, {1080, 1920}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Screen::SetSize(size);
        Play("wait 0.5\ntap Bonus/Badge\nwait 0.5");
        Node& list = *Ref(Ref(Scenes::FindFirst<StackedMultiplierListWidget>())->GetNode());
        ASSERT_TRUE(list.ActiveInHierarchy());
        const Rect rect = OnScreen(list);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.XMax(), static_cast<float>(Screen::Width()));

        Canvas& canvas = *Ref(list.GetComponentInParent<Canvas>());
        const Node& timer = *Ref(canvas.GetNode()->FindDescendant("OfferTimer"));
        // If the timer were hidden, it would have no drawn items and the comparison of the order
        // would prove nothing.
        ASSERT_TRUE(timer.ActiveInHierarchy());
        const std::vector<CanvasItem>& items = canvas.Items();
        // Searches from the back for the item under a node that is drawn last, and gives -1 if the
        // node draws nothing.
        const auto last = [&](const Node& under) {
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                if (item->component->GetNode()->IsChildOf(&under)) return items.rend() - item;
            }
            return std::ptrdiff_t{-1};
        };
        const auto first = std::ranges::find_if(
            items, [&](const CanvasItem& item) { return item.component->GetNode()->IsChildOf(&list); });
        // Later items are drawn over earlier ones, so even the first item of the list has to come
        // after the last one of the timer.
        EXPECT_GT(first - items.begin(), last(timer)) << "the time left of the offer is drawn over the list";
    }
    // The screen size is shared by the whole process, so it is set back for the tests that follow.
    Screen::SetSize({540, 960});
}

}  // namespace
}  // namespace Quarn::Corvane
