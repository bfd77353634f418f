#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_managers.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

class AbstractDeviceNotificationsImplementation;
class DeviceNotification;
class NotificationsScheduler;

QUARN_ENUM(NotificationsInitializationState, None, Initialized, InProgress, Granted, Rejected, Failed, SkippedCoppa,
           SkippedNumberOfSessions);

/// Schedules the device's reminders whenever the game goes into the background, and cancels them when it returns.
class DeviceNotificationsManager : public Tracked {
public:
    /// The session from which the start-up asks for permission.
    static constexpr int DisableForLaunches = 10;
    /// The reminders count up the number on the game's icon.
    static constexpr bool AutoBadge = true;
    /// Nothing is scheduled closer to now than this.
    static constexpr TimeSpan MinimumNotificationTime{0, 0, 2};

    DeviceNotificationsManager();
    ~DeviceNotificationsManager();

    void Initialize();
    void Update();
    NotificationsInitializationState GetState() const { return _state; }

    /// For the start-up: asks neither a child nor a new player.
    Task<> TryRequestAuthorization();
    Task<> RequestAuthorization();

    /// That time, or a day later when it is too close or past.
    DateTime GetDeliveryTime(DateTime deliveryTime) const;
    /// Queues a reminder; null before `Initialize`.
    std::shared_ptr<DeviceNotification> Create(const std::string& body, DateTime deliveryTime);
    /// Also schedules it at once.
    void Trigger(const std::string& body, DateTime deliveryTime);
    void TriggerNext();
    void OnApplicationFocus(bool focus);

    bool HasAuthorization = false;  ///< Asked for anew in every session.
    std::vector<std::shared_ptr<DeviceNotification>> EnqueuedNotifications;

private:
    bool MayRegister() const;
    void RegisterNotifications();
    void UnregisterNotifications();
    int NewId() const;

    bool _onFocus = true;
    std::unique_ptr<AbstractDeviceNotificationsImplementation> _implementation;
    std::unique_ptr<NotificationsScheduler> _scheduler;
    Log _logger{LogChannels::Engine("DeviceNotificationsManager", LogLevel::Error | LogLevel::Info)};
    NotificationsInitializationState _state = NotificationsInitializationState::None;
};

}  // namespace Quarn::Corvane
