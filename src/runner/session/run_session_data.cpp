/*
 * Counts the points and coins of a run and turns them into its final score. Each amount goes into
 * a total and into one of two parts, depending on whether the board is active, so a switch of the
 * board affects only later amounts. SetEndGameScore reads these counters and therefore has to run
 * before they are reset.
 */
#include "runner/session/run_session_data.h"

#include "engine/core/math.h"
#include "meta/economy/models/pending_lootboxes.h"
#include "meta/economy/reward_origin.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {

// Fractions are kept and only the reading is floored: adding 0.4 three times reads 0, 0 and 1.
int RunSessionVariable::Value() const { return Math::FloorToInt(_value); }

void RunSessionVariable::Add(double value) {
    _value += value;
    OnChanged.Raise(Value());
}

void RunSessionVariable::Reset() {
    _value = 0.0;
    OnChanged.Raise(0);
}

void RunSessionVariable::Toggle(bool active) {
    _isActive = active;
    OnToggle.Raise(active);
}

void RunVariableGroup::Add(double value) {
    Current.Add(value);
    (_isOnBoard ? OnBoard : OnRunning).Add(value);
}

void RunVariableGroup::Reset() {
    Current.Reset();
    OnBoard.Reset();
    OnRunning.Reset();
    Current.Toggle(true);
    // A reset keeps the board state and announces it again to the listeners of both parts.
    SetIsOnBoard(_isOnBoard);
}

void RunVariableGroup::SetIsOnBoard(bool active) {
    _isOnBoard = active;
    OnBoard.Toggle(active);
    OnRunning.Toggle(!active);
}

RunSessionData::RunSessionData() : LootboxQueue(std::make_shared<PendingLootboxes>()) {}

void RunSessionData::AddPoints(float points) {
    if (points <= 0.0f) return;
    _prevPoints = Points.Current.Value();
    Points.Add(points);
}

void RunSessionData::AddCoins(int coins) {
    if (coins != 0) Coins.Add(coins);
}

void RunSessionData::AddLootbox(const std::string& id, int priority) {
    LootboxQueue->AddPendingLootBox(id, RewardOrigin::Run, priority, false);
}

int RunSessionData::ConsumeKeysAndGetRemaining(int keys) {
    // With 5 keys available, asking for 3 returns -2 and leaves 2, while asking for 8 returns 3,
    // the keys still missing, and leaves 0.
    const int missing = keys - AvailableKeysForUse;
    AvailableKeysForUse = std::max(-missing, 0);
    return missing;
}

void RunSessionData::SetHoverboardActive(bool active) {
    HoverboardActive = active;
    Coins.SetIsOnBoard(active);
    Points.SetIsOnBoard(active);
}

void RunSessionData::SetEndGameScore(int pointsPerCoin, int coinScoreMultiplier) {
    MultiplierUsed = coinScoreMultiplier;
    EndGamePoints = std::make_shared<RunVariableGroup>();
    const double coinWorth = static_cast<double>(pointsPerCoin) * coinScoreMultiplier;
    // With 100 points, 10 coins, 5 points per coin and a multiplier of 2, the score is 200. Each
    // counter is floored before it is scored, so the two parts can add up to less than the total.
    for (auto counter : {&RunVariableGroup::Current, &RunVariableGroup::OnBoard, &RunVariableGroup::OnRunning}) {
        ((*EndGamePoints).*counter).Add((Points.*counter).Value() + coinWorth * (Coins.*counter).Value());
    }
    // Equalling the high score does not count as a new one.
    IsNewHighScore = EndGamePoints->Current.Value() > CurrentProfile().Stats().Highscore;
}

// Leaves keys, lootboxes and distance alone, unlike Reset().
void RunSessionData::Initialize() {
    Points.Reset();
    Coins.Reset();
}

void RunSessionData::Reset() {
    Coins.Reset();
    Points.Reset();
    AvailableKeysForUse = 0;
    BonusCoins = 0;
    LootboxQueue->ClearAll();
    Distance = 0.0f;
    _prevPoints = 0;
}

std::shared_ptr<const RunSessionData> RunSessionData::Snapshot() const {
    auto copy = std::make_shared<RunSessionData>(*this);
    // The plain copy shares the queue, and clearing it in Reset() would empty the snapshot too.
    copy->LootboxQueue = std::make_shared<PendingLootboxes>(*LootboxQueue);
    return copy;
}

}  // namespace Quarn::Corvane
