/*
 * Stores badges in the current profile's model and finds them by path, where a query for a node
 * also covers what lies below it. Adding first searches for a badge to reuse, clearing marks
 * badges as seen without deleting them, and `OnChange` tells listeners to query again. Queries
 * cope with a missing profile by finding nothing, but adding, removing and clearing need one.
 */
#include "meta/events/badges/in_game_notifications_manager.h"

#include <algorithm>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "profile/profile_manager.h"

// Storing and finding badges. Where they come from is in badge_sources.cpp.

namespace Quarn::Corvane {
namespace {

using namespace InGameNotificationsHelper;

// Fetched on each use and not kept, since another profile can become the current one.
InGameNotificationsModel& Model() { return CurrentProfile().InGameNotifications(); }

NotificationPtr NewBadge(std::string_view id, UINotificationType type, DateTime now, bool canBeSeen) {
    auto badge = std::make_shared<InGameNotificationInstance>();
    badge->Path = id;
    badge->Type = type;
    badge->CanBeSeen = canBeSeen;
    badge->CreationTime = now;
    // Stands for no expiry, which works for types that do not expire. For the others the caller
    // has to set a real date.
    badge->Expiration = DateTime::MinValue();
    return badge;
}

}  // namespace

InGameNotificationsManager& AppManagers::InGameNotifications() { return AppManager<InGameNotificationsManager>(); }

// A badge that is still valid keeps its seen mark, creation time and `CanBeSeen`, so sources may
// call this repeatedly without bringing back what the player has looked at.
void InGameNotificationsManager::AddOrUpdateNotification(std::string_view id, UINotificationType type,
                                                         DateTime expirationDate, bool canBeSeen) {
    const DateTime now = AppCore::Time().ClientTime();
    NotificationPtr badge = GetNotification(id, type);
    // Must be worked out before the new date is stored. A badge that ended yesterday and now runs
    // until tomorrow would otherwise look valid and stay seen.
    const bool showsAnew = !badge || badge->IsExpired(now);
    if (!badge) {
        badge = NewBadge(id, type, now, canBeSeen);
        Model().AddNotification(badge);
    }

    badge->Expiration = expirationDate;
    if (!showsAnew) return;
    badge->Unsee();
    OnChange.Raise();
}

void InGameNotificationsManager::RemoveNotification(std::string_view id, UINotificationType type) {
    Model().Remove(id, type);
    // Raised even when no badge matched.
    OnChange.Raise();
}

void InGameNotificationsManager::RefreshPermanentNotification(std::string_view id, UINotificationType type,
                                                              bool isVisible, bool canBeSeen) {
    if (isVisible) {
        // With this date a type that expires would count as expired at once, so pass only types
        // without an expiry, such as `Generic` or `Gift`.
        AddOrUpdateNotification(id, type, DateTime::MinValue(), canBeSeen);
    } else {
        RemoveNotification(id, type);
    }
}

void InGameNotificationsManager::AddGeneric(std::string_view id, bool canBeSeen) {
    AddOrUpdateNotification(id, UINotificationType::Generic, DateTime::MinValue(), canBeSeen);
}

void InGameNotificationsManager::AddMailNotification(int index) { AddGeneric(MailNotificationPath(index)); }

// The same as adding each, when the category is empty. The badges stand for unread mail and are saved with the
// profile, so a mailbox of thousands gets no more of them than any badge could count.
void InGameNotificationsManager::AddMailNotifications(int count) {
    // 250 unread mails give badges 0 to 98; a count of zero or less adds nothing and raises
    // nothing.
    count = std::min(count, MaxMailNotifications);
    const DateTime now = AppCore::Time().ClientTime();
    for (int index = 0; index < count; ++index) {
        // Skips the search that `AddOrUpdateNotification` makes through all badges, and lets the
        // whole batch raise `OnChange` once.
        Model().AddNotification(NewBadge(MailNotificationPath(index), UINotificationType::Generic, now, true));
    }
    if (count > 0) OnChange.Raise();
}

bool InGameNotificationsManager::FilterMatchesPath(std::string_view filter, std::string_view path) {
    // The character after the prefix must be a separator, so the filter `shop` matches `shop` and
    // nodes below it but not `shopping`. Comparing the sizes first keeps the index within the
    // path.
    return path.starts_with(filter) && (path.size() == filter.size() || path[filter.size()] == Separator);
}

InGameNotificationsManager::List InGameNotificationsManager::GetNotifications(std::string_view filter,
                                                                              bool includeSeen) const {
    List found;
    if (!AppManagers::Profiles().Current()) return found;
    for (const NotificationPtr& badge : Model().CurrentNotifications) {
        // Clearing stores the badge's full path as its seen path. That text contains the paths of
        // the nodes above, so the badge then counts as seen for them too.
        if (!includeSeen && badge->IsPartiallySeen(filter)) continue;
        if (filter.empty() || FilterMatchesPath(filter, badge->Path)) found.push_back(badge);
    }
    return found;
}

NotificationPtr InGameNotificationsManager::GetNotification(std::string_view id, UINotificationType type) const {
    // Seen badges must be included, or `AddOrUpdateNotification` would miss them and add a second
    // one. If several match, the one added first is returned.
    const List badges = GetNotifications(id, true);
    const auto found = std::ranges::find(badges, type, &InGameNotificationInstance::Type);
    return found == badges.end() ? nullptr : *found;
}

bool InGameNotificationsManager::IsNotificationActive(std::string_view nodePath, bool includeSeen) const {
    return !nodePath.empty() && !GetNotifications(nodePath, includeSeen).empty();
}

bool InGameNotificationsManager::AreStoreNotifications() const { return IsNotificationActive(CategoryShop, false); }
bool InGameNotificationsManager::AreOfferNotifications() const { return IsNotificationActive(CategoryOffers, false); }

bool InGameNotificationsManager::AreMissionsNotifications() const {
    return IsNotificationActive(CategoryMissions, false);
}

bool InGameNotificationsManager::AreAchievementsNotifications() const {
    return IsNotificationActive(CategoryAchievements, false);
}

// A badge with `CanBeSeen` false stays unseen, yet the event is still raised if asked for.
void InGameNotificationsManager::ClearNotification(const NotificationPtr& instance, bool doNotify) {
    Model().MarkAsSeen(*instance);
    if (doNotify) OnChange.Raise();
}

void InGameNotificationsManager::ClearNotifications(std::string_view nodePath) {
    ClearNotifications(GetNotifications(nodePath, false));
}

void InGameNotificationsManager::ClearNotifications(const List& notifications) {
    // Marks silently, so that the list causes one event instead of one per badge.
    for (const NotificationPtr& badge : notifications) ClearNotification(badge, false);
    OnChange.Raise();
}

}  // namespace Quarn::Corvane
