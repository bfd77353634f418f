#pragma once

#include "engine/core/routine.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class BoolVariable;
class EventChannel;

/// A screen from which a run is started.
class BaseMainMenuSlice : public Slice {
    QUARN_OBJECT(BaseMainMenuSlice, Slice)

protected:
    void PrepareShow() override;
    void ViewFullyShown() override;
    void PrepareHide() override;
    virtual void StartRun();

    /// Gives what waits for the player its chance, once the navigation is over. A new check replaces a waiting one.
    void ScheduleCheck();

    /// Called when no promo code has a result to show.
    virtual void ShowWhatWaits() {}

private:
    Routine CheckNextFrame();
    static bool TryToShowPendingRedeemCodes();

    Ref<BoolVariable> _muteSpraycanAudio;
    Ref<EventChannel> _startRunEvent;
    Ref<EventChannel> _mainMenuFullyShown;
    RoutineHandle _nextFrameCheck;
};

}  // namespace Quarn::Corvane
