#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/math.h"

namespace Quarn::Corvane {

class CharacterMotorConfig;
class Chunk;
class ForcedJump;

/// Searches the colliders of one arrangement of a chunk for a way through that a person can take: one move at a time,
/// each of which works whether it is made at once or up to `Spare` seconds late, without a stumble and without a pad.
///
/// A way ends at the chunk's far end, on the ground and between moves. So when every chunk has one from each lane of
/// its near end, they can follow each other in any order.
class PassageFinder {
public:
    static constexpr float Spare = 0.25f;

    /// The chunk lies at the origin.
    PassageFinder(const Chunk& chunk, const CharacterMotorConfig& motor, float speed);

    /// For a runner on the ground.
    bool HasWayFrom(int lane, float z = 0.0f) { return Search({z, 0.0f, lane}); }
    bool HasWayAfter(const ForcedJump& pad);

private:
    enum class Move { Run, Left, Right, Jump, Roll };

    struct Solid {
        Bounds bounds;
        bool isRamp = false;
        bool isPad = false;
    };

    /// Standing on something, between moves.
    struct Stance {
        float z;
        float y;
        int lane;
    };

    struct Body {
        Vector3 position;
        float verticalSpeed = 0.0f;
        bool grounded = true;
    };

    bool Search(Stance stance);
    std::optional<Stance> Perform(Stance from, Move move) const;
    /// Goes on until the move is over, the runner has landed and `endZ` is reached. Nothing after a collision.
    std::optional<Stance> Simulate(Stance from, Move move, float delay, float endZ) const;
    /// One frame; false after a collision.
    bool Advance(Body& body, float speed, float height, bool avoidsPads) const;

    const CharacterMotorConfig& _motor;
    float _speed;
    float _depth;
    std::vector<Solid> _solids;
    std::map<std::tuple<int, int, int>, bool> _known;
};

}  // namespace Quarn::Corvane
