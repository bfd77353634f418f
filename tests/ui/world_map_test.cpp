#include <cmath>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/scenes.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/cities_manager.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/world/theme/theme_system.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/menus/map/map_globe.h"
#include "ui/menus/map/world_map.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

WorldMapSlice& Map() { return *Ref(Scenes::FindFirst<WorldMapSlice>()); }
MapCameraController& GlobeCamera() { return *Ref(Map().Globe()->CameraController()); }
float Yaw() { return GlobeCamera().CurrentRotation().y; }

/// The player at home, and on the globe at a tap.
class WorldMapTest : public PageTest {
protected:
    void OpenMap() { Play("tap OpenMap\nwait-for 700_WorldMap\nwait 1"); }
};

TEST_F(WorldMapTest, EveryCityHasOneButtonStandingOnItsMarker) {
    OpenMap();
    const MapScreenSpaceUI& overlay = *Scenes::FindFirst<MapScreenSpaceUI>();
    ASSERT_EQ(overlay.CityButtons().size(), AppManagers::Cities().GetCities().size());
    ASSERT_EQ(Map().Globe()->CityMarkers().size(), overlay.CityButtons().size());
    int onTheirMarkers = 0;
    for (const Ref<CityButton>& button : overlay.CityButtons()) {
        const Vector3 marker = button->Target()->Position();
        const Vector3 viewport = GlobeCamera().MapCamera()->WorldToViewportPoint(marker);
        // Markers at the rim are pinned to it, and those stand a little above the surface, so only those well on
        // this side are followed.
        const float facing = glm::dot(Math::Normalized(marker - Map().Globe()->GlobeCenter()),
                                      Math::Normalized(GlobeCamera().MapCamera()->GetNode()->Position() - marker));
        if (facing < 0.1f) continue;
        ++onTheirMarkers;
        EXPECT_NEAR(glm::distance(Vector2(button->GetNode()->LocalPosition()), overlay.CanvasPosition(marker)), 0, 1)
            << button->City()->ID() << " at " << viewport.x << ", " << viewport.y;
    }
    EXPECT_GE(onTheirMarkers, 3) << "the globe faces the Americas and Europe";

    // The marker stands where the city's coordinates say, on a globe of the configured radius.
    const MapCityMarker& berlin = *Map().Globe()->FindCityMarker("berlin");
    const Vector3 fromCentre = berlin.GetNode()->Position() - Map().Globe()->GlobeCenter();
    EXPECT_NEAR(glm::length(fromCentre), 2.58f, 0.05f);
    EXPECT_NEAR(Math::Angle(fromCentre, Math::Up), 37.5f, 0.1f);
}

// Turned to show Asia's far side, Bali among others is behind the globe: its faded label waits at the rim on the side
// the city lies towards, not on the pole.
TEST_F(WorldMapTest, ACityBehindTheGlobeWaitsFadedAtTheRimOnItsOwnSide) {
    OpenMap();
    Play("drag Surface -600 0\nwait 2");
    const MapScreenSpaceUI& overlay = *Scenes::FindFirst<MapScreenSpaceUI>();
    const Node& camera = *GlobeCamera().MapCamera()->GetNode();
    const Vector3 globe = Map().Globe()->GlobeCenter();
    const Vector2 centre = overlay.CanvasPosition(globe);
    int behind = 0;
    for (const Ref<CityButton>& button : overlay.CityButtons()) {
        const Vector3 offset = button->Target()->Position() - globe;
        const float away = glm::dot(Math::Normalized(offset), camera.Forward());
        const float alpha = Ref(button->GetNode()->GetComponent<CanvasGroup>())->Alpha();
        const std::string& city = button->City()->ID();
        if (away < -0.3f) EXPECT_EQ(alpha, 1.0f) << city << " faces the player";
        if (away < 0.3f) continue;
        ++behind;
        EXPECT_LT(alpha, 1.0f) << city;
        const Vector2 shown = Vector2(button->GetNode()->LocalPosition()) - centre;
        EXPECT_EQ(shown.x > 0, glm::dot(offset, camera.Right()) > 0) << city << " east or west";
        EXPECT_EQ(shown.y > 0, offset.y > 0) << city << " north or south";
    }
    EXPECT_GE(behind, 1);
}

