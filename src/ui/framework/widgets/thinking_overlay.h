#pragma once

#include "engine/scene/component.h"

namespace Quarn::Corvane {

class EventChannelBool;

/// Covers the screen while the game waits. It stays up until every `Show` has had its `Hide`; a wait holds a
/// `BusyGuard` rather than calling these itself. Without a UI root all of this does nothing.
class ThinkingOverlay : public Component {
    QUARN_OBJECT(ThinkingOverlay, Component)

public:
    static void Show();
    static void Hide();
    /// Keeps it out of the way of a question that the wait depends on.
    static void SetSuspended(bool suspended);
    static bool IsShowing() { return _instance && _instance->_retainCount > 0; }
    /// Showing, and not suspended.
    static bool IsCovering() { return IsShowing() && !_instance->_isSuspended; }
    /// Null without a UI root.
    static ThinkingOverlay* Instance() { return _instance; }

protected:
    void OnCreate() override;

private:
    void OnUpdateThinkingOverlay(bool show);

    Ref<Node> _mainLayer;
    Ref<Node> _closeLayer;  ///< Hidden along with the overlay.
    Ref<EventChannelBool> _updateThinkingOverlayEvent;

    static inline Ref<ThinkingOverlay> _instance;
    int _retainCount = 0;
    bool _isSuspended = false;
};

}  // namespace Quarn::Corvane
