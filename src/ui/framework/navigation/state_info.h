#pragma once

#include <functional>

namespace Quarn::Corvane {

/// The arguments of a screen. Subclasses are plain structs, shared by `std::shared_ptr` between the caller, the history
/// and the slices, so what a screen writes into one is still there when the player comes back to it.
struct StateInfo {
    virtual ~StateInfo() = default;
};

struct SimpleCallbackStateInfo : StateInfo {
    std::function<void()> Callback;
};

/// Which tab of a tabbed screen is open.
struct TabbedSliceStateInfo : StateInfo {
    int SelectedIndex = 0;
};

}  // namespace Quarn::Corvane
