#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/scene/object.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

/// One step of the start-up.
class BootstrapItemAsync : public Asset {
    QUARN_OBJECT(BootstrapItemAsync, Asset)

public:
    /// Raised for every step, with its name. The end is not raised for one that fails.
    static Event<const std::string&>& OnStartRefresh();
    static Event<const std::string&>& OnEndRefresh();

    bool IsEnabled() const { return _isEnabled; }
    virtual float ProgressWeight() const { return 1.0f; }
    /// Called on all steps of a list before the first of them runs.
    virtual void Initialize(const Log& logger);
    Task<> Refresh();

    /// This step, or one inside it, that is a `T`.
    template <class T>
    T* GetAs() {
        return static_cast<T*>(Find(T::StaticType()));
    }
    virtual BootstrapItemAsync* Find(const TypeInfo& type);

    /// Progress inside the step, from 0 to 1.
    Event<float> OnItemLoading;

protected:
    virtual Task<> RefreshImplementation() { return {}; }
    void OnLoadStepComplete(float progress) { OnItemLoading.Raise(progress); }

    Log _logger;

private:
    bool _isEnabled = true;
    bool _isInitialized = false;
};

/// Runs its steps side by side.
class CorvaneBootstrapItemAsyncComposite : public BootstrapItemAsync {
    QUARN_OBJECT(CorvaneBootstrapItemAsyncComposite, BootstrapItemAsync)

public:
    void Initialize(const Log& logger) override;
    BootstrapItemAsync* Find(const TypeInfo& type) override;

protected:
    Task<> RefreshImplementation() override;

private:
    std::vector<Ref<BootstrapItemAsync>> _bootstrapItems;
};

/// The steps of a list that are set and enabled.
std::vector<BootstrapItemAsync*> EnabledSteps(const std::vector<Ref<BootstrapItemAsync>>& steps);
BootstrapItemAsync* FindStep(const std::vector<Ref<BootstrapItemAsync>>& steps, const TypeInfo& type);

}  // namespace Quarn::Corvane
