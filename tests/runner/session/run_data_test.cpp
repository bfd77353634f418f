/*
 * Checks the bookkeeping behind a run by calling it directly, without playing one. The tests of
 * score, coins and keys feed the session data that CoreRunner owns and then close the score or
 * spend from it. The others put together modifiers, multipliers, milestones, hints, pooled
 * entities or property values by hand. Time and positions are passed in as arguments, so the
 * limits are met exactly. The amounts are chosen so that counting something twice, or in the wrong
 * place, changes the result.
 */
#include "app/app_managers.h"
#include "content/data/live_event_data.h"
#include "content/data/run_hint.h"
#include "engine/canvas/text.h"
#include "engine/resources/resources.h"
#include "foundation/pooling/pool_manager.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/models/user_stats_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/entities/entity_controller.h"
#include "runner/session/entities/entity_manager.h"
#include "runner/session/goals/milestones.h"
#include "runner/session/goals/run_hints_controller.h"
#include "runner/session/powers/property_values.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

class RunDataTest : public GameTest {
protected:
    static CoreRunnerManager& Runner() { return AppManagers::CoreRunner(); }
    static RunSessionData& Data() { return Runner().RunSessionData(); }

    Scope scope;
};

TEST_F(RunDataTest, TheFinalScoreConvertsCoinsAndSplitsByBoard) {
    // Fractions are kept between calls: 3 * 0.4 is 1.2 and shows as 1, where cutting each call
    // down to whole points would give 0. The negative amount that follows is ignored.
    for (int frame = 0; frame < 3; ++frame) Data().AddPoints(0.4f);
    Data().AddPoints(-5.0f);
    Data().AddCoins(15);
    Data().SetHoverboardActive(true);
    Data().AddPoints(999.0f);
    Data().AddCoins(5);
    Data().AddBonusCoins(100);
    Data().AddBonusCoins(50);

    Profile().Stats().SetHighscore(1300);
    // Each coin is worth 5 * 3 = 15 points: the 15 taken on foot give 225 and the 5 on the board
    // 75. With 1 + 999 points that makes 1300, which only equals the highscore and so is no new
    // one.
    Data().SetEndGameScore(5, 3);
    EXPECT_EQ(Data().EndGamePoints->Current.Value(), 1300);
    EXPECT_EQ(Data().EndGamePoints->OnBoard.Value(), 999 + 75);
    EXPECT_EQ(Data().EndGamePoints->OnRunning.Value(), 1 + 225);
    EXPECT_FALSE(Data().IsNewHighScore);
    // 20 coins plus the last bonus of 50, which replaced the 100. The bonus does not enter the
    // score.
    EXPECT_EQ(Data().TotalCoins(), 70);
}

TEST_F(RunDataTest, TheReportOfARunIsNotChangedByTheNext) {
    Data().AddCoins(7);
    Data().SetEndGameScore(2, 1);
    const auto report = Data().Snapshot();
    Data().Reset();
    // The second score is worked out with no coins. The end score is reached through a pointer, so
    // a report that shared the live object would now show 0 in place of 7 * 2 = 14.
    Data().SetEndGameScore(2, 1);
    EXPECT_EQ(report->Coins.Current.Value(), 7);
    EXPECT_EQ(report->EndGamePoints->Current.Value(), 14);
}

TEST_F(RunDataTest, TheRunsKeysAreSpentBeforeTheWallets) {
    Profile().Wallet().SetCurrency(CurrencyType::Keys, 10);
    Data().AddKeys(3);
    Runner().ConsumeKeys(1);
    EXPECT_EQ(Profile().Wallet().GetCurrency(CurrencyType::Keys), 10);
    // The run has 2 of its 3 keys left. They go first, and the other 3 come from the wallet, 10 -
    // 3 = 7.
    Runner().ConsumeKeys(5);
    EXPECT_EQ(Data().AvailableKeysForUse, 0);
    EXPECT_EQ(Runner().GetAvailableKeysForUse(), 7);
}

