#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace Quarn {

/// A kind of notification, which the player can silence as a whole in the device's settings.
struct NotificationChannel {
    enum class Importance { Low, Default, High };
    enum class Visibility { Secret, Private, Public };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    Visibility lockScreenVisibility = Visibility::Private;
};

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;  ///< Local time.
    std::string largeIcon;
    int number = 0;  ///< For the application's icon.
};

/// A notification that has been handed to the device.
struct SentNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

/// The notifications that the device shows at a set time, while the game is not in front. Main thread only.
class LocalNotifications {
public:
    /// The one that a program or a test has provided, or else a stand-in that lists what is scheduled in
    /// `reminders.json` in the data folder.
    static LocalNotifications& Current();

    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Replaces one that is scheduled under that id. Returns the id, which is a new one when none was given.
    virtual int Send(const LocalNotification& notification, const std::string& channelId, std::optional<int> id) = 0;
    virtual void CancelScheduled(int id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelDisplayed(int id) = 0;
    virtual void CancelAllDisplayed() = 0;

    /// One fell due while the game was running.
    Event<SentNotification> OnReceived;
};

}  // namespace Quarn
