#pragma once

#include <string>

#include "engine/scene/object.h"

namespace Quarn::Corvane {

/// Which build this is.
class Details : public Asset {
    QUARN_OBJECT(Details, Asset)

public:
    static Details& Instance();

    /// Picks this build's remote assets; with "local" there are none.
    std::string BuildIdentifier;
};

}  // namespace Quarn::Corvane
