#pragma once

#include <functional>

#include "foundation/diagnostics/errors.h"

/// The way from the lower layers to the crash reporter, which they cannot include.
namespace Quarn::Corvane::NonFatalErrors {

/// Hands the failure to the reporter, or keeps it until there is one. Safe from any thread, and never throws.
void Report(const CorvaneException& error);
/// Replays the kept failures at once; later ones arrive on the main thread. Lasts as long as the application.
void SetReporter(std::function<void(const CorvaneException&)> reporter);

}  // namespace Quarn::Corvane::NonFatalErrors
