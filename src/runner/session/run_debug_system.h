#pragma once

#include <vector>

#include "engine/input/input.h"
#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class EventChannel;

/// Debug keys of a run: while a run plays, a bound key that goes down raises its channel. The game binds none; a
/// debug launch does.
class RunDebugSystem : public ConfigAssetSystem {
    QUARN_OBJECT(RunDebugSystem, ConfigAssetSystem)

public:
    struct InputEventWrapper {
        Key KeyCode;
        Ref<EventChannel> Event;
    };

    void AddBinding(InputEventWrapper binding) { _bindings.push_back(std::move(binding)); }
    const std::vector<InputEventWrapper>& Bindings() const { return _bindings; }
    /// Once a frame while a run plays, after everything else of the frame.
    void UpdateRun();

private:
    std::vector<InputEventWrapper> _bindings;
};

}  // namespace Quarn::Corvane
