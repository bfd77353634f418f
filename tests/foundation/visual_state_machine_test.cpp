/*
 * Builds state machines from JSON schematics and checks how they move, fill their behaviours and
 * fail. The fixture loads one flow with its event channel and variable assets, constructs a
 * machine and evaluates it once, which brings it to Menu. Tests then raise the channel, set the
 * variable or call Update, and read the order of calls from a journal that the behaviours share.
 * Small schematics passed to Build cover long chains and broken input.
 */
#include <gmock/gmock.h>

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "foundation/math/vector3i.h"
#include "foundation/visual_state_machine/asset_bindings.h"
#include "foundation/visual_state_machine/schematic.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::VisualStateMachine {

/// Writes down its calls and runs whatever the test hangs on them.
struct JournalBehaviour : StateBehaviour {
    // Makes the type known to reflection, since the schematics ask for it by the name
    // "JournalBehaviour".
    QUARN_RECORD(JournalBehaviour, StateBehaviour)

    void StateEntry() override { Note("enter", onEntry); }
    void StateUpdate() override { Note("update", onUpdate); }
    void StateExit() override { Note("exit", {}); }

    // The action runs before the entry is written. An action that throws therefore leaves no
    // entry, and a transition made inside the action would be listed ahead of the call that caused
    // it. The update test relies on this order.
    void Note(const char* call, const std::function<void()>& action) const {
        // Calling an empty std::function would throw, and StateExit passes one.
        if (action) action();
        if (journal) journal->push_back(fmt::format("{} {}", call, Owner()->ID()));
    }

    // These three are described below, so a schematic can fill them. The journal and the callbacks
    // are set from test code.
    float delay = 0;
    Vector3i cell;
    Ref<Node> original;
    // Null until the fixture sets it after construction, so whatever runs while the machine is
    // built goes unrecorded.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onEntry, onUpdate;
};

QUARN_DESCRIBE(JournalBehaviour) {
    QUARN_FIELD(delay);
    QUARN_FIELD(cell);
    QUARN_FIELD(original);
}

namespace {

using testing::ElementsAre;

// InitialState leads to Menu without a condition. Menu has two transitions on the same trigger,
// and the first in the list, to Running, is the one taken. Running raises the "started" channel
// and leaves for Stopped once "paused" is true. The keys under "references" are what the injected
// values in the JSON name, so the two have to match. States refer to each other by _uniqueId,
// while the tests find them by name.
constexpr const char* Flow = R"(
type: StateMachineSchematicContainer
references: {play: flow_assets#Play, started: flow_assets#Started, paused: flow_assets#Paused, lamp: flow_lamp}
json: |
  {"_initialState": "InitialState",
   "_parameters": [
     {"_uniqueID": "p", "name": "Play", "type": {"name": "EventChannelTriggerParameter"},
      "fields": [{"id": "EventChannel", "useInjection": true, "value": "play"}]},
     {"_uniqueID": "q", "name": "Paused", "type": {"name": "BoolVariableParameter"},
      "fields": [{"id": "BoolVariable", "type": {"name": "BoolVariable"}, "useInjection": true, "value": "paused"}]}],
   "_states": [
     {"_uniqueId": "InitialState", "name": "InitialState", "behaviours": [{"behaviourType": {"name": "JournalBehaviour"}}],
      "transitions": [{"startState": "InitialState", "endState": "m"}]},
     {"_uniqueId": "m", "name": "Menu",
      "behaviours": [{"behaviourType": {"name": "JournalBehaviour"}, "fields": [
        {"id": "delay", "type": {"name": "System.Single"}, "value": 2.5},
        {"id": "original", "useInjection": true, "value": "lamp"},
        {"id": "cell", "type": {"name": "Vector3i"}, "hasSubFields": true,
         "value": [{"id": "y", "type": {"name": "System.Int32"}, "value": 4}]}]}],
      "transitions": [
        {"startState": "m", "endState": "r", "priority": 9, "conditions": [{"type": {"name": "TriggerCondition"}, "fields": [
          {"id": "_inputParameter", "type": {"name": "TriggerParameter"}, "isParameterReference": true, "value": "p"}]}]},
        {"startState": "m", "endState": "s", "conditions": [{"type": {"name": "TriggerCondition"}, "fields": [
          {"id": "_inputParameter", "type": {"name": "TriggerParameter"}, "isParameterReference": true, "value": "p"}]}]}]},
     {"_uniqueId": "r", "name": "Running",
      "behaviours": [{"behaviourType": {"name": "JournalBehaviour"}},
                     {"behaviourType": {"name": "EventRaiseBehaviour"},
                      "fields": [{"id": "_eventChannel", "useInjection": true, "value": "started"}]}],
      "transitions": [{"startState": "r", "endState": "s", "conditions": [
        {"type": {"name": "MonitorBoolVariableCondition"}, "fields": [
          {"id": "_targetBoolValue", "type": {"name": "System.Boolean"}, "value": true},
          {"id": "_inputParameter", "type": {"name": "Parameter"}, "isParameterReference": true, "value": "q"}]}]}]},
     {"_uniqueId": "s", "name": "Stopped"}]}
)";

// Gives each test a machine that rests in Menu, with the journal already holding "exit
// InitialState" and "enter Menu".
class VisualMachine : public EngineTest {
protected:
    VisualMachine() {
        // Play and Started take the type given for the whole file, and Paused replaces it with its
        // own.
        Resources::AddFile("flow_assets.yaml",
                           "{type: EventChannel, assets: {Play: , Started: , Paused: {type: BoolVariable}}}");
        Resources::AddFile("flow_lamp.yaml", "name: Lamp");
        Resources::AddFile("flow.yaml", Flow);
        container = Resources::Load<StateMachineSchematicContainer>("flow");
        play = Resources::Load<EventChannel>("flow_assets#Play");
        paused = Resources::Load<BoolVariable>("flow_assets#Paused");
        machine = container->Construct();
        // Has to come between Construct and Evaluate: the journals are hung on before the first
        // transition, so that the step from InitialState to Menu is recorded.
        for (const auto& behaviour : machine->GetBehaviours<JournalBehaviour>()) behaviour->journal = &journal;
        machine->Evaluate();
    }

