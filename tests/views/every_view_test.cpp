// Every view of the game, opened as a player gets there, with each of its buttons pressed in turn and the back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "app/app_managers.h"
#include "drive/command.h"
#include "drive/driver.h"
#include "drive/screen_view.h"
#include "drive/script.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/bound_event.h"
#include "meta/events/cities_manager.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/controls/toggle_button.h"
#include "ui/framework/lists/scrolling_selector.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* Home = "020_MainMenu";
/// Long enough for a transition, a press animation or a purchase flow to show what follows, in seconds.
constexpr double Patience = 1.5;
/// Long enough to see what changes by itself, such as a countdown, in seconds.
constexpr double Idle = 1.0;

/// What the back key does on a view.
enum class Back {
    GoesBack,  ///< The view it was opened from is in front again.
    Stays,     ///< Refused: the view stays, and nothing else opens.
    Opens,     ///< `then` comes to the front.
    Taps,      ///< As a tap on the screen: the view stays, and something on it changes.
};

/// A button whose press shows somewhere other than on its view, and what holds once it has been pressed.
struct OutOfSight {
    std::string button;
    std::function<bool()> done;
};

struct ViewCase {
    std::string view;
    Back back = Back::GoesBack;
    std::string then;  ///< The view that the back key opens, with `Opens`.
    /// Lines of a script that lead there from the home screen; empty: the view opened with the driver's sample state.
    std::string opening = {};
    /// The first lines of the script that starts the game.
    std::string start = "skip-tutorial";
    /// The view in front once it is open, when another opens over it by itself.
    std::string inFront = {};
    /// Views that open by themselves, over it or over a view on the way, which the back key closes.
    std::set<std::string> onTheWay = {};
    /// Whether it needs a game of its own, in which no run has ended yet, so that the next one sets a best score.
    bool fresh = false;
    /// A script played at an earlier launch on the same data folder; empty: the game starts on a new one.
    std::string earlier = {};
    /// A button whose press answers elsewhere than on the screen.
    std::optional<OutOfSight> outOfSight = {};
    /// The name of a later state of the view, when a second case opens it there.
    std::string step = {};
    /// The button that closes the view, which the back key should match.
    std::string close = "Close";
};

ViewCase FirstVisit(std::string view, std::string over) {
    return {.view = std::move(view), .onTheWay = {std::move(over)}};
}

ViewCase Fresh(ViewCase view) {
    view.fresh = true;
    return view;
}

std::string NameOf(const ViewCase& view) { return view.step.empty() ? view.view : view.view + "_" + view.step; }

std::ostream& operator<<(std::ostream& out, const ViewCase& view) { return out << NameOf(view); }

// The run: a crash on the shipped track comes within seconds when nobody steers.
const std::string InRun = "tap Play\nwait-until runState == Playing 10\nwait 1";
const std::string Crashed = "tap Play\nwait-for 130_Revive\nwait 1.5";
const std::string Rewarded = "present Currency Coins 100\nwait-for 401_RewardDetails\nwait 1";
// The crew cup asks for a runner of its crew before its run.
const std::string CrewChoice =
    "tap OpenChallenges\nwait-for 300_Challenges\nwait 1.5\ntap Cup\nwait 1.5\ntap Play\nwait-for "
    "210_SelectCrew\nwait 1.5";
// The offers of the shop, scrolled to the end.
const std::string Offers = "tap OpenShop\nwait-for 500_Shop\nwait 1\ntap OffersTab\nwait 1\n";
const std::string OffersEnd = Offers + "drag Offers/List 0 -10000\ndrag Offers/List 0 -10000\nwait 1\n";
const std::string EndOfRun = Crashed + "\nkey escape\nwait-for 800_NewHighScore\nwait 3.5";
// A run given up from its pause menu.
const std::string LeaveRun = "tap Pause\nwait-until view == 110_Pause 2\nwait 0.3\ntap Quit\nwait-for Leave\ntap Leave";
// The first run of a game, left at once in the cup's city, and the cup's bar at its end.
const std::string ChallengeInfo =
    CrewChoice + "\ntap Play\nwait-for 705_MainMenuCity\nwait 2\ntap Play\nwait-for Pause\nwait 2\n" + LeaveRun +
    "\nwait-for 800_NewHighScore\nwait-for Hint\ntap Continue\nwait-for 810_EndRun\nwait 3\ntap "
    "ChallengeProgress\nwait-for 303_ChallengeInfo\nwait 1";
