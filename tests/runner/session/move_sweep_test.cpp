// Every move and power, started from far before to inside each tall obstacle that the track has, at every speed of a
// run, and after a revive or a board's crash that cleared an oncoming train: nothing takes the runner or the camera out
// of the world, and the camera rises only over what is there.

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <fmt/format.h>

#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "engine/core/box_ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/motor_states.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/revive/revive_system.h"
#include "runner/world/chunks/camera_volumes.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/chunk_block_renderer.h"
#include "runner/world/chunks/moving_train.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/route/world_constants.h"
#include "support/game/run_test.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

enum class Move { LaneChange, Zap, Jump, DoubleJump, SuperJump, Pogostick, Jetpack, BoardCrash };
constexpr const char* MoveNames[] = {"lane change", "zap",        "jump",    "double jump",
                                     "super jump",  "pogo stick", "jetpack", "board crash"};

enum class Check {
    HeadUnderRoof,
    OffTunnelTops,
    Footing,
    LensOutside,
    RunnerInSight,
    RunnerInPicture,
    OnlyWhatIsThere,
    LiftOverSomething
};
constexpr const char* CheckNames[] = {"head under the roof", "off tunnels' tops",  "footing",
                                      "lens outside",        "runner in sight",    "runner in the picture",
                                      "only what is there",  "lift over something"};

/// What clears the way before the move, where the runner crashes into an oncoming train.
enum class Clearing { None, Revive, BoardCrash };
constexpr const char* ClearingNames[] = {"", " after a revive", " after a board's crash"};

/// One of the tall things that the chunks place, in the middle lane from the ninth character on (180 units into the
/// chunk), where every move but the lane changes meets it; those start in the left lane and end in the middle.
struct Obstacle {
    const char* name;
    const char* layout;         ///< Of a chunk, with its three lanes.
    float length;               ///< From its front.
    bool canBeEntered = false;  ///< By a runner in the middle lane.
    /// Where what stands in the middle lane ends, from its front, for the moves that are also made to end just past
    /// it; none where zero. An oncoming train is drawn elsewhere, and passes the runner where its box ends.
    float end = 0.0f;
    /// How far before its front its first solid stands, which the runner must not be past when the chunk is laid.
    float lead = 0.0f;
};

