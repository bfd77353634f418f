#include <random>

#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/framework/widgets/thinking_overlay.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

/// A screen's wait: it belongs to the screen, as a method of it would.
Task<> WaitOnScreen(const Slice& /*owner*/, Task<> answer) {
    const BusyGuard busy = BusyGuard::LayerAndInput();
    co_await answer;
}

class NavigationTest : public PageTest {
protected:
    static bool IsSettled() { return !Navigator().IsNavigating() && !InteractionBlocker::IsBlocking(); }

    /// A view with one slice of its own.
    static ViewConfig* AddView(const std::string& name, const std::string& view, const std::string& slice) {
        Resources::AddFile("test/slice_" + name + ".yaml", slice);
        Resources::AddFile("test/" + name + ".yaml", fmt::format("{}\nsliceConfigList: [test/slice_{}]", view, name));
        return Resources::Load<ViewConfig>("test/" + name);
    }

    static std::string Using(std::string_view transition) {
        return fmt::format("type: ViewConfig\nshowTransitionConfig: {0}\nhideTransitionConfig: {0}", transition);
    }

    /// The world's camera is the one tagged as the main camera, while it is on.
    static bool WorldIsDrawn() { return Camera::Main() != nullptr; }

    /// Starts a navigation or a go-back, by a call or a script, and steps until it has settled. Returns whether the
    /// world was on when each of those frames was drawn: in every one, in none, or in some.
    enum class World { Drawn, Hidden, Both };
    World StepThrough(const std::function<void()>& start) {
        bool drawn = false;
        bool hidden = false;
        Scope watching;
        Application::Current().Phase(FramePhase::Draw).AddListener(&watching, [&] {
            (WorldIsDrawn() ? drawn : hidden) = true;
        });
        start();
        driver.Step(1);
        EXPECT_TRUE(driver.WaitUntil([] { return IsSettled() && !Navigator().HasNavigationQueued(); }, 5));
        return drawn && hidden ? World::Both : drawn ? World::Drawn : World::Hidden;
    }
    World Open(const std::string& view) {
        return StepThrough([&] { Navigator().NavigateTo(Resources::Load<ViewConfig>(view)); });
    }
    World Back() {
        return StepThrough([] { Navigator().GoBack(); });
    }
};

TEST_F(NavigationTest, AViewWhoseTransitionCannotRunStillOpensAndCloses) {
    const std::string whole = "base: ui/widgets/slice\nSlice: {}";
    const std::string withoutTargets = "Slice: {}\nchildren: {Camera: {Camera: {}}}";
    const std::string withBareTarget =
        "Slice: {}\nAnimationTargets: {defaultPanel: $Panel, allTargets: [$Panel]}\n"
        "children: {Camera: {Camera: {}}, Panel: {rect: stretch}}";
    const struct {
        std::string name, view, slice;
    } cases[] = {
        {"1_NoConfig", "type: ViewConfig", whole},
        {"2_NoTargets", Using("ui/transitions#Fade"), withoutTargets},
        {"3_NoAnimator", Using("ui/transitions#Pop"), withBareTarget},
        {"4_NothingToSlide", Using("ui/transitions#SlideLeft"), withBareTarget},
    };
    driver.Allow("transistion config");
    ViewConfig* home = Navigator().CurrentView();
    for (const auto& [name, viewYaml, sliceYaml] : cases) {
        SCOPED_TRACE(name);
        ViewConfig* view = AddView(name, viewYaml, sliceYaml);
        Navigator().NavigateTo(view);
        ASSERT_TRUE(driver.WaitUntil(IsSettled, 1));
        EXPECT_EQ(Navigator().CurrentView(), view);
        Navigator().GoBack();
        ASSERT_TRUE(driver.WaitUntil(IsSettled, 1));
        EXPECT_EQ(Navigator().CurrentView(), home);
    }
}

TEST_F(NavigationTest, ADialogWithNothingToSayClosesItself) {
    Play("open-view ui/views/90_Dialog\nwait 1\nexpect view == 020_MainMenu");
    EXPECT_TRUE(IsSettled());
}

