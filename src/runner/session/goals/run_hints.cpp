/*
 * Turns events of the run into a signal for each hint, telling whether it may be shown.
 * RunHintsManager creates a listener for each hint that depends on being off the hoverboard, and
 * the listener passes the runner's events to OnConditionChanged, which keeps the state and raises
 * OnHintStateChanged. Initialize has to come before StartListening, because the handlers read the
 * hint.
 */
#include "runner/session/goals/run_hints.h"

#include "app/app_managers.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/meta_game.h"

namespace Quarn::Corvane {

void RunHintListener::Initialize(std::shared_ptr<RunHint> hint) {
    _hint = std::move(hint);
    Hide();
}

void RunHintListener::Hide() {
    _currentState = State::Hidden;
    OnHintStateChanged.Raise(false);
}

// A false is passed on every time, but a true only on the step out of Hidden, so repeated trues
// stay silent. From None a true would do nothing, which is why Initialize begins by hiding.
void RunHintListener::OnConditionChanged(bool active) {
    if (!active) {
        Hide();
    } else if (_currentState == State::Hidden) {
        _currentState = State::ReadyToShow;
        OnHintStateChanged.Raise(true);
    }
}

void HoverboardHintListener::StartListening() {
    CoreRunnerManager& runner = AppManagers::CoreRunner();
    runner.OnHoverboardActivated.AddListener(this, &HoverboardHintListener::HandleHoverboardActivated);
    runner.OnMilestoneCompleted.AddListener(this, &HoverboardHintListener::HandleMilestoneCompleted);
}

void HoverboardHintListener::StopListening() {
    AppManagers::CoreRunner().OnHoverboardActivated.RemoveListeners(this);
    AppManagers::CoreRunner().OnMilestoneCompleted.RemoveListeners(this);
}

// The events tell only of changes, so whoever joins later reads the starting state here.
bool HoverboardHintListener::GetCurrentState() const {
    return !AppManagers::CoreRunner().RunSessionData().HoverboardActive;
}

void HoverboardHintListener::HandleHoverboardActivated(bool active) { OnConditionChanged(!active && !_isHintDisabled); }

void HoverboardHintListener::HandleMilestoneCompleted(const std::shared_ptr<Milestone>& milestone) {
    // Nothing clears the flag again; a later Initialize of the manager starts with new listeners.
    if (MetaGame::CompletesChallengeOf(Hint(), *milestone)) _isHintDisabled = true;
}

void RunHintsManager::Initialize(const std::vector<std::shared_ptr<RunHint>>& hints) {
    CleanupHints();
    for (const auto& hint : hints) {
        if (hint->Condition != RunHintCondition::NotOnHoverboard) continue;
        auto listener = std::make_shared<HoverboardHintListener>();
        listener->Initialize(hint);
        listener->StartListening();
        _hintListeners.push_back(std::move(listener));
    }
}

void RunHintsManager::CleanupHints() {
    // Others may share a listener and keep it alive after the list is cleared, so it has to be
    // unsubscribed explicitly.
    for (const auto& listener : _hintListeners) listener->StopListening();
    _hintListeners.clear();
}

}  // namespace Quarn::Corvane
