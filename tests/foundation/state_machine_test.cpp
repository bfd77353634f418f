/*
 * Drives a state machine built in code through triggers, priorities, an endless ring and a
 * throwing action. The fixture has already moved the machine into its start state.
 */
#include "foundation/state_machines/state_machine.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quarn::Corvane::StateMachines {
namespace {

struct ScriptedState : State {
    using State::State;
    void Entry(const Transition&) override { onEntry(); }
    void Update() override { onUpdate(); }

    // Empty lambdas by default, because calling an unset std::function throws.
    std::function<void()> onEntry = [] {};
    std::function<void()> onUpdate = [] {};
};

struct CodeBuiltMachine : testing::Test {
    CodeBuiltMachine() {
        machine.InitialState().AddTransition(start);
        machine.Evaluate();
    }

    // Declared first, since the states and triggers below are constructed with it and must be
    // destroyed before it.
    StateMachine machine{"Doors"};
    ScriptedState start{machine, "Start"}, a{machine, "A"}, b{machine, "B"};
    Trigger toA{machine, "ToA"}, toB{machine, "ToB"};
};

TEST_F(CodeBuiltMachine, TriggersOfOneUpdateActTogetherAndTheLastAddedTransitionWins) {
    start.AddTransition(a)->RequireTrigger(toA);
    start.AddTransition(b)->RequireTrigger(toB);
    start.onUpdate = [&] {
        toA.Set();
        toB.Set();
    };
    machine.Update();
    // Both triggers wait until the update action has finished. The transition to b, added last, is
    // tried first and uses up toB, while toA stays set.
    EXPECT_EQ(&machine.CurrentState(), &b);
    EXPECT_TRUE(toA.IsSet());
    EXPECT_FALSE(toB.IsSet());
}

TEST_F(CodeBuiltMachine, ALowerPriorityIsTriedFirst) {
    start.AddTransition(a, -1)->RequireTrigger(toA);
    start.AddTransition(b)->RequireTrigger(toA);
    // Outside an update, setting a trigger moves the machine at once. Priority -1 beats the
    // default although its transition was added first.
    toA.Set();
    EXPECT_EQ(&machine.CurrentState(), &a);
}

TEST_F(CodeBuiltMachine, AnEndlessRingThrows) {
    int entries = 0;
    // Assigned after the fixture entered the start state, so that entry is not among the 101.
    start.onEntry = a.onEntry = [&] { ++entries; };
    start.AddTransition(a);
    a.AddTransition(start);
    EXPECT_THROW(machine.Evaluate(), StateMachineTransitionLoopException);
    EXPECT_EQ(entries, 101);
}

TEST_F(CodeBuiltMachine, GoesOnAfterAnActionThrows) {
    start.AddTransition(a)->RequireTrigger(toA);
    a.AddTransition(b)->RequireTrigger(toB);
    a.onEntry = [] { throw std::runtime_error("stuck"); };
    // The exception passes through Set, but the machine stays in a and must not remain locked in a
    // transition.
    EXPECT_THROW(toA.Set(), std::runtime_error);
    toB.Set();
    EXPECT_EQ(&machine.CurrentState(), &b);
}

}  // namespace
}  // namespace Quarn::Corvane::StateMachines