// However the globe is turned, tilted or zoomed, and on narrow and wide screens, no city's label covers another's:
// San Francisco waiting at the rim stood on New York's, and Lapland's label on Berlin's. Each stays shown. Nor does the
// spot and ring of a city waiting at the rim stand on a label, nor any label on another city's ring, on this side of
// the globe or at its rim: Berlin's label hid the ring of Lapland, and San Francisco's the foot of New York's.
TEST_F(WorldMapTest, NoCitysLabelCoversAnothersHoweverTheGlobeIsTurned) {
    for (const Vector2Int& size : {Vector2Int(540, 960), {720, 960}, {432, 960}}) {
        Screen::SetSize(size);
        OpenMap();
        const MapScreenSpaceUI& overlay = *Scenes::FindFirst<MapScreenSpaceUI>();
        const Node& root = *Ref(overlay.CityButtons().front()->GetNode()->Parent());
        int checked = 0;
        int hidden = 0;
        int rims = 0;
        for (const float fov : {60.0f, 68.0f, 40.0f}) {
            for (const float pitch : {-35.0f, 0.0f, 20.0f, 35.0f}) {
                for (float yaw = 0; yaw < 360; yaw += 7.5f) {
                    GlobeCamera().SetFieldOfViewClamped(fov);
                    GlobeCamera().SetRotation(yaw, pitch);
                    driver.Step(1);
                    struct Shown {
                        std::string city;
                        Rect face, foot;
                        bool atRim;
                    };
                    std::vector<Shown> shown;
                    for (const Ref<CityButton>& button : overlay.CityButtons()) {
                        Node& face = *Ref(button->GetNode()->FindDescendant("Face"));
                        if (!face.ActiveInHierarchy()) {
                            ++hidden;
                            continue;
                        }
                        // The ring that spreads from the city's spot, at its full size rather than where its
                        // animation has it in this frame.
                        RectTransform& spot = *RectTransform::Of(button->GetNode()->FindDescendant("Foot"));
                        const Rect spotRect = spot.RectIn(&root);
                        const Vector2 ringSize =
                            RectTransform::Of(button->GetNode()->FindDescendant("Ripple"))->Size() *
                            (spotRect.width / spot.Size().x);
                        const Rect ring =
                            Rect::FromMinMax(spotRect.Center() - ringSize / 2.0f, spotRect.Center() + ringSize / 2.0f);
                        shown.push_back({button->City()->ID(), RectTransform::Of(&face)->RectIn(&root), ring,
                                         Ref(button->GetNode()->GetComponent<CanvasGroup>())->Alpha() < 1.0f});
                    }
                    for (const Shown& a : shown) {
                        rims += a.atRim;
                        for (const Shown& b : shown) {
                            if (&a == &b) continue;
                            const std::string where =
                                fmt::format("{} and {} at {}x{}, yaw {}, pitch {}, field of view {}", a.city, b.city,
                                            size.x, size.y, yaw, pitch, fov);
                            ++checked;
                            if (&a < &b) EXPECT_FALSE(a.face.Overlaps(b.face)) << where;
                            EXPECT_FALSE(a.foot.Overlaps(b.face)) << "the ring of " << where;
                        }
                    }
                }
            }
        }
        EXPECT_GT(checked, 1000);
        EXPECT_GT(rims, 100);
        EXPECT_EQ(hidden, 0);
        Play("tap Home\nwait-for 020_MainMenu\nwait 1");
    }
}

TEST_F(WorldMapTest, TheWheelZoomsAsAPinchWouldWithinTheLimits) {
    OpenMap();
    const float before = GlobeCamera().CurrentFOV();
    const Vector2 middle = Vector2(Screen::Size()) * Vector2(0.5f, 0.3f);
    Input::FeedWheel({0, 1}, middle);
    driver.Step(2);
    EXPECT_NEAR(GlobeCamera().CurrentFOV(), before - MapInput::PixelsPerWheelNotch * 0.06f, 0.01f);
    for (int notch = 0; notch < 40; ++notch) {
        Input::FeedWheel({0, -1}, middle);
        driver.Step();
    }
    EXPECT_FLOAT_EQ(GlobeCamera().CurrentFOV(), 68);
}