    // Finds a state by name. Stopped has no JournalBehaviour, so asking for it fails at at(0).
    JournalBehaviour& In(const char* state) {
        return *machine->GetState(state)->GetBehaviours<JournalBehaviour>().at(0);
    }
    std::string Current() const { return machine->CurrentState()->ID(); }

    // Passes no references, so a schematic with an injected field cannot be built this way. The
    // JSON must at least parse, because Deserialize returns null for text that does not.
    static std::unique_ptr<StateMachine> Build(std::string_view json) {
        return StateMachineSchematic::Deserialize(json, {})->Construct();
    }

    StateMachineSchematicContainer* container;
    EventChannel* play;
    BoolVariable* paused;
    // Declared before the machine and so destroyed after it, which keeps the behaviours' pointers
    // to it valid for as long as they exist.
    std::vector<std::string> journal;
    std::unique_ptr<StateMachine> machine;
};

TEST_F(VisualMachine, FollowsChannelsAndVariablesInListOrder) {
    int starts = 0;
    const Scope scope;
    Resources::Load<EventChannel>("flow_assets#Started")->AddListener(&scope, [&] { ++starts; });
    play->Raise();
    // The trigger is used up by the transition it caused. Left set, it could fire again at the
    // next check.
    EXPECT_FALSE(machine->GetParameter<TriggerParameter>("Play")->Value());
    paused->SetValue(true);
    // Stopped has no behaviours, so entering it leaves no entry after "exit Running".
    EXPECT_THAT(journal, ElementsAre("exit InitialState", "enter Menu", "exit Menu", "enter Running", "exit Running"));
    EXPECT_EQ(starts, 1);
}

TEST_F(VisualMachine, FillsPlainInjectedAndNestedFields) {
    EXPECT_EQ(In("Menu").delay, 2.5f);
    // The schematic gives y alone, and x and z stay at 0.
    EXPECT_EQ(In("Menu").cell, (Vector3i{0, 4, 0}));
    EXPECT_EQ(In("Menu").original, Resources::Load<Node>("flow_lamp"));
}

TEST_F(VisualMachine, ATriggerSetDuringAnUpdateActsAfterIt) {
    journal.clear();
    // Had the channel moved the machine at once, "exit Menu" would come before "update Menu".
    // Instead the trigger waits until the update has returned.
    In("Menu").onUpdate = [&] { play->Raise(); };
    machine->Update();
    EXPECT_THAT(journal, ElementsAre("update Menu", "exit Menu", "enter Running"));
}

TEST_F(VisualMachine, StaysUsableAfterABehaviourThrows) {
    In("Menu").onUpdate = In("Running").onEntry = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(machine->Update(), std::runtime_error);
    // The error from Running's entry comes out through Raise. The machine is in Running all the
    // same, since the step to Stopped on "paused" below exists from there alone.
    EXPECT_THROW(play->Raise(), std::runtime_error);
    paused->SetValue(true);
    EXPECT_EQ(Current(), "Stopped");
}

TEST_F(VisualMachine, MachinesOfOneContainerAreIndependentAndADisabledOneRests) {
    auto other = container->Construct();
    other->Evaluate();
    EXPECT_EQ(other->ID(), machine->ID());
    machine->SetEnabled(false);
    play->Raise();
    machine->SetEnabled(true);
    // The trigger raised while the machine was disabled is not made up for afterwards, so it stays
    // in Menu. The other machine shares the channel and has moved on.
    machine->Evaluate();
    EXPECT_EQ(Current(), "Menu");
    EXPECT_EQ(other->CurrentState()->ID(), "Running");
    // Both machines listen to the same variable. Setting it after one is destroyed would call into
    // freed memory if that machine had left its listener behind.
    other.reset();
    paused->SetValue(true);
}

TEST_F(VisualMachine, LookupsLogInsteadOfThrowing) {
    // Parameters are looked up by name. "p" is the unique ID of the one named "Play", so nothing
    // is found.
    EXPECT_EQ(machine->GetParameter("p"), nullptr);
    EXPECT_TRUE(TakeError("Unable to find parameter \"p\""));
    EXPECT_EQ(machine->GetParameter<TriggerParameter>("Paused"), nullptr);
    EXPECT_TRUE(TakeError("does not have type"));
}

TEST_F(VisualMachine, ThrowsAtTheHundredAndFirstTransitionOfOneCheck) {
    const auto chain = [](int transitions) {
        JsonList states;
        // A chain of n transitions needs n + 1 states, hence the <=. The last state gets no
        // transition, so the chain comes to an end.
        for (int index = 0; index <= transitions; ++index) {
            const std::string id = std::to_string(index);
            JsonList next;
            if (index < transitions) next.Add(JsonDict{{"startState", id}, {"endState", std::to_string(index + 1)}});
            states.Add(JsonDict{{"_uniqueId", id}, {"name", id}, {"transitions", next}});
        }
        const auto built = Build(JsonDict{{"_initialState", "0"}, {"_states", states}}.Serialize());
        // The fixture's machine, built through the container, is evaluated without this step.
        built->SetEnabled(true);
        built->Evaluate();
    };
    EXPECT_NO_THROW(chain(100));
    EXPECT_THROW(chain(101), StateMachineTransitionLoopException);
}

TEST_F(VisualMachine, ASchematicSurvivesBeingWrittenAndRead) {
    const JsonDictPtr written = container->DeserializeSchematic()->ToJson();
    EXPECT_EQ(written->GetString("_initialState"), "InitialState");
    EXPECT_EQ(written->GetList("_parameters")->GetDict(0)->GetDict("type")->GetString("name"),
              "Quarn.Corvane.VisualStateMachine.EventChannelTriggerParameter");
    // Compares the second writing with the first and not with Flow, because short type names in
    // the source are written out in full.
    EXPECT_EQ(StateMachineSchematic::Deserialize(written->Serialize(), {})->ToJson()->Serialize(),
              written->Serialize());
}

TEST_F(VisualMachine, RefusesBrokenSchematics) {
    // In turn: a type that does not exist, one that exists but is no parameter, a null entry, and
    // an injected key that the empty references lack.
    for (const char* json : {
             R"({"_parameters": [{"type": {"name": "Nothing"}}]})",
             R"({"_parameters": [{"type": {"name": "TriggerCondition"}}]})",
             R"({"_parameters": [null]})",
             R"({"_parameters": [{"type": {"name": "BoolVariableParameter"},
                                  "fields": [{"id": "BoolVariable", "useInjection": true, "value": "absent"}]}]})",
         }) {
        EXPECT_THROW(Build(json), StateMachineInstantiationException) << json;
    }
    EXPECT_THROW(Build(R"({"_initialState": "Nowhere"})"), JsonReferenceException);
    EXPECT_EQ(Build("{}")->CurrentState()->ID(), "InitialState");
    // Text cut off in the middle gives null, where the schematics above throw.
    EXPECT_EQ(StateMachineSchematic::Deserialize(R"({"_states": [)", {}), nullptr);
    TakeErrors();
}

}  // namespace
}  // namespace Quarn::Corvane::VisualStateMachine
