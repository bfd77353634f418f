#pragma once

#include <string>

#include "engine/core/event.h"

namespace Quarn {

/// The service that tells of links that lead into the running game. The one that started it is a platform option.
struct DeepLinks {
    Event<std::string> OnActivated;
};

}  // namespace Quarn
