// What lets a state of a data-driven state machine navigate when it is entered.

#include "engine/reflection/describe.h"
#include "foundation/visual_state_machine/state_behaviour.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

// Only entry is handled: leaving the state does not close the view, which stays until something
// else navigates.
class UINavigationBehaviour : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(UINavigationBehaviour, VisualStateMachine::StateBehaviour)

public:
    void StateEntry() override {
        Base::StateEntry();
        _viewConfig->NavigateToHere();
    }

private:
    Ref<ViewConfig> _viewConfig;
};

// `StateEntry` uses the view without a null check, so it has to be set.
QUARN_DESCRIBE(UINavigationBehaviour) { QUARN_FIELD(_viewConfig, Required); }

// Acts on whichever view is current at entry. With one view left, or during a navigation, `GoBack`
// only warns and moves nothing.
class UINavigationGoBackBehaviour : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(UINavigationGoBackBehaviour, VisualStateMachine::StateBehaviour)

public:
    void StateEntry() override {
        Base::StateEntry();
        UIManager::Instance()->NavigationManager()->GoBack();
    }
};

QUARN_DESCRIBE(UINavigationGoBackBehaviour) {}

}  // namespace Quarn::Corvane
