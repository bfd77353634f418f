/*
 * Translates between the game's reminders and the records of the platform's `LocalNotifications`.
 * `OnInitialize` must run first, as it registers the channel that `Create` puts on each reminder
 * and subscribes to arrivals. Outgoing reminders pass from `Create` through the setters to
 * `Schedule`; those that arrive are wrapped and raised through `NotifyNotification`.
 */
#include "meta/events/reminders/device_notifications.h"

#include "localization/localization_helper.h"

namespace Quarn::Corvane {

GoogleDeviceNotification::GoogleDeviceNotification(std::string channel, std::string title, std::string icon) {
    Channel = std::move(channel);
    _record.title = std::move(title);
    _record.largeIcon = std::move(icon);
}

GoogleDeviceNotification::GoogleDeviceNotification(const SentNotification& received) : _record(received.notification) {
    Id = received.id;
    Channel = received.channelId;
    DeliveryTime = _record.fireTime;
    Body = _record.text;
}

void GoogleDeviceNotificationsImplementation::OnInitialize() {
    LocalNotifications& device = LocalNotifications::Current();
    device.RegisterChannel({.id = DefaultChannelId,
                            .name = "Corvane Velders Notifications",
                            .description = "Update, Events, and Sales notifications from your favorite Velders Crew!",
                            .importance = NotificationChannel::Importance::High,
                            .lockScreenVisibility = NotificationChannel::Visibility::Public});
    device.OnReceived.AddListener(this, [this](const SentNotification& received) {
        NotifyNotification(std::make_shared<GoogleDeviceNotification>(received));
    });
}

DeviceNotificationPtr GoogleDeviceNotificationsImplementation::Create() {
    return std::make_shared<GoogleDeviceNotification>(DefaultChannelId, LocalizationHelper::GetNotificationTitle(),
                                                      DefaultIcon);
}

void GoogleDeviceNotificationsImplementation::Schedule(DeviceNotification& notification) {
    // Throws `std::bad_cast` for a reminder of another class, as only this one has a platform
    // record to send.
    const LocalNotification& record = dynamic_cast<GoogleDeviceNotification&>(notification).PlatformRecord();
    const bool hasId = notification.Id != DeviceNotification::NoId;
    // A reminder without an id is sent with none, and takes the one that `Send` returns. `Cancel`
    // and `Dismiss` need that id to find it later.
    notification.SetId(LocalNotifications::Current().Send(record, notification.Channel,
                                                          hasId ? std::optional(notification.Id) : std::nullopt));
}

}  // namespace Quarn::Corvane
