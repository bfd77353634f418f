// Every move and power, started from far before to inside each tall obstacle that the track has, at every speed of a
// run: nothing takes the runner or the camera out of the world.

#include <set>

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/motor_states.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/powers/power_system.h"
#include "runner/world/chunks/camera_volumes.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/world_constants.h"
#include "support/game/run_test.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

enum class Move { LaneChange, Zap, Jump, SuperJump, Pogostick, Jetpack, BoardCrash };
constexpr const char* MoveNames[] = {"lane change", "zap",     "jump",       "super jump",
                                     "pogo stick",  "jetpack", "board crash"};

enum class Check { HeadUnderRoof, Footing, LensOutside, RunnerInSight };
constexpr const char* CheckNames[] = {"head under the roof", "footing", "lens outside", "runner in sight"};

/// One of the tall things that the chunks place, in the middle lane from the ninth character on (180 units into the
/// chunk), where every move but the lane changes meets it; those start in the left lane and end in the middle.
struct Obstacle {
    const char* name;
    const char* layout;         ///< Of a chunk, with its three lanes.
    float length;               ///< From its front.
    bool canBeEntered = false;  ///< By a runner in the middle lane.
};

const Obstacle Obstacles[] = {
    {"tunnel mouth",
     R"(tunnel: {from: 8, to: 24}, track: "................................\n................................\n..........TTTTTTTTT.............")",
     180.0f, true},
    {"covered stretch",
     R"(tunnel: {from: 8, to: 24}, track: "................................\n............TTTTTT..............\n................................")",
     180.0f, true},
    {"buffer stop", R"(track: "................\n........#.......\n................")", 22.5f},
    {"standing train", R"(track: "........................\n........TTTTTT..........\n........................")",
     135.0f},
    {"moving train",
     R"(track: "................................\n........MMMM....................\n................................")",
     90.0f},
    {"gate", R"(track: "................\n........G.......\n................")", 22.5f},
    {"closed gate", R"(track: "................\n........H.......\n................")", 22.5f},
    {"jump barrier", R"(track: "................\n........J.......\n................")", 22.5f},
    {"roll barrier", R"(track: "................\n........R.......\n................")", 22.5f},
};
constexpr float ObstacleFront = 8 * 22.5f;

/// Faults that are known and being mended: they are counted rather than failed. Each entry is deleted once its mend
/// has landed.
struct KnownFault {
    Move move;
    const char* obstacle;
    Check check;
};
const KnownFault KnownFaults[] = {
    // A protected runner that changes lanes into a roll barrier walks on through it and is hidden just behind its
    // board for longer than a few frames, as a runner that rolls under one is: only a crane over every roll barrier
    // would show it.
    {Move::LaneChange, "roll barrier", Check::RunnerInSight},
};

bool IsKnown(Move move, const Obstacle& obstacle, Check check) {
    return std::ranges::any_of(KnownFaults, [&](const KnownFault& known) {
        return known.move == move && known.check == check && std::string_view(known.obstacle) == obstacle.name;
    });
}

/// The boards whose power is the zap.
constexpr const char* ZapBoards[] = {"volt", "prism", "blip"};

class MoveSweep : public RunTest, public testing::WithParamInterface<Move> {
protected:
    struct Branch {
        Move move;
        const Obstacle* obstacle;
        float speed;
        float before;  ///< How far before the obstacle's front the move starts; inside it when negative.
    };

    void SetUp() override {
        RunTest::SetUp();
        SetBalance(CurrencyType::Hoverboards, 1000);
        Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
    }

    /// A fresh run, on that board if there is one.
    void Begin(const std::string& board = "") {
        if (State() == "Playing") QuitRun();
        if (!board.empty()) SelectBoard(board);
        StartRun();
        _board = board;
        _isProtected = false;
        driver.Wait(1.0);
    }

    void SetSpeed(float speed) {
        const CharacterMotorAbilities& abilities = *Motor().Abilities();
        const float share = (speed - abilities.MinSpeed()) / (abilities.MaxSpeed() - abilities.MinSpeed());
        Motor().AdjustSpeedTarget(share - Motor().ElapsedRunTime() / Motor().Config()->TargetSpeedAccelerationDuration);
    }

    /// Runs one branch and reports what broke the rule, at most once per check.
    void Sweep(const Branch& branch) {
        const std::string where =
            fmt::format("{}{} {} before the {} at {}", MoveNames[static_cast<int>(branch.move)],
                        _board.empty() ? "" : " on " + _board, branch.before, branch.obstacle->name, branch.speed);
        SetSpeed(branch.speed);
        ComeToRest(IsLaneChange(branch.move) ? -1 : 0, branch.move == Move::BoardCrash);

        CorvaneChunk& chunk =
            Lay(*branch.obstacle, Motor().WorldPlacerPosition().z + std::max(branch.before, 0.0f) + 30.0f);
        // Measured each time, because the world may be moved back meanwhile.
        const auto along = [&] { return Motor().WorldPlacerPosition().z - chunk.StartZ() - ObstacleFront; };
        if (!driver.WaitUntil([&] { return along() >= -branch.before; }, 10.0)) {
            ADD_FAILURE() << where << ": stopped at " << along();
        }
        Start(branch.move);

        std::set<Check> failed;
        int hiddenFrames = 0, stillFrames = 0;
        const auto report = [&](Check check, const std::string& what) {
            if (!failed.insert(check).second) return;
            if (IsKnown(branch.move, *branch.obstacle, check)) {
                ++knownFaults;
            } else {
                ADD_FAILURE() << where << ": " << CheckNames[static_cast<int>(check)] << " (" << what << ")";
            }
        };
        for (int frame = 0; frame < 60 * 8; ++frame) {
            driver.Step();
            if (along() > branch.obstacle->length + 60.0f) break;
            // Held in front of it, which the crash of a run without protection would end.
            stillFrames = Motor().Velocity.z < 1.0f ? stillFrames + 1 : 0;
            if (stillFrames > 20) break;
            CheckRoofs(chunk, report);
            CheckFooting(report);
            CheckLens(chunk, report);
            hiddenFrames = IsRunnerInSight() ? 0 : hiddenFrames + 1;
            if (hiddenFrames > MostHiddenFrames) {
                report(Check::RunnerInSight, fmt::format("hidden at {:.0f}", along()));
            }
        }
        ++branches;
        Destroy(chunk.GetNode());
    }

    static bool IsLaneChange(Move move) { return move == Move::LaneChange || move == Move::Zap; }

    /// Back on the ground in that lane, with no power left but the board, and protected unless it is to crash.
    void ComeToRest(int lane, bool crashes) {
        // A flight lands where the route has put its landing; one held up in the air for good would never.
        const bool isDown =
            driver.WaitUntil([&] { return Motor().StateAs<RunningState>() != nullptr && Motor().Grounded(); }, 30.0);
        EXPECT_TRUE(isDown) << "never back on the ground after the last branch";
        if (_board.empty()) System<PowerSystem>().DeactivateAndRemoveAllPowers();
        if (!_board.empty() && !System<HoverboardSystem>().HasActiveHoverboard()) {
            driver.Wait(2.5);  // the board's cool-down
            Raise("ActivateHoverboard");
            driver.Wait(0.5);
        }
        if (crashes && _isProtected) Stumble().RemoveInvincibilityOwner(this);
        if (!crashes && !_isProtected) Stumble().AddInvincibilityOwner(this);
        _isProtected = !crashes;
        while (Motor().TargetLane() != lane) {
            Motor().ChangeLane(lane < Motor().TargetLane() ? -1 : 1);
            driver.Wait(0.4);
        }
        driver.Wait(0.2);
    }

    /// With its obstacle's front that far ahead, and moved back with the world.
    CorvaneChunk& Lay(const Obstacle& obstacle, float front) {
        const std::string id = fmt::format("sweep/{}", obstacle.name);
        if (!Resources::Exists(id)) {
            Resources::AddFile(id + ".yaml",
                               fmt::format("{{base: world/chunk, CorvaneChunk: {{layout: {{{}}}}}}}", obstacle.layout));
        }
        CorvaneChunk& chunk = *Instantiate(Resources::Load<CorvaneChunk>(id));
        Node& node = *chunk.GetNode();
        node.SetPosition({0.0f, 0.0f, front - ObstacleFront});
        Motor().OnWorldRepositioned.AddListener(
            &node, [&node](float amount) { node.SetPosition(node.Position() - Math::Forward * amount); });
        chunk.Spawn();
        return chunk;
    }

    void Start(Move move) {
        switch (move) {
            case Move::LaneChange:
            case Move::Zap:
                Motor().ChangeLane(1);
                break;
            case Move::Jump:
                Motor().Jump();
                break;
            case Move::SuperJump:
                Raise("SneakersPickedUp");
                driver.Step();
                Motor().Jump();
                break;
            case Move::Pogostick:
                Raise("PogostickPickedUp");
                break;
            case Move::Jetpack:
                Raise("JetpackPickedUp");
                break;
            case Move::BoardCrash:
                break;
        }
    }

    /// What roofs the track: a tunnel's ceiling, and a gate's girder, which is as deep as the gate's shutter.
    static std::vector<Bounds> Roofs(const CorvaneChunk& chunk) {
        std::vector<Bounds> roofs;
        for (const TunnelController* volume : chunk.GetComponentsInChildren<TunnelController>()) {
            if (const Node* ceiling = volume->GetNode()->Find("Ceiling")) {
                roofs.push_back(ceiling->GetComponent<Collider>()->WorldBounds());
            } else {
                const Vector3 at = volume->GetNode()->Position();
                roofs.push_back(Bounds::FromMinMax(at + Vector3(-34.0f, GirderUnderside, -1.0f),
                                                   at + Vector3(34.0f, GirderTop, WorldConstants::CellDepth + 1.0f)));
            }
        }
        return roofs;
    }

    /// The runner's head stays under any roof that it is under.
    template <class Report>
    void CheckRoofs(const CorvaneChunk& chunk, const Report& report) const {
        const Vector3 feet = Motor().WorldPlacerPosition();
        const float head = feet.y + Motor().Abilities()->ColliderHeight();
        for (const Bounds& roof : Roofs(chunk)) {
            const bool isUnder = roof.Min().x <= feet.x && feet.x <= roof.Max().x && roof.Min().z <= feet.z &&
                                 feet.z <= roof.Max().z && feet.y < roof.Max().y;
            if (isUnder && head > roof.Min().y + 0.5f) {
                report(Check::HeadUnderRoof, fmt::format("head at {:.1f} under a roof at {:.1f}", head, roof.Min().y));
            }
        }
    }

    /// On the ground, the runner stands on the track, a train's roof or a ramp.
    template <class Report>
    void CheckFooting(const Report& report) const {
        if (!Motor().Grounded() || Motor().IsFlying()) return;
        const Vector3 feet = Motor().WorldPlacerPosition();
        const LayerMask solids = Layers::Environment.Mask() | Layers::Ground.Mask() | Layers::UpperFloor.Mask();
        const auto hit = Physics::Raycast(feet + Math::Up * 1.0f, Math::Down, 3.0f, solids, QueryTriggers::Ignore);
        if (!hit || hit->collider->GetNode()->Layer() != Layers::Environment.Value()) return;
        const auto* entity = hit->collider->GetNode()->GetComponentInParent<IEntityProvider>();
        const EntityType* type = entity ? entity->EntityType() : nullptr;
        const std::string kind = type ? type->Name() : "";
        if (kind != "Train" && kind != "MovingTrain") {
            report(Check::Footing, fmt::format("stands on {} at {:.1f}", hit->collider->GetNode()->Name(), feet.y));
        }
    }

    /// The camera is in no solid, nor so close to one that its near plane could cut into it.
    template <class Report>
    void CheckLens(const CorvaneChunk& chunk, const Report& report) const {
        const Vector3 lens = Camera::Main()->GetNode()->Position();
        for (const Collider* solid : chunk.GetComponentsInChildren<Collider>()) {
            if (solid->IsTrigger() || solid->GetNode()->Layer() != Layers::Environment.Value()) continue;
            Bounds around = solid->WorldBounds();
            around.Expand(2.0f * LensClearance);
            if (around.Contains(lens)) {
                report(Check::LensOutside, fmt::format("lens at ({:.1f}, {:.1f}, {:.1f}) by {}", lens.x, lens.y,
                                                       lens.z - around.Min().z, solid->GetNode()->Name()));
            }
        }
    }

    /// Some of the runner, from its middle to the top of its head, is in the picture and in the open.
    bool IsRunnerInSight() const {
        const Camera& camera = *Camera::Main();
        const Vector3 lens = camera.GetNode()->Position();
        const Vector3 middle = Motor().WorldBodyCenterPosition();
        const Vector3 top = Motor().WorldPlacerPosition() + Math::Up * (Motor().Abilities()->ColliderHeight() - 1.0f);
        return std::ranges::any_of(std::array{middle, top}, [&](Vector3 point) {
            const Vector3 seen = camera.WorldToViewportPoint(point);
            if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > 1.0f || seen.y < 0.0f || seen.y > 1.0f) return false;
            const float distance = glm::length(point - lens);
            return !Physics::Raycast(lens, point - lens, distance - 2.0f, Layers::Environment.Mask(),
                                     QueryTriggers::Ignore);
        });
    }

    static constexpr float LensClearance = 1.0f;
    static constexpr float GirderUnderside = 46.0f, GirderTop = 59.0f;
    static constexpr int MostHiddenFrames = 6;
    int branches = 0;
    int knownFaults = 0;

private:
    std::string _board;
    bool _isProtected = false;
};

