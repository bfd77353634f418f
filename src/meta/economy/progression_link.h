#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "meta/economy/items/available_item.h"
#include "meta/events/scheduling/time_slot_status.h"
#include "ui/framework/badges/notification_type.h"

namespace Quarn::Corvane {

struct CrewBonusData;
struct TimeSlotData;

/// All that the economy asks of the timed events, the challenges, the achievements and the badges. Those call the
/// economy freely; the way back leads only through here, so that its rules can be tested without them.
class ProgressionLink : public Tracked {
public:
    /// What the economy needs to know of the season hunt.
    struct Season {
        bool isRunning = false;       ///< The client time lies in a season.
        std::optional<DateTime> end;  ///< Of the current hunt's time slot; absent without a current hunt.
        bool hasExpired = false;
        bool isComplete = false;
        bool allowsLootTableTokens = false;
        int64_t eventCoinsExpiration = 0;  ///< Unix milliseconds; 0 without an unexpired hunt.
        std::shared_ptr<CrewBonusData> crewBonus;
    };

    /// The one that was provided as a service, else the game's.
    static ProgressionLink& Current();
    /// Passes everything on to the game's managers. Defined beside them.
    static std::unique_ptr<ProgressionLink> CreateForGame();
    virtual ~ProgressionLink() = default;

    /// Not happening for null.
    virtual TimeSlotStatus GetTimeSlotStatus(const std::shared_ptr<TimeSlotData>& slot) const = 0;

    virtual Season GetSeason() const = 0;
    virtual void AddSeasonTokens(int amount) = 0;
    virtual bool IsSeasonReward(const CharacterOutfitIdentifier& identifier) const = 0;
    virtual bool IsSeasonReward(const BoardUpgradeIdentifier& identifier) const = 0;
    /// The first that applies of `GlyphyWeekend` (the character hunt's character), `Event` (featured by a live event)
    /// and `Challenge` (required by a running one).
    virtual std::optional<ItemAvailability> FindEventAvailability(const CharacterData& character) const = 0;
    virtual std::optional<ItemAvailability> FindEventAvailability(const BoardData& board) const = 0;

    virtual bool OwnsCity(const std::string& cityId) const = 0;
    virtual void AddTrophy(const std::string& trophyId) = 0;
    virtual std::vector<std::string> GetMissingTrophies(const std::vector<std::string>& targets) const = 0;
    /// Sets the progress of the achievement "OwnBoards", if there is one, and saves the achievements.
    virtual void SetOwnedBoardsProgress(int count) = 0;

    /// Adds or updates a badge that goes once it has been seen.
    virtual void AddBadge(const std::string& path, UINotificationType type, DateTime expirationTime) = 0;
    virtual void RemoveBadge(const std::string& path, UINotificationType type) = 0;

    Event<> OnSeasonHuntRefreshed;
    Event<> OnAchievementsUpdated;
};

}  // namespace Quarn::Corvane
