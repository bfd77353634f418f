/*
 * Drives whole runs through the booted game for tests. Commands go in as event channels and driver
 * scripts, and results are read back from the systems, the wallet and the main character. The
 * constructor puts an empty route in place, Boot goes to the main menu, and StartRun must follow
 * before a test asks for the state of a run.
 */
#include "support/game/run_test.h"

#include "app/app_managers.h"
#include "engine/scene/scenes.h"
#include "foundation/events/event_channel.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/profile_model.h"
#include "runner/character/character_info.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/flow/run_state_system.h"
#include "runner/session/main_character_system.h"

namespace Quarn::Corvane {
namespace {

// The only entry is the fallback section itself, so the scheduler has no other section to choose
// and obstacles come from PlaceObstacle.
constexpr const char* EmptyRoute = R"(
type: RouteConfig
scheduler:
  type: WeightedScheduler
  introSection: world/sections#Intro
  tutorialSection: world/sections#Tutorial
  landingSection: world/sections#Landing
  fallbackSection: world/sections#Fallback
  scheduleLandingEvent: world/channels#ScheduleLanding
  minimumRepeatDistance: 0
  entries: [[world/sections#Fallback, 1, 0, 0]]
)";

EventChannel& Channel(const std::string& name) { return *Resources::Load<EventChannel>("channels/run#" + name); }

}  // namespace

RunTest::RunTest() : RunTest(60) {}

RunTest::RunTest(int framesPerSecond) : driver({.framesPerSecond = framesPerSecond, .scene = ""}, _output) {
    // Added before Boot loads the first scene, so that the route is there when the game looks for
    // it.
    Resources::AddFile("world/route.yaml", EmptyRoute);
}

void RunTest::Boot() {
    Scenes::Load(Launch::BootScene, LoadSceneMode::Single);
    Play("skip-tutorial\nwait-for 020_MainMenu\nwait 1");
}

void RunTest::StartRun() {
    Raise("PlayerStartedRun");
    // Raising the channel only asks for a run; waiting for Playing lets the test act on one that
    // is under way.
    Play("wait-until runState == Playing 5");
}

void RunTest::QuitRun() {
    // Quits by way of the pause, with time between the two events for the game to act on the
    // first.
    Raise("PlayerPausedRun");
    driver.Wait(0.5);
    Raise("PlayerQuitRun");
    driver.Wait(1.0);
}

void RunTest::SelectBoard(const std::string& id) {
    AppManagers::Boards().AddBoardOrUpgrade(BoardUpgradeIdentifier::FromID(id), RewardOrigin::Default);
    driver.Wait(0.5);
}

Node* RunTest::PlaceObstacle(float distance, const std::string& entityType) {
    const std::string id = "obstacles/" + entityType;
    // The prefab is written once per entity type, and later obstacles of that type reuse it.
    if (!Resources::Exists(id)) {
        Resources::AddFile(id + ".yaml",
                           "layer: Environment\nBoxCollider: {size: [18, 28, 20], center: [0, 14, 10]}\n"
                           "CorvaneEntity: {entityType: world/entity_types#" +
                               entityType + "}");
    }
    // The height is fixed at 0, so the obstacle stands on the ground even while the runner is in
    // the air. The box reaches from 0 to 20 along z, so its near face lies exactly at `distance`:
    // feet at z 100 and a distance of 50 give a box from 150 to 170.
    const Vector3 feet = Motor().WorldPlacerPosition();
    return Instantiate(Resources::Load<Node>(id), {feet.x, 0.0f, feet.z + distance}, Math::Identity);
}

void RunTest::Raise(const std::string& channel) { Channel(channel).Raise(); }

const int& RunTest::Count(const std::string& channel) {
    // The listener's copy of the pointer keeps the number alive after this returns, so the
    // reference holds only as long as the listener does. Each call starts a separate count at 0.
    const auto count = std::make_shared<int>(0);
    Channel(channel).AddListener(&scope, [count] { ++*count; });
    return *count;
}

std::string RunTest::State() { return System<RunStateSystem>().CurrentStateName(); }
int RunTest::Balance(CurrencyType type) { return CurrentProfile().Wallet().GetCurrency(type); }
void RunTest::SetBalance(CurrencyType type, int amount) { CurrentProfile().Wallet().SetCurrency(type, amount); }

RunSessionData& RunTest::RunData() { return AppManagers::CoreRunner().RunSessionData(); }
// Looked up afresh at each call and dereferenced unchecked, so this and the three accessors below
// need a main character to exist.
CharacterInfo& RunTest::Runner() { return *System<MainCharacterSystem>().MainCharacter(); }
CharacterMotor& RunTest::Motor() { return *Runner().Motor(); }
CharacterStumble& RunTest::Stumble() { return *Runner().Stumble(); }
CharacterGraphicsController& RunTest::Look() { return *Runner().Graphics(); }

}  // namespace Quarn::Corvane
