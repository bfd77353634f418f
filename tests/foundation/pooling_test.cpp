/*
 * Exercises pooled spawning of template nodes: reuse, limits, messages, misuse, delayed and
 * automatic returns, configuration from content, and balancing, which preloads and culls instances
 * during engine steps. The fixture makes one template, a pool named Entities and the template pool
 * that connects them. Instances move between the spawned and despawned lists of that template
 * pool, and many checks compare those lists or their counts. Balancing makes no instances until it
 * is enabled, so tests that need it switch it on and then step.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "foundation/pooling/pool_manager.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {

// Records what pooling does to a node: how often the template is prepared, and which messages an
// instance receives, in order.
struct PoolProbe : Component, ITemplateBehaviour {
    QUARN_RECORD(PoolProbe, Component)

    void Initialize() override { ++preparations; }
    void OnSpawned(SpawnPool* pool) { messages += "spawned by " + pool->poolName + ";"; }
    void OnDespawned() { messages += "despawned;"; }

    int preparations = 0;
    std::string messages;
};

// The two message handlers are described here so that they can be called by name; neither
// overrides a virtual method.
QUARN_DESCRIBE(PoolProbe) {
    QUARN_METHOD(OnSpawned);
    QUARN_METHOD(OnDespawned);
}

namespace {

using testing::ElementsAre;

class Pooling : public EngineTest {
protected:
    // Runs after the member initializers below, so the template pool exists before the probe does.
    // Preparation of the template must therefore happen later for the probe to count it.
    Pooling() { coin->AddComponent<PoolProbe>(); }

    /// Makes each instantiation take that long.
    void SlowDownInstantiation(double milliseconds) {
        // Advances the test clock instead of waiting, so time budgets give repeatable results. The
        // duration is captured by value because the delegate outlives this call.
        InstanceHandler::Global().InstantiateDelegates = [=, this](const Node* original, Vector3 at, Quaternion turn) {
            clock.Advance(TimeSpan::FromMilliseconds(milliseconds));
            return Instantiate(original, at, turn);
        };
    }

    Node* coin = Node::CreateTemplate("Coin");
    // Declaration order matters: the template pool is initialized from both the pool and the
    // template.
    SpawnPool* pool = PoolManager::Pools().Create("Entities");
    TemplatePool* coins = pool->GetTemplatePool(coin);
};

TEST_F(Pooling, ReusesTheInstanceDespawnedLast) {
    Node* holder = Node::Create("Holder");
    holder->SetPosition({0, 0, 100});
    Node* first = pool->Spawn(coin);
    Node* second = pool->Spawn(coin, holder);
    EXPECT_EQ(second->Name(), "Coin002");
    pool->Despawn(first);
    PoolManager::Despawn(second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->Parent(), pool->group());

    // The instance despawned last comes back first. The given position is in world space, so the
    // holder's offset of 100 does not show up in it.
    EXPECT_EQ(pool->Spawn(coin, {1, 2, 3}, Math::Identity, holder), second);
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->Position(), Vector3(1, 2, 3));
    // Three spawns, but the template itself was prepared once.
    EXPECT_EQ(coin->GetComponent<PoolProbe>()->preparations, 1);
}

TEST_F(Pooling, AWarmPoolAllocatesNothing) {
    Node* holder = Node::Create("Holder");
    pool->Spawn(coin);
    pool->Spawn(coin);
    Step();  // Instances are warm once they have started.
    pool->DespawnAll();
    // Uses both warm instances at once, one loose and one under a holder, so that both ways of
    // spawning are measured.
    const auto cycle = [&] {
        Node* loose = pool->Spawn(coin, Math::One, Math::Identity);
        pool->Despawn(pool->Spawn(coin, holder));
        pool->Despawn(loose);
    };
    // Runs before the counter exists, so that storage which grows on first use has reached its
    // final size.
    cycle();
    cycle();
    const AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) cycle();
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(Pooling, ALimitRefusesOrRecyclesTheOldest) {
    coins->limitInstances = true;
    coins->limitAmount = 2;
    Node* oldest = pool->Spawn(coin);
    Node* newer = pool->Spawn(coin);
    // A refused spawn returns null and is not counted as loaded on demand.
    EXPECT_EQ(pool->Spawn(coin), nullptr);
    EXPECT_EQ(coins->loadedOnDemand, 2);
    coins->limitFIFO = true;
    EXPECT_EQ(pool->Spawn(coin), oldest);
    // The recycled instance moves to the back of the list, which keeps the list ordered by age for
    // the next recycling.
    EXPECT_THAT(coins->spawned(), ElementsAre(newer, oldest));
}

TEST_F(Pooling, SendsMessagesAndReturnsTheComponentAskedFor) {
    pool->sendEngineEvents = true;
    // Spawning by component returns the matching component of the instance, not the one on the
    // template.
    PoolProbe* probe = pool->Spawn(coin->GetComponent<PoolProbe>());
    pool->Despawn(probe->GetNode());
    EXPECT_EQ(probe->messages, "spawned by Entities;despawned;");
}

TEST_F(Pooling, MisuseIsReportedAndLeavesThePoolSound) {
    Node* instance = pool->Spawn(coin);
    pool->Despawn(instance);
    pool->Despawn(instance);
    EXPECT_TRUE(TakeError("has already been despawned"));
    pool->Despawn(Node::Create("Stray"));
    EXPECT_TRUE(TakeError("SpawnPool Entities: Stray not found in SpawnPool"));

    DestroyImmediate(instance);
    // The pool still lists the instance destroyed behind its back, so this spawn throws. The
    // failure also clears the entry, as the next spawn succeeds.
    EXPECT_THROW(pool->Spawn(coin), EmptyRefError);
    DestroyImmediate(pool->Spawn(coin));
    pool->DespawnAll();
    EXPECT_EQ(coins->totalCount(), 0);

    // Happens before a reporter is set, yet its message is expected first in the list: reports are
    // kept until a reporter can take them.
    EXPECT_EQ(PoolManager::Pools()["Ghosts"], nullptr);
    std::vector<std::string> reports;
    NonFatalErrors::SetReporter([&](const CorvaneException& error) { reports.emplace_back(error.what()); });
    EXPECT_EQ(pool->Spawn("Key"), nullptr);
    EXPECT_THAT(reports, ElementsAre("A Pool with the name 'Ghosts' not found. \nPools=[Entities]",
                                     "A Template with the name 'Key' not found. \nTemplates=[Coin]"));
}

TEST_F(Pooling, ATemplateBelongsToOnePoolAndNamesakesStayApart) {
    SpawnPool* other = PoolManager::GetDefaultSpawnPool();
    // The template already belongs to Entities, so a spawn through the other pool still lands in
    // that template pool.
    EXPECT_TRUE(coins->Contains(other->Spawn(coin)));
    EXPECT_THROW(other->CreateTemplatePool({.templateObject = coin}), std::logic_error);
    Node* namesake = Node::CreateTemplate("Coin");
    // Templates are told apart by node, not by name, so a second Coin gets its own instances.
    EXPECT_EQ(pool->GetTemplate(pool->Spawn(namesake)), namesake);
}

TEST_F(Pooling, DestroyingAPoolTakesItsInstancesButADuplicateTakesNothing) {
    EXPECT_EQ(PoolManager::Pools().Create("Entities"), nullptr);
    // The pool name is the node name without its Pool ending, so this node claims Entities again.
    // Its destruction must not unregister the original.
    DestroyImmediate(Spawn("{name: EntitiesPool, SpawnPool: {}}"));
    EXPECT_TRUE(TakeError("added to a scene twice"));
    EXPECT_EQ(PoolManager::Pools().Find("Entities"), pool);

    // Parented outside the pool, so it would survive if destruction merely followed the node
    // hierarchy.
    const Ref<Node> elsewhere = pool->Spawn(coin, Node::Create("Holder"));
    PoolManager::Pools().Destroy("Entities");
    Step(2);
    EXPECT_FALSE(elsewhere);
    EXPECT_FALSE(PoolManager::TemplatePoolExists(coin));
    EXPECT_EQ(PoolManager::Pools().Count(), 0);
}

TEST_F(Pooling, ADelayedDespawnIsDroppedWhenTheInstanceGoesFirst) {
    Node* timed = pool->Spawn(coin);
    Node* early = pool->Spawn(coin);
    pool->Despawn(timed, 0.25f);
    pool->Despawn(early, 0.25f);
    // The early return must cancel the pending one, which would otherwise hit an instance that is
    // already back.
    pool->Despawn(early);
    // Two steps make 0.2 s, short of the 0.25 s delay; the third reaches 0.3 s.
    Step(2, 0.1f);
    EXPECT_TRUE(pool->IsSpawned(timed));
    Step(1, 0.1f);
    EXPECT_FALSE(pool->IsSpawned(timed));
}

TEST_F(Pooling, SoundsAndParticlesReturnWhenTheyHavePlayedOut) {
    // With playOnAwake off, it is the spawn that starts the sound. The particles are started by
    // hand and return through their recycler.
    Resources::AddFile("pooled_sound.yaml", "AudioSource: {clip: sounds/coin, playOnAwake: false}");
    Resources::AddFile("pooled_sparks.yaml", "{ParticleSystem: {loop: false}, ParticleSystemRecycler: {}}");
    const AudioSource* sound = pool->Spawn(Resources::Load<AudioSource>("pooled_sound"));
    pool->Spawn(Resources::Load<ParticleSystem>("pooled_sparks"))->Play();
    Step(2);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_TRUE(StepUntil([&] { return pool->Count() == 0; }));
}

TEST_F(Pooling, ContentConfiguresPoolsAndHandsOverPlacedNodes) {
    Resources::AddFile("pooled_crate.yaml", "name: Crate");
    const Node* scene = Spawn(R"(
children:
  PropsPool: {SpawnPool: {templatePoolGroups: [{templatePools: [{template: pooled_crate, preloadAmount: 3}]}]}}
  Placed: {PreRuntimePoolItem: {poolName: Props, templateName: Crate, despawnOnStart: true}})");
    PoolManager::SetBalancingEnabled(true);
    Step(2);
    // The placed node was handed over and despawned, so it counts towards the three and leaves two
    // to preload. It keeps its own name and gets the number 001.
    EXPECT_EQ(PoolManager::Pools()["Props"]->GetTemplatePoolAt(0)->DespawnedCount(), 3);
    EXPECT_NE(scene->Find("PropsPool/Placed001"), nullptr);
}

TEST_F(Pooling, PreloadsWithinTheFrameBudgetOnceEnabled) {
    SlowDownInstantiation(3);
    coins->preloadAmount = 4;
    std::vector<float> progress;
    PoolManager::BeginBalancing([&](float part) { progress.push_back(part); });
    Step(2);
    EXPECT_EQ(coins->totalCount(), 0);

    PoolManager::SetBalancingEnabled(true);
    Step();
    // At 3 ms each, two instantiations use up the budget of one frame.
    EXPECT_EQ(coins->DespawnedCount(), 2);
    EXPECT_TRUE(PoolManager::Working());
    Step(2);
    EXPECT_FALSE(PoolManager::Working());
    // 0.5 stands for two of four instances. The final 1 can arrive twice, so a callback must not
    // take it as a one-time signal.
    EXPECT_THAT(progress, ElementsAre(0, 0.5f, 1, 1));
}

TEST_F(Pooling, ANewBalancingEndsTheOldCallbackAndSurvivesAWipe) {
    SlowDownInstantiation(5);
    coins->preloadAmount = 10;
    PoolManager::SetBalancingEnabled(true);
    float first = -1, second = -1;
    PoolManager::BeginBalancing([&](float part) { first = part; });
    Step();
    PoolManager::BeginBalancing([&](float part) { second = part; });
    Step();
    // A replaced callback is closed with 1 although the work is unfinished, so its owner is not
    // left waiting.
    EXPECT_EQ(first, 1);
    EXPECT_LT(second, 1);
    // Wiping removes the outstanding work, and the next step reports completion.
    pool->WipeSpawnPool();
    Step();
    EXPECT_EQ(second, 1);
}

TEST_F(Pooling, CullsOnlyDespawnedInstancesAndNeverSpins) {
    coins->cullDespawned = true;
    coins->cullAbove = 2;
    // Asks for more than culling would keep. No preloading may happen, or balancing would create
    // and destroy instances without end.
    coins->preloadAmount = 9;
    std::vector<Node*> instances(5);
    for (Node*& instance : instances) instance = pool->Spawn(coin);
    PoolManager::SetBalancingEnabled(true);
    Step();
    EXPECT_FALSE(PoolManager::Working());
    // All five are in use, so none is culled despite the limit of 2.
    EXPECT_EQ(coins->totalCount(), 5);

    pool->DespawnAll();
    Step();
    EXPECT_THAT(coins->despawned(), ElementsAre(instances[0], instances[1]));
}

}  // namespace
}  // namespace Quarn::Corvane
