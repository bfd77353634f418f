/*
 * Checks a linked list whose links are part of its elements, and helpers for vectors, including
 * the calls they refuse. The list works on pointers to the caller's letters, so these must outlive
 * it.
 */
#include <gmock/gmock.h>

#include "foundation/collections/double_linked_list.h"
#include "foundation/collections/lists.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

struct Letter : ILink<Letter> {
    explicit Letter(char letter) : value(letter) {}
    char value;
};

std::string Spelled(const DoubleLinkedList<Letter>& list) {
    std::string text;
    for (const Letter* letter : list) text += letter->value;
    return text;
}

TEST(DoubleLinkedList, AppendMovesTheOtherListToTheFront) {
    Letter a('a'), b('b'), x('x'), y('y');
    DoubleLinkedList<Letter> list, other;
    list.AddLast(&b);
    list.AddFirst(&a);
    other.AddLast(&x);
    other.AddLast(&y);
    list.Append(other);
    EXPECT_EQ(Spelled(list), "xyab");
    EXPECT_EQ(other.Count(), 0);

    // y came in with the other list but is now a full member of this one, so it can be removed
    // here.
    list.Remove(&y);
    EXPECT_EQ(list.RemoveLast(), &b);
    EXPECT_EQ(Spelled(list), "xa");
    EXPECT_FALSE(list.Contains(&y));
}

TEST(DoubleLinkedList, RefusesLinksInTheWrongStateAndStaysIntact) {
    Letter a('a'), b('b');
    DoubleLinkedList<Letter> list;
    EXPECT_THROW(list.RemoveFirst(), std::logic_error);
    list.AddLast(&a);
    // A refused call must leave the links alone, so the list still spells a afterwards.
    EXPECT_THROW(list.AddLast(&a), std::logic_error);
    EXPECT_THROW(list.Remove(&b), std::logic_error);
    EXPECT_EQ(Spelled(list), "a");
    EXPECT_EQ(list.RemoveFirst(), &a);
    EXPECT_EQ(list.PeekLast(), nullptr);
}

TEST(Lists, RemovesUnorderedBySwappingInTheLastElement) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    EXPECT_TRUE(ListExtensions::RemoveUnordered(list, "b"));
    // Removing b moved d into its slot, giving a, d, c; index 2 is therefore c.
    ListExtensions::RemoveUnorderedAt(list, 2);
    EXPECT_THAT(list, ElementsAre("a", "d"));
    EXPECT_FALSE(ListExtensions::RemoveUnordered(list, "b"));
    EXPECT_THROW(ListExtensions::RemoveUnorderedAt(list, 2), std::out_of_range);
}

TEST(Lists, QueriesFallBackToTheDefaultAndSumsWrap) {
    const std::vector<std::string> list{"a", "bb", "cc"};
    const auto length = [](const std::string& text) { return static_cast<int>(text.size()); };
    // Both bb and cc have length 2, and the first match wins.
    EXPECT_EQ(IListExtensions::FindOrDefault(list, 2, length), "bb");
    EXPECT_EQ(IListExtensions::FindOrDefault(list, 3, length), "");
    // The sum must wrap to the lowest value, although plain signed overflow is undefined in C++.
    EXPECT_EQ(IListExtensions::Sum(std::vector{INT32_MAX, 1}, std::identity()), INT32_MIN);
}

}  // namespace
}  // namespace Quarn::Corvane
