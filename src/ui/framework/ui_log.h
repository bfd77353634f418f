#pragma once

#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

/// The channel on which the interface reports misuse and missing configuration.
inline const Log& UILog() { return AppLegacyLoggers::Instance().UI; }

}  // namespace Quarn::Corvane
