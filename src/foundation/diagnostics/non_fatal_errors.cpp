/*
 * Passes failures to one reporter on the main thread, and holds up to `MaxWaiting` of them until
 * it is set.
 */
#include "foundation/diagnostics/non_fatal_errors.h"

#include "engine/core/task.h"
#include "engine/scene/application.h"

namespace Quarn::Corvane::NonFatalErrors {
namespace {

constexpr size_t MaxWaiting = 100;

struct Reports {
    std::function<void(const CorvaneException&)> reporter;
    std::vector<CorvaneException> waiting;
};

}  // namespace

void Report(const CorvaneException& error) {
    if (!Application::Exists()) return;
    if (!IsMainThread()) {
        // Captures a copy, since the caller's exception may be gone when the task runs.
        PostToMainThread([error] { Report(error); });
        return;
    }
    Reports& reports = Service<Reports>();
    if (reports.reporter) {
        Guarded([&] { reports.reporter(error); });
    } else if (reports.waiting.size() < MaxWaiting) {
        reports.waiting.push_back(error);
    }
}

void SetReporter(std::function<void(const CorvaneException&)> reporter) {
    Reports& reports = Service<Reports>();
    reports.reporter = std::move(reporter);
    // The reporter is already stored, so `Report` delivers these; emptying the list first keeps
    // the loop off a list that `Report` may append to.
    for (const CorvaneException& error : std::exchange(reports.waiting, {})) Report(error);
}

}  // namespace Quarn::Corvane::NonFatalErrors
