/*
 * Keeps the stored progress of two spelling hunts, a daily word with a streak and an event with a
 * row of characters, and merges it with another copy. The single-step mutators change a field and
 * then call NotifyChanges, whereas both merges and OverrideWith write the fields silently. Each
 * merge first turns away a copy with values out of range, then ranks the two and keeps the further
 * one, save where a live and a broken streak meet or two equal ranks are reconciled.
 */
#include "meta/events/hunts/letter_hunt_models.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "meta/events/timed_event_limits.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// A whole word counts for more than any number of letters.
int64_t Progress(int words, int letters) { return int64_t{100} * words + letters; }

void CopyProgress(const WordHuntModel& from, WordHuntModel& to) {
    to.LastCheckedDate = from.LastCheckedDate;
    to.CurrentStreak = from.CurrentStreak;
    to.CurrentLetterIndex = from.CurrentLetterIndex;
}

}  // namespace

WordHuntModel& ProfileModel::WordHunt() const { return Get<WordHuntModel>(); }

QUARN_DESCRIBE(WordHuntModel) {
    QUARN_FIELD(LastCheckedDate, SerializedAs("lastCheckedDate"));
    QUARN_FIELD(CurrentStreak, SerializedAs("currentStreak"));
    QUARN_FIELD(CurrentLetterIndex, SerializedAs("currentLetterIndex"));
}

// Works from the whole days between the last check and today. Checked on the 10th, a call on the
// 11th gives 1, which restarts the word and keeps the streak; on the 12th it gives 2, and the
// streak falls to 0 as well.
void WordHuntModel::SetCurrentWord(std::string_view word, DateTime now) {
    const int days = (now.Date() - LastCheckedDate).Days();
    if (days >= 2) CurrentStreak = 0;
    // On the same day the position is kept but held to the word, so position 5 in a word of 4
    // letters becomes 4.
    CurrentLetterIndex = days >= 1 ? 0 : std::min(CurrentLetterIndex, static_cast<int>(word.size()));
    // A stored date ahead of the clock is pulled back to today; left there, it would keep days
    // below 1, and the word would not restart until the clock had passed it.
    if (days >= 1 || LastCheckedDate > now.Date()) LastCheckedDate = now.Date();
    NotifyChanges();
}

void WordHuntModel::IncrementLetterIndex() {
    ++CurrentLetterIndex;
    NotifyChanges();
}

void WordHuntModel::IncrementStreak() {
    ++CurrentStreak;
    NotifyChanges();
}

void WordHuntModel::MergeFrom(const WordHuntModel& other, DateTime now, const TimedEventLimits& limits) {
    if (other.LastCheckedDate > now.Date() || other.CurrentStreak < 0 || other.CurrentStreak > limits.WordHuntDays ||
        other.CurrentLetterIndex < 0 || other.CurrentLetterIndex > limits.WordLetters) {
        return;
    }
    // Checked today or yesterday, so the streak can still go on.
    const auto isAlive = [&](const WordHuntModel& model) { return (now.Date() - model.LastCheckedDate).Days() <= 1; };
    if (isAlive(*this) == isAlive(other)) {
        // A streak that has lapsed counts as 0 here. A live streak of 3 with 2 letters ranks 302
        // and beats a live streak of 2 with 5 letters at 205.
        const auto progress = [&](const WordHuntModel& model) {
            return Progress(isAlive(model) ? model.CurrentStreak : 0, model.CurrentLetterIndex);
        };
        // Of two alike, the later check.
        if (std::pair(progress(other), other.LastCheckedDate) > std::pair(progress(*this), LastCheckedDate)) {
            CopyProgress(other, *this);
        }
        return;
    }

    const WordHuntModel& alive = isAlive(other) ? other : *this;
    const WordHuntModel& broken = isAlive(other) ? *this : other;
    const int daysApart = (alive.LastCheckedDate - broken.LastCheckedDate).Days();
    const bool streaksTouch = daysApart - alive.CurrentStreak <= 1;
    const int streak = streaksTouch ? daysApart + broken.CurrentStreak : alive.CurrentStreak;
    // This object may be the broken copy, so the streak has to be worked out before its fields are
    // overwritten.
    CopyProgress(alive, *this);
    CurrentStreak = streak;
}

CharacterHuntModel& ProfileModel::CharacterHunt() const { return Get<CharacterHuntModel>(); }

