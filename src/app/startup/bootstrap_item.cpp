/*
 * Runs the steps of the start-up and reports their start and end through events shared by all
 * steps. `Refresh` is the fixed frame around the work that a step supplies in
 * `RefreshImplementation`. A composite is itself a step, so lists can be nested, and it passes
 * initialization, search and running on to its children.
 */
#include "app/startup/bootstrap_item.h"

#include "engine/core/services.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {
namespace {

struct StepEvents {
    Event<const std::string&> started;
    Event<const std::string&> ended;
};

}  // namespace

QUARN_DESCRIBE(BootstrapItemAsync) { QUARN_FIELD(_isEnabled); }

Event<const std::string&>& BootstrapItemAsync::OnStartRefresh() { return Service<StepEvents>().started; }
Event<const std::string&>& BootstrapItemAsync::OnEndRefresh() { return Service<StepEvents>().ended; }

void BootstrapItemAsync::Initialize(const Log& logger) {
    // A repeated call keeps the first logger and warns through it.
    if (std::exchange(_isInitialized, true)) {
        _logger.Warning(Name() + ".Initialize() Failed. Cannot call when already initialized.");
        return;
    }
    _logger = logger;
}

Task<> BootstrapItemAsync::Refresh() {
    OnStartRefresh().Raise(Name());
    co_await RefreshImplementation();
    // Reached only when the work has ended without an exception.
    OnEndRefresh().Raise(Name());
    _logger.Info("Step Refresh - " + Name());
}

// Accepts derived types too, which is what the cast in `GetAs` relies on.
BootstrapItemAsync* BootstrapItemAsync::Find(const TypeInfo& type) { return GetType().IsA(type) ? this : nullptr; }

QUARN_DESCRIBE(CorvaneBootstrapItemAsyncComposite) { QUARN_FIELD(_bootstrapItems); }

void CorvaneBootstrapItemAsyncComposite::Initialize(const Log& logger) {
    Base::Initialize(logger);
    for (BootstrapItemAsync* step : EnabledSteps(_bootstrapItems)) step->Initialize(logger);
}

BootstrapItemAsync* CorvaneBootstrapItemAsyncComposite::Find(const TypeInfo& type) {
    return FindStep(_bootstrapItems, type);
}

Task<> CorvaneBootstrapItemAsyncComposite::RefreshImplementation() {
    std::vector<Task<>> running;
    // The steps overlap, so none may depend on another of the same composite having finished.
    for (BootstrapItemAsync* step : EnabledSteps(_bootstrapItems)) running.push_back(step->Refresh());
    return WhenAll(std::move(running));
}

std::vector<BootstrapItemAsync*> EnabledSteps(const std::vector<Ref<BootstrapItemAsync>>& steps) {
    std::vector<BootstrapItemAsync*> enabled;
    for (BootstrapItemAsync* step : steps) {
        if (step && step->IsEnabled()) enabled.push_back(step);
    }
    return enabled;
}

BootstrapItemAsync* FindStep(const std::vector<Ref<BootstrapItemAsync>>& steps, const TypeInfo& type) {
    for (BootstrapItemAsync* step : steps) {
        // Searches depth first and returns the first match in list order. Disabled steps are
        // searched too, unlike in `EnabledSteps`.
        if (BootstrapItemAsync* found = step ? step->Find(type) : nullptr) return found;
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
