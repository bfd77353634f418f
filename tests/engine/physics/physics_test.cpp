/*
 * Exercises scene queries, the character controller and trigger events on real nodes. The fixture
 * spawns a runner with a controller and a child trigger, and tests add boxes on named layers
 * around it. CharacterController::Move reports solid hits while it runs, whereas the trigger tests
 * read their log after a Step. TriggerLog and HitProbe record those callbacks, and both also act
 * on the scene from within them.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/physics/character_controller.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TriggerLog : public Component, public ITriggerListener {
public:
    // With collects set, the other node is switched off during the callback, so the dispatch has
    // to cope with a collider that goes away under it.
    void OnTriggerEnter(Collider& other) override {
        entries.push_back("+" + other.Name());
        if (collects) other.GetNode()->SetActive(false);
    }
    void OnTriggerExit(Collider& other) override { entries.push_back("-" + other.Name()); }
    // Empties the log, so that each check sees only what came since the last one.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    bool collects = false;
    std::vector<std::string> entries;
};

class HitProbe : public Component, public IControllerHitListener {
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        ++count;
        last = hit;
        // Read inside the callback to show that the node already stands where it touched, and that
        // a raycast works from there in the middle of a move.
        standing = GetNode()->Position();
        ground = Physics::Raycast(standing + Math::Up, Math::Down, 50, environment);
    }

    LayerMask environment = LayerMask::Of({"Environment"});
    int count = 0;
    ControllerColliderHit last;
    Vector3 standing;
    std::optional<RaycastHit> ground;
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        // The capsule's centre is 5 up and its height 10, so the node's position is at its feet.
        // They start 0.08 above zero, clear of floors whose top is at 0.
        runner = Spawn(R"(
name: Runner
layer: Character
position: [0, 0.08, 0]
CharacterController: {radius: 2, height: 10, center: [0, 5, 0]}
children:
  Magnet: {layer: EntityTrigger, BoxCollider: {size: [60, 20, 2], isTrigger: true}}
)");
        controller = runner->GetComponent<CharacterController>();
        log = runner->AddComponent<TriggerLog>();
    }

    static Node* AddBox(std::string name, std::string_view layer, Vector3 position, Vector3 size,
                        bool isTrigger = false) {
        Node* node = Node::Create(std::move(name));
        node->SetLayer(Layers::IndexOf(layer));
        node->SetPosition(position);
        auto* box = node->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(isTrigger);
        return node;
    }
    static Node* AddGate(std::string name, float z) {
        return AddBox(std::move(name), "CharacterTrigger", {0, 0, z}, {400, 420, 1}, true);
    }

    Ref<Node> runner;
    Ref<CharacterController> controller;
    Ref<TriggerLog> log;
};

TEST_F(PhysicsTest, RaysKeepTheNearestHitsAndCountAStartInside) {
    // Added out of order, so that the nearest hits can't come out right by order of creation.
    for (const int z : {130, 100, 120, 110}) AddBox(std::to_string(z), "Pickup", {0, 0, z}, Vector3(4.0f), true);
    AddBox("Wall", "Environment", {0, 0, 105}, Vector3(1.0f));
    const LayerMask pickups = LayerMask::Of({"Pickup"});

    std::array<RaycastHit, 2> hits;
    // The ray starts inside the box that spans 98 to 102, which counts as a hit at distance 0. The
    // next face is at 108. The direction is three units long and must not stretch the results.
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 101}, {0, 0, 3}, hits, 100, pickups), 2);
    EXPECT_EQ(hits[0].collider->Name(), "100");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].point, Vector3(0, 0, 108));
    EXPECT_EQ(hits[1].normal, Math::Back);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 50}, Math::Forward).size(), 5u);
    // The nearest face is at 98, which is 48 away and just out of reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, 50}, Math::Forward, 47.9f));
    EXPECT_EQ(
        Physics::Raycast({0, 0, 50}, Math::Forward, 100, LayerMask::All(), QueryTriggers::Ignore)->collider->Name(),
        "Wall");
}

TEST_F(PhysicsTest, QueriesSeeAChangeAtOnce) {
    Node* chunk = Node::Create("Chunk");
    Node* coin = AddBox("Coin", "Pickup", {0, 0, 100}, Vector3(4.0f));
    coin->SetParent(chunk);
    const auto distance = [] {
        return Physics::Raycast({0, 0, 50}, Math::Forward).value_or(RaycastHit{.distance = -1}).distance;
    };

    EXPECT_EQ(distance(), 48.0f);
    chunk->SetPosition({0, 0, 500});
    // No Step runs between a change and its query. The coin is now at 600 with its face at 598,
    // hence 548; doubling its scale brings the face 2 nearer.
    EXPECT_EQ(distance(), 548.0f);
    coin->SetLocalScale(Vector3(2.0f));
    EXPECT_EQ(distance(), 546.0f);
    chunk->SetActive(false);
    EXPECT_EQ(distance(), -1.0f);
    chunk->SetActive(true);
    EXPECT_EQ(distance(), 546.0f);
    chunk->SetPosition({0, 0, 0});
    DestroyImmediate(chunk);
    EXPECT_EQ(distance(), -1.0f);
}

TEST_F(PhysicsTest, OverlapsAndClosestPointsGoByShapeNotBounds) {
    // Scaled by 5, the sphere has a radius of 10.
    const Node* globe = Spawn("{position: [100, 0, 0], scale: 5, SphereCollider: {radius: 2}}");
    std::array<Ref<Collider>, 4> found;
    // The centres are about 12.7 apart and the radii add up to 12, so they miss although the
    // bounds overlap. The box below has a corner at (107, 7), only 9.9 from the centre, and does
    // touch.
    EXPECT_EQ(Physics::OverlapSphere({109, 9, 0}, 2, found), 0);
    EXPECT_EQ(Physics::OverlapBox({109, 9, 0}, Vector3(2.0f), found), 1);
    EXPECT_EQ(found[0]->GetNode(), globe);
    EXPECT_TRUE(Math::Approximately(found[0]->ClosestPoint({100, 30, 0}), {100, 10, 0}));
    // At 6 to the side, the surface of the sphere is 8 in front of its centre: 50 - 8 = 42.
    EXPECT_NEAR(Physics::Raycast({106, 0, -50}, Math::Forward).value().distance, 42.0f, 0.01f);
}

TEST_F(PhysicsTest, ALargeBoxFindsALongOneInsideItWhereverThatLies) {
    AddBox("Train", "Environment", {20, 14, 760}, {20, 28, 270});
    std::array<Ref<Collider>, 4> found;
    // The train runs from 625 to 895. The query reaches 335 each way, so it touches at both ends
    // of the loop: up to 635 at the first z, and from 861 at the last.
    for (float z = 300.0f; z < 1200.0f; z += 7.0f) {
        ASSERT_EQ(Physics::OverlapBox({0, 0, z}, {30, 200, 335}, found, Math::Identity, LayerMask::Of({"Environment"})),
                  1)
            << z;
    }
}

TEST_F(PhysicsTest, AMoveReportsFromWhereItTouchedAndObeysTheMatrix) {
    const Node* floor = AddBox("Floor", "Environment", {0, -7, 0}, {60, 14, 1000});
    const Node* wall = AddBox("Wall", "Environment", {0, 10, 30}, {20, 20, 10});
    // Solid and right in the path, but on a layer the runner doesn't collide with.
    AddBox("Coin", "Pickup", {0, 5, 10}, Vector3(4.0f));
    auto* probe = runner->AddComponent<HitProbe>();

    controller->Move({0, 5, 50});
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->last.collider->GetNode(), wall);
    EXPECT_EQ(probe->ground.value().collider->GetNode(), floor);
    // The wall's face is at 25, and radius and skin stop the runner at 22.92. By then it has risen
    // 5 * 22.92 / 50 = 2.29 from 0.08. The rest of the climb follows as a slide along the wall, up
    // to 5.08.
    EXPECT_NEAR(probe->standing.y, 2.37f, 0.01f);
    EXPECT_NEAR(runner->Position().y, 5.08f, 0.001f);
    EXPECT_NEAR(runner->Position().z, 22.92f, 0.001f);

    runner->SetLayer(Layers::IndexOf("CharacterNoCollision"));
    controller->Move({0, 0, 50});
    EXPECT_EQ(probe->count, 1);
    EXPECT_NEAR(runner->Position().z, 72.92f, 0.001f);
}

TEST_F(PhysicsTest, ThinTriggersAreSweptInOrderByAMoveButNotByATeleport) {
    // Added before the nearer gate, so the order of events has to come from the path.
    AddGate("Second", 10);
    AddGate("First", 5);
    AddGate("Skipped", 50);
    // Just far enough to leave the second gate: it ends at 10.5, and the capsule's back comes to
    // 12.6 - 2 = 10.6.
    controller->Move({0, 0, 12.6f});
    Step();
    EXPECT_THAT(log->Take(), ElementsAre("+First", "-First", "+Second", "-Second"));

    runner->SetPosition({0, 0, 100});
    Step();
    EXPECT_THAT(log->Take(), IsEmpty());
}

TEST_F(PhysicsTest, EveryGateIsEnteredOnceAtAnySpeedFarDownTheTrack) {
    for (const float step : {0.417f, 2.5f, 12.5f}) {
        runner->SetPosition({0, 0, 49000});
        // The delay of 30 keeps the gates for the whole run; the 300 steps of 0.1 at the end use
        // it up, so none is left for the next speed.
        for (int gate = 0; gate < 40; ++gate) Destroy(AddGate("Gate", 49010.0f + 11.251f * gate), 30);
        while (runner->Position().z < 49500) {
            controller->Move({0, 0, step});
            Step();
        }
        EXPECT_EQ(std::ranges::count(log->Take(), "+Gate"), 40) << step;
        Step(300, 0.1f);
    }
}

TEST_F(PhysicsTest, SwitchingATriggerOnEntersAndSwitchingItOffIsSilent) {
    Node* gate = AddGate("Gate", 0);
    auto* gateLog = gate->AddComponent<TriggerLog>();
    Step(2);
    gate->SetActive(false);
    Step();
    gate->SetActive(true);
    Step();
    // Two steps inside the gate give a single entry. Switching off logs no exit, yet switching on
    // enters again.
    EXPECT_THAT(log->Take(), ElementsAre("+Gate", "+Gate"));
    gate->SetPosition({0, 0, 30});
    Step();
    EXPECT_THAT(gateLog->Take(), ElementsAre("+Runner", "+Runner", "-Runner"));
}

TEST_F(PhysicsTest, ATriggerThatRidesOnTheRunnerIsSweptToo) {
    auto* magnet = runner->Find("Magnet")->AddComponent<TriggerLog>();
    magnet->collects = true;
    // The magnet covers z from -1 to 1 before the move and from 11.5 to 13.5 after it, so only a
    // sweep finds this box at 6. The magnet reaches 30 to the side, which leaves out the box at
    // 40.
    AddBox("Near", "Pickup", {20, 5, 6}, Vector3(1.0f), true)->SetEulerAngles({0, 30, 0});
    AddBox("Aside", "Pickup", {40, 5, 6}, Vector3(1.0f), true);
    controller->Move({0, 0, 12.5f});
    Step();
    // No exit follows, since the callback switched the box off.
    EXPECT_THAT(magnet->Take(), ElementsAre("+Near"));
    EXPECT_THAT(log->Take(), IsEmpty());
}

TEST_F(PhysicsTest, ASteadyFrameAllocatesNothing) {
    for (int cell = 0; cell < 100; ++cell) AddBox("Floor", "Environment", {0, -7, 10 * cell}, {60, 14, 10});
    AddBox("Zone", "CharacterTrigger", {}, Vector3(5000.0f), true);
    const auto* probe = runner->AddComponent<HitProbe>();
    const auto run = [&] {
        for (int frame = 0; frame < 50; ++frame) {
            controller->Move({0, -0.001f, 4});
            Step();
        }
    };
    // The first run lets buffers grow to their working size; only the second is counted.
    run();
    const AllocationCounter allocations;
    run();
    EXPECT_EQ(allocations.Count(), 0);
    // One floor hit in each of the 100 frames, even where the move crosses from one box to the
    // next. This also shows that the counted frames did real work.
    EXPECT_EQ(probe->count, 100);
}

}  // namespace
}  // namespace Quarn