// Berlin bought on the world map, with keys enough; its reveal is ended by OK.
const std::string BerlinBought =
    "grant Currency Keys 200\ntap OpenMap\nwait-for 700_WorldMap\nwait 1\nwait-for Globe\ntap Berlin\nwait 1.5\ntap "
    "Buy\nwait-for 702_CityReveal\nwait 1.2";
// The store's page of the shop, scrolled down to its token multipliers.
const std::string Multipliers =
    "grant Currency Keys 20\ntap OpenShop\nwait-for 500_Shop\nwait 1\ntap StoreTab\nwait 1\nswipe up\nwait "
    "0.4\nswipe up\nwait 0.4\nswipe up\nwait 0.8\ntap token_multiplier_low/TokenMultiplierWidget/Buy\nwait-for "
    "517_MultiplierUpgrade\nwait 0.6";
// The welcome pack bought from its home button, after which the next one is the multiplier pack.
const std::string WelcomePackBought =
    "tap Promotion1\nwait-for 531_PromotionBundleWithHighlight\nwait 0.6\ntap Buy\ntap Positive\nwait-for "
    "404_NewBoard\nwait 3\nkey escape\nwait-for 400_Reward\nwait 3\nkey escape\nwait-for 400_Reward\nwait 3\nkey "
    "escape\nwait-until view == 020_MainMenu 3\nwait 1";
// A week of the weekly tournament gone by, with its result waiting.
const std::string TopRunOver =
    "tap OpenTopRun\nwait-for 320_TopRun\nwait 2\nkey escape\nwait-for 020_MainMenu\nclock +700000\nwait 1\ntap "
    "OpenTopRun\nwait-for 320_TopRun\nwait-for GetResults\nwait 1\ntap GetResults\nwait-for 321_TopRunResult\nwait 1";

// A run left at once: one more run on the count, but no best score. The popup of its turn comes on the home screen.
const std::string QuitRun = "tap Play\nwait-for Pause\nwait 0.5\n" + LeaveRun +
                            "\nwait-for 810_EndRun\nwait-for Home\ntap Home\nwait-for 020_MainMenu\nwait 2";
// Eight runs, a minute apart so that each may bring a popup: the first-time prompts come after the third, the fifth
// and the seventh, and the eighth announces the challenge that is run in another city.
const std::string EighthRun = [] {
    std::string lines;
    for (int run = 1; run < 8; ++run) lines += QuitRun + "\nclock +61\n";
    return lines + QuitRun;
}();

/// The revive ladder, which a player meets only in its experiment: the operator puts the player in, and the game asks
/// the remote configuration again once what it was told is six hours old, so that the next launch fetches the
/// variant's game data. There a crash in a game's first run offers the ladder.
ViewCase InLadderExperiment(ViewCase view) {
    view.earlier =
        "skip-tutorial\nwait-for 020_MainMenu\nwait 1\nexperiment revive_ladder ladder this-player\nclock +21600";
    view.start = "wait-for 020_MainMenu";
    view.opening = "tap Play\nwait-until alive == false 90\nwait-for 131_ReviveLadder\nwait 1.5" + view.opening;
    return Fresh(std::move(view));
}

bool EveryCityOwned() {
    return std::ranges::all_of(AppManagers::Cities().GetCities(),
                               [](const MapCityPtr& city) { return city->IsPermanentlyOwned; });
}

