/*
 * Marks the screen as busy for as long as a guard holds the thinking overlay, the input blocker or
 * both, and lets a suspension lift that for a while. A guard remembers what it took in two flags,
 * which move along with it, so a hold is given back once.
 */
#include "ui/framework/widgets/busy_guard.h"

#include <utility>

#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/widgets/thinking_overlay.h"

namespace Quarn::Corvane {
namespace {

// Counts the live suspensions: the first one suspends, and the last to end resumes, so nested ones
// change nothing.
int suspensions = 0;

}  // namespace

BusyGuard BusyGuard::Layer() { return BusyGuard(true, nullptr); }
BusyGuard BusyGuard::Input() { return BusyGuard(false, InteractionBlocker::Instance()); }
BusyGuard BusyGuard::LayerAndInput() { return BusyGuard(true, InteractionBlocker::Instance()); }
BusyGuard BusyGuard::InputOn(InteractionBlocker& blocker) { return BusyGuard(false, &blocker); }

BusyGuard::BusyGuard(bool layer, InteractionBlocker* blocker) {
    if (layer) {
        _layer = ThinkingOverlay::Instance();
        _layerHeld = true;
        ThinkingOverlay::Show();
    }
    if (blocker) {
        _blocker = blocker;
        _inputHeld = true;
        _hold = blocker->Hold();
    }
}

BusyGuard::BusyGuard(BusyGuard&& other) noexcept
    : _layer(other._layer),
      _blocker(other._blocker),
      _layerHeld(std::exchange(other._layerHeld, false)),
      _inputHeld(std::exchange(other._inputHeld, false)),
      _hold(other._hold) {}

BusyGuard& BusyGuard::operator=(BusyGuard&& other) noexcept {
    if (this == &other) return *this;
    // Gives up its own holds before the members are overwritten, as _hold is needed to release
    // them.
    Release();
    _layer = other._layer;
    _blocker = other._blocker;
    _layerHeld = std::exchange(other._layerHeld, false);
    _inputHeld = std::exchange(other._inputHeld, false);
    _hold = other._hold;
    return *this;
}

void BusyGuard::Release() {
    // A layer or blocker that has gone since, with the interface it belonged to, had nothing left to release.
    if (std::exchange(_layerHeld, false) && _layer && _layer.Get() == ThinkingOverlay::Instance()) {
        ThinkingOverlay::Hide();
    }
    if (std::exchange(_inputHeld, false) && _blocker) _blocker->Release(_hold);
}

bool BusyGuard::IsScreenBusy() { return ThinkingOverlay::IsCovering() || InteractionBlocker::IsBlocking(); }

BusySuspension::BusySuspension() {
    if (suspensions++ > 0) return;
    ThinkingOverlay::SetSuspended(true);
    if (InteractionBlocker* blocker = InteractionBlocker::Instance()) blocker->SetSuspended(true);
}

BusySuspension::~BusySuspension() {
    if (--suspensions > 0) return;
    ThinkingOverlay::SetSuspended(false);
    if (InteractionBlocker* blocker = InteractionBlocker::Instance()) blocker->SetSuspended(false);
}

}  // namespace Quarn::Corvane
