/*
 * Passes a run's hunt events and questions to the season, word and character hunt managers and to
 * the live events. The LetterType given decides which manager hears of a letter and whose progress
 * event a listener joins. Nothing is stored here; the managers are looked up at each call.
 */
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "runner/session/meta_game.h"
#include "runner/world/spawning/spawners.h"

namespace Quarn::Corvane::MetaGame {
namespace {

// Returns a reference, so adding and removing reach the manager's own event. Every type but
// WordHunt falls to the character hunt.
Event<>& ProgressOf(LetterType hunt) {
    return hunt == LetterType::WordHunt ? AppManagers::WordHunt().OnWordHuntProgress
                                        : AppManagers::CharacterHunt().OnCharacterHuntProgress;
}

}  // namespace

void RefreshSeasonHunt() { AppManagers::SeasonHunt().Refresh(); }
void RefreshWordHunt() { AppManagers::WordHunt().Refresh(); }

void TakeProgressSnapshots() {
    AppManagers::SeasonHunt().TakeProgressSnapshot();
    AppManagers::Challenges().TakeProgressSnapshot();
}

void SeasonTokenPickedUp() { AppManagers::SeasonHunt().SeasonTokenPickedUp(); }

void AddOutOfTokensListener(const Delegate<>& listener) {
    AppManagers::SeasonHunt().SeasonHuntOutOfTokens.AddListener(listener);
}

// The delegate must name the same object and method as the one added, since callers build a new
// one for the removal.
void RemoveOutOfTokensListener(const Delegate<>& listener) {
    AppManagers::SeasonHunt().SeasonHuntOutOfTokens.RemoveListener(listener);
}

void LetterPickedUp(LetterType hunt) {
    if (hunt == LetterType::WordHunt) {
        AppManagers::WordHunt().WordHuntLetterPickedUp();
    } else {
        AppManagers::CharacterHunt().CharacterHuntLetterPickedUp();
    }
}

void AddHuntProgressListener(LetterType hunt, const Delegate<>& listener) { ProgressOf(hunt).AddListener(listener); }

void RemoveHuntProgressListener(LetterType hunt, const Delegate<>& listener) {
    ProgressOf(hunt).RemoveListener(listener);
}

std::shared_ptr<CrewBonusData> CrewBonuses() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // No hunt, or an expired one, gives null. The order of the tests matters: the hunt is not
    // touched until it is known to exist.
    return hunt && !hunt->IsExpired() ? hunt->Data()->CrewBonus : nullptr;
}

std::string EventName(const std::string& eventId) {
    // A multiplier's label can outlive its event when the clock moves on; it then says nothing.
    if (!AppManagers::LiveEvents().IsHappening(eventId)) return {};
    return AppManagers::LiveEvents().GetEventDisplayName(eventId);
}

DateTime EventEndTime(const std::string& eventId) {
    return AppManagers::LiveEvents().GetTimeStatusForEvent(eventId).EndTime;
}

}  // namespace Quarn::Corvane::MetaGame
