/*
 * Turns the run's events and the distance covered per frame into points and coins of the run data.
 * Points go through AddMultipliedPoints, which applies the run multiplier of that moment, so a
 * later boost does not change points already earned. Coins go in unmultiplied and become points
 * when the player quits the run. The component itself keeps only the distance already paid for and
 * the head start bonus, and both start over with the run.
 */
#include "runner/session/score/player_score_controller.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "foundation/events/variables.h"
#include "runner/session/active_powerups.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {

namespace {

RunSessionData& Run() { return AppManagers::CoreRunner().RunSessionData(); }

}  // namespace

QUARN_DESCRIBE(PlayerScoreController) {
    QUARN_FIELD(_pointsPerPickup);
    QUARN_FIELD(_pointsPerCoin);
    QUARN_FIELD(_pointsPerDistance);
    QUARN_FIELD(_headstartTierPoints);
    QUARN_FIELD(_runStarted, Required);
    QUARN_FIELD(_playerQuitRun, Required);
    QUARN_FIELD(_playerRevived, Required);
    QUARN_FIELD(_coinsCollected, Required);
    QUARN_FIELD(_isAlive, Required);
    QUARN_FIELD(_pickupEvents);
    QUARN_FIELD(_activePowerups, Required);
}

void PlayerScoreController::OnEnable() {
    _headStartPoints.Duration = HeadStartAwardDuration;
    _runStarted->AddListener(&_listening, [this] { HandleRunStarted(); });
    _playerQuitRun->AddListener(&_listening, [this] {
        // Uses the standing sum instead of the run's total, so boosters and double score do not
        // raise the value of the coins.
        Run().SetEndGameScore(_pointsPerCoin, AppManagers::ScoreMultiplier().BaseMultiplierSum());
    });
    _playerRevived->AddListener(&_listening, [this] { DropHeadstartBonus(); });
    _coinsCollected->AddListener(&_listening, [](int coins) { Run().AddCoins(coins); });
    for (EventChannel* pickedUp : _pickupEvents) {
        pickedUp->AddListener(&_listening, [this] { AddMultipliedPoints(static_cast<float>(_pointsPerPickup)); });
    }
    _activePowerups->HeadstartTier->OnChanged.AddListener(&_listening,
                                                          [this](int tier) { HandleHeadstartTierChanged(tier); });
}

void PlayerScoreController::OnUpdate() {
    const float distance = Run().Distance;
    const float covered = distance - _lastDistanceAdded;
    if (covered <= 0.0f) return;
    // Moves on even when the runner is not alive, so that stretch is not paid after a revival.
    // With 100 stored and a distance of 112.5, covered is 12.5.
    _lastDistanceAdded = distance;
    // The last steps into an obstacle earn nothing: the run's score is reported at the crash.
    if (!_isAlive->Value()) return;
    AddMultipliedPoints(covered * _pointsPerDistance + static_cast<float>(_headStartPoints.Update()));
}

void PlayerScoreController::AddMultipliedPoints(float points) {
    Run().AddPoints(points * static_cast<float>(AppManagers::CoreRunner().RunMultiplier().TotalValue()));
}

void PlayerScoreController::HandleRunStarted() {
    Run().Reset();
    _lastDistanceAdded = 0.0f;
    DropHeadstartBonus();
}

void PlayerScoreController::HandleHeadstartTierChanged(int tier) {
    // The target is the tier's own entry: tier 2 of the default list gives 650, not 250 + 650. A
    // tier outside the list leaves the target as it was.
    if (tier >= 1 && tier <= std::ssize(_headstartTierPoints)) _headStartPoints.Target = _headstartTierPoints[tier - 1];
}

void PlayerScoreController::DropHeadstartBonus() {
    // The new object replaces the duration along with the target, so the duration has to be set
    // again.
    _headStartPoints = SmoothInt();
    _headStartPoints.Duration = HeadStartAwardDuration;
}

}  // namespace Quarn::Corvane
