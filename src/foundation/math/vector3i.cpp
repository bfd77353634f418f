/*
 * Describes the fields of two value types for reflection, and hashes and prints cells.
 */
#include "foundation/math/vector3i.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(Vector3i) {
    QUARN_FIELD(x);
    QUARN_FIELD(y);
    QUARN_FIELD(z);
}

int Vector3i::GetHashCode() const {
    // Unsigned, so that overflow wraps. (1,2,3) gives 392, then 9018, then 207417.
    uint32_t hash = 17;
    for (const int component : {x, y, z}) hash = hash * 23 + static_cast<uint32_t>(component);
    return static_cast<int>(hash);
}

std::string Vector3i::ToString() const { return fmt::format("[Vector3i] ({},{},{})", x, y, z); }

QUARN_DESCRIBE_VALUE(IntInterval) {
    QUARN_FIELD(_start);
    QUARN_FIELD(_end);
}

}  // namespace Quarn::Corvane
