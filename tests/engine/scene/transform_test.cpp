/*
 * Moves parents and checks that the world position of each remaining child and of a grandchild
 * follows. Reading a position can change what the next move has to visit, so the order of reads
 * and moves is the point of the test. Checks should not be added or reordered lightly.
 */
#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace Quarn {
namespace {

class TransformTest : public EngineTest {};

// Reads the world position through the node, so using the matcher also counts as a read.
MATCHER_P(IsAt, expected, "") { return glm::distance(arg->Position(), expected) < 1e-4f; }

// A move visits only the children whose place was read since the last one; the rest must still follow.
TEST_F(TransformTest, EveryChildFollowsAMoveWhetherOrNotItsPlaceWasRead) {
    Node* parent = Node::Create("Parent");
    Node* other = Node::Create("Other");
    std::vector<Node*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(Node::Create(fmt::format("Child{}", i)));
        children.back()->SetParent(parent, false);
        children.back()->SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    Node* grandchild = Node::Create("Grandchild");
    grandchild->SetParent(children[0], false);

    // The first child is not read directly but only through the grandchild, and the second is not
    // read at all before the first move.
    EXPECT_THAT(grandchild, IsAt(Vector3(0, 0, 0)));
    EXPECT_THAT(children[2], IsAt(Vector3(2, 0, 0)));
    EXPECT_THAT(children[3], IsAt(Vector3(3, 0, 0)));
    // Two children whose places were just read now leave the parent, one to another node and one
    // for good. The next move must cope with both being gone.
    children[2]->SetParent(other, false);
    Destroy(children[3]);
    Step();

    // The second round moves the parent after all the checked places have been read, the first
    // while one of them never was.
    for (const float height : {10.0f, 20.0f}) {
        parent->SetPosition({0, height, 0});
        EXPECT_THAT(children[0], IsAt(Vector3(0, height, 0)));
        EXPECT_THAT(children[1], IsAt(Vector3(1, height, 0)));
        EXPECT_THAT(grandchild, IsAt(Vector3(0, height, 0)));
    }
    other->SetPosition({0, 0, 5});
    EXPECT_THAT(children[2], IsAt(Vector3(2, 0, 5)));
    // A local change and a parent's move with no read in between must both show in the result.
    children[1]->SetLocalPosition({1, 1, 0});
    parent->SetPosition({0, 0, 0});
    EXPECT_THAT(children[1], IsAt(Vector3(1, 1, 0)));
}

}  // namespace
}  // namespace Quarn