TEST_F(WorldMapTest, ChoosingACityDuringTheZoomOutStillLetsTheWorldViewReturn) {
    Play("tap OpenMap\nwait-for 700_WorldMap");
    driver.Step(2);
    ASSERT_TRUE(Map().IsSwitching());
    Map().SwitchToCityMode("newYork");
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::City);
    EXPECT_FALSE(Map().IsSwitching());
    Play("wait-for Travel");

    Map().SwitchToWorldMode();
    Play("wait-until view == 700_WorldMap 1\nwait 1");
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::World);
    EXPECT_FALSE(Map().IsSwitching());
}

// The city list can be tapped once the home button has let the globe go, while the map is still on its way out.
TEST_F(WorldMapTest, ACityChosenWhileTheMapIsLeftIsIgnored) {
    OpenMap();
    WorldMapSlice& map = Map();
    Play("tap Home");
    for (int frame = 0; frame < 120 && map.Globe(); ++frame) driver.Step(1);
    ASSERT_FALSE(map.Globe());
    Resources::Load<MapCityDataEventVariable>("ui/map/variables#CityFocused")
        ->SetValue(AppManagers::Cities().GetCity("berlin")->MapCityData);
    Play("wait-for 020_MainMenu");
}

TEST_F(WorldMapTest, ATapOnAColliderWithoutATargetIsReportedAndClicksNothing) {
    OpenMap();
    const Camera& camera = *GlobeCamera().MapCamera();
    const Vector3 place = camera.ViewportToWorldPoint({0.5f, 0.25f, 5.0f});
    Node* stray = Node::Create("Stray", Map().Globe()->ModelsRoot());
    stray->SetLayer(Layers::IndexOf("Globe"));
    stray->SetPosition(place);
    stray->AddComponent<SphereCollider>()->SetRadius(0.5f);
    stray->AddComponent<MapInteractableCollider>();

    int reports = 0;
    LogHook hook([&](const LogEntry& entry) { reports += entry.message.find("bo interactable") != std::string::npos; });
    Play("allow \"bo interactable\"");
    driver.Tap(Vector2(camera.WorldToScreenPoint(place)));
    driver.Step(2);
    EXPECT_GE(reports, 1);
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::World);
    EXPECT_NE(Scenes::FindFirst<WorldMapSlice>(), nullptr);
}

TEST_F(WorldMapTest, AFailedTripEndsAtHomeAndSaysSo) {
    OpenMap();
    bool failed = false;
    const auto trip = std::make_shared<CityLoadingStateInfo>();
    trip->TargetCityID = "atlantis";
    trip->OnLoadCityFailure = [&failed] { failed = true; };
    Play("allow atlantis");
    Resources::Load<ViewConfig>("ui/views/701_CityLoading")->NavigateToHere(trip);
    Play("wait-for 020_MainMenu\nwait-for \"The trip was cut short\"");
    EXPECT_TRUE(failed);
    EXPECT_EQ(Scenes::FindFirst<WorldMapSlice>(), nullptr);
}

TEST_F(WorldMapTest, BuyingALockedCityUnlocksItForGoodWithTheReveal) {
    OpenMap();
    Play("tap Berlin\nwait-for Buy\ntap Buy\nwait-for 510_NotEnoughCoinsOrKeys\nwait 1");
    EXPECT_FALSE(AppManagers::Cities().GetCity("berlin")->IsOwned()) << "5 keys do not buy a city of 15";
    Play("key escape\nwait-for 700_WorldMap\nwait 0.5");

    SetBalance(CurrencyType::Keys, 40);
    Play("tap Buy\nwait-for 702_CityReveal\nwait-for Ok\ntap Ok\nwait-for Travel");
    EXPECT_EQ(Balance(CurrencyType::Keys), 25);
    EXPECT_TRUE(AppManagers::Cities().GetCity("berlin")->IsPermanentlyOwned);

    // As at the next launch, which rebuilds the cities.
    AppManagers::Cities().Setup();
    EXPECT_TRUE(AppManagers::Cities().GetCity("berlin")->IsPermanentlyOwned);
    EXPECT_FALSE(AppManagers::Cities().GetCity("bali")->IsOwned());
}

