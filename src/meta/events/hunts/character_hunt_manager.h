#pragma once

#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/scheduling/time_slot_status.h"

namespace Quarn::Corvane {

struct CharacterSetSelectionData;
struct Currency;

class CharacterHuntInstanceData : public BaseWordHuntInstanceData {
public:
    int CurrentLetterIndex() const override;
};

/// A live event in which the player spells a set of characters, one after the other, each while running as it.
class CharacterHuntManager : public Tracked {
public:
    void Initialize();
    void Refresh();

    /// A pass over the game data clears, and then applies each event that runs a hunt.
    void ClearEventData();
    void ApplyEventData(const CharacterSetSelectionData& selection, const TimeSlotStatus& status, std::string eventId);

    const CharacterHuntInstanceData& CharacterHuntInstance() const { return _instance; }
    /// Ids, in the order of spelling; empty when no hunt runs.
    const std::vector<std::string>& GetCharacterSet() const { return _characterHuntSet; }
    TimeSlotStatus GetCharacterHuntTimeStatus() const;
    bool IsCurrentHuntCharacter(std::string_view characterId) const;
    /// Since the application started; may be empty.
    const std::string& LastCharacterCompleted() const { return _lastCharacterCompleted; }

    void CharacterHuntLetterPickedUp();
    std::shared_ptr<Currency> GetCharacterHuntSkipCost() const;
    /// Takes the price (none for a watched ad) and moves on to the next character, or does neither and says so: there
    /// is no next character, or the wallet is short.
    bool CharacterHuntCharacterSkipped(const Currency* price = nullptr);
    /// The celebration has shown the oldest pending reward.
    void HandleCharacterHuntRewardClaimed();

    void NotifyCharacterHuntProgress() { OnCharacterHuntProgress.Raise(); }
    void NotifyCharacterHuntCompleted() { OnCharacterHuntCompleted.Raise(); }

    Event<> OnCharacterHuntProgress;
    /// For each character.
    Event<> OnCharacterHuntCompleted;

private:
    void BuildCharacterHuntSet(const CharacterSetSelectionData& selection);
    void MoveToNextCharacter(bool completed);

    CharacterHuntInstanceData _instance;
    std::string _lastCharacterCompleted;
    std::vector<std::string> _characterHuntSet;
    std::string _characterHuntEventId;
};

}  // namespace Quarn::Corvane
