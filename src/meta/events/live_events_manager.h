#pragma once

#include "app/app_managers.h"
#include "content/data/live_event_data.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/economy_types.h"
#include "meta/events/scheduling/time_slot_status.h"

namespace Quarn::Corvane {

class AvailableBoard;
class AvailableCharacter;
class SpawnID;
struct BoardData;
struct CharacterData;
struct CorvaneGameData;

/// An event that was happening at the last pass over the game data.
struct LiveEventInstance {
    /// Null for an event that is the same each time.
    std::shared_ptr<RecurringLiveEventData> GetCurrentOccurrenceData() const {
        return Data->GetRecurringData(TimeSlot.Occurrence);
    }

    std::string EventId;
    std::shared_ptr<LiveEventData> Data;
    TimeSlotStatus TimeSlot;
};

using LiveEventPtr = std::shared_ptr<LiveEventInstance>;

/// Knows which live events are happening; the `DataProcessor` applies them. The list changes only at a pass, and a
/// question about an event that is not in it gives null, false or nothing.
class LiveEventsManager {
public:
    static constexpr size_t MegaJackpotOverrideIndex = 0;
    static constexpr size_t SuperMegaJackpotOverrideIndex = 1;

    void FindEventsHappening(const CorvaneGameData& gameData);
    /// In the order of the game data.
    const std::vector<LiveEventPtr>& GetEventsHappening() const { return _eventsHappening; }
    bool IsHappening(std::string_view eventId) const { return FindHappening(eventId) != nullptr; }
    LiveEventPtr GetActiveDailyEvent() const;
    std::shared_ptr<RecurringLiveEventData> GetCurrentOccurrenceData(std::string_view eventId) const;
    std::string GetEventDisplayName(std::string_view eventId) const;

    // These read the game data and the clock, not the list.

    std::shared_ptr<LiveEventData> GetEventData(std::string_view eventId) const;
    bool IsDailyEvent(std::string_view eventId) const;
    TimeSlotStatus GetTimeStatusForEvent(std::string_view eventId) const;
    /// Of the events that are happening, the one that started last; empty when there is none.
    std::string GetLatestEventId() const;

    std::shared_ptr<TemporaryMultiplierData> GetEventCharacterMultiplierData(std::string_view eventId) const;
    /// Whether the event hunts that character, multiplies the score of that item or sells that product.
    bool IsEventAffectingContent(std::string_view eventId, TemporaryMultiplierType multiplierType,
                                 std::string_view contentId, std::string_view productId) const;
    /// `eventId` becomes that of the first event that affects the item, or empty.
    bool IsEventCharacter(const CharacterData& characterData, std::string& eventId) const;
    bool IsEventBoard(const BoardData& boardData, std::string& eventId) const;
    bool IsEventBoard(const BoardData& boardData) const;
    /// Of the events that affect the item, the daily one, else the last.
    LiveEventPtr GetMainEventForCharacter(const AvailableCharacter& character) const;
    LiveEventPtr GetMainEventForBoard(const AvailableBoard& board) const;

    bool IsProductEvent(std::string_view eventId) const;
    /// An id that names no product gives a null entry.
    ProductList GetProductsForEvent(std::string_view eventId) const;

    std::shared_ptr<LootTableOverride> GetMegaJackpotLootTableOverride(std::string_view eventId) const;
    std::shared_ptr<LootTableOverride> GetSuperMegaJackpotLootTableOverride(std::string_view eventId) const;
    std::shared_ptr<LootTableEntryData> GetMegaJackpotRewardEntry(std::string_view eventId) const;
    std::shared_ptr<LootTableEntryData> GetSuperMegaJackpotRewardEntry(std::string_view eventId) const;

    /// Whether an event can put that thing on the track.
    bool IsEventSpawnID(const SpawnID& spawnID) const;

    /// What events and mutators add to the spawn sets of the game data.
    std::vector<std::shared_ptr<SpawnSetData>> EventSpawnSets;

private:
    LiveEventPtr FindHappening(std::string_view eventId) const;
    std::vector<LiveEventPtr> EventsAffecting(const CharacterData& character) const;
    std::vector<LiveEventPtr> EventsAffecting(const BoardData& board) const;
    std::vector<LiveEventPtr> EventsAffecting(TemporaryMultiplierType type, std::string_view id,
                                              std::string_view productId) const;
    LiveEventPtr MainEventOf(const std::vector<LiveEventPtr>& events) const;
    std::shared_ptr<LootTableOverride> GetLootTableOverride(std::string_view eventId, size_t index) const;

    std::vector<LiveEventPtr> _eventsHappening;
    Log _logger{LogChannels::Engine("LiveEventsManager", LogLevel::Error | LogLevel::Warning | LogLevel::Info)};
};

}  // namespace Quarn::Corvane