// The keys bought in the shop that a city's unlock opened come with a screen of their own, over the map.
TEST_F(WorldMapTest, KeysBoughtForACitysUnlockLeadBackToItsPanel) {
    OpenMap();
    Play("tap Bali\nwait-for Buy\ntap Buy\nwait-for 510_NotEnoughCoinsOrKeys\nwait 1");
    Play("tap CurrencyPackWidget/Buy\nwait-for Positive\ntap Positive\nwait-for 400_Reward\nwait 3\ntap Continue");
    Play("wait-for 700_WorldMap\nwait 2");
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::City);
    ASSERT_TRUE(Map().FocusedMarker());
    EXPECT_EQ(Map().FocusedMarker()->CityId(), "bali");
    Play("expect-in-sight Buy");

    // A new visit of the map starts from the world again.
    Play("tap Close\nwait 1.5\ntap Home\nwait-for 020_MainMenu\nwait 1");
    OpenMap();
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::World);
}

TEST_F(WorldMapTest, TheListPutsTheFeaturedCityFirstThenOwnedOnesThenTheRestByName) {
    OpenMap();
    Play("tap ListToggle\nwait 1");
    const Node& rows = Find("ListRows");
    std::vector<std::string> order;
    for (const Node* row : rows.Children()) order.push_back(row->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"sanfranciscoInList", "newYorkInList", "baliInList", "berlinInList",
                                               "laplandInList", "peruInList"}));
    EXPECT_NEAR(GlobeCamera().MapCamera()->LensShift().x, 0.12f, 1e-4f) << "the globe makes room for the list";

    Play("tap peruInList/Press\nwait 1.5");
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::City);
    EXPECT_EQ(Map().FocusedMarker()->CityId(), "peru");
    EXPECT_EQ(GlobeCamera().MapCamera()->LensShift().x, 0) << "and the list makes way for the city's panel";
}

TEST_F(WorldMapTest, ACityTriedForAVideoIsPlayedForOneRunOnArrival) {
    OpenMap();
    Play("tap Berlin\nwait-for Try");
    WatchVideo("Try");
    Play("wait-for PlayNow\nwait 0.5");
    EXPECT_TRUE(AppManagers::Cities().GetCity("berlin")->IsTemporarilyOwned);
    // Its label on the globe turns to the trial's look at once.
    const auto& buttons = Scenes::FindFirst<MapScreenSpaceUI>()->CityButtons();
    const auto berlin = std::ranges::find(buttons, "berlin", [](const Ref<CityButton>& b) { return b->City()->ID(); });
    ASSERT_NE(berlin, buttons.end());
    EXPECT_EQ((*berlin)->State(), CityUIState::TemporaryOwned);
    // The trial lasts until the cities are rebuilt at the next launch, and the panel says so.
    EXPECT_EQ(TextOf("TryNote"), "On trial until you next start the game. Enjoy the ride!");
    Play("tap PlayNow\nwait-for 701_CityLoading\nwait-until runState == Playing 20\nexpect city == berlin");
    AppManagers::Cities().Setup();
    EXPECT_FALSE(AppManagers::Cities().GetCity("berlin")->IsOwned());
}

TEST_F(WorldMapTest, TheFeaturedCityThePlayerIsInReadsAsTheCurrentCity) {
    const MapCityPtr city = AppManagers::Cities().CurrentSelectedCity();
    ASSERT_EQ(city, AppManagers::Cities().FeaturedCity());
    ASSERT_FALSE(city->IsOwned()) << "San Francisco is open for its stay, not bought";
    OpenMap();
    Play("tap \"San Francisco\"\nwait 1.5");
    const Node& page = *Ref(Scenes::FindFirst<CityPanelCarousel>())->Pages()[1]->GetNode();
    ASSERT_EQ(Ref(page.GetComponent<CityInteractionPopup>())->FocusedMarker()->CityId(), "sanfrancisco");
    for (const auto& [element, shown] :
         {std::pair("HereNote", true), {"RunHere", true}, {"LockedNote", false}, {"Offers", false}}) {
        EXPECT_EQ(Ref(page.FindDescendant(element))->ActiveInHierarchy(), shown) << element;
    }
}