TEST_F(RunDataTest, ModifiersOfOneKindAddUp) {
    ActiveGameModifiers modifiers;
    const auto add = [&](ModifierType type, float value) {
        ActiveModifierEntry entry;
        entry.Type = type;
        entry.SubType = ModifierSubType::Coin;
        entry.Value = value;
        modifiers.AddModifier(entry);
    };
    add(ModifierType::RunAdder, 1.0f);
    // Once a modifier matches, the plain value is no longer part of the result: with an adder
    // alone, 2 turns into 1.
    EXPECT_EQ(modifiers.GetModifiedValue(ModifierSubType::Coin, 2, false), 1);
    add(ModifierType::RunMultiplier, 2.5f);
    add(ModifierType::GlobalAdder, 10.0f);
    // 3 * 2.5 + 1 = 8.5, and the half is dropped. The last argument decides whether global
    // modifiers count, which makes it 18.5 and then 18 below.
    EXPECT_EQ(modifiers.GetModifiedValue(ModifierSubType::Coin, 3, false), 8);
    EXPECT_EQ(modifiers.GetModifiedValue(ModifierSubType::Coin, 3, true), 18);
    // No entry is of this kind, so the value comes back as it went in.
    EXPECT_EQ(modifiers.GetModifiedValue(ModifierSubType::Key, 3, true), 3);
}

TEST_F(RunDataTest, AnEventsMultiplierCountsForTheSelectedItemOnceTheTutorialIsDone) {
    ScoreMultiplierManager& multipliers = AppManagers::ScoreMultiplier();
    const auto add = [&](TemporaryMultiplierType type, const char* id, int value) {
        TemporaryMultiplierData data;
        data.Type = type;
        data.Id = id;
        data.Value = value;
        multipliers.AddEventScoreMultiplier("fair", data);
    };
    add(TemporaryMultiplierType::Character, "kestin", 2);
    add(TemporaryMultiplierType::Character, "kestin", 3);
    add(TemporaryMultiplierType::Character, "nova", 50);
    add(TemporaryMultiplierType::Hoverboard, "default", 10);
    multipliers.RefreshAddedMultipliers();
    EXPECT_EQ(multipliers.TemporaryBaseMultipliers(), 0);

    Profile().Tutorial().MarkTutorialAsCompleted({});
    multipliers.RefreshAddedMultipliers();
    // 2 + 3 for the selected character and 10 for the selected board. The 50 belongs to a
    // character who is not selected.
    EXPECT_EQ(multipliers.TemporaryBaseMultipliers(), 15);
    // This lookup gives the value of one entry, not the 5 that both add up to.
    EXPECT_EQ(multipliers.GetCharacterEventMultiplierValue("kestin", "fair"), 2);
}

TEST_F(RunDataTest, AMilestoneFollowsItsOwnCounterAndIsReachedOnce) {
    auto milestone = std::make_shared<Milestone>();
    milestone->Target = 1000;
    // The 800 are a head start on the target, so 200 more coins taken on a board are needed.
    milestone->Base = 800;
    milestone->SuccessBehaviour = ChallengeSuccessBehaviour::Sum;
    milestone->SuccessParameter = ChallengeSuccessParameter::CoinsOnBoard;
    // Derives the type from the parameter set just above, so it has to follow it and come before
    // the provider is made.
    milestone->SetTypeFromParameter();
    const auto provider = MilestoneProviderFactory::GetProvider(milestone, Data());
    int reached = 0;
    provider->OnMilestoneReached.AddListener(&scope, [&] { ++reached; });
    provider->StartListening();

    Data().AddCoins(500);
    Data().SetHoverboardActive(true);
    Data().AddPoints(500.0f);
    Data().AddCoins(199);
    // The 500 coins on foot and the 500 points are left out: 800 + 199 = 999, one short.
    EXPECT_EQ(provider->GetDifference(), 1);
    EXPECT_EQ(reached, 0);
    // The first coin reaches 1000 and the next two go past it, which must not report it again.
    for (int coin = 0; coin < 3; ++coin) Data().AddCoins(1);
    EXPECT_EQ(reached, 1);
}