const ViewCase Views[] = {
    {"012_Loading", Back::Stays},
    {"013_ConsentBackground", Back::Stays},
    {"014_AgeGate", Back::Stays},
    {"015_DataHandling", Back::Stays},
    {"016_DataConsent", Back::Stays},
    {"017_UpdateApp", Back::Stays},
    {"020_MainMenu", Back::Opens, "90_Dialog", "wait 0.1"},
    {"021_MainMenuFTUE", Back::Opens, "90_Dialog", "wait-for 021_MainMenuFTUE\nwait 1", "skip-questions"},
    {"100_Hud", Back::Opens, "110_Pause", InRun},
    {"110_Pause", Back::Opens, "100_Hud", InRun + "\ntap Pause\nwait-for 110_Pause\nwait 0.5"},
    {"111_LeaveRun", Back::Opens, "110_Pause",
     InRun + "\ntap Pause\nwait-for 110_Pause\nwait 1\ntap Quit\nwait-for 111_LeaveRun\nwait 0.5"},
    {"120_Tutorial", Back::Opens, "110_Pause", "wait-for 021_MainMenuFTUE\ntap Play\nwait-for 120_Tutorial\nwait 2",
     "skip-questions"},
    {"129_Empty", Back::Stays},
    Fresh({"130_Revive", Back::Opens, "800_NewHighScore", Crashed}),
    InLadderExperiment({"131_ReviveLadder", Back::Opens, "800_NewHighScore"}),
    // A watched video has won the first bonus, and the ladder offers the next; the back key runs on with what was won,
    // as Resume does.
    InLadderExperiment({.view = "131_ReviveLadder",
                        .back = Back::Opens,
                        .then = "100_Hud",
                        .opening = "\ntap ReviveWithVideo\nwait-for CloseAd\ntap CloseAd\nwait-for Want another "
                                   "bonus?\nwait 1.5",
                        .step = "AfterAVideo",
                        .close = "KeepRunning"}),
    {"200_Me"},
    {"201_MeBoards"},
    {"210_SelectCrew", Back::Opens, "300_Challenges", CrewChoice, "skip-tutorial", {}, {"932_InfoPopup"}},
    FirstVisit("300_Challenges", "932_InfoPopup"),
    Fresh({.view = "301_ChallengeStarted",
           .opening = EighthRun,
           .onTheWay = {"920_FTUECloudSave", "921_FTUEFacebook", "931_XPromo"}}),
    {"302_ChallengeAdReward"},
    // From the end of a run in the cup's city.
    Fresh({"303_ChallengeInfo", Back::Opens, "810_EndRun", ChallengeInfo, "skip-tutorial", {}, {"932_InfoPopup"}}),
    {"304_ChallengeTab"},
    // The introduction comes on the first visit, or the info popup once the introduction has been seen elsewhere.
    {.view = "310_Quests", .onTheWay = {"925_FTUEMissions", "311_MissionsInfo"}},
    {"311_MissionsInfo"},
    // Without a finger down the back key opens nothing, here and on a box.
    {"312_AchievementReward", Back::Stays},
    {"320_TopRun"},
    Fresh({"321_TopRunResult", Back::GoesBack, "", TopRunOver}),
    {"322_TopRunCountry"},
    {"330_Mailbox"},
    // The welcome mail, which the back key marks read as its close button does.
    {"331_Mail", Back::Opens, "330_Mailbox",
     "open-view ui/views/330_Mailbox\nwait 1\ntap entry\nwait-for 331_Mail\nwait 1"},
    FirstVisit("340_SeasonHunt", "342_NewSeasonHunt"),
    {"341_SeasonHuntInfo"},
    {"342_NewSeasonHunt"},
    {"343_SeasonOver"},
    {"344_SkipSeasonTier",
     Back::Opens,
     "340_SeasonHunt",
     "tap OpenSeason\nwait-for 340_SeasonHunt\nwait 3\ntap Skip\nwait-for 344_SkipSeasonTier\nwait 0.5",
     "skip-tutorial",
     {},
     {"342_NewSeasonHunt"}},
    {"350_Calendar"},
    // A day missed: two days on, the first day's gift is claimed late.
    Fresh({"351_CalendarLateClaim", Back::Opens, "350_Calendar",
           "clock +172800\nwait 1\ntap OpenCalendar\nwait-for 350_Calendar\nwait 1\ntap Day1\nwait-for "
           "351_CalendarLateClaim\nwait 1"}),
    {"352_DailyEvent"},
    {"353_WordHunt"},
    {"354_EventCoinsInfo"},
    // The details of a reward open over it once it has been shown, and take the back key for it.
    {"400_Reward", Back::Opens, Home, Rewarded, "skip-tutorial", "401_RewardDetails"},
    {"401_RewardDetails", Back::Opens, Home, Rewarded},
    {"402_NewCharacter"},
    {"403_NewCharacterFromBox"},
    {"404_NewBoard"},
    {"410_OpenLootbox", Back::Stays, "", "present LootBox mini_mystery_box\nwait-for 410_OpenLootbox\nwait 1"},
    {"411_LootboxContent"},
    {"500_Shop"},
    {"510_NotEnoughCoinsOrKeys"},
    {"511_NotEnoughEventCoins", Back::Opens, "500_Shop",
     OffersEnd + "tap juniper_polar/Buy\nwait-for 511_NotEnoughEventCoins\nwait 1"},
    {"512_NotEnoughOtherCurrency", Back::GoesBack, "", "tap Hoverboards\nwait-for 512_NotEnoughOtherCurrency\nwait 1"},
    {"513_MiniStore"},
    {"514_FirstPurchaseOffer"},
    // A game of its own for each opening, because buying the box takes its card away.
    Fresh({"515_ConsumablePurchase", Back::Opens, "500_Shop",
           Offers + "tap box_spotlight/Buy\nwait-for 515_ConsumablePurchase\nwait 1"}),
    {"516_SkinnablePurchase"},
    Fresh({"517_MultiplierUpgrade", Back::Opens, "500_Shop", Multipliers}),
    {"520_DailyVideo"},
    {"531_PromotionBundleWithHighlight", Back::GoesBack, "",
     "tap Promotion1\nwait-for 531_PromotionBundleWithHighlight\nwait 1"},
    {"532_PromotionTwoBundles", Back::Opens, "500_Shop",
     OffersEnd + "drag Offers/List 0 3650\nwait 1\ntap value_duo/Buy\nwait-for 532_PromotionTwoBundles\nwait 1"},
    {"533_PromotionThreeItems", Back::GoesBack, "", "tap Promotion2\nwait-for 533_PromotionThreeItems\nwait 1"},
    // A game of its own, because its opening buys the welcome pack that the openings of the two before it need.
    Fresh({"530_PromotionSingleProduct", Back::GoesBack, "",
           WelcomePackBought + "\ntap Promotion2\nwait-for 530_PromotionSingleProduct\nwait 0.6"}),
    {"545_TimedRiches"},
    // A day away earns coins.
    Fresh({"546_OfflineEarnings", Back::GoesBack, "",
           "clock +86400\nwait 1\nopen-view ui/views/546_OfflineEarnings\nwait 1"}),
    {"547_SurpriseGift"},
    {"548_TryItem"},
    {"700_WorldMap", Back::Opens, Home, "tap OpenMap\nwait-for 700_WorldMap\nwait 2"},
    // The back key does not call the trip off: it ends at the city's home screen, not back on the map.
    Fresh({"701_CityLoading", Back::Opens, Home,
           BerlinBought + "\ntap Ok\nwait-for Travel\nwait 0.5\ntap Travel\nwait-for 701_CityLoading"}),
    {"702_CityReveal"},
    {"703_WelcomeCity"},
    {"704_ChallengeLoading", Back::Stays},
    // The back key travels back from the cup's city, as the back button does.
    {"705_MainMenuCity",
     Back::Opens,
     "300_Challenges",
     CrewChoice + "\ntap Play\nwait-for 705_MainMenuCity\nwait 2",
     "skip-tutorial",
     {},
     {"932_InfoPopup"}},
    Fresh({"800_NewHighScore", Back::Opens, "810_EndRun", EndOfRun}),
    // Only a run that sets a new best score passes the new-high-score screen on its way, and one that picked up a box
    // the box's.
    {"810_EndRun",
     Back::Opens,
     Home,
     Crashed + "\nkey escape\nwait 4",
     "skip-tutorial",
     {},
     {"800_NewHighScore", "410_OpenLootbox"}},
    {"820_Celebration"},
    {"90_Dialog", Back::GoesBack, "", "key escape\nwait-for 90_Dialog\nwait 0.5"},
    {"910_Settings"},
    {"911_ChangeMusic"},
    {"912_FacebookConnect"},
    {"913_ChangeLanguage"},
    {"914_ChangeLanguagePopup", Back::Opens, "913_ChangeLanguage",
     "open-view ui/views/913_ChangeLanguage\ntap de\nwait-for 914_ChangeLanguagePopup\nwait 0.5"},
    {"920_FTUECloudSave"},
    {"921_FTUEFacebook"},
    {"922_FTUEConnect"},
    {"923_FTUEHoverboards"},
    {"924_FTUETokenBox"},
    {"925_FTUEMissions"},
    {"930_RateApp"},
    {"931_XPromo"},
    {"932_InfoPopup"},
    // Unlocking every city shows on the world map, not on this popup.
    {.view = "990_Debug", .outOfSight = OutOfSight{"Cities", EveryCityOwned}},
};

