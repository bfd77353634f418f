// A runner killed wherever a move takes it, over or against whatever the track sets in its way, on foot, with a power
// running or on a board, at the start of a run and at its top speed, comes to its death soon after: the revive offer
// follows as it does after a crash on the ground. A board that takes the crash has the runner on the ground again.

#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/motor_states.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/powers/power.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/run_session_data.h"
#include "runner/world/chunks/chunk.h"
#include "support/game/run_test.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

constexpr float Column = 22.5f;  ///< Of a lane map.

/// What a chunk sets in the middle lane, and how far past the front of it (a column of the map) the runner is killed.
struct Thing {
    const char* name;
    const char* middleLane;
    int front;
    std::vector<float> killsAt;
    const char* tunnel = "";
};

const Thing Things[] = {
    {"jump barrier", "........J.......", 8, {-3.0f, 0.0f, 1.0f, 2.5f}},
    {"roll barrier", "........R.......", 8, {-3.0f, 0.0f, 1.0f, 2.5f}},
    {"buffer stop", "........#.......", 8, {-3.0f, 1.0f, 11.0f, 21.0f}},
    {"closed gate", "........H.......", 8, {-3.0f, 1.0f, 11.0f}},
    {"train's front", "........TTTTTT..", 8, {-3.0f, 0.5f, 30.0f}},
    {"flat wagon", "........FFF.....", 8, {-3.0f, 1.0f, 34.0f, 66.0f}},
    {"ramp", "........///TTT..", 8, {5.0f, 30.0f, 60.0f, 70.0f}},
    // Up the ramp onto the roofs, and over their end.
    {"roofs' end", ".///TTTTTT......", 10, {-30.0f, -2.0f, 0.0f, 3.0f, 20.0f}},
    {"roofs under a tunnel", ".///TTTTTTTTTTTT", 8, {5.0f, 30.0f, 60.0f}, "tunnel: {from: 8, to: 16}, "},
    {"tunnel", "................", 8, {-3.0f, 10.0f, 50.0f}, "tunnel: {from: 8, to: 16}, "},
};

/// The pogo stick's bounce and the jetpack's flight start with their pickup; every other move is a jump.
enum class Move { Jump, Bounce, Flight };

struct Mode {
    const char* name;
    const char* pickup = "";  ///< The channel of the power picked up before the move.
    Move move = Move::Jump;
    const char* board = "";
};

const Mode Modes[] = {
    {"on foot"},
    {"with a magnet", "MagnetPickedUp"},
    {"in super sneakers", "SneakersPickedUp"},
    {"on a pogo stick", "PogostickPickedUp", Move::Bounce},
    {"after a jetpack's flight", "JetpackPickedUp", Move::Flight},
    {"on default", "", Move::Jump, "default"},
    {"on melon", "", Move::Jump, "melon"},
    {"on springtail", "", Move::Jump, "springtail"},
    {"on limbo", "", Move::Jump, "limbo"},
    {"on manta", "", Move::Jump, "manta"},
    {"on comet", "", Move::Jump, "comet"},
    {"on volt", "", Move::Jump, "volt"},
    {"on prism", "", Move::Jump, "prism"},
    {"on blip", "", Move::Jump, "blip"},
    {"on skylark", "", Move::Jump, "skylark"},
};

