#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "engine/core/event.h"

namespace Quarn::Corvane {

/// A source of uniformly distributed 32-bit values.
class IRandomGen {
public:
    virtual ~IRandomGen() = default;
    virtual uint32_t NextUint() = 0;
};

/// A source that can be rebuilt from its seed and the number of values drawn.
class IMTRandomGen : public IRandomGen {
public:
    virtual uint32_t Seed() const = 0;
    virtual int32_t SeedIncrement() const = 0;
};

/// Something that `QuarnRandom::WeightedElement` can pick. A plain `Weight` member serves as well.
class IWeightedElement {
public:
    virtual ~IWeightedElement() = default;
    virtual int Weight() const = 0;
};

/// A Mersenne Twister. Its seeding is not `std::mt19937`'s, and seeded tracks and daily rewards rely on it.
class MTRandomGen final : public IMTRandomGen {
public:
    /// Stands where a generator of the same seed stands after `increment` draws. Seed 0 is taken as 1337.
    explicit MTRandomGen(uint32_t seed, int32_t increment = 0);

    uint32_t Seed() const override { return _initialSeed; }
    int32_t SeedIncrement() const override { return _randomIncrement; }
    uint32_t NextUint() override;

    /// Raised after each draw with the new draw count.
    Event<int> OnRandomIncrementChanged;

private:
    static constexpr int N = 624;

    void Twist();

    std::array<uint32_t, N> _mt;
    int _mti = 0;  ///< The next word to hand out; N when the state is used up.
    uint32_t _initialSeed;
    int32_t _randomIncrement;
};

/// Turns a source into ranges, picks and shuffles. How many draws each operation takes is part of its contract,
/// so never put two draws into one expression: the order of evaluation would be the compiler's.
class QuarnRandom {
public:
    /// Seeded from the clock.
    QuarnRandom() : QuarnRandom(MakeRandomGen()) {}
    explicit QuarnRandom(std::shared_ptr<IRandomGen> randomGen) : _randomGen(std::move(randomGen)) {}

    static std::shared_ptr<MTRandomGen> MakeRandomGen();
    void SetGenerator(std::shared_ptr<IRandomGen> randomGen) { _randomGen = std::move(randomGen); }

    uint32_t NextUint() { return _randomGen->NextUint(); }
    /// In [0, 1], both ends included.
    float Value();
    float NextFloat() { return Value(); }
    bool Bool() { return Value() > 0.5f; }
    /// In [min, max); `min` without a draw when the range is empty.
    int Range(int min, int max);
    /// In [min, max]; `min` without a draw when the range is empty.
    float Range(float min, float max);

    template <class List>
    int RandomElementIndex(const List& list) {
        return Range(0, static_cast<int>(std::size(list)));
    }

    /// Throws `std::out_of_range` for an empty list.
    template <class List>
    std::ranges::range_value_t<List> RandomElement(const List& list) {
        if (std::empty(list)) throw std::out_of_range("Cannot pick an element of an empty list.");
        return list[RandomElementIndex(list)];
    }

    /// Draws until the element differs from the last pick, unless the list holds nothing else.
    template <class List, class Element>
    std::ranges::range_value_t<List> RandomElementNoRepeats(const List& list, const Element& lastPickedElement) {
        const auto isLastPick = [&](const auto& element) { return element == lastPickedElement; };
        if (!std::empty(list) && (std::size(list) == 1 || std::ranges::all_of(list, isLastPick))) return list[0];
        auto element = RandomElement(list);
        while (isLastPick(element)) element = RandomElement(list);
        return element;
    }

    template <class List>
    void Shuffle(List& list) {
        for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
            const int picked = Range(0, count);
            std::ranges::swap(list[picked], list[count - 1]);
        }
    }

    /// The index of a weighted pick, or -1 when nothing is picked. A single element is picked without a draw.
    template <class List>
    int WeightedIndex(const List& list) {
        const int count = static_cast<int>(std::size(list));
        if (count <= 1) return count - 1;
        uint32_t sum = 0;
        for (const auto& element : list) sum += static_cast<uint32_t>(WeightOf(element));
        int64_t remaining = int64_t{Range(0, static_cast<int>(sum))} + 1;
        for (int index = 0; index < count; ++index) {
            remaining -= WeightOf(list[index]);
            if (remaining < 1) return index;
        }
        return -1;
    }

    /// A weighted pick from values or pointers; an empty element when nothing is picked.
    template <class List>
    std::ranges::range_value_t<List> WeightedElement(const List& list) {
        const int index = WeightedIndex(list);
        return index < 0 ? std::ranges::range_value_t<List>{} : list[index];
    }

private:
    template <class Element>
    static int WeightOf(const Element& element) {
        if constexpr (requires { *element; }) {
            return WeightOf(*element);
        } else if constexpr (requires { element.Weight(); }) {
            return element.Weight();
        } else {
            return element.Weight;
        }
    }

    std::shared_ptr<IRandomGen> _randomGen;
};

/// Draws from the engine's global generator, which no route seed controls.
class EngineRandomGen final : public IRandomGen {
public:
    static QuarnRandom& DefaultRandom();

    uint32_t NextUint() override;
    float NextFloat();
};

/// Stands in where no draw is expected, and logs an error for each one.
class UnsyncedMTRandomGen final : public IMTRandomGen {
public:
    uint32_t Seed() const override { return _gen.Seed(); }
    int32_t SeedIncrement() const override { return _gen.SeedIncrement(); }
    uint32_t NextUint() override;

private:
    MTRandomGen _gen{666};
};

/// Logs every value of the generator it wraps, to find where two runs part.
class LoggingRandomGen final : public IMTRandomGen {
public:
    explicit LoggingRandomGen(std::shared_ptr<IMTRandomGen> gen) : _gen(std::move(gen)) {}

    uint32_t Seed() const override { return _gen->Seed(); }
    int32_t SeedIncrement() const override { return _gen->SeedIncrement(); }
    uint32_t NextUint() override;

private:
    std::shared_ptr<IMTRandomGen> _gen;
};

/// The clock-seeded random that spawn decisions and other unseeded choices share.
class QuarnRandomContainer {
public:
    static QuarnRandomContainer& Instance();

    /// A lane offset: -1, 0 or 1.
    int RandomLaneNumber() { return Random.Range(-1, 2); }

    QuarnRandom Random;
};

}  // namespace Quarn::Corvane
