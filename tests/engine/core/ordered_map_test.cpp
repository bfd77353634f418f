/*
 * Checks that the map lists entries in the order of insertion, that copies stand alone and that
 * references stay valid as it grows.
 */
#include "engine/core/ordered_map.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quarn {
namespace {

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
    auto original =
        std::make_unique<OrderedMap<std::string, int>>(OrderedMap<std::string, int>{{"z", 1}, {"a", 2}, {"m", 3}});
    // Erasing "z" and adding it again moves it to the end, whereas assigning to "a" keeps its
    // place.
    original->erase("z");
    (*original)["z"] = 4;
    original->insert_or_assign("a", 5);
    EXPECT_FALSE(original->emplace("m", 6).second);

    const OrderedMap<std::string, int> copy = *original;
    // Destroying the source exposes a copy that still points into it.
    original.reset();
    EXPECT_EQ(copy.Keys(), (std::vector<std::string>{"a", "m", "z"}));
    EXPECT_EQ(copy.Values(), (std::vector<int>{5, 3, 4}));
    EXPECT_EQ(copy.at("z"), 4);
    EXPECT_THROW(copy.at("q"), std::out_of_range);
}

TEST(OrderedMap, ReferencesSurviveGrowth) {
    OrderedMap<int, std::unique_ptr<int>> map;
    const std::unique_ptr<int>* first = &map[0];
    for (int key = 1; key < 100; ++key) {
        map.emplace(key, std::make_unique<int>(key));
    }
    EXPECT_EQ(map.TryGet(0), first);
}

}  // namespace
}  // namespace Quarn
