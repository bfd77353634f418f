#pragma once

namespace Quarn::Corvane {

class AchievementsManager;
class AdPlacementsManager;
class AnalyticsManager;
class AuthManager;
class BoardsManager;
class CalendarManager;
class ChallengeManager;
class CharacterHuntManager;
class CharactersManager;
class CitiesManager;
class CoreRunnerManager;
class DataProtectionManager;
class DeviceNotificationsManager;
class FriendsManager;
class IAPManager;
class InGameNotificationsManager;
class LeaderboardsManager;
class LiveEventsManager;
class LocalizationManager;
class MailBoxManager;
class MissionsManager;
class MutatorManager;
class PopupManager;
class PowerupsManager;
class ProfileManager;
class PromoCodesManager;
class RewardsManager;
class SceneManager;
class SchedulerManager;
class ScoreMultiplierManager;
class SeasonHuntManager;
class ShopManager;
class TooltipManager;
class TopRunManager;
class WordHuntManager;

/// The registry of the game's managers. Each is a `Service`, and its accessor is defined beside it, so that using one
/// manager never depends on the headers of the others. A manager's constructor must not use the registry.
class AppManagers {
public:
    /// Creates every manager, in a fixed order.
    AppManagers();
    static AppManagers& Instance();

    /// Once, before a profile is current: the managers subscribe to the profile and to the game data.
    void Initialize();
    /// Every frame, also before `Initialize` and before there is a profile or game data.
    void Update(float unscaledDeltaTime);

    static ProfileManager& Profiles();
    static MissionsManager& Missions();
    static WordHuntManager& WordHunt();
    static CharacterHuntManager& CharacterHunt();
    static SeasonHuntManager& SeasonHunt();
    static ScoreMultiplierManager& ScoreMultiplier();
    static InGameNotificationsManager& InGameNotifications();
    static DeviceNotificationsManager& DeviceNotifications();
    static AchievementsManager& Achievements();
    static SchedulerManager& Scheduler();
    static AnalyticsManager& Analytics();
    static AdPlacementsManager& AdPlacements();
    static AuthManager& Auth();
    static MailBoxManager& MailBox();
    static TopRunManager& TopRun();
    static CitiesManager& Cities();
    static ChallengeManager& Challenges();
    static SceneManager& Scenes();
    static LocalizationManager& Localization();
    static BoardsManager& Boards();
    static CharactersManager& Characters();
    static PromoCodesManager& PromoCodes();
    static DataProtectionManager& DataProtection();
    static LeaderboardsManager& Leaderboards();
    static RewardsManager& Rewards();
    static FriendsManager& Friends();
    static ShopManager& Shop();
    static LiveEventsManager& LiveEvents();
    static PowerupsManager& Powerups();
    static MutatorManager& Mutators();
    static TooltipManager& Tooltips();
    static PopupManager& Popups();
    static CalendarManager& Calendars();
    static CoreRunnerManager& CoreRunner();
    /// Belongs to the shop, which initializes it.
    static IAPManager& IAP();
};

}  // namespace Quarn::Corvane
