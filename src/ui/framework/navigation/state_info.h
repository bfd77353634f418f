#pragma once

#include <functional>
#include <string>

namespace Quarn::Corvane {

/// The arguments of a screen. Subclasses are plain structs, shared by `std::shared_ptr` between the caller, the history
/// and the slices, so what a screen writes into one is still there when the player comes back to it.
struct StateInfo {
    virtual ~StateInfo() = default;
};

/// A screen's record that has a say in the backdrop behind the screen. A record is free to say nothing.
struct BackdropChooser {
    virtual ~BackdropChooser() = default;
    /// The id of a colour schema; empty to leave the colours to the backdrop.
    virtual std::string BackdropSchemaId() const { return {}; }
    /// Whether particles that follow the screen flow inwards.
    virtual bool ReversesBackdropParticles() const { return false; }
};

struct SimpleCallbackStateInfo : StateInfo {
    std::function<void()> Callback;
};

/// Which tab of a tabbed screen is open.
struct TabbedSliceStateInfo : StateInfo {
    int SelectedIndex = 0;
};

}  // namespace Quarn::Corvane
