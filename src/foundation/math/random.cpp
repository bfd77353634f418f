/*
 * Produces random numbers from a seeded Mersenne Twister or from the engine's own stream, and maps
 * 32-bit draws to floats and ranges in QuarnRandom. The twister's state follows from its seed and
 * its number of draws alone, so those two values are enough to resume a sequence. Other generators
 * wrap one and log each draw.
 */
#include "foundation/math/random.h"

#include <limits>

#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/services.h"

namespace Quarn::Corvane {
namespace {

constexpr uint32_t MaxDraw = std::numeric_limits<uint32_t>::max();
constexpr uint32_t SeedInPlaceOfZero = 1337;  // Zero would multiply out to a state of zeros.
constexpr uint32_t SeedMultiplier = 69069;

}  // namespace

MTRandomGen::MTRandomGen(uint32_t seed, int32_t increment)
    : _initialSeed(seed == 0 ? SeedInPlaceOfZero : seed), _randomIncrement(increment) {
    if (increment < 0) throw std::out_of_range("A generator cannot have made a negative number of draws.");
    _mt[0] = _initialSeed;
    for (int i = 1; i < N; ++i) _mt[i] = _mt[i - 1] * SeedMultiplier;
    // Replays whole blocks instead of single draws: an increment of N + 5 takes two twists and
    // continues at index 5. A negative increment would make that index negative, hence the check
    // above.
    for (int twists = 1 + increment / N; twists > 0; --twists) Twist();
    _mti = increment % N;
}

void MTRandomGen::Twist() {
    constexpr int M = 397;
    constexpr uint32_t UpperMask = 0x80000000;
    constexpr uint32_t LowerMask = 0x7fffffff;
    constexpr uint32_t Matrix = 0x9908b0df;
    // Works in place and must run upwards, since later words are built from ones already renewed
    // in this pass.
    for (int k = 0; k < N; ++k) {
        const uint32_t y = (_mt[k] & UpperMask) | (_mt[(k + 1) % N] & LowerMask);
        _mt[k] = _mt[(k + M) % N] ^ (y >> 1) ^ ((y & 1) ? Matrix : 0);
    }
}

uint32_t MTRandomGen::NextUint() {
    if (_mti >= N) {
        Twist();
        _mti = 0;
    }
    uint32_t y = _mt[_mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680;
    y ^= (y << 15) & 0xefc60000;
    y ^= y >> 18;
    // The count goes out after each draw; with the seed it can be handed to the constructor to
    // continue from here.
    OnRandomIncrementChanged.Raise(++_randomIncrement);
    return y;
}

std::shared_ptr<MTRandomGen> QuarnRandom::MakeRandomGen() {
    return std::make_shared<MTRandomGen>(static_cast<uint32_t>(DateTime::Now().Ticks() % MaxDraw));
}

// 1 is included, because the largest draws round up to 2^32 as floats.
float QuarnRandom::Value() { return static_cast<float>(NextUint()) * 0x1p-32f; }

int QuarnRandom::Range(int min, int max) {
    // An empty range makes no draw, so the sequence does not advance.
    if (max <= min) return min;
    const auto size = static_cast<uint32_t>(int64_t{max} - min);
    // Not the textbook bound, but seeded tracks depend on exactly which draws are rejected.
    const uint32_t limit = MaxDraw - MaxDraw % size;
    // For size 10 the limit is 4294967290, so 4294967293 is drawn again, while 27 gives min + 7.
    uint32_t draw = NextUint();
    while (draw > limit) draw = NextUint();
    return static_cast<int>(int64_t{min} + draw % size);
}

float QuarnRandom::Range(float min, float max) { return max <= min ? min : min + (max - min) * Value(); }

QuarnRandom& EngineRandomGen::DefaultRandom() {
    static QuarnRandom random(std::make_shared<EngineRandomGen>());
    return random;
}

uint32_t EngineRandomGen::NextUint() { return Random::Stream().NextBits(); }

float EngineRandomGen::NextFloat() { return Random::Value(); }

uint32_t UnsyncedMTRandomGen::NextUint() {
    EngineLog::Error({}, "Retrieving Random value from unsynced random generator. Client game state diverged");
    return _gen.NextUint();
}

uint32_t LoggingRandomGen::NextUint() {
    const uint32_t value = _gen->NextUint();
    EngineLog::Warning({}, "NextUint: {}", value);
    return value;
}

QuarnRandomContainer& QuarnRandomContainer::Instance() { return Service<QuarnRandomContainer>(); }

}  // namespace Quarn::Corvane
