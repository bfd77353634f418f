/*
 * Builds a runner and camera without a session and drives them by hand for character tests. Create
 * must come before Start, which resets the runner, stumble state and camera and then lets OnUpdate
 * step them. The fixture adds a floor, records stumbles and deaths through listeners, and offers
 * helpers that place obstacles, feed touches and advance frames.
 */
#include "runner/character/test_run.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/render/screen.h"
#include "foundation/events/variables.h"
#include "runner/session/main_character_system.h"
#include "runner/world/chunks/block.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TestRun) {}

TestRun& TestRun::Create() {
    SystemProvider::Register(*Resources::Create<MainCharacterSystem>());
    TestRun& run = *Node::Create("TestRun")->AddComponent<TestRun>();
    run.character = Instantiate(Resources::Load<CharacterInfo>("runner/body"));
    run.camera = Instantiate(Resources::Load<CameraController>("runner/camera_rig"));
    run.camera->Initialize(run.character);
    // The rig stays out of the way, as it does once the intro is over.
    run.camera->GetComponent<Animator>()->SetEnabled(false);
    return run;
}

void TestRun::Start(float elapsedRunTime) {
    character->Initialize(Math::Zero);
    character->Stumble()->InitializeStumble();
    character->Stumble()->ResetStumbleState();
    character->Motor()->StartMotor(elapsedRunTime);
    camera->ResetController();
    Ref(Resources::Load<BoolVariable>("channels/run#IsInPlayState"))->SetValue(true);
    _isStarted = true;
}

void TestRun::OnUpdate() {
    // Frames that pass between Create and Start move nothing and raise no OnMoved.
    if (!_isStarted) return;
    character->Motor()->UpdateMovement();
    character->Stumble()->UpdateStumbleState();
    camera->UpdateGameplay();
    OnMoved.Raise();
}

CharacterTest::CharacterTest() {
    // The box is 14 high and centred at -7, so its top lies at height 0, where the runner starts.
    Spawn("{layer: Ground, BoxCollider: {size: [100, 14, 20000], center: [0, -7, 0]}}");
    config.TargetSpeedAccelerationDuration = 0.0f;
    // Both listeners are added before the run starts, so events from its first two frames are
    // recorded too.
    stumble.OnStumble.AddListener(&scope, [this](const DeathCause& cause) { stumbles.push_back(cause); });
    stumble.OnKilled.AddListener(&scope, [this](const DeathCause& cause) { death = cause; });
    run.Start();
    Step(2);
}

Node* CharacterTest::Obstacle(Vector3 origin, Vector3 size, const std::string& entityType) {
    // A size of (10, 20, 60) gives the centre (0, 10, 30), so the box spans 0 to 20 in height and
    // 0 to 60 forward of its origin.
    std::string yaml = fmt::format("layer: Environment\nBoxCollider: {{size: [{}, {}, {}], center: [0, {}, {}]}}\n",
                                   size.x, size.y, size.z, size.y / 2.0f, size.z / 2.0f);
    if (!entityType.empty()) yaml += "CorvaneEntity: {entityType: world/entity_types#" + entityType + "}\n";
    Node* node = Spawn(yaml);
    node->SetPosition(origin);
    return node;
}

Node* CharacterTest::Piece(const std::string& name, Vector3 position) {
    Node* node = Instantiate(Resources::Load<Node>("world/pieces/" + name), position, Math::Identity);
    if (auto* block = node->GetComponent<Block>()) block->Initialize(nullptr);
    return node;
}

void CharacterTest::Swipe(Vector2 pixels) {
    const Vector2 middle = Vector2(Screen::Size()) / 2.0f;
    Input::FeedTouch(0, TouchPhase::Began, middle);
    Input::FeedTouch(0, TouchPhase::Ended, middle + pixels);
    Step(2);
}

void CharacterTest::RunTo(float z) {
    // Death also ends the wait, so passing doesn't prove that z was reached.
    ASSERT_TRUE(StepUntil([&] { return Position().z >= z || !stumble.IsAlive(); }));
}

const int& CharacterTest::Count(const std::string& channel) {
    // The listener shares ownership of the counter, which keeps the returned reference valid after
    // this function returns. Callers must bind it as a reference, since a copy would stay at 0.
    const auto count = std::make_shared<int>(0);
    Resources::Load<EventChannel>("channels/run#" + channel)->AddListener(&scope, [count] { ++*count; });
    return *count;
}

}  // namespace Quarn::Corvane
