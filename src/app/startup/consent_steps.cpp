// The start-up steps that ask for the player's age and consent. Only data/config/startup.yaml names them.

#include "app/app_managers.h"
#include "app/data_protection.h"
#include "app/startup/bootstrap_item.h"
#include "app/startup/startup_states.h"
#include "engine/reflection/describe.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {
namespace {

DataProtectionManager& Rules() { return AppManagers::DataProtection(); }
/// A navigation is refused while another is under way.
Wait NavigationSettled() {
    // Both conditions count: a navigation that is merely queued would still get in the way of the
    // next one.
    return WaitUntil([] { return Navigator().IsReadyForNavigation() && !Navigator().HasNavigationQueued(); });
}

/// Shows the view, and waits until its screen calls back.
template <class State>
Task<> Ask(Ref<ViewConfig> view, std::function<void()> State::* callback) {
    // State is deduced from the member pointer, which also says which of its callbacks ends the
    // wait: &AgeGateStateInfo::OnAgeProvided makes an AgeGateStateInfo and fills that field.
    co_await NextFrame();
    const TaskSource<> answered;
    const auto state = std::make_shared<State>();
    *state.*callback = [answered] { answered.TrySetResult(); };
    // The callback has to be in the state by now, since the screen receives the state with this
    // call and may answer at any time after it.
    view->NavigateToHere(state, true, true);
    co_await answered.GetTask();
}

}  // namespace

// A step that can say whether its question is still open. The sequence below asks this before
// running it, so an override should read the current rules and not a value kept from earlier.
class AgeConsentStepBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(AgeConsentStepBootstrapItemAsync, BootstrapItemAsync)

public:
    virtual bool NeedsToBeShown() const = 0;
};
QUARN_DESCRIBE(AgeConsentStepBootstrapItemAsync) {}

class AgeGateBootstrapItemAsync : public AgeConsentStepBootstrapItemAsync {
    QUARN_OBJECT(AgeGateBootstrapItemAsync, AgeConsentStepBootstrapItemAsync)

    bool NeedsToBeShown() const override { return !Rules().HasAgeData(); }
    Task<> RefreshImplementation() override { return Ask(_ageGateView, &AgeGateStateInfo::OnAgeProvided); }

    Ref<ViewConfig> _ageGateView;
};
QUARN_DESCRIBE(AgeGateBootstrapItemAsync) { QUARN_FIELD(_ageGateView, Required); }

class DataConsentBootstrapItemAsync : public AgeConsentStepBootstrapItemAsync {
    QUARN_OBJECT(DataConsentBootstrapItemAsync, AgeConsentStepBootstrapItemAsync)

public:
    // Public because DataHandlingBootstrapItemAsync calls it on this very type. The result can
    // change during the sequence, once the age gate has been answered.
    bool NeedsToBeShown() const override {
        return Rules().IsOfLegalAgeForConsent() && Rules().ShouldAskForDataConsent();
    }

private:
    Task<> RefreshImplementation() override { return Ask(_dataConsentView, &DataConsentStateInfo::OnConsentProvided); }

    Ref<ViewConfig> _dataConsentView;
};
QUARN_DESCRIBE(DataConsentBootstrapItemAsync) { QUARN_FIELD(_dataConsentView, Required); }

/// Tells what data the game handles, to those who are about to be asked for consent.
class DataHandlingBootstrapItemAsync : public AgeConsentStepBootstrapItemAsync {
    QUARN_OBJECT(DataHandlingBootstrapItemAsync, AgeConsentStepBootstrapItemAsync)

    bool NeedsToBeShown() const override { return _dataConsentStep->NeedsToBeShown(); }
    Task<> RefreshImplementation() override {
        return Ask(_dataHandlingView, &DataHandlingStateInfo::OnInformationSeen);
    }

    Ref<ViewConfig> _dataHandlingView;
    // The need is taken from the consent step itself, so the information and the question follow
    // one rule and cannot drift apart.
    Ref<DataConsentBootstrapItemAsync> _dataConsentStep;
};
QUARN_DESCRIBE(DataHandlingBootstrapItemAsync) {
    QUARN_FIELD(_dataHandlingView, Required);
    QUARN_FIELD(_dataConsentStep, Required);
}

/// Runs the steps that are needed over one background. An earlier answer decides on the later steps.
class AgeConsentSequenceBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(AgeConsentSequenceBootstrapItemAsync, BootstrapItemAsync)
    using Step = Ref<AgeConsentStepBootstrapItemAsync>;

    // A disabled step is ruled out first and is not asked at all.
    static bool IsNeeded(const Step& step) { return step->IsEnabled() && step->NeedsToBeShown(); }

    void Initialize(const Log& logger) override {
        Base::Initialize(logger);
        for (const Step& step : _bootstrapItems) {
            if (step && step->IsEnabled()) step->Initialize(logger);
        }
    }

    Task<> RefreshImplementation() override {
        co_await NextFrame();
        // Returning players who have nothing left to answer leave here, and the background is
        // never opened for them.
        if (std::ranges::none_of(_bootstrapItems, IsNeeded)) co_return;
        co_await NavigationSettled();
        _ageConsentBackgroundView->NavigateToHere();
        for (const Step& step : _bootstrapItems) {
            // The previous screen may still be closing after its callback, and the next step's
            // navigation would be refused.
            co_await NavigationSettled();
            // Asked again right before each step. A player without age data gets the age gate; if
            // the answer then makes IsOfLegalAgeForConsent true, a consent step that was not
            // needed at the start can be needed now.
            if (IsNeeded(step)) co_await step->Refresh();
        }
        co_await NavigationSettled();
        // Takes away the background opened above. The wait after it lets the next start-up step
        // navigate at once.
        Navigator().GoBack();
        co_await NavigationSettled();
    }

    Ref<ViewConfig> _ageConsentBackgroundView;
    // The order matters: steps whose need depends on the age belong after the age gate.
    std::vector<Step> _bootstrapItems;
};
QUARN_DESCRIBE(AgeConsentSequenceBootstrapItemAsync) {
    QUARN_FIELD(_ageConsentBackgroundView, Required);
    QUARN_FIELD(_bootstrapItems);
}

}  // namespace Quarn::Corvane
