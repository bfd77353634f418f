/*
 * Counts the waits in progress and shows one layer while there are any. The static calls and the
 * event channel end in the same method of the registered instance, so both share one count.
 */
#include "ui/framework/widgets/thinking_overlay.h"

#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ThinkingOverlay) {
    QUARN_FIELD(_mainLayer, Required);
    QUARN_FIELD(_closeLayer);
    QUARN_FIELD(_updateThinkingOverlayEvent, Required);
}

void ThinkingOverlay::Show() {
    if (_instance) _instance->OnUpdateThinkingOverlay(true);
}

void ThinkingOverlay::Hide() {
    if (_instance) _instance->OnUpdateThinkingOverlay(false);
}

// The count is left alone, so waits that start or end during a suspension are still reflected when
// it is lifted.
void ThinkingOverlay::SetSuspended(bool suspended) {
    if (!_instance) return;
    _instance->_isSuspended = suspended;
    _instance->_mainLayer->SetActive(IsShowing() && !suspended);
}

void ThinkingOverlay::OnCreate() {
    if (_instance) {
        EngineLog::Error(
            "UI", "There seems to be 2 instances of the ThinkingOverlay in the scene. There should only be one.");
        return;
    }
    _instance = this;
    _updateThinkingOverlayEvent->AddListener(this, &ThinkingOverlay::OnUpdateThinkingOverlay);
}

void ThinkingOverlay::OnUpdateThinkingOverlay(bool show) {
    // An unmatched hide must not take the count below zero, or the next show would only bring it
    // back to zero and cover nothing.
    if (!show && _retainCount == 0) {
        EngineLog::Error("UI", "Trying to hide the thinking overlay when it's already hidden.");
        return;
    }
    _retainCount += show ? 1 : -1;
    _mainLayer->SetActive(_retainCount > 0 && !_isSuspended);
    if (_retainCount == 0 && _closeLayer) _closeLayer->SetActive(false);
}

}  // namespace Quarn::Corvane