TEST_F(WorldMapTest, TheFeaturedCityIsATripAwayFromAnotherCity) {
    // On a trial in Berlin, as after a video.
    AppManagers::Cities().SetCityTemporarilyOwned(AppManagers::Cities().GetCity("berlin"));
    AppManagers::Cities().SetCurrentSelectedCity("berlin");
    OpenMap();
    Play("tap \"San Francisco\"\nwait 1.5");
    const Node& page = *Ref(Scenes::FindFirst<CityPanelCarousel>())->Pages()[1]->GetNode();
    ASSERT_EQ(Ref(page.GetComponent<CityInteractionPopup>())->FocusedMarker()->CityId(), "sanfrancisco");
    // The featured city is a trip away, with nothing to try; it can still be bought for after its stay.
    for (const auto& [element, shown] : {std::pair("FeaturedNote", true),
                                         {"Travel", true},
                                         {"Buy", true},
                                         {"Try", false},
                                         {"LockedNote", false},
                                         {"HuntProgress", false}}) {
        EXPECT_EQ(Ref(page.FindDescendant(element))->ActiveInHierarchy(), shown) << element;
    }
    Play("tap Travel\nwait-for 701_CityLoading\nwait-for 020_MainMenu\nexpect city == sanfrancisco");
}

TEST_F(WorldMapTest, TurnsLastLongerTheFurtherTheyGoWithinTheirLimits) {
    OpenMap();
    const MapAutomation& automation = *Scenes::FindFirst<MapAutomation>();
    for (const auto& [degrees, seconds] : {std::pair(180.0f, 1.2f), {90.0f, 0.75f}, {10.0f, 0.4f}, {0.0f, 0.4f}}) {
        EXPECT_FLOAT_EQ(automation.TurnDuration(degrees), seconds) << degrees;
    }
}

TEST_F(WorldMapTest, WithoutTheWorldMapTheHomeScreenOffersNoTour) {
    GameDataManager::Instance().Cities()->WorldMapActive = false;
    Play("tap OpenCharacters\nwait-for 200_Me\nwait 1\nkey escape\nwait-for 020_MainMenu\nwait 1");
    const Node& home = *Ref(Navigator().SliceManager()->GetActiveSliceIfContains("slice_MainMenu"))->GetNode();
    EXPECT_FALSE(Ref(home.FindDescendant("OpenMap"))->ActiveSelf());
    EXPECT_FALSE(Ref(home.FindDescendant("TourTime"))->ActiveSelf());
}

TEST_F(WorldMapTest, ANewSeasonsCityWelcomesThePlayerOnce) {
    EXPECT_EQ(CurrentProfile().UISeen().LastSeasonShownId, "sanfrancisco") << "a new player starts in this season";
    CurrentProfile().UISeen().LastSeasonShownId = "bali";
    CurrentProfile().Stats().TotalRuns = 2;
    Play("tap OpenCharacters\nwait-for 200_Me\nwait 1\nkey escape\nwait-for 703_WelcomeCity\nwait 1");
    EXPECT_EQ(TextOf("Title"), "Welcome to San Francisco!");
    EXPECT_EQ(CurrentProfile().UISeen().LastSeasonShownId, "sanfrancisco");
    EXPECT_TRUE(Find("Time").ActiveInHierarchy()) << "the season's time left";

    Play("tap Go\nwait-for 020_MainMenu\nwait 1\ntap OpenCharacters\nwait-for 200_Me\nwait 1\nkey escape\nwait 2");
    EXPECT_EQ(Navigator().CurrentView()->Name(), "020_MainMenu") << "once per featured city";
}

TEST_F(WorldMapTest, AChallengesTripLeadsToItsCitysHomeScreenAndBack) {
    ChallengeManager& challenges = AppManagers::Challenges();
    const ChallengeList current = challenges.GetCurrentChallenges();
    ASSERT_FALSE(current.empty());
    challenges.SetCurrentChallenge(current.front());
    bool arrived = false;
    const auto trip = std::make_shared<TravelingStateInfo>();
    trip->TargetCityID = "bali";
    trip->TargetChallenge = current.front();
    trip->OnLoadCitySuccess = [&arrived] { arrived = true; };
    Resources::Load<ViewConfig>("ui/views/704_ChallengeLoading")->NavigateToHere(trip, true);
    Play("wait-for 705_MainMenuCity\nwait 1");
    EXPECT_TRUE(arrived);
    EXPECT_EQ(ThemeSystem::Instance().CurrentCity(), "bali");

    Play("tap Back\nwait-for 704_ChallengeLoading\nwait-for 300_Challenges\nwait 1");
    EXPECT_EQ(ThemeSystem::Instance().CurrentCity(), "sanfrancisco");
    EXPECT_FALSE(challenges.HasCurrentChallenge());
}

