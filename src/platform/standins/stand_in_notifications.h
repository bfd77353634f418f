#pragma once

#include <map>
#include <vector>

#include "engine/core/task.h"
#include "platform/local_notifications.h"

namespace Quarn {

/// Stands in for the device's notifications. It shows nothing: what is scheduled is listed in `reminders.json` in the
/// data folder, and what falls due while the game runs goes to the log.
class StandInNotifications : public LocalNotifications, public Tracked {
public:
    using ById = std::map<int, SentNotification>;

    void RegisterChannel(const NotificationChannel& channel) override { _channels[channel.id] = channel; }
    /// Throws `std::invalid_argument` for a channel that is not registered.
    int Send(const LocalNotification& notification, const std::string& channelId, std::optional<int> id) override;
    void CancelScheduled(int id) override;
    void CancelAllScheduled() override;
    void CancelDisplayed(int id) override { _displayed.erase(id); }
    void CancelAllDisplayed() override { _displayed.clear(); }

    const ById& Scheduled() const { return _scheduled; }
    const ById& Displayed() const { return _displayed; }

private:
    Task<> DeliverWhenDue();
    void WriteList() const;

    std::map<std::string, NotificationChannel> _channels;
    ById _scheduled;
    ById _displayed;
    Task<> _delivering;
};

}  // namespace Quarn
