#pragma once

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "meta/economy/currency.h"
#include "runner/session/game_modifiers.h"
#include "runner/session/goals/milestones.h"
#include "runner/session/goals/run_hints.h"
#include "runner/session/run_session_data.h"
#include "runner/session/score/run_multiplier.h"

namespace Quarn::Corvane {

class HoverboardPowerEffect;
class ProfileModel;

/// Ties a run to the player's profile and to the server.
class CoreRunnerManager : public Tracked {
public:
    void Initialize();
    /// Each frame, with the unscaled frame time.
    void Update(float deltaTime);

    /// From `StartRun` to `FinishRun`.
    bool IsInActiveRun() const { return _isInActiveRun; }
    bool IsRunPaused() const { return _isRunPaused; }
    Corvane::RunSessionData& RunSessionData() { return _runSessionData; }
    CoreRunMultiplier& RunMultiplier() { return _runMultiplier; }
    ActiveGameModifiers& ActiveModifiers() { return _activeModifiers; }
    RunHintsManager& RunHints() { return _runHints; }

    void StartRun();
    /// Also saves the run's coins and keys, so that they survive the game being closed.
    void Pause();
    void Resume() { _isRunPaused = false; }
    /// Moves the run's coins, keys and loot boxes into the wallet.
    void TransferRunWallet();
    /// Counts the run, keeps the high score and starts reporting to the server. The end-game score must be set.
    void FinishRun();

    /// Those of the run and those in the wallet.
    int GetAvailableKeysForUse() const;
    /// Those of the run go first.
    void ConsumeKeys(int keys);
    /// Whether the player has ever used this booster, and so is offered it even without owning one.
    bool IsBoosterAllowed(CurrencyType boosterType) const;
    void ConsumeBooster(CurrencyType boosterType);
    void ActivateHoverboard(HoverboardPowerEffect* effect, bool active);

    /// The group's first milestone that is not reached, or null. An empty id is the default group.
    std::shared_ptr<MilestoneProvider> GetNextMilestone(std::string_view groupId);
    /// The nearest of all groups, or null.
    std::shared_ptr<MilestoneProvider> GetNextMilestone();
    void HandleMilestoneCompleted(const MilestonePtr& milestone) { OnMilestoneCompleted.Raise(milestone); }

    Event<MilestonePtr> OnMilestoneCompleted;
    Event<> OnRunStarted;
    /// Once the server has been told of the run. The next one may have started by then.
    Event<> OnRunEnded;
    /// For the first board that starts and the last that ends.
    Event<bool> OnHoverboardActivated;

private:
    void HandleProfileLoaded(ProfileModel* profile);
    void RefreshModifiers();
    void BuildMilestones();
    void CleanupMilestones();
    void InitializeHints();
    void RecordScore(int64_t score);
    Task<> ReportRun(std::shared_ptr<const Corvane::RunSessionData> run);

    bool _isInActiveRun = false;
    bool _isRunPaused = false;
    /// Of play, since freed memory was last given back to the system.
    float _secondsSinceMemoryReturned = 0;
    Corvane::RunSessionData _runSessionData;
    CoreRunMultiplier _runMultiplier;
    ActiveGameModifiers _activeModifiers;
    RunHintsManager _runHints;
    std::vector<Ref<HoverboardPowerEffect>> _activeHoverboards;
    OrderedMap<std::string, std::vector<std::shared_ptr<MilestoneProvider>>> _milestones;  ///< By display group.
};

}  // namespace Quarn::Corvane
