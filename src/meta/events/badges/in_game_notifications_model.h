#pragma once

#include <functional>
#include <string>
#include <vector>

#include "profile/model_base.h"
#include "ui/framework/badges/notification_type.h"

namespace Quarn::Corvane {

/// One badge. Its path and its type together identify it.
struct InGameNotificationInstance : Record {
    QUARN_RECORD(InGameNotificationInstance, Record)

    bool Seen() const { return SeenPath == Path; }
    /// Only offers, events and sales expire.
    bool IsExpired(DateTime now) const;
    /// Returns whether that changed anything.
    bool MarkPathSeen(std::string_view nodePath);
    bool IsPartiallySeen(std::string_view subPath) const { return SeenPath.find(subPath) != std::string::npos; }
    void Unsee() { SeenPath.clear(); }
    /// The one that was created first holds.
    void Merge(const InGameNotificationInstance& other);

    std::string Path;
    UINotificationType Type = UINotificationType::None;
    DateTime CreationTime;
    DateTime Expiration;
    std::string SeenPath;
    bool CanBeSeen = false;  ///< Otherwise it shows until its source removes it.
};

using NotificationPtr = std::shared_ptr<InGameNotificationInstance>;

/// The player's badges, in the order they were added. Change them through `InGameNotificationsManager`.
class InGameNotificationsModel : public ModelBase {
    QUARN_RECORD(InGameNotificationsModel, ModelBase)

    static constexpr std::string_view FilePath = "ingame_notifications.json";

    std::string_view Identifier() const override { return "inGameNotifications"; }
    std::string_view FileName() const override { return FilePath; }

    /// Does not mark the model as changed.
    void AddNotification(NotificationPtr instance) { CurrentNotifications.push_back(std::move(instance)); }
    /// By the exact path; null when there is none.
    NotificationPtr GetById(std::string_view id, UINotificationType type) const;
    void Remove(std::string_view id, UINotificationType type);
    /// Also those from the future, which a clock that was set back leaves behind.
    void RemoveExpired(DateTime currentTime);
    void RemoveAll(const std::function<bool(const InGameNotificationInstance&)>& predicate);
    void MarkAsSeen(InGameNotificationInstance& instance);
    /// The badges that both hold take the older one's state. A badge that only `other` holds is not added: the
    /// sources give every badge that the merged progress calls for when they gather them after the merge. Marks
    /// nothing as changed.
    void MergeFrom(const InGameNotificationsModel& other);

    std::vector<NotificationPtr> CurrentNotifications;
};

}  // namespace Quarn::Corvane
