/*
 * Drives event channels, shared variables and the components that listen to them through assets
 * written as YAML. The fixture registers one asset file and subscribes a counter to the channel
 * Out, so several tests wire a reaction that raises Out and then read the count. Loading a name
 * again reaches the same shared asset, which is why a value set through one path can be checked
 * through another.
 */
#include <gmock/gmock.h>

#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"
#include "foundation/events/countable_event.h"
#include "foundation/events/listeners.h"
#include "foundation/events/runtime_set.h"
#include "foundation/math/toggle_value.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

struct Counter : Tracked {
    void Count() { ++calls; }
    int calls = 0;
};

class Signals : public EngineTest {
protected:
    Signals() {
        Resources::AddFile("signals.yaml", R"(
type: EventChannel
assets:
  In:
  Out:
  Alive: {type: BoolVariable, value: true}
  Coins: {type: IntVariable, value: 3}
  Shown: {type: IntVariable}
  Set: {type: SceneObjectRuntimeSet})");
        // The subscription precedes the test body, so raises of Out are counted from the start. A
        // test that subscribes out elsewhere as well mixes both sources into one count.
        Get<EventChannel>("Out")->AddListener(&out, &Counter::Count);
    }

    template <class T>
    static T* Get(const std::string& name) {
        return Resources::Load<T>("signals#" + name);
    }
    template <class T>
    static T Read(const char* yaml) {
        return ContentReader().Read<T>(Yaml::Parse(yaml, "test"));
    }

    Counter out;
};

TEST_F(Signals, PlainChannelsDropEveryRegistrationAndTypedOnesTheLast) {
    auto* plain = Get<EventChannel>("In");
    auto* typed = Resources::Create<EventChannelInt>();
    Counter onPlain, onTyped;
    for (int i = 0; i < 2; ++i) {
        plain->AddListener(&onPlain, &Counter::Count);
        typed->AddListener(&onTyped, &Counter::Count);
    }
    // One removal meets two registrations: the plain channel drops both and ends at 0 calls, while
    // the typed one keeps the other and answers the raise once.
    plain->RemoveListener(&onPlain, &Counter::Count);
    typed->RemoveListener(&onTyped, &Counter::Count);
    plain->Raise();
    typed->Raise(1);
    EXPECT_EQ(onPlain.calls, 0);
    EXPECT_EQ(onTyped.calls, 1);
}

TEST_F(Signals, AHandlerForwardsOncePerRaiseWhileEnabled) {
    // The empty second entry must be tolerated. A raise while the node is inactive is neither
    // forwarded nor made up for on activation, so two raises give one call.
    Node* node =
        Spawn("EventChannelHandler: {events: [{channel: signals#In, event: {target: signals#Out, call: Raise}}, {}]}");
    node->SetActive(false);
    Get<EventChannel>("In")->Raise();
    node->SetActive(true);
    Get<EventChannel>("In")->Raise();
    EXPECT_EQ(out.calls, 1);
}

TEST_F(Signals, ChannelsAreFoundByTheFirstPositionOfTheirId) {
    // The duplicate id resolves to index 0, which is Out. Ids are case-sensitive, hence A returns
    // false.
    const auto table = Read<StringsToEventChannels>("{ids: [a, a], eventChannels: [signals#Out, signals#In]}");
    EXPECT_TRUE(table.TryInvokeEvent("a"));
    EXPECT_FALSE(table.TryInvokeEvent("A"));
    EXPECT_EQ(out.calls, 1);
}

TEST_F(Signals, VariablesReportChangesOnly) {
    auto* coins = Get<IntVariable>("Coins");
    std::vector<int> deltas;
    // Coins starts at 3, so setting 5 reports 5 - 3 = 2. Setting 5 again is not reported, and the
    // delta then reads 0.
    coins->OnChanged.AddListener(&out, [&] { deltas.push_back(coins->Delta()); });
    coins->SetValue(5);
    coins->SetValue(5);
    EXPECT_THAT(deltas, ElementsAre(2));
    EXPECT_EQ(coins->Delta(), 0);

    auto* alive = Get<BoolVariable>("Alive");
    alive->OnChanged.AddListener(&out, &Counter::Count);
    // Alive is already true, so SetValue stays silent, whereas Raise notifies without a change.
    alive->SetValue(true);
    alive->Raise(true);
    EXPECT_EQ(out.calls, 1);
}