std::string CurrentViewName() {
    const NavigationContextPtr context = Navigator().CurrentViewContext();
    return context ? context->ViewName() : "";
}

bool IsSettled() {
    return !Navigator().IsNavigating() && !Navigator().HasNavigationQueued() && !InteractionBlocker::IsBlocking();
}

/// What a player could tell apart on the screen: which nodes show, what they say and what they look like. Where
/// a thing stands is left out, so that a press animation or a pulse is no change.
using Looks = std::map<std::string, std::string>;

std::string LookOf(const ScreenElement& element) {
    std::string look = element.text;
    if (auto* image = element.node->GetComponent<Image>()) {
        look += fmt::format("|{}|{}", image->GetSprite() ? image->GetSprite()->Name() : "",
                            image->GetMaterial() ? image->GetMaterial()->Name() : "");
    }
    return look;
}

Looks LooksNow() {
    Looks looks;
    std::map<std::string, int> seen;
    const ScreenView view;
    for (const ScreenElement& element : view.Elements()) {
        const std::string path = element.node->Path();
        looks[fmt::format("{}#{}", path, seen[path]++)] = LookOf(element);
    }
    return looks;
}

/// The keys whose look differs, also those that come or go.
std::set<std::string> Differences(const Looks& before, const Looks& after) {
    std::set<std::string> differ;
    for (const auto& [key, look] : before) {
        const auto found = after.find(key);
        if (found == after.end() || found->second != look) differ.insert(key);
    }
    for (const auto& [key, look] : after) {
        if (!before.contains(key)) differ.insert(key);
    }
    return differ;
}

