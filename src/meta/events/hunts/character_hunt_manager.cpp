/*
 * Runs a hunt in which the player picks up letters to complete one character's word after another.
 * The event supplies the list of words through ApplyEventData, the profile's model keeps the word
 * and letter positions, and Refresh derives the current word, reward and end time from the two. A
 * completed or skipped word moves the position in the model and then refreshes.
 */
#include "meta/events/hunts/character_hunt_manager.h"

#include <algorithm>

#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "engine/text/locale.h"
#include "foundation/text/strings.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/live_events_manager.h"
#include "profile/profile_manager.h"
#include "ui/framework/badges/notification_type.h"

namespace Quarn::Corvane {
namespace {

const CharacterHuntData& Definition() { return *GameDataManager::Instance().Hunts()->CharacterHunt; }
CharacterHuntModel& Model() { return CurrentProfile().CharacterHunt(); }

}  // namespace

// Read from the profile, not copied, so a letter counted in the model shows here without a
// Refresh.
int CharacterHuntInstanceData::CurrentLetterIndex() const { return Model().CurrentLetterIndex; }

CharacterHuntManager& AppManagers::CharacterHunt() { return AppManager<CharacterHuntManager>(); }

void CharacterHuntManager::Initialize() {
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &CharacterHuntManager::Refresh);
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &CharacterHuntManager::Refresh);
}

// Leaves the current word in place until the next Refresh, which uses it to tell that a hunt was
// running.
void CharacterHuntManager::ClearEventData() {
    _characterHuntSet.clear();
    _characterHuntEventId.clear();
}

void CharacterHuntManager::ApplyEventData(const CharacterSetSelectionData& selection, const TimeSlotStatus& status,
                                          std::string eventId) {
    // An occurrence is known by its start date without the time: a start moved by hours within the
    // day keeps the progress, one on another day starts over.
    const bool isNewOccurrence = (status.StartTime.Date() - Model().CurrentEventStart).Days() != 0;
    if (isNewOccurrence) Model().StartEvent(status.StartTime.Date());
    // Within one occurrence the list is kept, because the stored word index points into it.
    if (isNewOccurrence || _characterHuntSet.empty()) BuildCharacterHuntSet(selection);
    _characterHuntEventId = std::move(eventId);
}

void CharacterHuntManager::BuildCharacterHuntSet(const CharacterSetSelectionData& selection) {
    _characterHuntSet.clear();
    const CharacterHuntData& hunt = Definition();
    const auto set = std::ranges::find(hunt.Sets, selection.Set, &CharacterSetData::ID);
    if (set == hunt.Sets.end()) return;

    const size_t fillerCount = hunt.FillerSet ? hunt.FillerSet->Characters.size() : 0;
    // A negative index would wrap to a huge number as size_t, so it is raised to 0.
    size_t nextFiller = std::max(selection.Index, 0);
    for (const std::string& id : (*set)->Characters) {
        if (!id.empty()) {
            _characterHuntSet.push_back(id);
        } else if (fillerCount > 0) {
            // An empty id is a slot for a filler, taken in turn from the selection's index. With
            // index 4 and 3 fillers, successive slots get fillers 1, 2 and 0. Without fillers the
            // slot is dropped and the list gets shorter.
            _characterHuntSet.push_back(hunt.FillerSet->Characters[nextFiller++ % fillerCount]);
        }
    }
}

void CharacterHuntManager::Refresh() {
    // Must be read before the word is overwritten: when a hunt has just ended, the old word is the
    // one sign that the characters on offer need refreshing.
    const bool wasOrIsRunning = !_instance.CurrentWord.empty() || !_characterHuntEventId.empty();
    const int index = Model().CurrentWordIndex;
    const bool hasWord = index >= 0 && index < std::ssize(_characterHuntSet);
    _instance.CurrentWord = hasWord ? Locale::ToLower(_characterHuntSet[index]) : "";
    _instance.CurrentReward = Definition().Reward;
    _instance.NextWordTime = GetCharacterHuntTimeStatus().EndTime;

    CharactersManager& characters = AppManagers::Characters();
    if (!_instance.HasCompletedHunt())
        characters.AddCharacterNotification(_instance.CurrentWord, UINotificationType::Event, _instance.NextWordTime);
    if (wasOrIsRunning) characters.ForceRefreshAvailableCharacters();
}

TimeSlotStatus CharacterHuntManager::GetCharacterHuntTimeStatus() const {
    return AppManagers::LiveEvents().GetTimeStatusForEvent(_characterHuntEventId);
}

bool CharacterHuntManager::IsCurrentHuntCharacter(std::string_view characterId) const {
    return !_instance.HasCompletedHunt() && IsEqualsIgnoreCasing(_instance.CurrentWord, characterId);
}

void CharacterHuntManager::CharacterHuntLetterPickedUp() {
    if (_instance.HasCompletedHunt()) return;
    Model().IncrementLetterIndex();
    const bool isComplete = _instance.HasCompletedHunt();
    NotifyCharacterHuntProgress();
    if (!isComplete) return;

    // The word, reward and word index are used here before MoveToNextCharacter replaces them.
    // Completion is announced last, when the next word is already in place.
    _lastCharacterCompleted = _instance.CurrentWord;
    AppManagers::Rewards().AddRewardToWallet(_instance.CurrentReward, RewardOrigin::GlyphyWeekend);
    Model().AddPendingCharacterRewards(Model().CurrentWordIndex);
    MoveToNextCharacter(true);
    NotifyCharacterHuntCompleted();
}

std::shared_ptr<Currency> CharacterHuntManager::GetCharacterHuntSkipCost() const { return Definition().SkipCost; }

bool CharacterHuntManager::CharacterHuntCharacterSkipped(const Currency* price) {
    const int index = Model().CurrentWordIndex;
    // The last word cannot be skipped: of 3 words, indexes 0 and 1 can be. The signed size makes
    // an empty list give -1, which refuses too. The price is taken after this check, so a refused
    // skip costs nothing; a null price makes it free.
    if (index < 0 || index >= std::ssize(_characterHuntSet) - 1) return false;
    if (price && !CurrentProfile().Wallet().RemoveCurrency(*price)) return false;
    MoveToNextCharacter(false);
    return true;
}

void CharacterHuntManager::MoveToNextCharacter(bool completed) {
    // The badge must go while CurrentWord still names the old character; Refresh then adds one for
    // the next.
    AppManagers::Characters().RemoveCharacterNotification(_instance.CurrentWord, UINotificationType::Event);
    Model().HasCompletedPreviousCharacter = completed;
    Model().IncrementWordIndex(static_cast<int>(_characterHuntSet.size()) - 1);
    Refresh();
}

void CharacterHuntManager::HandleCharacterHuntRewardClaimed() { Model().DequeueNextPendingCharacterReward(); }

}  // namespace Quarn::Corvane
