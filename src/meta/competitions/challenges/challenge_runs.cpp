/*
 * Turns the points and coins of a run into progress on challenges, and gives the run the
 * milestones and hints that belong to them. `IsChallengeActive` is the gate both ways: an instance
 * it rejects gets neither progress nor milestones. For the rest, `UpdateLocalChallengeProgress`
 * takes one figure per challenge from `ScoreForRun` and passes it to `UpdateChallengeInstance`,
 * which stores only a gain. Hints and item cooldowns look at `_currentChallenge` alone and do
 * nothing while it is null.
 */
#include "app/app_core.h"
#include "content/data/describing.h"
#include "content/data/game_data.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/profile_model.h"
#include "runner/session/goals/milestones.h"
#include "runner/session/run_session_data.h"
#include "ui/framework/colours/color_schemas.h"

// How challenges reach into a run, and how a run counts for them.

namespace Quarn::Corvane {

// A challenge that is not a default one is matched by address, so a copy of the current challenge
// would not count as chosen. Belonging to this run is not enough: the other three conditions must
// hold as well.
bool ChallengeManager::IsChallengeActive(const ChallengeInstanceData& instance) const {
    // A run begun from a default challenge's tab is no other challenge's: every default challenge counts it.
    const bool chosen = _currentChallenge.get() == &instance;
    const bool isOfThisRun = instance.Default ? !_currentChallenge || _currentChallenge->Default : chosen;
    return isOfThisRun && IsRunning(instance) && Access.DoesPlayerQualify(instance) &&
           instance.ProgressRequirementsMet();
}

int64_t ChallengeManager::ScoreForRun(ChallengeSuccessParameter successParameter,
                                      const RunSessionData& runSessionData) {
    using enum ChallengeSuccessParameter;
    // `EndGamePoints` replaces `Points` as soon as it is set; coins have no such second source.
    const RunVariableGroup& points =
        runSessionData.EndGamePoints ? *runSessionData.EndGamePoints : runSessionData.Points;
    switch (successParameter) {
        case Score:
            return points.Current.Value();
        case ScoreOnBoard:
            return points.OnBoard.Value();
        case ScoreRunning:
            return points.OnRunning.Value();
        case Coins:
            return runSessionData.Coins.Current.Value();
        case CoinsOnBoard:
            return runSessionData.Coins.OnBoard.Value();
        case CoinsRunning:
            return runSessionData.Coins.OnRunning.Value();
    }
    return 0;
}

bool ChallengeManager::UpdateLocalChallengeProgress(const RunSessionData& runSessionData) {
    bool changed = false;
    for (const ChallengePtr& instance : GetAllChallenges()) {
        if (!IsChallengeActive(*instance)) continue;
        // `|=` evaluates its right side even when `changed` is already true, so each active
        // challenge gets its update. A short-circuiting `||` would stop updating after the first
        // gain.
        changed |= UpdateChallengeInstance(instance, ScoreForRun(instance->SuccessParameter, runSessionData));
    }
    return changed;
}

// Sends the coins through the usual update in a temporary run that is given nothing else. Without
// coins no challenge is touched.
void ChallengeManager::CountRunCutShort() {
    const int coins = CurrentProfile().WalletOnRun().Coins;
    if (coins <= 0) return;
    RunSessionData run;
    run.AddCoins(coins);
    UpdateLocalChallengeProgress(run);
}

bool ChallengeManager::UpdateChallengeInstance(const ChallengePtr& instance, int64_t newScore) {
    // A `Sum` challenge adds the run to its total; any other keeps its best single result. From a
    // current score of 300, a run of 50 makes 350 and is stored for `Sum`, but is dropped
    // otherwise, as 50 is not above 300.
    if (instance->SuccessBehaviour == ChallengeSuccessBehaviour::Sum) newScore += instance->CurrentScore;
    if (newScore <= instance->CurrentScore) return false;

    CurrentProfile().Challenge().SetScore(*instance, newScore);
    UpdateRewardStates(instance, newScore);
    if (const ChallengeGroupPtr group = GetChallengeGroup(instance->ChallengeID)) group->Me->SetScore(newScore);
    return true;
}

void ChallengeManager::TakeProgressSnapshot() {
    if (_currentChallenge) _snapshot.emplace(*_currentChallenge);
}

void ChallengeManager::GetRunMilestones(std::vector<MilestonePtr>& milestones) const {
    for (const ChallengePtr& instance : GetAllChallenges()) {
        std::ranges::copy(GetChallengeMilestones(*instance), std::back_inserter(milestones));
    }
}

std::vector<MilestonePtr> ChallengeManager::GetChallengeMilestones(const ChallengeInstanceData& instance) const {
    if (!IsChallengeActive(instance)) return {};

    const auto definition = GetDefinition(instance.ChallengeID);
    const auto display = definition ? definition->MilestoneDisplayData : nullptr;
    if (display) {
        // These writes go to the display object that the definition points to, not to a copy, and
        // the milestones below all share it. Without UI data its `ImageId` stays as it was.
        display->SchemaType = &ChallengeWidgetColorSchema::StaticType();
        display->SchemaId = definition->UI ? definition->UI->HeaderColorSchema : "";
        if (definition->UI) display->ImageId = definition->UI->Icon;
    }

    std::vector<MilestonePtr> milestones;
    // Tiers that are already unlocked give no milestone. A locked tier at 500 with a stored score
    // of 300 gives `Target` 500 and `Base` 300.
    for (const auto& tier : instance.GetLockedRewardTiers()) {
        Milestone& milestone = *milestones.emplace_back(std::make_shared<Milestone>());
        milestone.Target = tier->RequiredScore;
        milestone.Base = instance.CurrentScore;
        milestone.ChallengeID = instance.ChallengeID;
        milestone.SuccessParameter = instance.SuccessParameter;
        milestone.SuccessBehaviour = instance.SuccessBehaviour;
        if (display) milestone.DisplayData = display;
        milestone.SetTypeFromParameter();
    }
    return milestones;
}

void ChallengeManager::GetRunHints(std::vector<std::shared_ptr<RunHint>>& hints) const {
    if (!_currentChallenge || _currentChallenge->IsComplete()) return;
    const ChallengeSuccessParameter parameter = _currentChallenge->SuccessParameter;
    if (parameter != ChallengeSuccessParameter::ScoreOnBoard && parameter != ChallengeSuccessParameter::CoinsOnBoard) {
        return;
    }

    const auto ui = GetChallengeUIData(_currentChallenge->ChallengeID);
    const auto hint = ui && ui->CustomHint
                          ? ui->CustomHint
                          : GameDataManager::Instance().Challenges()->Common->DefaultHints->HoverboardHint;
    // The hint is an existing object that is used again, so each call overwrites its `Context`.
    // That is set from a raw pointer, so the challenge must outlive the hint's use of it.
    hint->Context = _currentChallenge.get();
    hints.push_back(hint);
}

void ChallengeManager::SetCurrentChallengeFinish(const RunSessionData& runSessionData) {
    if (!_currentChallenge || !_currentChallenge->Requirements) return;
    // Only the kinds of item that the challenge restricts are put on cooldown: if it requires
    // characters but no hoverboards, the run's character rests and its board does not.
    const auto rest = [this](RewardType itemType, const std::string& itemId) {
        if (itemId.empty()) return;
        CurrentProfile().Challenge().PutItemOnCooldown(*_currentChallenge, itemType, itemId,
                                                       AppCore::Time().ClientTime());
    };
    const ChallengeRequirements& requirements = *_currentChallenge->Requirements;
    if (requirements.HasRequiredCharacters()) rest(RewardType::Character, runSessionData.CharacterInRun.Character);
    if (requirements.HasRequiredHoverboards()) rest(RewardType::Hoverboard, runSessionData.HoverboardInRun);
}

ChallengePtr ChallengeManager::GetChallengeRequiring(const IItemData& item) const {
    return FindRecord(GetActiveChallenges(), [&item](const ChallengeInstanceData& instance) {
        return instance.Requirements && instance.Requirements->IsItemRequired(item);
    });
}

}  // namespace Quarn::Corvane
