#pragma once

#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class EventChannel;
class ViewConfig;

/// Offers to resume the run, as the back key does too, or to leave it after a confirmation.
class PauseSlice : public Slice {
    QUARN_OBJECT(PauseSlice, Slice)

public:
    static constexpr std::string_view LeavingContentKey = "ui.shortTexts.runProgressLost";

    void PrepareShow() override;
    void UpdateSlice() override;
    void PrepareHide() override;

    void HandleOnResumeButtonClicked();
    void HandleOnQuitButtonClicked();

private:
    void HandleOnQuitDialogResult(UIDialogWindowResult result);

    Ref<ViewConfig> _confirmView;
    Ref<EventChannel> _playerUnpausedRun;
    Ref<EventChannel> _playerQuitRun;
    Ref<EventChannel> _backHandlingEvent;

    bool _resumedOrQuit = false;
    bool _awaitsConfirmation = false;
};

}  // namespace Quarn::Corvane
