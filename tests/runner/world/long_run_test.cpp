// The whole game on the real track, played by touches.

#include <gmock/gmock.h>

#include <sstream>

#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "drive/autoplayer.h"
#include "drive/script.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "foundation/io/environment.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/moving_train.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {
namespace {

bool WantsLongTests() { return EnvironmentUtility::HasEnvironmentVariable("CORVANE_LONG_TESTS"); }

/// A fresh launch, in the first frame of a run. A logged error throws from whatever runs frames.
class LiveRun {
public:
    /// In the city of that id, where one is given.
    LiveRun(uint64_t seed, int framesPerSecond, const std::string& city = "")
        : _driver({.seed = seed, .framesPerSecond = framesPerSecond}, _output) {
        ScriptRunner(_driver).Run("skip-tutorial\nwait-for 020_MainMenu");
        if (!city.empty()) {
            ThemeSystem::Instance().TravelTo(city);
            _driver.WaitUntil([] { return ThemeSystem::Instance().IsRouteReady(); });
        }
        ScriptRunner(_driver).Run("tap Play\nwait-until runState == Playing 5");
        _runner = Scenes::FindFirst<CharacterInfo>();
        _player.emplace(*_runner->Motor());
        _start = Time::UnscaledElapsed();
    }

    /// One frame of each.
    void Play() {
        _player->Play(1.0f / static_cast<float>(_driver.Options().framesPerSecond));
        _driver.Step();
    }
    void Watch() { _driver.Step(); }
    /// Lines of a `corvane-drive` script.
    void Play(const std::string& lines) { ScriptRunner(_driver).Run(lines); }

    bool IsAlive() const { return _runner->Stumble()->IsAlive(); }
    double Seconds() const { return Time::UnscaledElapsed() - _start; }
    Vector3 Position() const { return _runner->Motor()->WorldPlacerPosition(); }
    RouteGenerationSystem& Route() const { return *SystemProvider::GetSystem<RouteGenerationSystem>(); }

