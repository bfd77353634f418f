/*
 * Covers small scene helpers on live nodes, plus lookup of text resources.
 */
#include "engine/resources/resources.h"
#include "foundation/io/resources_wrapper.h"
#include "foundation/scene/cache_behavior.h"
#include "foundation/scene/ray_cast_helper.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using SceneHelpers = EngineTest;

TEST_F(SceneHelpers, ANodeSetToStartInactiveCanBeActivatedLater) {
    Node* node = Spawn("SetActiveComponent: {isActive: false}");
    EXPECT_FALSE(node->ActiveSelf());
    // The component applies its setting at the start and must not undo a later activation.
    node->SetActive(true);
    EXPECT_TRUE(node->ActiveInHierarchy());
}

TEST_F(SceneHelpers, ACachedSiblingIsSearchedForUntilItExists) {
    auto* behavior = Node::Create("Crate")->AddComponent<CacheBehavior>();
    // A failed search must not be remembered, or the collider added next would stay hidden. The
    // lookup also accepts a derived type.
    EXPECT_EQ(behavior->Cached<Collider>(), nullptr);
    const auto* box = behavior->GetNode()->AddComponent<BoxCollider>();
    EXPECT_EQ(behavior->Cached<Collider>(), box);
}

TEST_F(SceneHelpers, ARayLeavesItsNearestHitInTheSharedBuffer) {
    // Spawned out of order, so that the nearest box is not simply the first one. The doubled
    // braces are fmt escapes for single ones.
    for (const int z : {5, 2, 9}) Spawn(fmt::format("{{position: [0, 0, {}], BoxCollider: {{}}}}", z));
    EXPECT_FALSE(RayCastHelper::Raycast(Math::Zero, Math::Forward, 1, LayerMask::All()));
    ASSERT_TRUE(RayCastHelper::RaycastNearest(Math::Zero, Math::Forward, 20, LayerMask::All()));
    // The box at z = 2 is 1 wide, so its near face is at 1.5. The result sits in a static buffer
    // shared by callers, so read it before casting again.
    EXPECT_FLOAT_EQ(RayCastHelper::LastResult[0].distance, 1.5f);
}

TEST_F(SceneHelpers, TextResourcesAreMatchedByWholeIdAndFolder) {
    Resources::AddFile("notes/first.txt", "one");
    Resources::AddFile("notes_old/first.txt", "old");
    const ResourcesWrapper resources;
    EXPECT_EQ(resources.ReadAllText("notes/first").Filename, "first");
    // A partial id matches nothing and yields empty text instead of an exception.
    EXPECT_EQ(resources.ReadAllText("notes/fir").Text, "");
    // notes_old shares the prefix but is a different folder.
    EXPECT_EQ(resources.ReadAllTextForAllTextAssets("notes").size(), 1u);
}

}  // namespace
}  // namespace Quarn::Corvane
