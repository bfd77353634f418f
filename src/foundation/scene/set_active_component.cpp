#include "foundation/scene/set_active_component.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SetActiveComponent) { QUARN_FIELD(_isActive); }

void SetActiveComponent::OnCreate() {
    GetNode()->SetActive(_isActive);
    SetEnabled(_isActive);
}

}  // namespace Quarn::Corvane
