#pragma once

#include <memory>
#include <string>
#include "engine/core/event.h"
#include "engine/core/services.h"
#include "meta/economy/item_identifiers.h"

namespace Quarn::Corvane {

struct PendingLootboxes;

/// One counter of a run. Fractions add up, and the whole part is what is read.
class RunSessionVariable : public Tracked {
public:
    int Value() const;
    void Add(double value);
    void Reset();
    void Toggle(bool active);
    /// Raises `OnToggle` again, for a new listener.
    void Activate() const { OnToggle.Raise(_isActive); }

    /// After every addition and every reset.
    Event<int64_t> OnChanged;
    /// Whether the counter counts at present.
    Event<bool> OnToggle;

private:
    double _value = 0.0;  ///< A float would drop a frame's points once the score is in the millions.
    bool _isActive = false;
};

/// One quantity of a run: in all, and split by whether the runner was on a board.
class RunVariableGroup {
public:
    void Add(double value);
    void Reset();
    void SetIsOnBoard(bool active);

    RunSessionVariable Current;
    RunSessionVariable OnBoard;
    RunSessionVariable OnRunning;

private:
    bool _isOnBoard = false;
};

/// What the current run started from, what it has gathered and how it ended. One instance serves all runs.
class RunSessionData : public Tracked {
public:
    RunSessionData();

    int TotalCoins() const { return Coins.Current.Value() + BonusCoins; }
    /// The score before the latest addition.
    int PrevPointsEarned() const { return _prevPoints; }

    /// Ignores 0 and less.
    void AddPoints(float points);
    void AddCoins(int coins);
    void AddKeys(int keys) { AvailableKeysForUse += keys; }
    void AddLootbox(const std::string& id, int priority);
    /// Replaces an earlier bonus.
    void AddBonusCoins(int coins) { BonusCoins = coins; }
    /// Returns how many keys are left to pay: 0 or less when those of the run were enough.
    int ConsumeKeysAndGetRemaining(int keys);
    void SetHoverboardActive(bool active);
    /// Converts the coins into points, and compares the result with the profile's high score.
    void SetEndGameScore(int pointsPerCoin, int coinScoreMultiplier);

    /// Resets the counters, so that their listeners learn their states.
    void Initialize();
    /// Drops what the run has gathered.
    void Reset();
    /// The run as it is now, which a later run does not change.
    std::shared_ptr<const RunSessionData> Snapshot() const;

    CharacterOutfitIdentifier CharacterInRun;
    std::string HoverboardInRun;
    int CoinsBeforeRun = 0;
    int KeysBeforeRun = 0;
    float Distance = 0.0f;        ///< World units.
    int AvailableKeysForUse = 0;  ///< Picked up in this run and not spent.
    std::shared_ptr<PendingLootboxes> LootboxQueue;
    int BonusCoins = 0;
    int MultiplierUsed = 0;  ///< For the conversion of the coins.
    RunVariableGroup Points;
    RunVariableGroup Coins;
    std::shared_ptr<RunVariableGroup> EndGamePoints;  ///< Null until the first run has ended.
    bool IsNewHighScore = false;
    bool PausedRunOnce = false;  ///< A death and a countdown count as pauses.
    bool HoverboardActive = false;

private:
    int _prevPoints = 0;
};

/// Keeps one object of each class for as long as the game runs.
class Session {
public:
    template <class T>
    static T& GetSessionData() {
        return Service<T>();
    }
};

}  // namespace Quarn::Corvane
