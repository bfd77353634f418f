/*
 * Checks the random generator and the ranges, weights and shuffles built on it. A scripted
 * generator supplies fixed draws, so a test states both the result and how many draws it may cost.
 * That cost matters because a generator is restored from its seed and draw count: a change in
 * consumption alters later results.
 */
#include "foundation/math/random.h"

#include <gmock/gmock.h>

#include <random>
#include <sstream>

namespace Quarn::Corvane {
namespace {

/// Hands out the given values and fails on any further draw.
class ScriptedGen : public IRandomGen {
public:
    explicit ScriptedGen(std::vector<uint32_t> values) : _values(std::move(values)) {}
    ~ScriptedGen() override { EXPECT_EQ(_next, _values.size()) << "draws left over"; }
    // The bounds check of at() turns one draw too many into an exception, while the destructor
    // reports draws that were not used.
    uint32_t NextUint() override { return _values.at(_next++); }

private:
    std::vector<uint32_t> _values;
    size_t _next = 0;
};

QuarnRandom Drawing(std::vector<uint32_t> values) { return QuarnRandom(std::make_shared<ScriptedGen>(values)); }

TEST(MTRandomGen, MatchesTheStandardTwisterGivenTheSameState) {
    std::stringstream state;
    uint32_t word = 1337;
    // Builds the 624 state words by repeated multiplication, wrapping at 32 bits.
    for (int i = 0; i < 624; ++i, word *= 69069) state << word << ' ';
    // libstdc++ reads a position after the words; 624 marks them all as used, so the first draw
    // regenerates the block.
    state << 624;
    std::mt19937 reference;
    state >> reference;

    MTRandomGen generator(0);
    // A seed of 0 is replaced by 1337, the first state word above.
    EXPECT_EQ(generator.Seed(), 1337u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(generator.NextUint(), reference()) << i;
}

TEST(MTRandomGen, IsRestoredFromSeedAndDrawCount) {
    // The counts surround the block size of 624, where an error by one in the restored position
    // would show.
    for (const int draws : {0, 623, 624, 625, 10'000}) {
        MTRandomGen original(123554);
        for (int i = 0; i < draws; ++i) original.NextUint();
        MTRandomGen restored(original.Seed(), original.SeedIncrement());
        for (int i = 0; i < 700; ++i) ASSERT_EQ(restored.NextUint(), original.NextUint()) << draws;
        EXPECT_EQ(restored.SeedIncrement(), draws + 700);
    }
}

TEST(QuarnRandom, IntegerRangesTakeExactlyTheDrawsTheyShould) {
    EXPECT_EQ(Drawing({}).Range(7, 3), 7);
    EXPECT_EQ(Drawing({}).Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Drawing({99}).Range(0, 1), 0);
    // 0xFFFFFFFF is 3 * 0x55555555, so the remainder is 0. For a width of 2 the same draw is
    // rejected, and 5 % 2 gives 1.
    EXPECT_EQ(Drawing({0xFFFFFFFF}).Range(0, 3), 0);
    EXPECT_EQ(Drawing({0xFFFFFFFF, 5}).Range(0, 2), 1);
    EXPECT_EQ(Drawing({0xFFFFFFFE}).Range(-1, 2), 1);
}

TEST(QuarnRandom, FloatsRoundTheDrawToSinglePrecision) {
    // Floats just below 2^32 are 256 apart. 0xFFFFFF80 is exactly halfway and rounds to 2^32, so
    // Value can return 1; one less rounds down.
    EXPECT_EQ(Drawing({0xFFFFFF80}).Value(), 1.0f);
    EXPECT_LT(Drawing({0xFFFFFF7F}).Value(), 1.0f);
    // Rounds to exactly 0.5, which is false: Bool needs more than half.
    EXPECT_FALSE(Drawing({0x80000080}).Bool());
    EXPECT_TRUE(Drawing({0x80000100}).Bool());
    EXPECT_EQ(Drawing({0x40000000}).Range(2.0f, 6.0f), 3.0f);
}

TEST(QuarnRandom, PicksByWeight) {
    struct Token {
        int Weight = 0;
    };
    using Tokens = std::vector<Token>;
    EXPECT_EQ(Drawing({}).WeightedIndex(Tokens{}), -1);
    // A single element is taken without a draw, even at weight 0, whereas several zero weights
    // select nothing.
    EXPECT_EQ(Drawing({}).WeightedIndex(Tokens{{0}}), 0);
    EXPECT_EQ(Drawing({}).WeightedIndex(Tokens{{0}, {0}}), -1);
    // The weights total 5. Draw 1 falls within the 2 of index 1, draw 2 is the first to fall to
    // index 2.
    EXPECT_EQ(Drawing({1}).WeightedIndex(Tokens{{0}, {2}, {3}}), 1);
    EXPECT_EQ(Drawing({2}).WeightedIndex(Tokens{{0}, {2}, {3}}), 2);

    const std::vector pointers{std::make_shared<Token>(), std::make_shared<Token>()};
    EXPECT_EQ(Drawing({}).WeightedElement(pointers), nullptr);
}

TEST(QuarnRandom, ShufflesFromTheBackAndAvoidsTheLastPick) {
    std::vector list{1, 2, 3};
    // Draw 0 swaps the last element with index 0, giving 3, 2, 1; draw 1 then leaves index 1 in
    // place.
    Drawing({0, 1}).Shuffle(list);
    EXPECT_THAT(list, testing::ElementsAre(3, 2, 1));
    // Index 0 holds the previous pick 3 and is redrawn twice before index 2 gives 1. If the list
    // has nothing but the last pick, it is returned without a draw.
    EXPECT_EQ(Drawing({0, 0, 2}).RandomElementNoRepeats(list, 3), 1);
    EXPECT_EQ(Drawing({}).RandomElementNoRepeats(std::vector{4, 4}, 4), 4);
    EXPECT_THROW(Drawing({}).RandomElement(std::vector<int>{}), std::out_of_range);
}

}  // namespace
}  // namespace Quarn::Corvane