/// The looks after a short while, and what changed by itself meanwhile, such as a countdown or a turning model,
/// which is no answer to a press or a key.
struct Watched {
    Looks looks;
    std::set<std::string> restless;

    /// What differs in these looks from the others, less what changes by itself.
    std::set<std::string> ChangedFrom(const Looks& others) const {
        std::set<std::string> changed = Differences(looks, others);
        std::erase_if(changed, [&](const std::string& at) { return restless.contains(at); });
        return changed;
    }
};

/// What leaves the game: the browser, the system's alerts, the clipboard, or the game ending.
std::string OutsideNow() {
    auto* ui = dynamic_cast<RecordingSystemUi*>(&Platform::Current().Ui());
    return fmt::format("{} {} {} {}", ui ? ui->openedUrls.size() : 0, ui ? ui->alerts.size() : 0,
                       Platform::Current().Ui().Clipboard(), Application::Current().QuitRequested());
}

/// A button that does nothing in this state says so: its disabled face shows, it is greyed or faded, or it is the
/// one already chosen.
bool LooksInert(const Node& button) {
    if (const auto* toggle = button.GetComponent<ToggleButton>(); toggle && toggle->ToggleState()) return true;
    for (const char* chosen : {"Highlight", "Chosen", "Selected", "Check"}) {
        const Node* mark = button.FindDescendant(chosen);
        if (mark && mark->ActiveInHierarchy()) return true;
    }
    for (const Node* node = &button; node; node = node->Parent()) {
        if (const auto* group = node->GetComponent<CanvasGroup>(); group && group->Alpha() < 0.8f) return true;
    }
    // The entry of a wheel that sits in its frame.
    if (button.GetComponent<ScrollingSelectorElement>()) {
        const auto* wheel = button.GetComponentInParent<ScrollingSelector>();
        const Canvas* canvas = button.GetComponentInParent<Canvas>();
        const Camera* camera = canvas ? canvas->GetCamera() : nullptr;
        if (wheel && RectTransform::Of(wheel->GetNode())
                         ->ScreenRect(camera)
                         .Contains(RectTransform::Of(const_cast<Node*>(&button))->ScreenRect(camera).Center())) {
            return true;
        }
    }
    const Node* face = button.FindDescendant("FaceDisabled");
    if (face && face->ActiveInHierarchy()) return true;
    for (Graphic* graphic : button.GetComponentsInChildren<Graphic>()) {
        if (graphic->GetMaterial() && graphic->GetMaterial()->Name().find("grey") != std::string::npos) return true;
    }
    return false;
}

/// The faults of the bound events on every node of the slice, also of those that do not show now.
void CheckBindings(const Node& node, std::vector<std::string>& faults) {
    for (Component* component : node.Components()) {
        for (const FieldInfo& field : component->GetType().Fields()) {
            if (field.type->kind != ValueKind::BoundEvent) continue;
            const auto& calls = *static_cast<const std::vector<BoundCall>*>(field.type->get(field.Address(component)));
            for (const BoundCall& call : calls) {
                const Object* target = call.target;
                const auto* targetNode = dynamic_cast<const Node*>(target);
                if (const auto* targetComponent = dynamic_cast<const Component*>(target)) {
                    targetNode = targetComponent->GetNode();
                }
                if (!target) {
                    faults.push_back(fmt::format("{}: {}.{} calls {} on nothing", node.Path(),
                                                 component->GetType().Name(), field.name, call.method->name));
                } else if (targetNode && targetNode->IsTemplate()) {
                    faults.push_back(fmt::format("{}: {}.{} calls {} on the template {}", node.Path(),
                                                 component->GetType().Name(), field.name, call.method->name,
                                                 targetNode->Path()));
                }
            }
        }
        if (const auto* navigation = dynamic_cast<const Navigation*>(component)) {
            const auto& type = navigation->GetType();
            const bool goesBack = *static_cast<const bool*>(type.FindField("_goBack")->Address(navigation));
            const auto* target = type.FindField("_navigationTarget");
            if (!goesBack && !target->type->getRef(target->Address(navigation))) {
                faults.push_back(node.Path() + ": a navigation that goes nowhere");
            }
        }
        // A subclass answers its own clicks.
        if (const auto* button = dynamic_cast<const QUARNButton*>(component);
            button && &button->GetType() == &QUARNButton::StaticType() && node.ActiveInHierarchy() &&
            !button->IsDisabled() && !button->OnClick.HasListeners()) {
            faults.push_back(node.Path() + ": a button that nothing listens to");
        }
    }
    for (const Node* child : node.Children()) CheckBindings(*child, faults);
}

