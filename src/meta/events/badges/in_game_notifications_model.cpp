/*
 * Holds the badges as saved with the profile, together with their rules for expiry, seen marks and
 * merging. A path and a type identify a badge, and the first match in the list counts. Removing
 * and marking report a change to the base model, whereas merging leaves that to its caller.
 */
#include "meta/events/badges/in_game_notifications_model.h"

#include <unordered_map>

#include "engine/reflection/describe.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

// The quoted names are the keys in the saved data and may differ from the fields, as `startTime`
// does. Changing one would cut the link to values already saved.
QUARN_DESCRIBE(InGameNotificationInstance) {
    QUARN_FIELD(Path, SerializedAs("path"));
    QUARN_FIELD(Type, SerializedAs("type"));
    QUARN_FIELD(CreationTime, SerializedAs("startTime"));
    QUARN_FIELD(Expiration, SerializedAs("expiration"));
    QUARN_FIELD(SeenPath, SerializedAs("seenPath"));
    QUARN_FIELD(CanBeSeen, SerializedAs("canBeSeen"));
}

bool InGameNotificationInstance::IsExpired(DateTime now) const {
    const bool expires = Type == UINotificationType::LimitedTimeOffer || Type == UINotificationType::Event ||
                         Type == UINotificationType::Sale;
    // The comparison is strict, so a badge that ends at 12:00 is still valid at exactly 12:00.
    return expires && Expiration < now;
}

bool InGameNotificationInstance::MarkPathSeen(std::string_view nodePath) {
    // A mark that already contains the node is kept: with `shop/x` seen, marking `shop` changes
    // nothing and does not shorten the mark.
    if (!CanBeSeen || IsPartiallySeen(nodePath)) return false;
    SeenPath = nodePath;
    return true;
}

void InGameNotificationInstance::Merge(const InGameNotificationInstance& other) {
    // On equal times this badge keeps its state. An older badge wins even if unseen: ours from
    // 10:00, seen, merged with one from 09:00, unseen, becomes unseen.
    if (other.CreationTime >= CreationTime) return;
    CreationTime = other.CreationTime;
    Expiration = other.Expiration;
    SeenPath = other.SeenPath;
    CanBeSeen = other.CanBeSeen;
}

InGameNotificationsModel& ProfileModel::InGameNotifications() const { return Get<InGameNotificationsModel>(); }

QUARN_DESCRIBE(InGameNotificationsModel) { QUARN_FIELD(CurrentNotifications, SerializedAs("current_notifications")); }

NotificationPtr InGameNotificationsModel::GetById(std::string_view id, UINotificationType type) const {
    for (const NotificationPtr& badge : CurrentNotifications) {
        if (badge->Path == id && badge->Type == type) return badge;
    }
    return nullptr;
}

void InGameNotificationsModel::Remove(std::string_view id, UINotificationType type) {
    // Holds its own pointer, not a reference into the list, because erasing shifts the elements
    // that it is compared with.
    if (const NotificationPtr badge = GetById(id, type)) {
        std::erase(CurrentNotifications, badge);
        NotifyChanges();
    }
}

void InGameNotificationsModel::RemoveExpired(DateTime currentTime) {
    RemoveAll([currentTime](const InGameNotificationInstance& badge) {
        // If the clock goes from 12:00 back to 10:00, a badge created at 11:00 is dropped,
        // whatever its type.
        return badge.IsExpired(currentTime) || badge.CreationTime > currentTime;
    });
}

void InGameNotificationsModel::RemoveAll(const std::function<bool(const InGameNotificationInstance&)>& predicate) {
    std::erase_if(CurrentNotifications, [&](const NotificationPtr& badge) { return predicate(*badge); });
    // Reports a change even if nothing matched.
    NotifyChanges();
}

void InGameNotificationsModel::MarkAsSeen(InGameNotificationInstance& instance) {
    if (instance.MarkPathSeen(instance.Path)) NotifyChanges();
}

void InGameNotificationsModel::MergeFrom(const InGameNotificationsModel& other) {
    // The first badge of a path and type is the one that counts, as for `GetById`.
    std::unordered_map<std::string, InGameNotificationInstance*> byId;
    const auto idOf = [](const InGameNotificationInstance& badge) {
        // The line break keeps the parts apart: without it, path `a` with type 12 and path `a1`
        // with type 2 would share a key.
        return fmt::format("{}\n{}", badge.Path, static_cast<int>(badge.Type));
    };
    for (const NotificationPtr& badge : CurrentNotifications) {
        // Keeps the first entry for a key. The raw pointers stay valid because the list is not
        // altered during the merge.
        if (badge) byId.try_emplace(idOf(*badge), badge.get());
    }
    for (const NotificationPtr& theirs : other.CurrentNotifications) {
        if (!theirs) continue;
        if (const auto ours = byId.find(idOf(*theirs)); ours != byId.end()) ours->second->Merge(*theirs);
    }
}

}  // namespace Quarn::Corvane