class Deaths : public RunTest, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SetBalance(CurrencyType::Keys, 1000000);
        SetBalance(CurrencyType::Hoverboards, 1000);
        ReviveCostsData& costs = *GameDataManager::Instance().RunConfiguration()->ReviveCosts;
        costs.KeyCostCap = 1000000;
        costs.KeyCostMultiplier = 1;
        // A flight's end is what counts here, not its length.
        Resources::Load<PowerConfig>("run/powers#Jetpack")->BaseDuration = 1.5f;
        if (IsOnBoard()) SelectBoard(GetParam().board);
        StartRun();
        Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
    }

    static bool IsOnBoard() { return *GetParam().board != '\0'; }

    /// At that share of the way from the run's lowest speed to its highest.
    static void SetSpeed(float share) {
        const CharacterMotor& motor = Motor();
        Motor().AdjustSpeedTarget(share - motor.ElapsedRunTime() / motor.Config()->TargetSpeedAccelerationDuration);
    }

    /// Running on the ground in the middle lane with no power, on its board if it has one, and safe until the kill.
    void ComeToRest(float speed) {
        const bool isDown = driver.WaitUntil([] { return Motor().StateAs<RunningState>() && Motor().Grounded(); }, 30);
        ASSERT_TRUE(isDown) << "never back on the ground";
        if (!_isProtected) Stumble().AddInvincibilityOwner(this);
        _isProtected = true;
        if (!IsOnBoard()) {
            System<PowerSystem>().DeactivateAndRemoveAllPowers();
        } else if (!System<HoverboardSystem>().HasActiveHoverboard()) {
            driver.Wait(3.1);  // the board's cool-down
            Raise("ActivateHoverboard");
            driver.Wait(0.3);
            ASSERT_TRUE(System<HoverboardSystem>().HasActiveHoverboard());
        }
        while (Motor().TargetLane() != 0) {
            Motor().ChangeLane(Motor().TargetLane() < 0 ? 1 : -1);
            driver.Wait(0.4);
        }
        SetSpeed(speed);
        driver.Wait(0.2);
    }

    /// The thing's chunk, starting that far ahead and moved back with the world.
    CorvaneChunk& Lay(const Thing& thing, float ahead) {
        const std::string id = fmt::format("deaths/{}", thing.name);
        if (!Resources::Exists(id)) {
            const std::string lanes =
                fmt::format("{0}\\n{1}\\n{0}", std::string(std::strlen(thing.middleLane), '.'), thing.middleLane);
            Resources::AddFile(id + ".yaml",
                               fmt::format("{{base: world/chunk, CorvaneChunk: {{info.spawnBoundaryAssets: "
                                           "false, layout: {{{}track: \"{}\"}}}}}}",
                                           thing.tunnel, lanes));
        }
        CorvaneChunk& chunk = *Instantiate(Resources::Load<CorvaneChunk>(id));
        Node& node = *chunk.GetNode();
        node.SetPosition(Math::Forward * (Motor().WorldPlacerPosition().z + ahead));
        Motor().OnWorldRepositioned.AddListener(
            &node, [&node](float by) { node.SetPosition(node.Position() - Math::Forward * by); });
        chunk.Spawn();
        return chunk;
    }

    /// How far the move goes from where it starts until the runner is down again, on the open track; for a flight,
    /// from its end.
    float Reach(float speed) {
        const auto [known, isNew] = _reaches.try_emplace(speed, 0.0f);
        if (!isNew) return known->second;
        ComeToRest(speed);
        Start();
        if (GetParam().move == Move::Flight) {
            EXPECT_TRUE(driver.WaitUntil([] { return Motor().StateAs<FlyingState>() != nullptr; }, 2));
            EXPECT_TRUE(driver.WaitUntil([] { return Motor().StateAs<FlyingState>() == nullptr; }, 10));
        }
        const float start = RunData().Distance;
        EXPECT_TRUE(driver.WaitUntil([] { return !Motor().Grounded(); }, 1));
        EXPECT_TRUE(driver.WaitUntil([] { return Motor().Grounded(); }, 10));
        known->second = RunData().Distance - start;
        return known->second;
    }

    void Start() {
        if (*GetParam().pickup) Raise(GetParam().pickup);
        if (GetParam().move != Move::Jump) return;
        driver.Step();
        Motor().Jump();
        // The board that jumps again does so at the top of the first.
        if (std::string_view(GetParam().board) == "skylark") {
            driver.WaitUntil([] { return Motor().Velocity.y <= 0.0f; }, 2);
            Motor().Jump();
        }
    }

    /// Starts the move that far before the thing's front, and kills the runner where it has come that far past it, or
    /// where it is held against it.
    void Kill(const Thing& thing, float speed, float before, float at) {
        ComeToRest(speed);
        const std::string where = fmt::format("{} at {:.0f} {:.0f} before the {}, killed {} past its front",
                                              GetParam().name, Motor().ForwardSpeedTarget(), before, thing.name, at);
        CorvaneChunk* chunk = nullptr;
        float front = 0.0f;
        const auto lay = [&](float ahead) {
            chunk = &Lay(thing, ahead - thing.front * Column);
            front = RunData().Distance + ahead;
        };
        if (GetParam().move == Move::Flight) {
            // About where the flight ends, which the route decides once it has begun.
            Start();
            ASSERT_TRUE(driver.WaitUntil([] { return Motor().LandingPoint() != 0.0f; }, 2)) << where;
            lay(Motor().LandingPoint() - Motor().WorldPlacerPosition().z + before);
        } else {
            lay(std::max(before, thing.front * Column) + 30.0f);
            ASSERT_TRUE(driver.WaitUntil([&] { return RunData().Distance >= front - before; }, 10)) << where;
            Start();
        }
        float last = RunData().Distance;
        int heldFrames = 0;
        const bool comes = driver.WaitUntil(
            [&] {
                heldFrames = RunData().Distance < last + 0.01f ? heldFrames + 1 : 0;
                last = RunData().Distance;
                return last >= front + at || heldFrames > 5;
            },
            12);
        ASSERT_TRUE(comes) << where;

        const Vector3 feet = Motor().WorldPlacerPosition();
        const std::string killed = fmt::format("{} at a height of {:.1f} {}", where, feet.y,
                                               Motor().Grounded() ? "on the ground" : "in the air");
        Stumble().RemoveInvincibilityOwner(this);
        _isProtected = false;
        Stumble().Kill({});
        // A board that takes the crash has the runner come down and run on, and so does a power's protection in its
        // own time, unless it crashes again meanwhile.
        if (Stumble().IsAlive()) {
            const bool runsOn = driver.WaitUntil(
                [] { return !Stumble().IsAlive() || (Motor().StateAs<RunningState>() && Motor().Grounded()); },
                IsOnBoard() ? 2 : 12);
            EXPECT_TRUE(runsOn) << killed << ": not yet running on the ground";
            if (IsOnBoard()) ++_takenByBoards;
        }
        if (!Stumble().IsAlive()) {
            ++_deaths;
            const bool isDead = driver.WaitUntil([] { return State() == "Dead"; }, 2);
            EXPECT_TRUE(isDead) << killed << ": still " << State() << ", the body at "
                                << Motor().WorldPlacerPosition().y;
            if (isDead) {
                Play("wait-for 130_Revive\ntap ReviveWithKeys\nwait-until runState == Playing 10");
            } else {
                QuitRun();
                StartRun();
            }
        }
        chunk->Despawn();
        Destroy(chunk->GetNode());
    }

    int _deaths = 0, _takenByBoards = 0;

private:
    std::map<float, float> _reaches;
    bool _isProtected = false;
};

// Where a power protects the runner, only the kills after it has ended take.
TEST_P(Deaths, FollowAKillAnywhere) {
    const std::vector<float> speeds = UnderAddressSanitizer ? std::vector{0.0f} : std::vector{0.0f, 1.0f};
    for (const float speed : speeds) {
        const float reach = Reach(speed);
        for (const Thing& thing : Things) {
            for (const float share : {0.4f, 0.7f, 0.95f}) {
                for (const float at : thing.killsAt) {
                    Kill(thing, speed, share * reach, at);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
    fmt::print("{}: {} deaths, {} crashes taken by the board\n", GetParam().name, _deaths, _takenByBoards);
    EXPECT_GT(IsOnBoard() ? _takenByBoards : _deaths, 0);
}

INSTANTIATE_TEST_SUITE_P(Runner, Deaths, testing::ValuesIn(Modes), [](const auto& info) {
    std::string name = info.param.name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

}  // namespace
}  // namespace Quarn::Corvane
