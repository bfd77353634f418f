/*
 * Offers resume and quit on the pause screen and reports the choice on one of two event channels.
 * Two flags gate both buttons: one holds while the confirmation dialog is pending, the other
 * latches once the run is resumed or left, so a second press raises nothing more. The back event
 * shares the resume handler and is listened to between PrepareShow and PrepareHide.
 */
#include "ui/run/hud/pause_slice.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "ui/framework/navigation/navigation_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PauseSlice) {
    QUARN_FIELD(_confirmView, Required);
    QUARN_FIELD(_playerUnpausedRun, Required);
    QUARN_FIELD(_playerQuitRun, Required);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_METHOD(HandleOnResumeButtonClicked);
    QUARN_METHOD(HandleOnQuitButtonClicked);
}

void PauseSlice::PrepareShow() {
    Slice::PrepareShow();
    _backHandlingEvent->AddListener(this, &PauseSlice::HandleOnResumeButtonClicked);
}

void PauseSlice::UpdateSlice() {
    Slice::UpdateSlice();
    if (!_awaitsConfirmation) return;
    // A dialog that never opened, or that the back key closed, gives no answer.
    _awaitsConfirmation = Navigator().HasNavigationQueued() || Navigator().CurrentView() == _confirmView.Get();
}

void PauseSlice::PrepareHide() {
    Slice::PrepareHide();
    _backHandlingEvent->RemoveListeners(this);
}

void PauseSlice::HandleOnResumeButtonClicked() {
    if (_resumedOrQuit || _awaitsConfirmation) return;
    _resumedOrQuit = true;
    _playerUnpausedRun->Raise();
}

void PauseSlice::HandleOnQuitButtonClicked() {
    if (_resumedOrQuit || _awaitsConfirmation) return;
    _awaitsConfirmation = true;
    // The answer can come late, so it goes through a checked reference instead of a bare this.
    const auto answer = [self = Ref(this)](UIDialogWindowResult result) {
        if (self) self->HandleOnQuitDialogResult(result);
    };
    _confirmView->NavigateToHere(UIDialogWindowStateInfo::AsChoice(
        LocalizationHelper::GetUILeavingTitle(), AppManagers::Localization().GetString(LeavingContentKey),
        UIDialogWindowHelper::DefaultStayText(), UIDialogWindowHelper::DefaultLeaveText(), false,
        UIDialogWindowResult::Positive, answer));
}

void PauseSlice::HandleOnQuitDialogResult(UIDialogWindowResult result) {
    _awaitsConfirmation = false;
    // Negative is the leave button here. Any other result clears the latch and keeps the pause
    // screen usable.
    _resumedOrQuit = result == UIDialogWindowResult::Negative;
    if (_resumedOrQuit) _playerQuitRun->Raise();
}

}  // namespace Quarn::Corvane
