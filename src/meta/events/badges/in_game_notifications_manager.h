#pragma once

#include "app/app_managers.h"
#include "meta/events/badges/in_game_notifications_model.h"
#include "meta/events/badges/notification_paths.h"

namespace Quarn::Corvane {

class AvailableBoard;
class AvailableCharacter;
class AvailableItem;
struct ProductData;

/// Creates, removes and finds the badges that lead the player to something new. They live in the current profile.
/// A query takes a node's path, and sees the badges at that path and below it.
class InGameNotificationsManager : public Tracked {
public:
    using List = std::vector<NotificationPtr>;

    /// Unread mail beyond this many has no badge of its own.
    static constexpr int MaxMailNotifications = 99;

    virtual ~InGameNotificationsManager() = default;

    void Initialize();

    /// A badge of that type at or below the path only gets the new expiry, and shows again if it had expired.
    void AddOrUpdateNotification(std::string_view id, UINotificationType type, DateTime expirationDate, bool canBeSeen);
    /// By the exact path.
    void RemoveNotification(std::string_view id, UINotificationType type);
    void RefreshPermanentNotification(std::string_view id, UINotificationType type, bool isVisible, bool canBeSeen);
    void AddMailNotification(int index);

    /// Empty before there is a profile.
    List GetNotifications(std::string_view filter, bool includeSeen) const;
    /// Seen or not; null when there is none.
    NotificationPtr GetNotification(std::string_view id, UINotificationType type) const;
    bool IsNotificationActive(std::string_view nodePath, bool includeSeen) const;
    bool AreStoreNotifications() const;
    bool AreOfferNotifications() const;
    bool AreMissionsNotifications() const;
    bool AreAchievementsNotifications() const;
    static bool FilterMatchesPath(std::string_view filter, std::string_view path);

    /// To clear a badge is to mark it as seen.
    void ClearNotification(const NotificationPtr& instance, bool doNotify);
    void ClearNotifications(std::string_view nodePath);
    void ClearNotifications(const List& notifications);

    /// Derives the badges from the state of the game. Calendars and mail have their own events.
    void GatherNotifications();
    void AddMissionsNotifications();
    void AddAchievementNotifications();
    void AddCharacterNotifications();
    void AddBoardNotifications();
    void AddFreeLootboxNotifications();
    void AddSeasonHuntNotifications();
    void RefreshTopRunNotification();
    void AddChallengesNotifications();
    void AddPromotionNotifications();
    void AddOrUpdateCalendarNotifications();
    void UpdateMultiplierNotifications();
    void HandleOnMailUpdated();
    virtual void RefreshNotifications(const AvailableCharacter& character);
    virtual void RefreshNotifications(const AvailableBoard& board);

    /// Time to ask again. Dropping a whole category does not raise it.
    Event<> OnChange;

private:
    void OnProfileLoaded();
    /// A plain badge without an expiry.
    void AddGeneric(std::string_view id, bool canBeSeen = true);
    /// Badges 0 to `count` - 1 of the mail, which has none, up to the most that there may be.
    void AddMailNotifications(int count);
    void AddSeasonRewardBadge(std::string_view path);
    void AddLiveEventBadge(std::string_view path, const std::string& eventId, bool isOwned);
    void AddChallengeItemBadge(std::string_view path, const AvailableItem& item);
    void AddOfferBadges(const ProductData& product, DateTime end);
};

}  // namespace Quarn::Corvane