TEST_F(NavigationTest, NoOrderOfTapsAndBackPressesHangsNavigation) {
    // Each page is a row of buttons that lead to every other page, and back.
    const std::vector<std::string> kinds = {
        "base: ui/view_kinds#Screen",
        "base: ui/view_kinds#Popup",
        "base: ui/view_kinds#Overlay",
        Using("ui/transitions#SlideLeft"),
        Using("{base: ui/transitions#Pop, offset: 0.1}") + "\nhidePrevious: false",
        Using("ui/transitions#Fade") + "\nblockInteractionDuringTransition: false",
    };
    std::string page =
        "base: ui/widgets/slice\nSlice: {}\nset:\n  Safe:\n    HorizontalLayoutGroup: {expand: true}\n    children:\n";
    const auto addButton = [&](std::string_view name, std::string_view navigation) {
        page += fmt::format(
            "      {}: {{base: ui/widgets/pressable, Navigation: {{{}}}, "
            "QUARNButton: {{clickFrameDelay: 0, onClick: {{target: ., call: ExecuteNavigation}}}}}}\n",
            name, navigation);
    };
    addButton("Back", "goBack: true");
    for (size_t i = 0; i < kinds.size(); ++i)
        addButton(fmt::format("To{}", i), fmt::format("navigationTarget: test/{}_Page", i));
    for (size_t i = 0; i < kinds.size(); ++i) {
        Resources::AddFile(fmt::format("test/slice_Page{}.yaml", i), page);
        // Every other page shares a slice with its neighbours.
        Resources::AddFile(fmt::format("test/{}_Page.yaml", i),
                           fmt::format("{}\nsliceConfigList: [{}test/slice_Page{}]", kinds[i],
                                       i % 2 ? "ui/slices/slice_Backdrop, " : "", i));
    }
    Play("open-view test/0_Page");
    Navigator().ClearNavigationHistory();

    int navigations = 0;
    Navigator().OnNavigationDone.AddListener(&scope, [&] { ++navigations; });
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        for (int action = 0; action < 15; ++action) {
            if (random() % 5 < 2) {
                Play("key escape");
            } else {
                driver.Tap({static_cast<float>(random() % driver.Options().size.x), 400.0f});
            }
            driver.Step(static_cast<int>(random() % 12));
        }
        ASSERT_TRUE(driver.WaitUntil([] { return IsSettled() && !Navigator().HasNavigationQueued(); }, 5))
            << "round " << round;
        const Slice* top = Navigator().SliceManager()->GetTopMostSlice();
        ASSERT_EQ(top->SliceName(), Navigator().CurrentView()->SliceConfigList().back().SliceName())
            << "round " << round;
    }
    EXPECT_GT(navigations, 100);
}

TEST_F(NavigationTest, TheBlockerCountsItsHoldersAndANavigationReleasesOnlyItsOwnHold) {
    ViewConfig* home = Navigator().CurrentView();
    BusyGuard first = BusyGuard::Input();
    BusyGuard second = BusyGuard::Input();
    first.Release();
    first.Release();
    EXPECT_TRUE(InteractionBlocker::IsBlocking());
    // A navigation that blocks input while it runs ends with the earlier hold still in place.
    ViewConfig* page = AddView("1_Page", "base: ui/view_kinds#Screen", "base: ui/widgets/slice\nSlice: {}");
    Navigator().NavigateTo(page);
    ASSERT_TRUE(driver.WaitUntil([] { return !Navigator().IsNavigating(); }, 2));
    EXPECT_TRUE(InteractionBlocker::IsBlocking());
    EXPECT_EQ(InteractionBlocker::Instance()->HolderCount(), 1);

    // Nor does the back key move the screen below while input is held.
    Play("key escape\nwait 0.5");
    EXPECT_EQ(Navigator().CurrentView(), page);
    BusyGuard moved = std::move(second);
    second.Release();
    EXPECT_TRUE(InteractionBlocker::IsBlocking());
    moved.Release();
    EXPECT_FALSE(InteractionBlocker::IsBlocking());
    Play("key escape\nwait 0.5");
    EXPECT_EQ(Navigator().CurrentView(), home);
}