TEST_F(RunDataTest, AHintCyclesWhileItHoldsAndOneWithoutVisualsIsSkipped) {
    std::vector<std::shared_ptr<RunHint>> hints;
    for (const char* visual : {"unknown", "board"}) {
        const auto& hint = hints.emplace_back(std::make_shared<RunHint>());
        hint->Condition = RunHintCondition::NotOnHoverboard;
        hint->VisualId = visual;
    }
    Runner().RunHints().Initialize(hints);
    RunHintInstance hint(Runner().RunHints().HintListeners().back(), {.Duration = 4.0f, .DisplayDelay = 2.0f});
    std::string log;
    hint.OnShowHint.AddListener(&scope, [&] { log += 'S'; });
    // A hint that has been hidden waits to be made ready again. Doing so here is what makes it
    // cycle.
    hint.OnHideHint.AddListener(&scope, [&] {
        log += 'H';
        hint.SetReadyToShow();
    });
    hint.SetReadyToShow();
    for (int second = 0; second < 8; ++second) {
        log += '.';
        hint.Update(1.0f);
    }
    // Each dot is one second: 2 of delay, 4 on show, and then the delay starts over. The 8 seconds
    // end as it shows for the second time.
    EXPECT_EQ(log, "..S....H..S");
    Runner().OnHoverboardActivated.Raise(true);
    EXPECT_FALSE(hint.IsAvailable());

    // This HUD has a visual for "other" alone, which neither hint names, so its label stays
    // hidden.
    const Node* hud = Spawn(R"(
        RunHintsController: {root: ., hintText: $Label, hintVisuals: [{visualId: other}]}
        children: {Label: {rect: {}, Text: {}, FadingText: {label: .}}}
    )");
    Step(2);
    EXPECT_FALSE(hud->Find("Label")->ActiveSelf());
}

TEST_F(RunDataTest, AnEntityLeftBehindReturnsToItsPoolOnceNobodyHoldsIt) {
    Resources::AddFile("crate.yaml", "EntityController: {}");
    SpawnPool* pool = PoolManager::Pools().Create("Crates");
    EntityManager manager(pool);
    auto* crate = pool->Spawn(Resources::Load<Node>("crate"))->GetComponent<EntityController>();
    crate->Setup(&manager);
    crate->Spawn(nullptr, {0, 0, 100});
    manager.Add(crate);
    // Anything that holds the entity keeps it from going back to the pool, and here the test
    // itself is the holder.
    crate->AddReferenceObject(this);

    // The crate lies at 100 and is kept up to exactly 50 behind. At 150.1 it is let go, but its
    // node stays active while it is held.
    manager.CleanupEntities(150.0f);
    EXPECT_EQ(crate->SpawnState(), EntityController::SpawnStateType::Spawned);
    manager.CleanupEntities(150.1f);
    EXPECT_EQ(crate->SpawnState(), EntityController::SpawnStateType::Despawning);
    EXPECT_TRUE(crate->GetNode()->ActiveSelf());
    crate->RemoveReferenceObject(this);
    manager.CleanupEntities(150.1f);
    EXPECT_FALSE(crate->GetNode()->ActiveSelf());
}

TEST_F(RunDataTest, PropertyValuesAddUpWithTheirParentsAndLeaveWithTheirOwner) {
    auto* luck = Resources::Create<PropertyType>("Luck");
    const PropertyValues::Owner charm{{luck, 2.0f}};
    const PropertyValues::Owner shoe{{luck, 3.0f}};
    PropertyValues all;
    PropertyValues own;
    own.Parent = &all;
    EXPECT_EQ(own.GetPropertySumOrDefault(luck, 9.0f), 9.0f);

    all.AddValue(charm, charm[0]);
    own.AddValue(shoe, shoe[0]);
    // The same value of the same owner is refused with an error and not counted, or the sum would
    // be 8 instead of 3 + 2 = 5.
    own.AddValue(shoe, shoe[0]);
    EXPECT_TRUE(TakeError("Value Luck already exists"));
    EXPECT_EQ(own.GetPropertySum(luck), 5.0f);
    // Takes away the shoe's 3 and leaves the 2 that come from the parent.
    own.RemoveAllFromOwner(shoe);
    EXPECT_EQ(own.GetPropertySum(luck), 2.0f);
}

}  // namespace
}  // namespace Quarn::Corvane