const Obstacle Obstacles[] = {
    {"tunnel mouth",
     R"(tunnel: {from: 8, to: 24}, track: "................................\n................................\n..........TTTTTTTTT.............")",
     180.0f, true},
    // Its train ends under the roof, where the camera cannot rise to see past its end.
    {"covered stretch",
     R"(tunnel: {from: 8, to: 24}, track: "................................\n............TTTTTT..............\n................................")",
     360.0f, true, 225.0f},
    // A runner on roofs has run up a ramp onto them; a gap between two trains drops it to the track.
    {"roofs",
     R"(track: "................................\n.///BBBBBBBBB..TTTTTTTTT........\n................................")",
     360.0f, true, 0.0f, 157.5f},
    // Where a section's last train meets a tunnel's chunk, its roof ends 202.5 before the mouth.
    {"roofs ending before a tunnel",
     R"(tunnel: {from: 16, to: 24}, track: "................................\n.///TTT.........................\n................................")",
     450.0f, true, 0.0f, 157.5f},
    // Where a section's last train meets a gate's chunk, its roof ends 135 before the girder.
    {"roofs ending before a gate",
     R"(track: "................................\n.///TTT......G..................\n................................")",
     300.0f, true, 0.0f, 157.5f},
    {"roofs ending before a closed gate",
     R"(track: "................................\n.///TTT......H..................\n................................")",
     300.0f, true, 0.0f, 157.5f},
    {"buffer stop", R"(track: "................\n........#.......\n................")", 22.5f, false, 11.25f},
    {"standing train", R"(track: "........................\n........TTTTTT..........\n........................")",
     135.0f, false, 135.0f},
    {"moving train",
     R"(track: "................................\n........MMMM....................\n................................")",
     90.0f, false, 79.0f},
    {"gate", R"(track: "................\n........G.......\n................")", 22.5f},
    {"closed gate", R"(track: "................\n........H.......\n................")", 22.5f, false, 11.25f},
    {"jump barrier", R"(track: "................\n........J.......\n................")", 22.5f},
    {"roll barrier", R"(track: "................\n........R.......\n................")", 22.5f, false, 2.0f},
};
constexpr float ObstacleFront = 8 * 22.5f;

/// The boards whose power is the zap.
constexpr const char* ZapBoards[] = {"volt", "prism", "blip"};

class MoveSweep : public RunTest, public testing::WithParamInterface<Move> {
protected:
    struct Branch {
        Move move;
        const Obstacle* obstacle;
        float speed;
        float before;  ///< How far before the obstacle's front the move starts; inside it when negative.
        Clearing clearing = Clearing::None;
    };

    void SetUp() override {
        RunTest::SetUp();
        SetBalance(CurrencyType::Hoverboards, 1000);
        SetBalance(CurrencyType::Keys, 100000);
        Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
    }

    /// A fresh run, on that board if there is one.
    void Begin(const std::string& board = "") {
        // The runner's protection outlasts the run.
        if (std::exchange(_isProtected, false)) Stumble().RemoveInvincibilityOwner(this);
        if (State() == "Playing") QuitRun();
        if (!board.empty()) SelectBoard(board);
        StartRun();
        _board = board;
        driver.Wait(1.0);
    }

    void SetSpeed(float speed) {
        const CharacterMotorAbilities& abilities = *Motor().Abilities();
        const float share = (speed - abilities.MinSpeed()) / (abilities.MaxSpeed() - abilities.MinSpeed());
        Motor().AdjustSpeedTarget(share - Motor().ElapsedRunTime() / Motor().Config()->TargetSpeedAccelerationDuration);
    }

    /// A solid of the chunk as the player sees it: the triangles drawn of it, or its box where nothing is drawn.
    struct Drawn {
        std::string name;
        Bounds box;
        struct Part {
            const Mesh* mesh;
            Matrix4 toWorld;
        };
        std::vector<Part> parts;
        /// The solid itself, where nothing is drawn under it: a sloped ramp is far smaller than its box.
        std::optional<Shape> shape;

        bool Hides(Vector3 origin, Vector3 direction, float distance) const {
            if (!Math::RayEntersBox(box, origin, direction, distance)) return false;
            if (shape) return CastRay({origin, direction}, distance, *shape).has_value();
            if (parts.empty()) return true;
            return std::ranges::any_of(parts, [&](const Part& part) {
                const std::vector<Vector3>& at = part.mesh->Vertices();
                const std::vector<uint32_t>& corners = part.mesh->Data().indices;
                const auto world = [&](uint32_t index) { return Vector3(part.toWorld * Vector4(at[index], 1.0f)); };
                for (size_t i = 0; i + 2 < corners.size(); i += 3) {
                    if (MeetsTriangle(origin, direction, distance, world(corners[i]), world(corners[i + 1]),
                                      world(corners[i + 2]))) {
                        return true;
                    }
                }
                return false;
            });
        }
    };

    static bool IsSolid(const Collider& collider) {
        return !collider.IsTrigger() && collider.GetNode()->Layer() == Layers::Environment.Value();
    }

    /// Where the chunk's solids are drawn. An oncoming train's materials draw it ahead of its box.
    static std::vector<Drawn> DrawnSolids(const CorvaneChunk& chunk) {
        std::vector<Drawn> solids;
        for (const Collider* solid : chunk.GetComponentsInChildren<Collider>()) {
            if (!IsSolid(*solid)) continue;
            Drawn drawn{solid->GetNode()->Name(), solid->WorldBounds(), {}};
            std::optional<Bounds> around;
            for (Renderer* renderer : solid->GetNode()->GetComponentsInChildren<Renderer>()) {
                const Material* material = renderer->SharedMaterial();
                const Vector3 shift = Math::Forward * (material ? material->Displacement() : 0.0f);
                const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
                const Mesh* mesh = meshRenderer ? meshRenderer->SharedMesh() : nullptr;
                if (mesh && !mesh->Vertices().empty()) {
                    drawn.parts.push_back(
                        {mesh, glm::translate(Matrix4(1.0f), shift) * renderer->GetNode()->LocalToWorld()});
                }
                Bounds bounds = renderer->WorldBounds();
                bounds.center += shift;
                if (around) {
                    around->Encapsulate(bounds);
                } else {
                    around = bounds;
                }
            }
            if (!around) {
                drawn.shape = solid->WorldShape();
            } else if (!drawn.parts.empty()) {
                drawn.box = *around;
            } else {
                // A mesh that has gone to the display keeps no vertices here: its box, as high as the drawing.
                const Bounds box = drawn.box;
                const float low = std::max(box.Min().y, around->Min().y), high = std::min(box.Max().y, around->Max().y);
                if (high <= low) continue;
                drawn.box =
                    Bounds::FromMinMax({box.Min().x, low, around->Min().z}, {box.Max().x, high, around->Max().z});
            }
            solids.push_back(std::move(drawn));
        }
        // A gate's girder has no body, but it hides the runner and the lens in it would show its inside.
        for (const TunnelController* volume : chunk.GetComponentsInChildren<TunnelController>()) {
            if (!volume->GetNode()->Find("Ceiling")) solids.push_back({"girder", GirderBox(*volume), {}});
        }
        return solids;
    }

    /// Whether a ray from that origin in that unit direction meets the triangle before that distance.
    static bool MeetsTriangle(Vector3 origin, Vector3 direction, float distance, Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 ab = b - a, ac = c - a;
        const Vector3 across = glm::cross(direction, ac);
        const float determinant = glm::dot(ab, across);
        if (std::abs(determinant) < 1e-8f) return false;
        const Vector3 fromA = origin - a;
        const float u = glm::dot(fromA, across) / determinant;
        if (u < 0.0f || u > 1.0f) return false;
        const Vector3 up = glm::cross(fromA, ab);
        const float v = glm::dot(direction, up) / determinant;
        if (v < 0.0f || u + v > 1.0f) return false;
        const float along = glm::dot(ac, up) / determinant;
        return along > 0.0f && along < distance;
    }

    /// Runs one branch and reports what broke the rule, at most once per check.
    void Sweep(const Branch& branch) {
        const std::string where =
            fmt::format("{}{} {} before the {} at {}{}", MoveNames[static_cast<int>(branch.move)],
                        _board.empty() ? "" : " on " + _board, branch.before, branch.obstacle->name, branch.speed,
                        ClearingNames[static_cast<int>(branch.clearing)]);
        SetSpeed(branch.speed);
        CorvaneChunk* cleared = branch.clearing == Clearing::None ? nullptr : ClearATrain(branch.clearing);
        if (cleared) SetSpeed(branch.speed);
        ComeToRest(IsLaneChange(branch.move) ? -1 : 0, branch.move == Move::BoardCrash);

        CorvaneChunk& chunk = Lay(
            *branch.obstacle, Motor().WorldPlacerPosition().z + std::max(branch.before, branch.obstacle->lead) + 30.0f);
        // Measured each time, because the world may be moved back meanwhile.
        const auto along = [&] { return Motor().WorldPlacerPosition().z - chunk.StartZ() - ObstacleFront; };
        if (!driver.WaitUntil([&] { return along() >= -branch.before; }, 10.0)) {
            ADD_FAILURE() << where << ": stopped at " << along();
        }
        Start(branch.move);

        std::set<Check> failed;
        int hiddenFrames = 0, stillFrames = 0, framesOverNothing = 0;
        float last = along();
        const auto report = [&](Check check, const std::string& what) {
            if (!failed.insert(check).second) return;
            ADD_FAILURE() << where << ": " << CheckNames[static_cast<int>(check)] << " (" << what << ")";
        };
        for (int frame = 0; frame < 60 * 8; ++frame) {
            driver.Step();
            if (along() > branch.obstacle->length + 60.0f) break;
            // Held in front of it, which the crash of a run without protection would end. An oncoming train drives on
            // over a held runner meanwhile.
            const bool isHeld = along() < last + 0.1f;
            last = along();
            stillFrames = isHeld ? stillFrames + 1 : 0;
            if (stillFrames > 20) break;
            CheckRoofs(chunk, report);
            CheckFooting(report);
            CheckTakenIntoAccount(report);
            if (isHeld) continue;
            const std::vector<Drawn> drawn = DrawnSolids(chunk);
            CheckLens(chunk, drawn, report);
            CheckLift(drawn, framesOverNothing, report);
            if (!IsRunnerInPicture()) report(Check::RunnerInPicture, fmt::format("at {:.0f}", along()));
            hiddenFrames = IsRunnerInSight(drawn) ? 0 : hiddenFrames + 1;
            if (hiddenFrames > (branch.move == Move::Zap ? MostHiddenFramesOfAZap : MostHiddenFrames)) {
                report(Check::RunnerInSight, fmt::format("hidden at {:.0f}", along()));
            }
        }
        ++branches;
        for (CorvaneChunk* laid : {&chunk, cleared}) {
            if (!laid) continue;
            laid->Despawn();
            Destroy(laid->GetNode());
        }
    }

    /// Lays an oncoming train in the middle lane ahead of the runner, unprotected there, which crashes into it: on foot
    /// and revived, or on a board. What the clearing leaves, the train switched off, stays in the world meanwhile.
    CorvaneChunk* ClearATrain(Clearing clearing) {
        const auto& revive = System<ReviveSystem>();
        // Each revive of a run costs twice the last, up to a cap.
        if (clearing == Clearing::Revive &&
            revive.ReviveCost() > GameDataManager::Instance().RunConfiguration()->ReviveCosts->KeyCostCap) {
            Begin(_board);
        }
        const bool wantsBoard = clearing == Clearing::BoardCrash;
        ComeToRest(0, true);
        if (!wantsBoard) System<PowerSystem>().DeactivateAndRemoveAllPowers();
        if (wantsBoard && !System<HoverboardSystem>().HasActiveHoverboard()) {
            driver.Wait(2.5);  // the board's cool-down
            Raise("ActivateHoverboard");
            driver.Wait(0.5);
        }
        const Obstacle& train = *std::ranges::find(Obstacles, std::string_view("moving train"), &Obstacle::name);
        CorvaneChunk& chunk = Lay(train, Motor().WorldPlacerPosition().z + 60.0f);
        if (wantsBoard) {
            const int& crashes = Count("PlayerAutoRevive");
            EXPECT_TRUE(driver.WaitUntil([&] { return crashes > 0; }, 10.0)) << "the board never crashed";
        } else {
            Play(
                "wait-until runState == Dead 10\nwait-for 130_Revive\ntap ReviveWithKeys\nwait-until runState == "
                "Playing 10");
        }
        return &chunk;
    }

    static bool IsLaneChange(Move move) { return move == Move::LaneChange || move == Move::Zap; }

    /// How far the move takes the runner before it comes down past the top of a train, or to the ground when it never
    /// rises as high, on the open track at that speed. A lane change is into the lane at once.
    float Reach(Move move, float speed) {
        if (IsLaneChange(move)) return 0.0f;
        const auto [known, isNew] = _reaches.try_emplace({move, speed}, 0.0f);
        if (!isNew) return known->second;
        SetSpeed(speed);
        ComeToRest(0, false);
        // Where it starts, moved back with the world.
        Node& start = *Node::Create("Start");
        start.SetPosition(Motor().WorldPlacerPosition());
        Motor().OnWorldRepositioned.AddListener(
            &start, [&start](float amount) { start.SetPosition(start.Position() - Math::Forward * amount); });
        Start(move);
        float highest = 0.0f;
        bool isUp = false;
        const bool isDown = driver.WaitUntil(
            [&] {
                const float height = Motor().WorldPlacerPosition().y;
                highest = std::max(highest, height);
                isUp = isUp || !Motor().Grounded();
                return highest > TrainTop ? height < TrainTop : isUp && Motor().Grounded();
            },
            30.0);
        EXPECT_TRUE(isDown) << MoveNames[static_cast<int>(move)] << " at " << speed << " never comes down";
        known->second = Motor().WorldPlacerPosition().z - start.Position().z;
        Destroy(&start);
        return known->second;
    }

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
        // Its board lasts the branch, which it would not from the end of the last one.
        if (Power* board = System<PowerSystem>().GetPower("Hoverboard"); board && !_board.empty()) board->Refresh();
        // Held in front of the last branch's obstacle, the runner would let its first jump go.
        Motor().SetCanAccelerateForward(true);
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
            Resources::AddFile(
                id + ".yaml",
                fmt::format("{{base: world/chunk, CorvaneChunk: {{info.spawnBoundaryAssets: false, layout: {{{}}}}}}}",
                            obstacle.layout));
        }
        CorvaneChunk& chunk = *Instantiate(Resources::Load<CorvaneChunk>(id));
        Node& node = *chunk.GetNode();
        node.SetPosition({0.0f, 0.0f, front - ObstacleFront});
        Motor().OnWorldRepositioned.AddListener(
            &node, [&node](float amount) { node.SetPosition(node.Position() - Math::Forward * amount); });
        chunk.Spawn();
        Dress(chunk);
        return chunk;
    }

    /// In the city's look, as the route dresses its own chunks, at once: what hides the runner is what is drawn.
    void Dress(CorvaneChunk& chunk) {
        RouteContext& route = System<RouteGenerationSystem>().Context();
        const auto dressed = std::ranges::find_if(route.ChunkBuilder->Chunks(), [](const Ref<Chunk>& other) {
            return other && static_cast<const CorvaneChunk&>(*other).GraphicsSpawned();
        });
        ASSERT_NE(dressed, route.ChunkBuilder->Chunks().end());
        const auto& city = static_cast<const CorvaneChunk&>(**dressed);
        chunk.Theme = city.Theme;
        chunk.ChunkBlockRenderer()->Constraints = city.ChunkBlockRenderer()->Constraints;
        chunk.Prepare(_random, city.ThemeConfig(), nullptr);
        Routine dressing = chunk.ChunkBlockRenderer()->SpawnBlockAssets(city.Theme, route.BlockPool, &_random);
        while (dressing.Step()) {
        }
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
            case Move::DoubleJump:
                // The second jump at the top of the first, where it takes the runner highest.
                Motor().Jump();
                driver.WaitUntil([&] { return Motor().Velocity.y <= 0.0f; }, 2.0);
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

    struct Roof {
        Bounds box;
        bool isTunnel;  ///< Whose top is no place for the runner, where a gate's girder may be passed over.
    };

    /// What roofs the track: a tunnel's ceiling, and a gate's girder, which is as deep as the gate's shutter.
    static std::vector<Roof> Roofs(const CorvaneChunk& chunk) {
        std::vector<Roof> roofs;
        for (const TunnelController* volume : chunk.GetComponentsInChildren<TunnelController>()) {
            if (const Node* ceiling = volume->GetNode()->Find("Ceiling")) {
                roofs.push_back({ceiling->GetComponent<Collider>()->WorldBounds(), true});
            } else {
                roofs.push_back({GirderBox(*volume), false});
            }
        }
        return roofs;
    }

    static Bounds GirderBox(const TunnelController& gate) {
        const Vector3 at = gate.GetNode()->Position();
        return Bounds::FromMinMax(at + Vector3(-34.0f, GirderUnderside, -1.0f),
                                  at + Vector3(34.0f, GirderTop, WorldConstants::CellDepth + 1.0f));
    }

    /// The runner's head stays under any roof that it is under, and nothing takes it over a tunnel.
    template <class Report>
    void CheckRoofs(const CorvaneChunk& chunk, const Report& report) const {
        const Vector3 feet = Motor().WorldPlacerPosition();
        const float head = feet.y + Motor().Abilities()->ColliderHeight();
        for (const auto& [roof, isTunnel] : Roofs(chunk)) {
            const bool isWithin =
                roof.Min().x <= feet.x && feet.x <= roof.Max().x && roof.Min().z <= feet.z && feet.z <= roof.Max().z;
            if (!isWithin || head <= roof.Min().y + 0.5f) continue;
            if (feet.y < roof.Max().y) {
                report(Check::HeadUnderRoof, fmt::format("head at {:.1f} under a roof at {:.1f}", head, roof.Min().y));
            } else if (isTunnel) {
                report(Check::OffTunnelTops, fmt::format("feet at {:.1f} over the top", feet.y));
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

    /// The camera is in no solid, nor so close to one that its near plane could cut into it: neither its box nor what
    /// is drawn of it, which for an oncoming train is far from its box.
    template <class Report>
    void CheckLens(const CorvaneChunk& chunk, const std::vector<Drawn>& drawn, const Report& report) const {
        const Vector3 lens = Camera::Main()->GetNode()->Position();
        const auto check = [&](Bounds around, const std::string& name) {
            around.Expand(2.0f * LensClearance);
            if (around.Contains(lens)) {
                report(Check::LensOutside, fmt::format("lens at ({:.1f}, {:.1f}, {:.1f}) by {}", lens.x, lens.y,
                                                       lens.z - around.Min().z, name));
            }
        };
        for (const Collider* solid : chunk.GetComponentsInChildren<Collider>()) {
            if (IsSolid(*solid)) check(solid->WorldBounds(), solid->GetNode()->Name());
        }
        for (const Drawn& solid : drawn) check(solid.box, "what is drawn of " + solid.name);
    }

    /// What the camera takes into account of the oncoming trains is there: none that a clearing switched off.
    template <class Report>
    void CheckTakenIntoAccount(const Report& report) const {
        for (const MovingTrain* train : MovingTrain::Showing()) {
            if (!train->GetNode()->ActiveInHierarchy()) report(Check::OnlyWhatIsThere, "a cleared train is listed");
        }
    }

    /// The camera rises over its place in the shot only where something is drawn near the way from it to the runner
    /// and on ahead, as far as it looks, and is down again soon after: `overNothing` counts the frames since.
    template <class Report>
    void CheckLift(const std::vector<Drawn>& drawn, int& overNothing, const Report& report) const {
        constexpr float Ahead = 100.0f, MostLiftOverNothing = 1.0f;
        constexpr int FramesToComeDown = 20;
        const float lens = Camera::Main()->GetNode()->Position().z, runner = Motor().WorldPlacerPosition().z;
        const bool isNear = std::ranges::any_of(drawn, [&](const Drawn& solid) {
            return solid.box.Max().z > lens - LensClearance && solid.box.Min().z < runner + Ahead;
        });
        overNothing = isNear ? 0 : overNothing + 1;
        const float lift = Scenes::FindFirst<CameraController>()->Lift();
        if (lift > MostLiftOverNothing && overNothing > FramesToComeDown) {
            report(Check::LiftOverSomething, fmt::format("the lens {:.1f} up over nothing", lift));
        }
    }

    /// Some of the runner, from its middle to the top of its head, is in the picture and in the open. What hides it is
    /// what the player sees of the chunk's solids: a barrier's box is taller than its board.
    bool IsRunnerInSight(const std::vector<Drawn>& solids) const {
        const Camera& camera = *Camera::Main();
        const Vector3 lens = camera.GetNode()->Position();
        const Vector3 middle = Motor().WorldBodyCenterPosition();
        const Vector3 top = Motor().WorldPlacerPosition() + Math::Up * (Motor().Abilities()->ColliderHeight() - 1.0f);
        return std::ranges::any_of(std::array{middle, top}, [&](Vector3 point) {
            const Vector3 seen = camera.WorldToViewportPoint(point);
            if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > 1.0f || seen.y < 0.0f || seen.y > 1.0f) return false;
            const float distance = glm::length(point - lens) - 2.0f;
            const Vector3 towards = glm::normalize(point - lens);
            return std::ranges::none_of(solids,
                                        [&](const Drawn& solid) { return solid.Hides(lens, towards, distance); });
        });
    }

    /// The runner's sides, and a zap's glow about it, are inside the picture's, whatever hides it.
    static bool IsRunnerInPicture() {
        const Camera& camera = *Camera::Main();
        return std::ranges::all_of(std::array{-5.0f, 5.0f}, [&](float side) {
            const Vector3 seen = camera.WorldToViewportPoint(Motor().WorldBodyCenterPosition() + Math::Right * side);
            return seen.z <= 0.0f || (seen.x > 0.0f && seen.x < 1.0f);
        });
    }

    static constexpr float LensClearance = 1.0f;
    static constexpr float GirderUnderside = 46.0f, GirderTop = 59.0f;
    static constexpr float TrainTop = 28.0f;
    /// A zap puts the runner behind an end that it has just passed at once, sooner than the lens can rise at the
    /// chase's pace without a jolt.
    static constexpr int MostHiddenFrames = 6, MostHiddenFramesOfAZap = 8;
    int branches = 0;

private:
    std::map<std::pair<Move, float>, float> _reaches;
    QuarnRandom _random;
    std::string _board;
    bool _isProtected = false;
};

/// The boards whose powers change how high, how far or how fast a move goes: the one that runs fastest, at its top
/// speed, the one that jumps again in the air, and the one that draws a jump's fall out into a glide.
constexpr const char* FastestBoard = "comet";
constexpr float FastestSpeed = 205.0f;
constexpr const char* DoubleJumpBoard = "skylark";
constexpr const char* GliderBoard = "manta";

std::vector<float> Speeds(const std::string& board) {
    if (board == FastestBoard) return {FastestSpeed};
    if (UnderAddressSanitizer) return {90.0f, 170.0f};
    return {90.0f, 130.0f, 170.0f};
}

/// Moves that may take the runner into a tall thing's lane just past its end: into it from beside it, or over it. A
/// super jump comes down on a train's roof, and a flight ends where the route lays its landing, with room for the fall.
bool PassesOver(Move move) { return move == Move::LaneChange || move == Move::Zap || move == Move::Pogostick; }

/// Of where a move ends, past the end of what it passes.
std::vector<float> PastTheEnd() {
    if (UnderAddressSanitizer) return {2.0f, 16.0f};
    return {2.0f, 8.0f, 16.0f, 24.0f};
}

/// Of what clears a train before the move, where the move is made with the runner unprotected it is a crash itself.
std::vector<Clearing> Clearings(Move move) {
    if (move == Move::BoardCrash) return {Clearing::Revive};
    return {Clearing::Revive, Clearing::BoardCrash};
}

std::vector<float> Distances(Move move) {
    if (move == Move::BoardCrash) return {0.0f};
    std::vector<float> distances{300.0f, 120.0f, 80.0f, 50.0f, 30.0f, 15.0f, 5.0f, -20.0f};
    if (UnderAddressSanitizer) distances = {120.0f, 40.0f, 5.0f, -20.0f};
    // A flight reaches its height before a roof far ahead and comes down again to pass under it; at its fastest it
    // climbs about 260, at the slowest about 110.
    if (move == Move::Jetpack) distances.insert(distances.begin(), {600.0f, 300.0f, 250.0f});
    std::ranges::sort(distances, std::greater{});
    const auto [first, last] = std::ranges::unique(distances);
    distances.erase(first, last);
    return distances;
}

TEST_P(MoveSweep, NothingTakesTheRunnerOrTheCameraOutOfTheWorld) {
    const Move move = GetParam();
    std::vector<std::string> boards{""};
    if (move == Move::Zap) {
        // Their power is the same: under the sanitizer one of them stands for all.
        boards.assign(std::begin(ZapBoards), UnderAddressSanitizer ? ZapBoards + 1 : std::end(ZapBoards));
    }
    if (move == Move::DoubleJump) boards = {DoubleJumpBoard};
    if (move == Move::BoardCrash) boards = {"default"};
    // A zap board's top speed is the motor's; the other moves are made at the fastest board's too.
    if (move != Move::Zap && move != Move::DoubleJump && move != Move::BoardCrash) boards.push_back(FastestBoard);
    if (move == Move::Jump || move == Move::SuperJump) boards.push_back(GliderBoard);
    for (const std::string& board : boards) {
        Begin(board);
        for (const Obstacle& obstacle : Obstacles) {
            for (const float speed : Speeds(board)) {
                for (const float before : Distances(move)) {
                    if (before < 0.0f && !obstacle.canBeEntered && !IsLaneChange(move)) continue;
                    Sweep({move, &obstacle, speed, before});
                }
                // From far before it, over the way that the clearing leaves; under the sanitizer at one speed.
                const bool isClearedHere = !UnderAddressSanitizer || speed == Speeds(board).front();
                for (const Clearing clearing : isClearedHere ? Clearings(move) : std::vector<Clearing>{}) {
                    Sweep({move, &obstacle, speed, Distances(move).front(), clearing});
                }
                if (obstacle.end <= 0.0f || !PassesOver(move)) continue;
                for (const float past : PastTheEnd()) {
                    Sweep({move, &obstacle, speed, Reach(move, speed) - obstacle.end - past});
                }
            }
        }
    }
    fmt::print("{} branches\n", branches);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveSweep,
                         testing::Values(Move::LaneChange, Move::Zap, Move::Jump, Move::DoubleJump, Move::SuperJump,
                                         Move::Pogostick, Move::Jetpack, Move::BoardCrash),
                         [](const auto& info) {
                             std::string name = MoveNames[static_cast<int>(info.param)];
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace Quarn::Corvane