/// One game for all views while it stays usable, because starting one takes longer than testing a view.
class EveryView : public testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        // A view that needs a game of its own starts one at each opening.
        const ViewCase& view = GetParam();
        if (!view.fresh && (!_driver || !_sharable || _launches != Launches(view))) Start(view);
    }

    void TearDown() override {
        if (HasFailure()) _driver.reset();
    }

    static void TearDownTestSuite() {
        _driver.reset();
        _dataFolder.reset();
        _afterEarlier.second.reset();
    }

    static void Play(const std::string& lines) { ScriptRunner(*_driver).Run(lines); }
    static Watched Watch() {
        const Looks first = LooksNow();
        _driver->Wait(Idle);
        Looks looks = LooksNow();
        std::set<std::string> restless = Differences(first, looks);
        return {std::move(looks), std::move(restless)};
    }
    /// The home screen of a new player until the tutorial is done.
    static std::string HomeView() { return _launches.ends_with("skip-questions") ? "021_MainMenuFTUE" : Home; }
    /// The scripts that start the game for the view: the earlier launch's, if any, and this launch's.
    static std::string Launches(const ViewCase& view) { return view.earlier + "\n\n" + view.start; }

    static void Start(const ViewCase& view) {
        _driver.reset();
        _dataFolder = std::make_unique<TemporaryFolder>();
        if (!view.earlier.empty()) {
            // The data folder as the earlier launch left it, played once for all the openings that follow it.
            auto& [script, folder] = _afterEarlier;
            if (!folder || script != view.earlier) {
                folder = std::make_unique<TemporaryFolder>();
                script = view.earlier;
                Driver earlier({.platform = {.dataFolder = folder->Path()}}, _output);
                ScriptRunner(earlier).Run(view.earlier);
                earlier.Quit();
            }
            std::filesystem::copy(folder->Path(), _dataFolder->Path(), std::filesystem::copy_options::recursive);
        }
        _driver = std::make_unique<Driver>(DriveOptions{.platform = {.dataFolder = _dataFolder->Path()}}, _output);
        _launches = Launches(view);
        _sharable = !view.fresh;
        // A press may start a sign-in whose stand-in notice a later one declines, which the game logs as cancelled.
        Play("allow \"cancelled the login flow\"\nallow \"Login Canceled\"");
        Play(view.start + "\nwait-for " + HomeView() + "\nwait 1");
    }

    /// Opens the boxes in front by taps, as a player does: the back key alone leaves a box shut.
    static void OpenBoxes() {
        const auto onABox = [] {
            const std::string front = CurrentViewName();
            return front == "410_OpenLootbox" ||
                   (front == "401_RewardDetails" && Navigator().SliceManager()->GetActiveSlice("slice_OpenLootbox"));
        };
        for (int taps = 0; taps < 12 && onABox(); ++taps) Play("tap Box\nwait 1.5");
    }

    /// Back to the home screen by the back key, as a player would, so that whatever was under way ends as it
    /// should; false when the game cannot get there so.
    static bool GoHome() {
        const std::string home = HomeView();
        for (int tries = 0; tries < 8; ++tries) {
            if (Application::Current().QuitRequested() || !_driver->WaitUntil(IsSettled, 5)) return false;
            // A video ad, which covers every screen, ends at its close button.
            if (!ScreenView().Find("PlaceholderAd").empty()) Play("wait-for CloseAd\ntap CloseAd\nwait 1");
            if (CurrentViewName() == home && DriveValue::ReadAll()["runState"] == "MainMenu") {
                Navigator().ClearNavigationHistory();
                _driver->Wait(0.5);
                // A tip that the home screen shows goes at a tap beside it, as a player would tap.
                if (!ScreenView().Find("Outside").empty()) Play("tap Outside\nwait 0.5");
                return CurrentViewName() == home && IsSettled();
            }
            OpenBoxes();
            const std::string before = CurrentViewName();
            Play("key escape\nwait 1");
            // Where the back key is refused, as on the consent screens, nothing is under way to be ended.
            if (CurrentViewName() == before && IsSettled() && DriveValue::ReadAll()["runState"] == "MainMenu") {
                Navigator().ClearAll();
                Navigator().NavigateTo(Resources::Load<ViewConfig>("ui/views/" + home));
            }
        }
        return false;
    }

    /// Opens the view afresh, from the home screen.
    void Open() {
        const ViewCase& view = GetParam();
        if (view.fresh || !GoHome()) Start(view);
        _from = CurrentViewName();
        try {
            std::istringstream lines(view.opening.empty() ? "open-view ui/views/" + view.view + "\nwait 1"
                                                          : view.opening);
            for (std::string line; std::getline(lines, line);) {
                Play(line);
                if (!view.onTheWay.contains(CurrentViewName())) continue;
                if (CurrentViewName() == "410_OpenLootbox") {
                    OpenBoxes();
                } else {
                    Play("wait 1\nkey escape\nwait 1.5");
                }
            }
        } catch (const DriveError& error) {
            FAIL() << error.what() << ", with " << CurrentViewName() << " in front";
        }
        ASSERT_TRUE(_driver->WaitUntil(IsSettled, 5));
        ASSERT_EQ(CurrentViewName(), view.inFront.empty() ? view.view : view.inFront) << "opened from " << _from;
    }

    /// The buttons that a finger could reach now, by the key of their look.
    static std::vector<std::pair<std::string, Vector2>> Buttons() {
        std::vector<std::pair<std::string, Vector2>> buttons;
        std::map<std::string, int> seen;
        const ScreenView view;
        for (const ScreenElement& element : view.Elements()) {
            const std::string path = element.node->Path();
            const std::string key = fmt::format("{}#{}", path, seen[path]++);
            // A surface for drags and gestures, such as the globe's, is no button.
            const Node& node = *element.node;
            const bool isSurface = node.GetComponent<IDragHandler>() && !node.GetComponent<Clickable>() &&
                                   !node.GetComponent<ScrollingSelectorElement>();
            if (element.isButton && !isSurface && !view.Obstacle(element)) buttons.emplace_back(key, element.position);
        }
        return buttons;
    }

    static inline std::unique_ptr<Driver> _driver;
    static inline std::unique_ptr<TemporaryFolder> _dataFolder;
    static inline std::pair<std::string, std::unique_ptr<TemporaryFolder>> _afterEarlier;
    static inline std::string _launches;
    /// Whether the next view may go on in this game. A view that needs a game of its own keeps it to itself too: what
    /// its opening did, such as a city bought and travelled to or days gone by, would change what the next one finds.
    static inline bool _sharable = false;
    static inline std::ostringstream _output;
    std::string _from;
};

