/*
 * Turns the live events of the game data and the clock into a list of what is happening, and
 * answers questions from it. A pass of `FindEventsHappening` stores each running event with its
 * time slot; most queries then find the event there by id and go on to its occurrence, whose
 * multipliers, products and character set decide which characters and boards it touches. Event
 * data, daily membership and time status come straight from the current game data and the
 * scheduler, so they can differ from the list between passes. Before the first pass the list is
 * empty.
 */
#include "meta/events/live_events_manager.h"

#include <algorithm>

#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "localization/localization_helper.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "runner/world/spawning/spawn_controller.h"

namespace Quarn::Corvane {
namespace {

std::shared_ptr<LiveEventDataCollection> Definitions() { return GameDataManager::Instance().LiveEvents(); }

// Only the first replacement counts: a list of A and B gives A. A null override or an empty list
// gives null, so a failed lookup can be passed straight in.
std::shared_ptr<LootTableEntryData> FirstReplacement(const std::shared_ptr<LootTableOverride>& change) {
    return change && !change->ToOverrideWith.empty() ? change->ToOverrideWith.front() : nullptr;
}

// Writes `eventId` on both paths, so an id left by an earlier call does not survive a false
// result.
bool TakeFirstId(const std::vector<LiveEventPtr>& events, std::string& eventId) {
    eventId = events.empty() ? "" : events.front()->EventId;
    return !events.empty();
}

}  // namespace

LiveEventsManager& AppManagers::LiveEvents() { return AppManager<LiveEventsManager>(); }

void LiveEventsManager::FindEventsHappening(const CorvaneGameData& gameData) {
    // Every pass builds new instances. A pointer handed out earlier stays valid but keeps the time
    // slot of its own pass, while iterators into the list do not survive this.
    _eventsHappening.clear();
    for (const auto& [id, event] : gameData.LiveEvents->Events) {
        const TimeSlotStatus status = AppManagers::Scheduler().GetTimeSlotStatus(event->TimeSlot);
        // The status is kept because its occurrence later picks the recurring data. That choice
        // holds until the next pass, even if the clock moves on.
        if (status.Happening) _eventsHappening.push_back(std::make_shared<LiveEventInstance>(id, event, status));
    }
}

LiveEventPtr LiveEventsManager::FindHappening(std::string_view eventId) const {
    const auto found = std::ranges::find(_eventsHappening, eventId, &LiveEventInstance::EventId);
    return found == _eventsHappening.end() ? nullptr : *found;
}

LiveEventPtr LiveEventsManager::GetActiveDailyEvent() const {
    // If several daily events overlap, the first in list order wins.
    for (const LiveEventPtr& event : _eventsHappening) {
        if (IsDailyEvent(event->EventId)) return event;
    }
    _logger.Warning("No time slot status found for daily event!");
    return nullptr;
}

std::shared_ptr<RecurringLiveEventData> LiveEventsManager::GetCurrentOccurrenceData(std::string_view eventId) const {
    const LiveEventPtr event = FindHappening(eventId);
    return event ? event->GetCurrentOccurrenceData() : nullptr;
}

std::string LiveEventsManager::GetEventDisplayName(std::string_view eventId) const {
    const LiveEventPtr event = FindHappening(eventId);
    if (!event) {
        _logger.ErrorFormat("No event found with key {0}", eventId);
        return {};
    }
    std::string key = event->Data->DisplayNameKey;
    // A daily event without a key of its own gets one built from its id below. Other events may go
    // unnamed, so that is not logged as an error.
    if (key.empty() && !IsDailyEvent(eventId)) return {};
    if (key.empty()) key = LocalizationHelper::GetEventFullNameKey(eventId);

    // This one event has a character's name filled into its text, taken from the character
    // multiplier of the current occurrence. Without that the name is empty rather than half
    // filled.
    const auto defaults = Definitions()->DefaultEvents;
    if (!defaults || eventId != defaults->CharacterThursdayEventId) return AppManagers::Localization().GetString(key);
    const auto multiplier = GetEventCharacterMultiplierData(eventId);
    if (!multiplier || multiplier->Id.empty()) {
        _logger.ErrorFormat("{0} event should have a character multiplier defined! Check game data!", eventId);
        return {};
    }
    return AppManagers::Localization().FormatString(key, LocalizationHelper::GetCharacterName(multiplier->Id));
}

std::shared_ptr<LiveEventData> LiveEventsManager::GetEventData(std::string_view eventId) const {
    return eventId.empty() ? nullptr : Definitions()->GetLiveEventData(eventId);
}

bool LiveEventsManager::IsDailyEvent(std::string_view eventId) const {
    const auto event = GetEventData(eventId);
    const auto defaults = Definitions()->DefaultEvents;
    return event && defaults && event->EventGroupId == defaults->DailyEventsGroupId;
}

TimeSlotStatus LiveEventsManager::GetTimeStatusForEvent(std::string_view eventId) const {
    const auto event = GetEventData(eventId);
    // An unknown id counts as not happening, so callers can test `Happening` without first
    // checking that the event exists.
    return event ? AppManagers::Scheduler().GetTimeSlotStatus(event->TimeSlot) : TimeSlotStatus::NotHappening;
}

std::string LiveEventsManager::GetLatestEventId() const {
    std::string latest;
    DateTime latestStart;
    for (const auto& [id, event] : Definitions()->Events) {
        const TimeSlotStatus status = GetTimeStatusForEvent(id);
        // The comparison is strict, so on a tie the event visited first stays. With starts on day
        // 1, day 3 and day 3, the second event replaces the first and the third is skipped.
        if (!status.Happening || status.StartTime <= latestStart) continue;
        latest = id;
        latestStart = status.StartTime;
    }
    return latest;
}

std::shared_ptr<TemporaryMultiplierData> LiveEventsManager::GetEventCharacterMultiplierData(
    std::string_view eventId) const {
    const auto occurrence = GetCurrentOccurrenceData(eventId);
    if (!occurrence) return nullptr;
    // Later character multipliers of the same occurrence are ignored.
    const auto found =
        std::ranges::find(occurrence->Multipliers, TemporaryMultiplierType::Character, &TemporaryMultiplierData::Type);
    return found == occurrence->Multipliers.end() ? nullptr : *found;
}

bool LiveEventsManager::IsEventAffectingContent(std::string_view eventId, TemporaryMultiplierType multiplierType,
                                                std::string_view contentId, std::string_view productId) const {
    const auto occurrence = GetCurrentOccurrenceData(eventId);
    if (!occurrence) return false;
    // A hunted character need not appear among the multipliers, so the hunt manager is asked as
    // well, but only for characters and only when the occurrence selects from a character set.
    const bool isHunted = multiplierType == TemporaryMultiplierType::Character && occurrence->CharacterSetSelection &&
                          AppManagers::CharacterHunt().IsCurrentHuntCharacter(contentId);
    return isHunted || occurrence->FindMultiplier(multiplierType, contentId) || occurrence->IsAddingProduct(productId);
}

std::vector<LiveEventPtr> LiveEventsManager::EventsAffecting(TemporaryMultiplierType type, std::string_view id,
                                                             std::string_view productId) const {
    // Filtering a copy keeps the order of the list, on which both the "first" event of
    // `TakeFirstId` and the "last" of `MainEventOf` depend.
    std::vector<LiveEventPtr> events = _eventsHappening;
    std::erase_if(events, [&](const LiveEventPtr& event) {
        return !IsEventAffectingContent(event->EventId, type, id, productId);
    });
    return events;
}

std::vector<LiveEventPtr> LiveEventsManager::EventsAffecting(const CharacterData& character) const {
    // The product that unlocks a character is read from its outfit 0; without that outfit the
    // product id passed on is empty.
    const auto outfit = character.GetOutfit(0);
    return EventsAffecting(TemporaryMultiplierType::Character, character.ID, outfit ? outfit->UnlockProduct : "");
}

std::vector<LiveEventPtr> LiveEventsManager::EventsAffecting(const BoardData& board) const {
    return EventsAffecting(TemporaryMultiplierType::Hoverboard, board.ID, board.UnlockProduct());
}

bool LiveEventsManager::IsEventCharacter(const CharacterData& characterData, std::string& eventId) const {
    return TakeFirstId(EventsAffecting(characterData), eventId);
}

bool LiveEventsManager::IsEventBoard(const BoardData& boardData, std::string& eventId) const {
    return TakeFirstId(EventsAffecting(boardData), eventId);
}

bool LiveEventsManager::IsEventBoard(const BoardData& boardData) const { return !EventsAffecting(boardData).empty(); }

LiveEventPtr LiveEventsManager::MainEventOf(const std::vector<LiveEventPtr>& events) const {
    // For a season, a daily and a weekend event in that order this gives the daily one; without
    // the daily one, the weekend event.
    for (const LiveEventPtr& event : events) {
        if (IsDailyEvent(event->EventId)) return event;
    }
    return events.empty() ? nullptr : events.back();
}

LiveEventPtr LiveEventsManager::GetMainEventForCharacter(const AvailableCharacter& character) const {
    return MainEventOf(EventsAffecting(*character.Data));
}

LiveEventPtr LiveEventsManager::GetMainEventForBoard(const AvailableBoard& board) const {
    return MainEventOf(EventsAffecting(*board.Data));
}

bool LiveEventsManager::IsProductEvent(std::string_view eventId) const { return !GetProductsForEvent(eventId).empty(); }

ProductList LiveEventsManager::GetProductsForEvent(std::string_view eventId) const {
    ProductList products;
    if (const auto occurrence = GetCurrentOccurrenceData(eventId)) {
        // One entry per product id, null ones included, so `IsProductEvent` is true as soon as the
        // occurrence lists a product.
        for (const auto& entry : occurrence->ProductToGroups)
            products.push_back(GameDataManager::Instance().Products()->GetProduct(entry->ProductId));
    }
    return products;
}

std::shared_ptr<LootTableOverride> LiveEventsManager::GetLootTableOverride(std::string_view eventId,
                                                                           size_t index) const {
    const LiveEventPtr event = FindHappening(eventId);
    // The position in the list tells which jackpot an override belongs to. With a single override,
    // index 0 gives it and index 1 gives null, so reordering the game data changes the meaning.
    return event && index < event->Data->LootTableOverrides.size() ? event->Data->LootTableOverrides[index] : nullptr;
}

std::shared_ptr<LootTableOverride> LiveEventsManager::GetMegaJackpotLootTableOverride(std::string_view eventId) const {
    return GetLootTableOverride(eventId, MegaJackpotOverrideIndex);
}

std::shared_ptr<LootTableOverride> LiveEventsManager::GetSuperMegaJackpotLootTableOverride(
    std::string_view eventId) const {
    return GetLootTableOverride(eventId, SuperMegaJackpotOverrideIndex);
}

std::shared_ptr<LootTableEntryData> LiveEventsManager::GetMegaJackpotRewardEntry(std::string_view eventId) const {
    return FirstReplacement(GetMegaJackpotLootTableOverride(eventId));
}

std::shared_ptr<LootTableEntryData> LiveEventsManager::GetSuperMegaJackpotRewardEntry(std::string_view eventId) const {
    return FirstReplacement(GetSuperMegaJackpotLootTableOverride(eventId));
}

bool LiveEventsManager::IsEventSpawnID(const SpawnID& spawnID) const {
    // A matching entry with a weight of 0 does not count, even in a set that can activate.
    const auto places = [&](const auto& entry) { return entry->Weight >= 1 && entry->SpawnID == spawnID.Name(); };
    return std::ranges::any_of(EventSpawnSets, [&](const auto& set) {
        return SpawnModeHelper::CanActivate(set->ActivationMode, set->ActivationChance) &&
               std::ranges::any_of(set->SpawnEntries, places);
    });
}

}  // namespace Quarn::Corvane