TEST_F(Signals, ReferencesAndTogglesHaveShortForms) {
    EXPECT_EQ(Read<IntReference>("7").Value(), 7);
    // An asset id writes through to the shared variable, unlike the bare 7 above, which is a
    // constant.
    Read<IntReference>("signals#Coins").SetValue(9);
    EXPECT_EQ(Get<IntVariable>("Coins")->Value(), 9);
    EXPECT_TRUE(Read<ToggleFloat>("0.5").On);
    EXPECT_FALSE(Read<ToggleFloat>("{value: 0.5}").On);
}

TEST_F(Signals, AListenerReportsTheCurrentValueWhenEnabledAndRestsWhenDisabled) {
    Node* node =
        Spawn("BoolVariableChangeListener: {variable: signals#Alive, onTrue: {target: signals#Out, call: Raise}}");
    // Enabling has already counted one call, because Alive was true then. False does not run
    // onTrue, true again makes two, and the raise after deactivation goes unheard.
    Get<BoolVariable>("Alive")->SetValue(false);
    Get<BoolVariable>("Alive")->SetValue(true);
    node->SetActive(false);
    Get<BoolVariable>("Alive")->Raise(true);
    EXPECT_EQ(out.calls, 2);
}

TEST_F(Signals, ALocalCounterTakesOverTheListenersOfTheSharedOne) {
    const Node* node = Spawn(
        "IntVariableChangeListener: {variable: signals#Coins, onChanged: {target: signals#Shown, call: SetValue}}");
    auto local = Read<LocalIntReference>("{variable: signals#Coins}");
    EXPECT_EQ(local.Value(), 0);
    EXPECT_TRUE(TakeError("uninitialized LocalVariable"));
    // Needs the node whose listeners of Coins are to move to the local variable. From here 8
    // reaches Shown, and the shared 99 does not.
    local.Initialize(*node);
    local.SetValue(8);
    Get<IntVariable>("Coins")->SetValue(99);
    EXPECT_EQ(Get<IntVariable>("Shown")->Value(), 8);
}

TEST_F(Signals, AConditionalTriggerRunsMatchingAndUnconditionalActions) {
    // Alive is true, so the first action runs and the second does not. The third names no variable
    // and runs regardless, which makes two.
    Spawn(R"(
ConditionalTrigger:
  triggers:
    - {variable: signals#Alive, value: true, action: {target: signals#Out, call: Raise}}
    - {variable: signals#Alive, value: false, action: {target: signals#Out, call: Raise}}
    - {action: {target: signals#Out, call: Raise}})")
        ->GetComponent<ConditionalTrigger>()
        ->Execute();
    EXPECT_EQ(out.calls, 2);
}

TEST_F(Signals, ANodeIsInItsSetWhileEnabled) {
    Node* node = Spawn("SceneObjectRuntimeSetElement: {runtimeSet: signals#Set}");
    // The element already added its node when enabled, so this second Add must not create a
    // duplicate.
    Get<SceneObjectRuntimeSet>("Set")->Add(node);
    EXPECT_EQ(Get<SceneObjectRuntimeSet>("Set")->Count(), 1);
    DestroyImmediate(node);
    EXPECT_EQ(Get<SceneObjectRuntimeSet>("Set")->Count(), 0);
}

TEST_F(Signals, ACountableEventCanInsistOnAListener) {
    // The flag turns an invocation without listeners into an exception, as the second Invoke
    // shows.
    CountableEvent<> event(true);
    event.AddListener(&out, &Counter::Count);
    event.Invoke();
    event.RemoveListener(&out, &Counter::Count);
    EXPECT_THROW(event.Invoke(), ListenerRequiredException);
    EXPECT_EQ(out.calls, 1);
}

}  // namespace
}  // namespace Quarn::Corvane
