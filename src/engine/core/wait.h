#pragma once

#include <coroutine>
#include <functional>

#include "engine/core/ref.h"

namespace Quarn {

/// Something that a `Task` or a `Routine` can `co_await`. It is tested once a frame, and lasts at least until the
/// next frame (`EndOfFrame`: until the next end of a frame).
class Wait {
public:
    enum class Kind { Frame, EndOfFrame, ScaledTime, RealTime, Condition };

    explicit Wait(Kind kind, double deadline = 0.0, std::function<bool()> condition = {});

    bool IsOver(bool atEndOfFrame) const;
    bool IsUnmetCondition() const { return _kind == Kind::Condition && !_condition(); }

    bool await_ready() const { return _kind == Kind::Condition && _condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) {
        coroutine.promise().SuspendOn(*this);
    }
    void await_resume() const {}

private:
    Kind _kind;
    int _frame;
    double _deadline;
    std::function<bool()> _condition;
};

Wait NextFrame();
/// After layout and drawing.
Wait EndOfFrame();
/// Scaled time.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
/// Does not wait at all when the condition holds already. The condition is not asked once the waiter's owner is dead.
Wait WaitUntil(std::function<bool()> condition);

}  // namespace Quarn
