#pragma once

#include <functional>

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
    /// The same for another check.
    void ScheduleCheck(std::function<void()> check);
    /// In the current view with nothing over it, no navigation running or waiting and nothing busy: only then does the
    /// screen bring up what it has scheduled. It is fully shown again, and checks again, once what covered it has gone.
    bool IsInFront() const;

    /// Called when no promo code has a result to show.
    virtual void ShowWhatWaits() {}

private:
    Routine CheckNextFrame(std::function<void()> check);
    static bool TryToShowPendingRedeemCodes();

    Ref<BoolVariable> _muteSpraycanAudio;
    Ref<EventChannel> _startRunEvent;
    Ref<EventChannel> _mainMenuFullyShown;
    RoutineHandle _nextFrameCheck;
};

}  // namespace Quarn::Corvane
