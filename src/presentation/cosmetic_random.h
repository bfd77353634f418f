#pragma once

#include "engine/core/random.h"
#include "engine/core/services.h"

namespace Quarn::Corvane {

/// The random numbers of sounds and effects, kept apart so that muting or hiding those never changes a run.
inline RandomStream& CosmeticRandom() {
    struct Stream {
        RandomStream numbers{1};
    };
    return Service<Stream>().numbers;
}

}  // namespace Quarn::Corvane