TEST_P(EveryView, EveryButtonIsBoundToSomethingThatExists) {
    Open();
    std::vector<std::string> faults;
    for (const SliceConfig& config : Navigator().CurrentView()->SliceConfigList()) {
        if (const Slice* slice = Navigator().SliceManager()->GetActiveSlice(config.SliceName())) {
            CheckBindings(*slice->GetNode(), faults);
        }
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_P(EveryView, EveryButtonDoesSomethingAPlayerSees) {
    const std::optional<OutOfSight>& outOfSight = GetParam().outOfSight;
    Open();
    if (HasFatalFailure()) return;
    _driver->Wait(Idle);
    const auto buttons = Buttons();
    for (const auto& [key, unused] : buttons) {
        SCOPED_TRACE(key);
        Open();
        if (HasFatalFailure()) return;
        Watched idle = Watch();
        auto now = Buttons();
        auto button = std::ranges::find(now, key, &std::pair<std::string, Vector2>::first);
        // An earlier press may have used it up, as a purchase or a watched video does: a new game has it again.
        if (button == now.end()) {
            Start(GetParam());
            Open();
            if (HasFatalFailure()) return;
            idle = Watch();
            now = Buttons();
            button = std::ranges::find(now, key, &std::pair<std::string, Vector2>::first);
        }
        // None of the shipped views has a button that a new game lacks too; such a button would come only with what
        // the earlier presses did, and has nothing of its own to test.
        if (button == now.end()) continue;
        Node* node = nullptr;
        const ScreenView view;
        for (const ScreenElement& element : view.Elements()) {
            if (element.position == button->second && element.isButton) node = element.node;
        }
        const std::string front = CurrentViewName();
        const size_t history = Navigator().GetLastVisitedScreens(0).size();
        const std::string outside = OutsideNow();
        const bool inert = node && LooksInert(*node);
        if (outOfSight && key.ends_with("/" + outOfSight->button + "#0")) {
            EXPECT_FALSE(outOfSight->done()) << "before the press";
            _driver->Tap(button->second);
            _driver->Wait(Patience);
            EXPECT_TRUE(outOfSight->done());
            continue;
        }
        _driver->Tap(button->second);
        _driver->Wait(Patience);
        if (CurrentViewName() != front || Navigator().GetLastVisitedScreens(0).size() != history ||
            OutsideNow() != outside) {
            continue;
        }
        EXPECT_TRUE(!idle.ChangedFrom(LooksNow()).empty() || inert)
            << "nothing shows that it was pressed, nor that it is disabled, on " << CurrentViewName();
    }
}

TEST_P(EveryView, TheBackKeyDoesWhatTheViewAsks) {
    const ViewCase& view = GetParam();
    Open();
    if (HasFatalFailure()) return;
    const Watched before = Watch();
    Play("key escape");
    switch (view.back) {
        case Back::GoesBack:
            EXPECT_TRUE(_driver->WaitUntil([&] { return IsSettled() && CurrentViewName() == _from; }, 5))
                << "in front: " << CurrentViewName() << ", opened from " << _from;
            break;
        case Back::Opens:
            EXPECT_TRUE(_driver->WaitUntil([&] { return IsSettled() && CurrentViewName() == view.then; }, 10))
                << "in front: " << CurrentViewName();
            break;
        case Back::Stays:
            _driver->Wait(Patience);
            EXPECT_EQ(CurrentViewName(), view.view);
            break;
        case Back::Taps:
            _driver->Wait(Patience);
            EXPECT_EQ(CurrentViewName(), view.view);
            EXPECT_NE(before.ChangedFrom(LooksNow()), std::set<std::string>{}) << "nothing changed";
            break;
    }
}

/// With the numbers left out, which count time and differ between two tries.
Looks WithoutNumbers(Looks looks) {
    for (auto& [key, look] : looks) {
        std::string plain;
        for (const char c : look) {
            if (!std::isdigit(static_cast<unsigned char>(c))) plain += c;
        }
        look = std::move(plain);
    }
    return looks;
}

/// Where the view has a close button, the back key leaves it as that button does: first the back key, so that what
/// only the button does, such as marking a mail read, shows after the button's turn.
TEST_P(EveryView, TheBackKeyLeavesAsTheCloseButtonDoes) {
    const ViewCase& view = GetParam();
    if (view.back != Back::GoesBack && view.back != Back::Opens) return;
    Open();
    if (HasFatalFailure()) return;
    const auto buttons = Buttons();
    const auto close = std::ranges::find_if(
        buttons, [&](const auto& button) { return button.first.ends_with("/" + view.close + "#0"); });
    if (close == buttons.end()) return;
    const std::string closeKey = close->first;

    Play("key escape");
    ASSERT_TRUE(_driver->WaitUntil(IsSettled, 5));
    _driver->Wait(Patience);
    const std::string escapedTo = CurrentViewName();
    const Looks escaped = Watch().looks;

    Open();
    if (HasFatalFailure()) return;
    const auto now = Buttons();
    const auto button = std::ranges::find(now, closeKey, &std::pair<std::string, Vector2>::first);
    ASSERT_NE(button, now.end());
    _driver->Tap(button->second);
    ASSERT_TRUE(_driver->WaitUntil(IsSettled, 5));
    _driver->Wait(Patience);
    Watched closed = Watch();
    closed.looks = WithoutNumbers(std::move(closed.looks));
    EXPECT_EQ(CurrentViewName(), escapedTo);
    EXPECT_EQ(closed.ChangedFrom(WithoutNumbers(escaped)), std::set<std::string>{});
}

TEST_P(EveryView, EnterPressesTheMainButtonWhereATapReachesIt) {
    Open();
    if (HasFatalFailure()) return;
    const ScreenView view;
    const auto main = std::ranges::find_if(view.Elements(), [&](const ScreenElement& element) {
        return element.node->GetComponent<MainButton>() && !view.Obstacle(element);
    });
    if (main == view.Elements().end()) return;
    const std::string path = main->node->Path();
    if (LooksInert(*main->node)) return;
    const Watched idle = Watch();
    const std::string front = CurrentViewName();
    const size_t history = Navigator().GetLastVisitedScreens(0).size();
    Play("key enter");
    _driver->Wait(Patience);
    EXPECT_TRUE(CurrentViewName() != front || Navigator().GetLastVisitedScreens(0).size() != history ||
                !idle.ChangedFrom(LooksNow()).empty())
        << path << " did not answer";
}

INSTANTIATE_TEST_SUITE_P(Views, EveryView, testing::ValuesIn(Views),
                         [](const testing::TestParamInfo<ViewCase>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Quarn::Corvane
