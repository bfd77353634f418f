/*
 * Separates what a reminder says from how a platform delivers it. The manager fills a
 * `DeviceNotification` through its setters and hands it to an
 * `AbstractDeviceNotificationsImplementation`, which sends, cancels or dismisses it by id. For
 * Google devices, each reminder carries a `LocalNotification` that its setters keep in step with
 * the common fields, and the implementation passes calls on to the shared `LocalNotifications`.
 * `Initialize` has to come before scheduling, because it sets up the channel.
 */
#pragma once

#include <memory>

#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "platform/local_notifications.h"

namespace Quarn::Corvane {

/// One reminder. The class of each platform also keeps the values in that platform's own record.
class DeviceNotification {
public:
    // Below every id that the manager makes, since those run from 0 up.
    static constexpr int NoId = -1;

    virtual ~DeviceNotification() = default;

    virtual void SetId(int value) = 0;
    virtual void SetDeliveryTime(DateTime time) = 0;
    virtual void SetupTitle(const std::string& title) = 0;
    virtual void SetBody(const std::string& body) = 0;
    virtual void SetIcon(const std::string& icon) = 0;
    virtual void SetBadge(int badge) = 0;

    // Written by the manager when it queues the reminder, and again by `Schedule` with the id that
    // the platform reports.
    int Id = NoId;
    std::string Channel;
    DateTime DeliveryTime;
    std::string Body;
    std::string Title;
    int BadgeNumber = 0;  ///< For the game's icon.
};

using DeviceNotificationPtr = std::shared_ptr<DeviceNotification>;

/// The reminders of one platform.
class AbstractDeviceNotificationsImplementation : public Tracked {
public:
    explicit AbstractDeviceNotificationsImplementation(Log logger) : _logger(std::move(logger)) {}
    virtual ~AbstractDeviceNotificationsImplementation() = default;

    void Initialize() { OnInitialize(); }
    virtual Task<bool> RequestAuthorization() = 0;
    /// Before each set of reminders.
    virtual void SetupForSchedule() {}
    virtual DeviceNotificationPtr Create() = 0;
    /// Takes one that `Create` made.
    virtual void Schedule(DeviceNotification& notification) = 0;
    /// To cancel is to drop a scheduled one, and to dismiss is to remove one that shows.
    virtual void Cancel(int notificationId) = 0;
    virtual void Dismiss(int notificationId) = 0;
    virtual void CancelAll() = 0;
    virtual void DismissAll() = 0;
    virtual void Update() {}
    virtual void TriggerNext() {}

    // Raised with a newly made object, not the one that was scheduled, so compare by `Id` and not
    // by pointer.
    Event<DeviceNotificationPtr> NotificationReceived;

protected:
    virtual void OnInitialize() = 0;
    void NotifyNotification(const DeviceNotificationPtr& notification) { NotificationReceived.Raise(notification); }

    Log _logger;
};

class GoogleDeviceNotification : public DeviceNotification {
public:
    GoogleDeviceNotification(std::string channel, std::string title, std::string icon);
    explicit GoogleDeviceNotification(const SentNotification& received);

    void SetId(int value) override { Id = value; }
    // Sets the common field and the platform record in one go. Writing to `DeliveryTime` directly
    // would leave the record, and so the reminder sent, at the old time.
    void SetDeliveryTime(DateTime time) override { _record.fireTime = DeliveryTime = time; }
    void SetupTitle(const std::string& title) override { _record.title = Title = title; }
    void SetBody(const std::string& body) override { _record.text = Body = body; }
    // The icon lives in the record alone; there is no common field to read it back from.
    void SetIcon(const std::string& icon) override { _record.largeIcon = icon; }
    void SetBadge(int badge) override { _record.number = BadgeNumber = badge; }

    const LocalNotification& PlatformRecord() const { return _record; }

private:
    LocalNotification _record;
};

/// Sends every reminder on one channel of the `LocalNotifications`. It needs no permission.
class GoogleDeviceNotificationsImplementation : public AbstractDeviceNotificationsImplementation {
public:
    static constexpr const char* DefaultChannelId = "Default";
    static constexpr const char* DefaultIcon = "icon_0";

    using AbstractDeviceNotificationsImplementation::AbstractDeviceNotificationsImplementation;

    // Completes at once, so the manager's state becomes `Granted` without a prompt.
    Task<bool> RequestAuthorization() override { return TaskFromResult(true); }
    DeviceNotificationPtr Create() override;
    void Schedule(DeviceNotification& notification) override;
    void Cancel(int notificationId) override { LocalNotifications::Current().CancelScheduled(notificationId); }
    void Dismiss(int notificationId) override { LocalNotifications::Current().CancelDisplayed(notificationId); }
    void CancelAll() override { LocalNotifications::Current().CancelAllScheduled(); }
    void DismissAll() override { LocalNotifications::Current().CancelAllDisplayed(); }

protected:
    void OnInitialize() override;
};

}  // namespace Quarn::Corvane
