#pragma once

#include "content/data/run_hint.h"
#include "engine/core/event.h"

namespace Quarn::Corvane {

struct Milestone;

/// Follows the condition of one hint.
class RunHintListener : public Tracked {
public:
    enum class State { None, ReadyToShow, Hidden };

    virtual ~RunHintListener() = default;
    virtual void StartListening() = 0;
    virtual void StopListening() = 0;
    /// Whether the condition holds now.
    virtual bool GetCurrentState() const = 0;

    void Initialize(std::shared_ptr<RunHint> hint);
    const RunHint& Hint() const { return *_hint; }

    Event<bool> OnHintStateChanged;

protected:
    void OnConditionChanged(bool active);

private:
    void Hide();

    std::shared_ptr<RunHint> _hint;
    State _currentState = State::None;
};

/// Suggests the board while the runner is on foot, until the hint's challenge is won.
class HoverboardHintListener : public RunHintListener {
public:
    void StartListening() override;
    void StopListening() override;
    bool GetCurrentState() const override;

private:
    void HandleHoverboardActivated(bool active);
    void HandleMilestoneCompleted(const std::shared_ptr<Milestone>& milestone);

    bool _isHintDisabled = false;
};

/// Keeps a listener for each hint of the run.
class RunHintsManager {
public:
    /// A hint without a condition is dropped.
    void Initialize(const std::vector<std::shared_ptr<RunHint>>& hints);
    void CleanupHints();

    const std::vector<std::shared_ptr<RunHintListener>>& HintListeners() const { return _hintListeners; }

private:
    std::vector<std::shared_ptr<RunHintListener>> _hintListeners;
};

}  // namespace Quarn::Corvane