QUARN_DESCRIBE(CharacterHuntModel) {
    QUARN_FIELD(CurrentEventStart, SerializedAs("currentEventStart"));
    QUARN_FIELD(CurrentWordIndex, SerializedAs("currentWordIndex"));
    QUARN_FIELD(CurrentLetterIndex, SerializedAs("currentLetterIndex"));
    QUARN_FIELD(HasCompletedPreviousCharacter, SerializedAs("hasCompletedPrevious"));
    QUARN_FIELD(PendingCharacterRewards, SerializedAs("pendingCharacterRewards"));
}

void CharacterHuntModel::StartEvent(DateTime date) {
    CurrentEventStart = date;
    CurrentWordIndex = 0;
    CurrentLetterIndex = 0;
    HasCompletedPreviousCharacter = false;
    // Also sends the one change notice for the whole reset, so it stays last.
    ClearPendingcharacterRewards();
}

void CharacterHuntModel::IncrementLetterIndex() {
    ++CurrentLetterIndex;
    NotifyChanges();
}

void CharacterHuntModel::IncrementWordIndex(int cap) {
    const int next = std::min(cap, CurrentWordIndex + 1);
    // The letters restart only when the index really moves. With cap 4, index 2 goes to 3 and
    // letter 0, while index 4 stays and keeps its letters.
    if (std::exchange(CurrentWordIndex, next) != next) CurrentLetterIndex = 0;
    NotifyChanges();
}

void CharacterHuntModel::AddPendingCharacterRewards(int index) {
    PendingCharacterRewards.push_back(index);
    NotifyChanges();
}

void CharacterHuntModel::ClearPendingcharacterRewards() {
    PendingCharacterRewards.clear();
    NotifyChanges();
}

int CharacterHuntModel::PeekNextPendingCharacterReward() const {
    return PendingCharacterRewards.empty() ? -1 : PendingCharacterRewards.front();
}

int CharacterHuntModel::DequeueNextPendingCharacterReward() {
    if (PendingCharacterRewards.empty()) return -1;
    const int next = PendingCharacterRewards.front();
    PendingCharacterRewards.erase(PendingCharacterRewards.begin());
    NotifyChanges();
    return next;
}

WordHuntModel CharacterHuntModel::ToWordHuntModel() const {
    WordHuntModel model;
    model.CurrentLetterIndex = CurrentLetterIndex;
    return model;
}

void CharacterHuntModel::OverrideWith(const CharacterHuntModel& model) {
    CurrentEventStart = model.CurrentEventStart;
    CurrentWordIndex = model.CurrentWordIndex;
    CurrentLetterIndex = model.CurrentLetterIndex;
    HasCompletedPreviousCharacter = model.HasCompletedPreviousCharacter;
    PendingCharacterRewards = model.PendingCharacterRewards;
}

void CharacterHuntModel::MergeFrom(const CharacterHuntModel& other, DateTime now, const TimedEventLimits& limits) {
    const int places = limits.HuntCharacters;
    // Marks the places already seen, so that a list such as {1, 1} is refused just like a place
    // outside the set.
    std::vector<bool> isPending(places);
    const bool arePendingKnown = std::ssize(other.PendingCharacterRewards) <= places &&
                                 std::ranges::all_of(other.PendingCharacterRewards, [&](int place) {
                                     if (place < 0 || place >= places || isPending[place]) return false;
                                     isPending[place] = true;
                                     return true;
                                 });
    // With no places configured, index 0 is still accepted, since that is where an event starts.
    if (other.CurrentEventStart > now || other.CurrentWordIndex < 0 || other.CurrentWordIndex >= std::max(places, 1) ||
        other.CurrentLetterIndex < 0 || other.CurrentLetterIndex > limits.CharacterLetters || !arePendingKnown) {
        return;
    }
    // The start date is compared first, so a later event wins even without progress against an
    // earlier one that is nearly done.
    const auto rank = [](const CharacterHuntModel& model) {
        return std::pair(model.CurrentEventStart, Progress(model.CurrentWordIndex, model.CurrentLetterIndex));
    };
    if (rank(other) > rank(*this)) {
        OverrideWith(other);
    } else if (rank(other) == rank(*this)) {
        // The same place in the same event: a character given on either device comes with the inventories, so it
        // waits only where it waits on both.
        HasCompletedPreviousCharacter |= other.HasCompletedPreviousCharacter;
        // {0, 1} here against {1, 2} there leaves {1}, and what remains keeps its order.
        std::erase_if(PendingCharacterRewards, [&](int place) {
            return std::ranges::find(other.PendingCharacterRewards, place) == other.PendingCharacterRewards.end();
        });
    }
}

}  // namespace Quarn::Corvane
