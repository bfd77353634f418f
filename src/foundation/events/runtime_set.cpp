/*
 * Enters a component's node in an optional shared set on enable and takes it out on disable;
 * without a set, both do nothing.
 */
#include "foundation/events/runtime_set.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SceneObjectRuntimeSet) {}

QUARN_DESCRIBE(SceneObjectRuntimeSetElement) { QUARN_FIELD(_runtimeSet); }

void SceneObjectRuntimeSetElement::OnEnable() {
    if (_runtimeSet) _runtimeSet->Add(GetNode());
}

void SceneObjectRuntimeSetElement::OnDisable() {
    if (_runtimeSet) _runtimeSet->Remove(GetNode());
}

}  // namespace Quarn::Corvane