TEST_F(NavigationTest, AWaitWhoseScreenIsGoneLetsGoOfTheBusyLayerAndTheBlocker) {
    ViewConfig* home = Navigator().CurrentView();
    ViewConfig* page = AddView("1_Page", "base: ui/view_kinds#Popup", "base: ui/widgets/slice\nSlice: {}");
    // One wait gets its answer after its screen has gone, and the other never does.
    const TaskSource<> late;
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered late" : "never answered");
        const Task<> answer = answered ? late.GetTask() : TaskSource<>().GetTask();
        Navigator().NavigateTo(page);
        ASSERT_TRUE(driver.WaitUntil(IsSettled, 2));
        const Task<> wait = WaitOnScreen(*Navigator().SliceManager()->GetTopMostSlice(), answer);
        driver.Step(5);
        EXPECT_TRUE(ThinkingOverlay::IsShowing());
        Play("key escape\nwait 0.3");
        ASSERT_EQ(Navigator().CurrentView(), page) << "the back key leaves a screen that waits";

        Navigator().GoBack();
        ASSERT_TRUE(driver.WaitUntil([] { return !Navigator().IsNavigating(); }, 2));
        driver.Step(2);
        late.TrySetResult();
        EXPECT_TRUE(driver.WaitUntil([] { return !ThinkingOverlay::IsShowing() && IsSettled(); }, 3));
        EXPECT_TRUE(wait.IsCanceled());
        EXPECT_EQ(Navigator().CurrentView(), home);
    }
    // And the home screen answers a tap.
    Play("tap OpenShop\nwait-for 500_Shop");
}

TEST_F(NavigationTest, TheWorldIsDrawnUnlessAViewCoversTheWholeScreen) {
    ASSERT_TRUE(WorldIsDrawn());
    // The shop fades in over the world, which goes once it is covered; the top bar, kept from the home screen, is
    // shown at once and does not cover the world by itself.
    EXPECT_EQ(Open("ui/views/500_Shop"), World::Both);
    EXPECT_FALSE(WorldIsDrawn());
    // A pop-up over a screen that covers the world does not bring it back, coming or going.
    EXPECT_EQ(Open("ui/views/910_Settings"), World::Hidden);
    EXPECT_EQ(Back(), World::Hidden);
    // Leaving the shop, the world is there in the first frame, before the shop fades out.
    EXPECT_EQ(Back(), World::Drawn);
    EXPECT_EQ(Navigator().CurrentView()->Name(), "020_MainMenu");

    // From one screen to the next, and back to the home screen in one step.
    EXPECT_EQ(Open("ui/views/340_SeasonHunt"), World::Both);
    EXPECT_EQ(Open("ui/views/200_Me"), World::Hidden);
    EXPECT_EQ(Open("ui/views/020_MainMenu"), World::Drawn);

    // The run and what opens over it keep the world; the screens after it do not.
    StartRun();
    EXPECT_TRUE(WorldIsDrawn());
    EXPECT_EQ(StepThrough([&] { Play("key escape"); }), World::Drawn);
    EXPECT_EQ(Navigator().CurrentView()->Name(), "110_Pause");
    EXPECT_EQ(StepThrough([&] { Play("tap Quit"); }), World::Drawn);
    EXPECT_EQ(Navigator().CurrentView()->Name(), "111_LeaveRun");
    EXPECT_EQ(StepThrough([&] { Play("key escape"); }), World::Drawn);
    EXPECT_EQ(Navigator().CurrentView()->Name(), "110_Pause");
    EXPECT_EQ(StepThrough([&] { Play("tap Quit\ntap Leave"); }), World::Both);
    EXPECT_EQ(Navigator().CurrentView()->Occlusion(), ViewOcclusion::FullScreen) << Navigator().CurrentView()->Name();
    EXPECT_FALSE(WorldIsDrawn());
}

TEST_F(NavigationTest, AQuestionThatAWaitDependsOnCanBeAnswered) {
    BusyGuard busy = BusyGuard::LayerAndInput();
    {
        const BusySuspension outer;
        const BusySuspension inner;
        EXPECT_FALSE(BusyGuard::IsScreenBusy());
        EXPECT_TRUE(ThinkingOverlay::IsShowing());
    }
    EXPECT_TRUE(ThinkingOverlay::IsCovering());
    EXPECT_TRUE(InteractionBlocker::IsBlocking());

    // The wait may end while the question is open: a hold that comes after it blocks all the same.
    {
        const BusySuspension asking;
        busy.Release();
        const BusyGuard next = BusyGuard::Input();
        EXPECT_TRUE(InteractionBlocker::IsBlocking());
    }
    EXPECT_FALSE(InteractionBlocker::IsBlocking());
}

}  // namespace
}  // namespace Quarn::Corvane
