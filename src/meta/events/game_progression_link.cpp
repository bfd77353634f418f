/*
 * Answers the economy's questions about events, and passes its effects on to them, by forwarding
 * the calls of ProgressionLink to the managers that own the state. The link keeps no state of its
 * own, so an answer is as fresh as the manager's at the time of the call. Two manager events are
 * raised again as events of the link, so that its users need not know the managers.
 */
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/progression_link.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

class GameProgressionLink final : public ProgressionLink {
public:
    // Subscribes at once, so the season hunt and achievement managers must be reachable when the
    // link is created.
    GameProgressionLink() {
        AppManagers::SeasonHunt().OnSeasonHuntRefreshed.AddListener(this, [this] { OnSeasonHuntRefreshed.Raise(); });
        AppManagers::Achievements().AchievementsUpdated.AddListener(this, [this] { OnAchievementsUpdated.Raise(); });
    }

    TimeSlotStatus GetTimeSlotStatus(const std::shared_ptr<TimeSlotData>& slot) const override {
        return AppManagers::Scheduler().GetTimeSlotStatus(slot);
    }

    // Gives a snapshot that does not follow later changes of the hunt; ask again for current
    // values.
    Season GetSeason() const override {
        const SeasonHuntManager& manager = AppManagers::SeasonHunt();
        Season season;
        // Set before the early return, so it is answered even without a current hunt; the other
        // members then keep their defaults.
        season.isRunning = manager.IsWithinActiveSeason();
        const auto& hunt = manager.CurrentSeasonHunt();
        if (!hunt) return season;

        season.end = hunt->TimeSlot().EndTime;
        season.hasExpired = hunt->IsExpired();
        season.isComplete = hunt->IsComplete();
        season.allowsLootTableTokens = manager.AllowLootTableSeasonTokens();
        season.eventCoinsExpiration = manager.GetEventCoinsExpirationValue();
        if (hunt->Data()) season.crewBonus = hunt->Data()->CrewBonus;
        return season;
    }

    void AddSeasonTokens(int amount) override { AppManagers::SeasonHunt().AddSeasonTokens(amount); }

    bool IsSeasonReward(const CharacterOutfitIdentifier& identifier) const override {
        return AppManagers::SeasonHunt().FindSeasonHuntCharacterReward(identifier) != nullptr;
    }

    bool IsSeasonReward(const BoardUpgradeIdentifier& identifier) const override {
        return AppManagers::SeasonHunt().FindSeasonHuntBoardReward(identifier) != nullptr;
    }

    // The order of the checks is the order of precedence: a character that is both the current
    // hunt's word and part of a live event is reported as GlyphyWeekend. Once the hunt is
    // completed the first check fails and the later ones decide.
    std::optional<ItemAvailability> FindEventAvailability(const CharacterData& character) const override {
        if (AppManagers::CharacterHunt().IsCurrentHuntCharacter(character.ID)) return ItemAvailability::GlyphyWeekend;
        // Filled in by the call below but not used for the answer.
        std::string eventId;
        if (AppManagers::LiveEvents().IsEventCharacter(character, eventId)) return ItemAvailability::Event;
        if (AppManagers::Challenges().IsChallengeItem(character)) return ItemAvailability::Challenge;
        return std::nullopt;
    }

    // The hunt deals in characters, so boards start with live events; a board in both an event and
    // a challenge is reported as Event.
    std::optional<ItemAvailability> FindEventAvailability(const BoardData& board) const override {
        if (AppManagers::LiveEvents().IsEventBoard(board)) return ItemAvailability::Event;
        if (AppManagers::Challenges().IsChallengeItem(board)) return ItemAvailability::Challenge;
        return std::nullopt;
    }

    // The lookup covers the active cities, so an inactive one counts as not owned even if it was
    // bought. A city on trial counts as owned until the list is rebuilt.
    bool OwnsCity(const std::string& cityId) const override {
        const MapCityPtr city = AppManagers::Cities().GetCity(cityId);
        return city && city->IsOwned();
    }

    void AddTrophy(const std::string& trophyId) override { CurrentProfile().Trophies().AddTrophy(trophyId); }

    std::vector<std::string> GetMissingTrophies(const std::vector<std::string>& targets) const override {
        return CurrentProfile().Trophies().GetMissingTrophies(targets);
    }

    // Takes the total, not an increase: calling it twice with 5 leaves the progress at 5. The
    // value is written straight into the achievement, so the state has to be saved here.
    void SetOwnedBoardsProgress(int count) override {
        const AchievementPtr achievement = AppManagers::Achievements().GetAchievement("OwnBoards");
        if (!achievement) return;
        achievement->Progress = count;
        AppManagers::Achievements().SaveState();
    }

    void AddBadge(const std::string& path, UINotificationType type, DateTime expirationTime) override {
        AppManagers::InGameNotifications().AddOrUpdateNotification(path, type, expirationTime, true);
    }

    void RemoveBadge(const std::string& path, UINotificationType type) override {
        AppManagers::InGameNotifications().RemoveNotification(path, type);
    }
};

}  // namespace

// The class is local to this file, so this is the way to get one; the caller owns it.
std::unique_ptr<ProgressionLink> ProgressionLink::CreateForGame() { return std::make_unique<GameProgressionLink>(); }

}  // namespace Quarn::Corvane