    std::string Whereabouts() const {
        const Chunk* chunk = Route().Context().ChunkBuilder->FindCurrentChunk(Position());
        if (!chunk) return fmt::format("after {:.0f} s", Seconds());
        return fmt::format("after {:.0f} s, in {} at ({:.0f}, {:.0f}, {:.0f})", Seconds(), chunk->Name(), Position().x,
                           Position().y, Position().z - chunk->StartZ());
    }

private:
    std::ostringstream _output;
    Driver _driver;
    Ref<CharacterInfo> _runner;
    std::optional<Autoplayer> _player;
    double _start = 0.0;
};

class Autoplay : public testing::TestWithParam<int> {};

TEST_P(Autoplay, SurvivesFiveMinutes) {
    const int seeds = WantsLongTests() ? 10 : 1;
    std::vector<std::string> deaths;
    for (int seed = 1; seed <= seeds; ++seed) {
        LiveRun run(seed, GetParam());
        while (run.IsAlive() && run.Seconds() < 300.0) run.Play();
        if (!run.IsAlive()) deaths.push_back(fmt::format("seed {} died {}", seed, run.Whereabouts()));
    }
    fmt::print("{} of {} survived. {}\n", seeds - std::ssize(deaths), seeds, fmt::join(deaths, "; "));
    EXPECT_LE(std::ssize(deaths), seeds / 10);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Autoplay, testing::Values(30, 60, 144), testing::PrintToStringParamName());

TEST(LongRun, ARunnerLeftAloneCrashes) {
    for (int seed = 1; seed <= (WantsLongTests() ? 10 : 2); ++seed) {
        LiveRun run(seed, 30);
        while (run.IsAlive() && run.Seconds() < 60.0) run.Watch();
        EXPECT_FALSE(run.IsAlive()) << "seed " << seed;
    }
}

/// Where everything that is drawn stands, seen from the camera.
std::vector<std::pair<Ref<Renderer>, Vector3>> Scenery() {
    std::vector<std::pair<Ref<Renderer>, Vector3>> scenery;
    const Vector3 eye = Camera::Main()->GetNode()->Position();
    for (Renderer* renderer : Renderer::All()) {
        const Vector3 offset = renderer->GetNode()->Position() - eye;
        if (offset.z > -50.0f && offset.z < 1100.0f) scenery.emplace_back(renderer, offset);
    }
    return scenery;
}

void ExpectWholeAndDressedWithinSight(const LiveRun& run) {
    float covered = run.Position().z - 100.0f;
    for (const Chunk* chunk : run.Route().Context().ChunkBuilder->Chunks()) {
        const bool isDressed = static_cast<const CorvaneChunk*>(chunk)->GraphicsSpawned();
        if (isDressed && chunk->StartZ() <= covered) covered = std::max(covered, chunk->ExitAnchorWorldPosition().z);
    }
    EXPECT_GE(covered, run.Position().z + Camera::Main()->FarClipPlane()) << run.Whereabouts();
}

/// Whether something stands on the track, or an oncoming train is drawn, from just behind the lens to as far ahead of
/// the runner as the camera looks.
bool IsAnythingNear(const LiveRun& run) {
    constexpr float Ahead = 100.0f;
    const float lens = Camera::Main()->GetNode()->Position().z;
    const Bounds stretch = Bounds::FromMinMax({-50.0f, 0.5f, lens - 2.0f}, {50.0f, 100.0f, run.Position().z + Ahead});
    std::array<Ref<Collider>, 4> found;
    if (Physics::OverlapBox(stretch.center, stretch.extents, found, Math::Identity, Layers::Environment.Mask(),
                            QueryTriggers::Ignore) > 0) {
        return true;
    }
    return std::ranges::any_of(Scenes::FindAll<MovingTrain>(), [&](const MovingTrain* train) {
        const std::optional<Bounds> drawn = train->DrawnBounds();
        return drawn && drawn->Intersects(stretch);
    });
}

// Played by touches in every city, with a crash now and then on foot and on a board, each of which clears the track
// ahead: the camera rises over its place in the shot only near what is there, and is down again soon after.
TEST(LongRun, TheCameraRisesOnlyOverWhatIsThereInEveryCity) {
    constexpr float MostLiftOverNothing = 1.0f;
    constexpr int FramesToComeDown = 20;
    constexpr double Between = 12.0;  ///< Seconds of play between crashes.
    constexpr int MostRevives = 5;    ///< Of a run, for keys: each costs twice the last, up to a cap.
    const double seconds = WantsLongTests() ? 360.0 : 120.0;
    for (const char* city : {"newYork", "berlin", "bali", "sanfrancisco", "peru", "lapland"}) {
        LiveRun run(1, 60, city);
        run.Play("grant Currency Keys 1000\ngrant Currency Hoverboards 100");
        // Keys revive from the first run on.
        GameDataManager::Instance().RunConfiguration()->ReviveCosts->FirstAllowedRunForKeysRevive = 0;
        const auto* camera = Scenes::FindFirst<CameraController>();
        const auto& boards = *SystemProvider::GetSystem<HoverboardSystem>();
        int frames = 0, lifts = 0, overNothing = 0, liftsOverNothing = 0, crashes = 0;
        float highestOverNothing = 0.0f;
        bool wasLifted = false, isOnBoard = false;
        double nextCrash = Between;
        while (run.Seconds() < seconds) {
            if (run.Seconds() < nextCrash) {
                run.Play();
            } else {
                // Every other crash on a board, and every one once the revives that keys buy run out: left alone
                // once the board is out.
                if ((crashes % 2 == 1 || crashes >= 2 * MostRevives) && !isOnBoard) {
                    run.Play("raise ActivateHoverboard\nwait 0.5");
                    isOnBoard = true;
                }
                run.Watch();
            }
            const bool hasCrashed = !run.IsAlive() || (isOnBoard && !boards.HasActiveHoverboard());
            if (hasCrashed) {
                ++crashes;
                isOnBoard = false;
                nextCrash = run.Seconds() + Between;
                if (!run.IsAlive())
                    run.Play("wait-for 130_Revive\ntap ReviveWithKeys\nwait-until runState == Playing 10");
            }
            if (!run.IsAlive()) continue;
            ++frames;
            overNothing = IsAnythingNear(run) ? 0 : overNothing + 1;
            const bool isLifted = camera->Lift() > MostLiftOverNothing;
            if (isLifted && !wasLifted) ++lifts;
            if (isLifted && overNothing > FramesToComeDown) {
                if (overNothing == FramesToComeDown + 1 || !wasLifted) ++liftsOverNothing;
                highestOverNothing = std::max(highestOverNothing, camera->Lift());
            }
            wasLifted = isLifted;
        }
        fmt::print("{}: {} frames, {} crashes, {} lifts, {} over nothing (at most {:.1f})\n", city, frames, crashes,
                   lifts, liftsOverNothing, highestOverNothing);
        EXPECT_EQ(liftsOverNothing, 0) << city << ", " << run.Whereabouts();
        EXPECT_GE(crashes, 2) << city;
    }
}

TEST(LongRun, PassesTwoWorldShiftsWithoutAJumpAGapOrGrowth) {
    std::vector<std::string> warnings;
    LiveRun run(1, 30);
    const LogHook hook([&](const LogEntry& entry) {
        if (entry.severity == Severity::Warning) warnings.emplace_back(entry.message);
    });

    std::vector<size_t> componentsAtShift;
    while (componentsAtShift.size() < 2) {
        ASSERT_TRUE(run.IsAlive()) << run.Whereabouts();
        ASSERT_FALSE(HasFailure());
        const float start = run.Route().StartPos().z;
        const bool isShiftNear = run.Position().z > run.Route().WorldResetDistance() - 50.0f;
        const auto before = isShiftNear ? Scenery() : decltype(Scenery())();
        run.Play();
        ExpectWholeAndDressedWithinSight(run);
        if (run.Route().StartPos().z == start) continue;

        ASSERT_GT(before.size(), 100u);
        const Vector3 eye = Camera::Main()->GetNode()->Position();
        for (const auto& [renderer, offset] : before) {
            if (!renderer || !renderer->GetNode()->ActiveInHierarchy()) continue;
            // An oncoming train closes in by about ten units in a frame.
            EXPECT_LT(glm::distance(renderer->GetNode()->Position() - eye, offset), 15.0f) << renderer->Name();
        }
        for (Renderer* renderer : Renderer::All()) {
            EXPECT_LT(renderer->WorldBounds().Max().z, 5000.0f) << renderer->Name() << " has stayed behind";
        }
        componentsAtShift.push_back(Scenes::FindAll<Component>(true).size());
    }
    // The fallback section is announced by a warning.
    EXPECT_THAT(warnings, testing::IsEmpty());
    // The pools have all but reached their size by the first shift.
    EXPECT_LT(componentsAtShift[1], componentsAtShift[0] * 11 / 10);
}

}  // namespace
}  // namespace Quarn::Corvane
