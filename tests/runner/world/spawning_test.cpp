/*
 * Checks which item each spawn spot receives, and how coin arcs and flight coins are laid and
 * taken away. Most tests describe spawn sets as short YAML records, install them with UseSets and
 * read the outcome through Fill, which creates spots, runs one pass and names what each got. The
 * controller remembers earlier spawns between passes, so successive Fill calls in a test build on
 * each other until UseSets or a reset clears that memory.
 */
#include <gmock/gmock.h>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/run_data.h"
#include "foundation/events/event_channel.h"
#include "runner/world/game_links.h"
#include "runner/world/spawning/coin_spawners.h"
#include "runner/world/spawning/despawners.h"
#include "runner/world/spawning/mutators.h"
#include "runner/world/world_test.h"
#include "support/allocations.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

class Spawning : public WorldTest {
protected:
    /// A set that is always on, for easy spots.
    static std::string Set(std::string_view id, std::string_view item, std::string_view more = "") {
        // With nothing in `more` the record ends in a comma before the brace, which YAML allows in
        // a flow mapping.
        return fmt::format(
            "{{id: {}, activationMode: Always, spawnEntries: [{{spawnId: {}, weight: 1, groups: [Easy]}}], {}}}", id,
            item, more);
    }

    void UseSets(const std::vector<std::string>& sets) {
        GameDataManager::Instance().SpawnData()->SpawnSets.clear();
        for (const std::string& set : sets) {
            GameDataManager::Instance().SpawnData()->SpawnSets.push_back(ReadRecord<SpawnSetData>(set));
        }
        // The reset makes the controller take up the new sets and forget the distances kept for
        // the old ones.
        spawning.ResetSpawnController();
    }

    static SpawnID* Item(const std::string& name) { return Resources::Load<SpawnID>("world/spawners#" + name); }

    /// What spots at those places get in one pass; "-" for nothing.
    std::vector<std::string> Fill(const std::vector<float>& places, const std::string& spot = "easy_spot") {
        std::vector<const SpawnLocation*> locations;
        for (const float z : places) {
            const Node* node = Instantiate(Resources::Load<Node>("world/pickups/" + spot), {0, 0, z}, Math::Identity);
            locations.push_back(node->GetComponent<SpawnLocation>());
        }
        spawning.UpdateSpawns();

        std::vector<std::string> items;
        for (const SpawnLocation* location : locations) {
            // A spot that gets nothing counts as filled as well, so it is not tried again in a
            // later pass.
            EXPECT_TRUE(location->HasBeenFilled());
            items.emplace_back("-");
            for (const SpawnID* id : Resources::Load<SpawnIDCollection>("world/spawners#SpawnIDs")->LoadedAssets()) {
                // A location knows its spawner and not the item's name, so the name is found by
                // comparing spawners.
                if (id->Spawner() == location->Spawner()) items.back() = id->Name();
            }
        }
        return items;
    }
};

TEST_F(Spawning, HigherSetsGoFirstAndKeepTheirDistanceAcrossAWorldShift) {
    UseSets({Set("low", "Key", "minDistanceToPrevious: 5000"),
             Set("high", "Magnet", "priority: 1, minDistanceToPrevious: 1000")});
    // Spots are served by z, whatever order they were made in. Magnet takes 0; at 500 it is too
    // near, so Key steps in; at 999 Magnet is one unit short and Key only 499 from its last; at
    // 1000 Magnet is due again.
    EXPECT_THAT(Fill({1000, 0, 500, 999}), ElementsAre("Magnet", "Magnet", "Key", "-"));
    spawning.WorldReposition(50000);
    // The shift takes the last Magnet from 1000 to -49000, so -48001 is 999 away and -48000 is
    // exactly far enough.
    EXPECT_THAT(Fill({-48001, -48000}), ElementsAre("-", "Magnet"));
    // Both sets are far enough from their last spawn here, but their entries are for the Easy
    // group.
    EXPECT_THAT(Fill({9000}, "medium_spot"), ElementsAre("-"));
}

TEST_F(Spawning, ABlockingSetStopsLowerOnesUnlessItHasNothingToGive) {
    const std::string blocking = "priority: 1, allowsOtherSpawnSets: false, minDistanceToPrevious: 100";
    UseSets({Set("low", "Key"), Set("high", "Magnet", blocking)});
    // At 50 the blocking set is held back by its own distance of 100 and still keeps Key out.
    // Being too near is not the same as having nothing to give.
    EXPECT_THAT(Fill({0, 50}), ElementsAre("Magnet", "-"));

    for (const char* impossible : {"NoSuchItem", "MysteryPowerup"}) {
        UseSets({Set("low", "Key"), Set("high", impossible, blocking)});
        EXPECT_THAT(Fill({0}), ElementsAre("Key"));
    }
}

TEST_F(Spawning, AForcedItemTakesTheNearestSpotAndTheWholePass) {
    UseSets({Set("all", "Key")});
    spawning.ForceNextSpawn(Item("Jetpack"));
    // The spot at 100 was created second but is nearer. The one at 200 stays empty although Key
    // has no distance to keep.
    EXPECT_THAT(Fill({200, 100}), ElementsAre("-", "Jetpack"));
    EXPECT_THAT(Fill({300}), ElementsAre("Key"));
}