/// The cities of the strip's live pages, with "" for an empty one.
std::vector<std::string> PageCities(const CityPanelCarousel& carousel) {
    std::vector<std::string> cities;
    for (const Ref<RectTransform>& page : carousel.Pages()) {
        const auto* popup = page->GetComponent<CityInteractionPopup>();
        cities.push_back(popup && popup->FocusedMarker() ? popup->FocusedMarker()->CityId() : "");
    }
    return cities;
}

TEST_F(WorldMapTest, TheCityStripKeepsThePagesAroundTheFocusedCityAndASwipeFarEnoughMovesItOnByOne) {
    OpenMap();
    Play("tap Berlin\nwait 1.5");
    CityPanelCarousel& carousel = *Ref(Scenes::FindFirst<CityPanelCarousel>());
    ASSERT_EQ(PageCities(carousel), (std::vector<std::string>{"newYork", "berlin", "bali"}));
    const std::vector<Ref<RectTransform>> before = carousel.Pages();
    carousel.Show(1);
    EXPECT_EQ(carousel.Pages(), before) << "the same city again keeps its pages";

    std::vector<std::pair<int, float>> changes;
    carousel.OnElementChanged.AddListener(&scope,
                                          [&](int page) { changes.emplace_back(page, carousel.CurrentSwipeDelta()); });
    Play("drag Carousel -120 0\nwait 1");
    EXPECT_TRUE(changes.empty()) << "a short swipe springs back";
    EXPECT_EQ(Map().FocusedMarker()->CityId(), "berlin");

    Play("drag Carousel -700 0");
    driver.Step(3);
    ASSERT_TRUE(carousel.IsSnapping());
    EXPECT_GT(carousel.CurrentSwipeDelta(), 0);
    EXPECT_LT(carousel.CurrentSwipeDelta(), 1);
    Play("wait 1");
    ASSERT_EQ(changes, (std::vector<std::pair<int, float>>{{2, 1.0f}}));
    EXPECT_EQ(carousel.CurrentSwipeDelta(), 0) << "at rest on the new page";
    EXPECT_EQ(PageCities(carousel), (std::vector<std::string>{"berlin", "bali", "sanfrancisco"}));
    EXPECT_EQ(carousel.Pages()[0], before[1]) << "the pages that stay are kept";
    EXPECT_EQ(Map().FocusedMarker()->CityId(), "bali");
    EXPECT_EQ(Scenes::FindFirst<PaginationWidget>()->CurrentPage(), 2);
    // Side by side again, the new current page in the middle of the strip.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(carousel.Pages()[i]->GetNode()->LocalPosition().x, (i - 1) * 1440.0f, 1) << i;
    }

    // The strip wraps: the first city's previous page is the last city.
    Map().SwitchToCityMode("newYork");
    Play("wait 1.5");
    EXPECT_EQ(PageCities(carousel), (std::vector<std::string>{"lapland", "newYork", "berlin"}));
    Play("drag Carousel 700 0\nwait 1");
    EXPECT_EQ(changes.back().first, 5);
    EXPECT_EQ(Map().FocusedMarker()->CityId(), "lapland");

    // Closed, the strip lets the taps through to the globe's buttons, and the same city builds new pages.
    const std::vector<Ref<RectTransform>> shown = carousel.Pages();
    Play("tap Close\nwait 1");
    EXPECT_EQ(Map().CurrentMode(), MapUIMode::World);
    EXPECT_EQ(carousel.CurrentPage(), -1);
    Play("tap Lapland\nwait 1.5");
    EXPECT_EQ(carousel.CurrentPage(), 5);
    EXPECT_NE(carousel.Pages()[1], shown[1]);
}

