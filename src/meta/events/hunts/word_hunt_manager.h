#pragma once

#include <optional>
#include <string>

#include "app/app_managers.h"
#include "meta/economy/economy_types.h"
#include "meta/events/hunts/letter_hunt_models.h"

namespace Quarn::Corvane {

/// A word whose letters are picked up in order.
class BaseWordHuntInstanceData {
public:
    virtual ~BaseWordHuntInstanceData() = default;

    virtual int CurrentLetterIndex() const = 0;
    /// The next one to pick up.
    std::optional<char> GetCurrentLetter() const;
    /// Also true without a word.
    bool HasCompletedHunt() const { return !GetCurrentLetter(); }
    /// Seconds; negative once the time has passed.
    int WordHuntTimeLeft() const;

    DateTime NextWordTime;
    std::string CurrentWord;  ///< Lower case; empty when there is none.
    RewardPtr CurrentReward;
};

class WordHuntInstanceData : public BaseWordHuntInstanceData {
public:
    int CurrentLetterIndex() const override;
};

/// The daily word. Its reward grows with the streak of words that the player has spelled.
class WordHuntManager : public Tracked {
public:
    void Initialize();
    void Refresh();

    const WordHuntInstanceData& WordHuntInstance() const { return _instance; }
    /// By the clock, where the instance has the word of the last `Refresh`.
    std::string GetCurrentWord() const;
    int GetCurrentWordIndex() const;
    /// By streak; the last serves every longer one.
    RewardList GetWordHuntRewards() const;

    void WordHuntLetterPickedUp();
    void NotifyLetterUpdated() { OnWordHuntProgress.Raise(); }
    void NotifyWordHuntCompleted();

    Event<> OnWordHuntProgress;
    Event<> OnWordHuntCompleted;

private:
    WordHuntInstanceData _instance;
};

}  // namespace Quarn::Corvane
