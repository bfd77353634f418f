#pragma once

#include "engine/scene/component.h"

namespace Quarn::Corvane {

/// Sets its node's active state, and its own enabled state, when it is created.
class SetActiveComponent : public Component {
    QUARN_OBJECT(SetActiveComponent, Component)

protected:
    void OnCreate() override;

private:
    bool _isActive = true;
};

}  // namespace Quarn::Corvane
