/*
 * Raises the channel of each binding whose key went down; a binding without a channel is passed
 * over.
 */
#include "runner/session/run_debug_system.h"

#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunDebugSystem) {}

void RunDebugSystem::UpdateRun() {
    for (const InputEventWrapper& binding : _bindings) {
        if (binding.Event && Input::KeyDown(binding.KeyCode)) binding.Event->Raise();
    }
}

}  // namespace Quarn::Corvane
