#pragma once

#include <vector>

#include "profile/model_base.h"

namespace Quarn::Corvane {

struct TimedEventLimits;

/// How far the player is in today's word, and the streak of words.
class WordHuntModel : public ModelBase {
    QUARN_RECORD(WordHuntModel, ModelBase)

    std::string_view Identifier() const override { return "wordHunt"; }
    std::string_view FileName() const override { return "word_hunt.json"; }

    /// A new day restarts the word, and a whole day away ends the streak.
    void SetCurrentWord(std::string_view word, DateTime now);
    void IncrementLetterIndex();
    void IncrementStreak();

    /// Keeps the copy that is further, and joins streaks that touch. A copy checked after `now`, or with a streak
    /// longer than the hunt or more letters than its words, is not taken. Marks nothing as changed.
    void MergeFrom(const WordHuntModel& other, DateTime now, const TimedEventLimits& limits);

    DateTime LastCheckedDate;  ///< Midnight.
    int CurrentStreak = 0;
    int CurrentLetterIndex = 0;
};

/// How far the player is in one occurrence of the character hunt.
class CharacterHuntModel : public ModelBase {
    QUARN_RECORD(CharacterHuntModel, ModelBase)

    std::string_view Identifier() const override { return "characterHunt"; }
    std::string_view FileName() const override { return "character_hunt.json"; }

    /// Starts the occurrence of that date from zero.
    void StartEvent(DateTime date);
    void IncrementLetterIndex();
    /// Goes on to the next character, unless that would pass `cap`.
    void IncrementWordIndex(int cap);

    void AddPendingCharacterRewards(int index);
    void ClearPendingcharacterRewards();
    /// Both give -1 when there is none.
    int PeekNextPendingCharacterReward() const;
    int DequeueNextPendingCharacterReward();

    /// Holds only the letter position, for the widget that draws a word.
    WordHuntModel ToWordHuntModel() const;
    /// These two mark nothing as changed.
    void OverrideWith(const CharacterHuntModel& model);
    /// Keeps the later occurrence, or the further progress in the same one; of the same progress, only the rewards
    /// that wait on both still wait. A copy of an occurrence after `now`, or with places or letters that no set of
    /// the hunt has, is not taken.
    void MergeFrom(const CharacterHuntModel& other, DateTime now, const TimedEventLimits& limits);

    DateTime CurrentEventStart;  ///< Midnight.
    int CurrentWordIndex = 0;
    int CurrentLetterIndex = 0;
    bool HasCompletedPreviousCharacter = false;  ///< False when it was skipped.
    std::vector<int> PendingCharacterRewards;    ///< Places in the set that are yet to be celebrated, oldest first.
};

}  // namespace Quarn::Corvane