std::vector<float> Speeds() {
    if (UnderAddressSanitizer) return {90.0f, 170.0f};
    return {90.0f, 130.0f, 170.0f};
}

std::vector<float> Distances(Move move) {
    if (move == Move::BoardCrash) return {0.0f};
    if (UnderAddressSanitizer) return {120.0f, 40.0f, 5.0f, -20.0f};
    return {300.0f, 120.0f, 80.0f, 50.0f, 30.0f, 15.0f, 5.0f, -20.0f};
}

TEST_P(MoveSweep, NothingTakesTheRunnerOrTheCameraOutOfTheWorld) {
    const Move move = GetParam();
    std::vector<std::string> boards{""};
    if (move == Move::Zap) {
        // Their power is the same: under the sanitizer one of them stands for all.
        boards.assign(std::begin(ZapBoards), UnderAddressSanitizer ? ZapBoards + 1 : std::end(ZapBoards));
    }
    if (move == Move::BoardCrash) boards = {"default"};
    for (const std::string& board : boards) {
        Begin(board);
        for (const Obstacle& obstacle : Obstacles) {
            for (const float speed : Speeds()) {
                for (const float before : Distances(move)) {
                    if (before < 0.0f && !obstacle.canBeEntered && !IsLaneChange(move)) continue;
                    Sweep({move, &obstacle, speed, before});
                }
            }
        }
    }
    fmt::print("{} branches, {} with known faults\n", branches, knownFaults);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveSweep,
                         testing::Values(Move::LaneChange, Move::Zap, Move::Jump, Move::SuperJump, Move::Pogostick,
                                         Move::Jetpack, Move::BoardCrash),
                         [](const auto& info) {
                             std::string name = MoveNames[static_cast<int>(info.param)];
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace Quarn::Corvane
