#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Quarn::Corvane {

/// The re-entrancy rules that both kinds of state machine share: a check asked for during an update waits for the
/// update's end, and one asked for during a transition is dropped, since the running check goes on anyway.
class TransitionGuard {
public:
    /// Performing this many transitions in one check counts as an endless loop.
    static constexpr int LoopLimit = 101;

    /// Holds a flag set while it lives, so that an exception cannot leave the machine blocked.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(bool& flag) : _flag(flag), _before(std::exchange(flag, true)) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { _flag = _before; }

    private:
        bool& _flag;
        bool _before;
    };

    Scope Updating() { return Scope(_isUpdating); }
    Scope PerformingTransition() { return Scope(_isPerformingTransitions); }

    /// True when the check may run now.
    bool RequestCheck() {
        if (_isUpdating) _isTransitionCheckQueued = true;
        return !_isUpdating && !_isPerformingTransitions;
    }

    bool TakeQueuedCheck() { return std::exchange(_isTransitionCheckQueued, false); }

    static std::string LoopMessage(std::string_view machine) {
        return "StateMachine \"" + std::string(machine) + "\" exited transition loop after performing " +
               std::to_string(LoopLimit) + " transitions in a single frame!";
    }

private:
    bool _isUpdating = false;
    bool _isPerformingTransitions = false;
    bool _isTransitionCheckQueued = false;
};

}  // namespace Quarn::Corvane