// Spots come with every chunk of a run: sorting them, weighing each set's entries and picking one take nothing from
// the heap once the first chunks have been filled, though most spots of a chunk stay empty for the sets' distances.
TEST_F(Spawning, FillingTheSpotsOfAChunkAllocatesNothing) {
    UseSets({Set("low", "Key", "minDistanceToPrevious: 300"),
             Set("high", "Magnet", "priority: 1, minDistanceToPrevious: 700")});
    const auto allocationsToFill = [&](float from) {
        // Out of order and with one place used twice, so that sorting has work to do and a tie to
        // settle.
        for (const float z : {from + 400, from, from + 200, from + 200, from + 900}) {
            Instantiate(Resources::Load<Node>("world/pickups/easy_spot"), {0, 0, z}, Math::Identity);
        }
        // Counting starts after the spots are made, since creating nodes is not what is measured.
        const AllocationCounter allocations;
        spawning.UpdateSpawns();
        return allocations.Count();
    };
    // Two passes come first to let buffers reach their size. Each starts beyond the last spot of
    // the one before, so distances keep growing as in a run.
    allocationsToFill(0);
    allocationsToFill(1000);
    EXPECT_EQ(allocationsToFill(2000), 0);
}

TEST_F(Spawning, AMutatorAddsItsSetOnceAndLeavesTheGameDataAlone) {
    const auto mystery = ReadRecord<MutatorData>(
        "{id: mysteryMutator, mutatorKind: SpawnMutator, mutatorSettings: {spawnSet: " + Set("all", "MysteryPowerup") +
        "}}");
    AppManagers::Mutators().AddMutator(*mystery);
    AppManagers::Mutators().AddMutator(*mystery);
    EXPECT_EQ(GameLinks::EventSpawnSets().size(), 1u);

    UseSets({Set("all", "NoSuchItem", "allowsOtherSpawnSets: false")});
    // The game's own set names an unknown item and would block lower ones, yet the mutator's set,
    // which has the same id, still gets its item through.
    EXPECT_THAT(Fill({0}), ElementsAre("MysteryPowerup"));
    spawning.ResetSpawnController();
    // Sets have been rebuilt twice by now with the mutator on. An entry added to the game data
    // itself would show up here as a second one.
    EXPECT_EQ(GameDataManager::Instance().SpawnData()->SpawnSets[0]->SpawnEntries.size(), 1u);

    AppManagers::Mutators().DisableAll();
    spawning.ResetSpawnController();
    EXPECT_THAT(Fill({0}), ElementsAre("-"));
}

TEST_F(Spawning, TheShippedSetsNameOnlyKnownItems) {
    const auto* known = Resources::Load<SpawnIDCollection>("world/spawners#SpawnIDs");
    const auto data = GameDataManager::Instance().SpawnData();
    SpawnController::Entries entries = data->PogostickSpawnEntries;
    // `entries` is a copy, so gathering every set's entries in it does not change the game data.
    for (const auto& set : data->SpawnSets) std::ranges::copy(set->SpawnEntries, std::back_inserter(entries));
    for (const auto& entry : entries) EXPECT_TRUE(known->GetAsset(entry->SpawnID)) << entry->SpawnID;
}

TEST_F(Spawning, ALocationLaysItsArcAndTakesItBack) {
    Node* node = Instantiate(Resources::Load<Node>("world/pickups/coin_arc"), {20, 5, 100}, Math::Identity);
    node->GetComponent<SpawnLocation>()->Spawn();
    ASSERT_EQ(node->ChildCount(), 5);
    // Five coins stand 19 apart in z, from 38 before the node to 38 behind it, and the middle one
    // is 16 above the ends.
    EXPECT_EQ(node->Child(0)->Position(), Vector3(20, 5, 62));
    EXPECT_EQ(node->Child(2)->Position(), Vector3(20, 21, 100));
    EXPECT_EQ(node->Child(4)->Position(), Vector3(20, 5, 138));
    node->GetComponent<SpawnLocation>()->Disable();
    EXPECT_EQ(node->ChildCount(), 0);
}

TEST_F(Spawning, AFlightsCoinsMeanderFollowAWorldShiftAndGoAfterIt) {
    Node* holder = Spawn("EventDespawner: {eventChannel: world/channels#ExitTunnel}");
    holder->GetComponent<EventDespawner>()->Init();
    auto* path = Resources::Load<JetpackCoinSpawner>("world/spawners#JetpackCoins");
    path->Spawn({0, 0, 50000}, nullptr, holder->GetComponent<EventDespawner>());
    path->SetTarget(52400, holder);
    Step(20);
    // The shift falls between two stretches of stepping, so coins laid before it and those laid
    // after have to fit the same row.
    path->WorldReposition(50000);
    Step(120);

    ASSERT_GE(holder->ChildCount(), 100);
    for (int i = 1; i < holder->ChildCount(); ++i) {
        const Vector3 coin = holder->Child(i)->Position();
        // Counted from the first coin, which stood at 50000 and is at 0 after the shift. The
        // flight's 2400 units at 24 a coin explain the hundred asked for above.
        EXPECT_EQ(coin.z, i * 24.0f);
        EXPECT_LE(std::abs(coin.x), 20.0f);
        EXPECT_LE(std::abs(coin.x - holder->Child(i - 1)->Position().x), 10.0f);
    }

    const Ref<Node> coin = holder->Child(0);
    // The event destroys the holder, so it is watched through a Ref, which turns false, and not
    // through the plain pointer. The coin is only switched off and can still be asked.
    const Ref<Node> despawner = holder;
    Resources::Load<EventChannel>("world/channels#ExitTunnel")->Raise();
    Step(3);
    EXPECT_FALSE(despawner);
    EXPECT_FALSE(coin->ActiveSelf());
}

}  // namespace
}  // namespace Quarn::Corvane
