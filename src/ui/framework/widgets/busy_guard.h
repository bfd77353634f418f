#pragma once

#include "engine/core/ref.h"

namespace Quarn::Corvane {

class InteractionBlocker;
class ThinkingOverlay;

/// Holds the busy layer, the input blocker or both for as long as it lives. A wait keeps one in its task frame, so
/// that they are released however the wait ends: finished, failed, or dropped with the screen that owned it. While
/// either covers the screen the back key does nothing, as on the loading screen.
class BusyGuard {
public:
    /// Holds nothing.
    BusyGuard() = default;
    static BusyGuard Layer();
    static BusyGuard Input();
    static BusyGuard LayerAndInput();
    /// That blocker, which may not have been created yet.
    static BusyGuard InputOn(InteractionBlocker& blocker);

    BusyGuard(BusyGuard&& other) noexcept;
    BusyGuard& operator=(BusyGuard&& other) noexcept;
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    ~BusyGuard() { Release(); }

    /// Lets go of what it holds; a second call does nothing.
    void Release();
    bool IsHeld() const { return _layerHeld || _inputHeld; }

    /// Whether the busy layer covers the screen or input is blocked, by any holder, and neither is suspended.
    static bool IsScreenBusy();

private:
    BusyGuard(bool layer, InteractionBlocker* blocker);

    Ref<ThinkingOverlay> _layer;  ///< The one shown on: another instance is not ours to hide.
    Ref<InteractionBlocker> _blocker;
    bool _layerHeld = false;
    bool _inputHeld = false;
    int _hold = 0;  ///< The blocker's number for this hold.
};

/// Lets a question that a wait depends on be answered: the busy layer and the input blocker step aside while it
/// lives, and come back as they were.
class BusySuspension {
public:
    BusySuspension();
    ~BusySuspension();
    BusySuspension(const BusySuspension&) = delete;
    BusySuspension& operator=(const BusySuspension&) = delete;
};

}  // namespace Quarn::Corvane