/// A strip of its own, which does not wrap, over markers of the first cities.
TEST_F(WorldMapTest, AStripThatDoesNotWrapEndsInEmptyPagesAndHasNoPagesWithoutCities) {
    Slice& page = Open(
        "{Carousel: {rect: {size: [1440, 1000]}, ScrollRect: {content: ./Strip, horizontal: true, vertical: false}, "
        "RectMask: {}, UIElementSpawner: {elementsRoot: ./Strip, useSpawnPool: false}, CityPanelCarousel: "
        "{uiElementSpawner: ., panelTemplate: ui/map/city_page, emptyPageTemplate: ui/map/city_empty_page, "
        "scrollRect: .}, children: {Strip: {rect: stretch, HorizontalLayoutGroup: {}}}}}");
    CityPanelCarousel& carousel = *Ref(Find("Carousel").GetComponent<CityPanelCarousel>());
    std::vector<Ref<MapCityMarker>> markers;
    for (const char* id : {"newYork", "berlin"}) {
        auto* marker = Node::Create(id, page.GetNode())->AddComponent<MapCityMarker>();
        marker->SetData(AppManagers::Cities().GetCity(id));
        markers.emplace_back(marker);
    }
    carousel.SetData(nullptr, markers);
    carousel.Show(0);
    EXPECT_EQ(PageCities(carousel), (std::vector<std::string>{"", "newYork", "berlin"}));
    Play("wait 0.5\ndrag Carousel 700 0\nwait 1");
    EXPECT_EQ(carousel.CurrentPage(), 0) << "nothing before the first city";
    carousel.Show(1);
    EXPECT_EQ(PageCities(carousel), (std::vector<std::string>{"newYork", "berlin", ""}));
    Play("wait 0.5\ndrag Carousel -700 0\nwait 1");
    EXPECT_EQ(carousel.CurrentPage(), 1) << "nor after the last";

    carousel.SetData(nullptr, {});
    carousel.Show(0);
    EXPECT_EQ(PageCities(carousel), (std::vector<std::string>{"", "", ""}));
}

/// A drag of the same length, and the coasting after it, at 30, 60 and 144 frames a second.
class WorldMapAtFrameRate : public RunTest, public testing::WithParamInterface<int> {
protected:
    WorldMapAtFrameRate() : RunTest(GetParam()) {}
};

TEST_P(WorldMapAtFrameRate, DraggingAndCoastingTurnTheGlobeAlike) {
    Play("tap OpenMap\nwait-for 700_WorldMap\nwait 1");
    const float start = Yaw();
    const Vector2 from = Vector2(Screen::Size()) * Vector2(0.3f, 0.3f);
    driver.Drag(from, from + Vector2(200, 0), 0.3);
    const float dragged = std::abs(Math::DeltaAngle(start, Yaw()));
    driver.Wait(3);
    const float all = std::abs(Math::DeltaAngle(start, Yaw()));

    // 200 pixels at 96 to the inch, at 25 degrees an inch; the frame in which the finger lifts coasts a little.
    const float drag = 200.0f / 96 * 25;
    EXPECT_GE(dragged, drag - 0.5f);
    EXPECT_LE(dragged, drag + 5);
    // Then the speed of the drag, 174 degrees a second, keeps 92 % a sixtieth of a second: about 11.5 sixtieths of it.
    EXPECT_NEAR(all - drag, drag / 0.3f * 0.92f / 0.08f / 60, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Rates, WorldMapAtFrameRate, testing::Values(30, 60, 144));

// A bubble that explains the token or the event coins leaves the pictures, the heading, the season's time and the way
// on in sight, also in a language of longer words.
TEST_F(WorldMapTest, TheWelcomesTooltipsLeaveWhatTheyExplainAndTheWayOnInSight) {
    for (const char* language : {"en", "de"}) {
        Play(fmt::format("language {}\nwait 0.5", language));
        for (const Vector2Int& size : {Vector2Int(540, 960), {720, 960}, {432, 960}, {1080, 1920}}) {
            Screen::SetSize(size);
            for (const char* button : {"TokenInfo", "CoinsInfo"}) {
                SCOPED_TRACE(fmt::format("{} at {}x{} in {}", button, size.x, size.y, language));
                Play(
                    fmt::format("open-view ui/views/703_WelcomeCity\nwait-for Go\nwait 0.5\ntap {}\nwait 0.8", button));
                const Rect bubble = OnScreen(*Ref(Find("Safe").FindDescendant("Bubble")));
                for (const char* other : {"NewSeason", "Token", "Coins", "Timer", "Go"})
                    EXPECT_FALSE(bubble.Overlaps(OnScreen(Find(other)))) << other;
                EXPECT_GE(bubble.x, 0.0f);
                EXPECT_LE(bubble.XMax(), static_cast<float>(size.x));
                Play("tap Bubble\nwait-gone Bubble\ntap Go\nwait-for 020_MainMenu\nwait 0.5");
            }
        }
    }
    Screen::SetSize({540, 960});
}

}  // namespace
}  // namespace Quarn::Corvane
