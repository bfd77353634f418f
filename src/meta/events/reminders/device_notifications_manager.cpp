/*
 * Rebuilds the device's reminders from nothing on each change of focus. Gaining or losing focus
 * cancels what is scheduled and empties `EnqueuedNotifications`; losing it then lets the scheduler
 * refill that queue through `Create`, drops what is due too soon, and sends the rest in order of
 * time. The refill needs `Initialize` to have run and the checks in `MayRegister` to pass, while
 * `Trigger` skips those checks and sends at once.
 */
#include "meta/events/reminders/device_notifications_manager.h"

#include <algorithm>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/data_protection.h"
#include "meta/events/reminders/device_notifications.h"
#include "meta/events/reminders/notifications_scheduler.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {

DeviceNotificationsManager& AppManagers::DeviceNotifications() { return AppManager<DeviceNotificationsManager>(); }

DeviceNotificationsManager::DeviceNotificationsManager() = default;
DeviceNotificationsManager::~DeviceNotificationsManager() = default;

void DeviceNotificationsManager::Initialize() {
    _implementation = std::make_unique<GoogleDeviceNotificationsImplementation>(_logger);
    _implementation->Initialize();
    _scheduler = std::make_unique<NotificationsScheduler>(*this);
    // Comes after the two objects above, because a loss of focus uses both, and the scheduler
    // without a null check.
    AppCore::LifeCycle().OnApplicationFocusEvent.AddListener(this, &DeviceNotificationsManager::OnApplicationFocus);
    _state = NotificationsInitializationState::Initialized;
}

void DeviceNotificationsManager::Update() {
    if (_implementation) _implementation->Update();
}

void DeviceNotificationsManager::TriggerNext() {
    if (_implementation) _implementation->TriggerNext();
}

Task<> DeviceNotificationsManager::TryRequestAuthorization() {
    co_await NextFrame();
    if (!AppManagers::DataProtection().IsOfSafeAge()) {
        _state = NotificationsInitializationState::SkippedCoppa;
        _logger.Info("Skipping notifications authorization because of age check");
    } else if (CurrentProfile().Stats().NumSessions < DisableForLaunches - 1) {
        // `NumSessions` is compared with 10 - 1 = 9: a count of 8 ends here, and 9 goes on to ask.
        _state = NotificationsInitializationState::SkippedNumberOfSessions;
        _logger.Info("Skipping notifications authorization because minimum launches");
    } else {
        co_await RequestAuthorization();
    }
}

Task<> DeviceNotificationsManager::RequestAuthorization() {
    if (!_implementation) throw std::logic_error("The device notifications have not been initialized.");
    HasAuthorization = co_await _implementation->RequestAuthorization();
    _state = HasAuthorization ? NotificationsInitializationState::Granted : NotificationsInitializationState::Rejected;
}

DateTime DeviceNotificationsManager::GetDeliveryTime(DateTime deliveryTime) const {
    // With 2 seconds as the minimum, at 12:00:00 a time of 12:00:02 moves to tomorrow and 12:00:03
    // stays. Just one day is added, so a time three days ago is still in the past and callers have
    // to check.
    const bool isTooClose = deliveryTime - AppCore::Time().ClientTime() <= MinimumNotificationTime;
    return isTooClose ? deliveryTime.AddDays(1) : deliveryTime;
}

DeviceNotificationPtr DeviceNotificationsManager::Create(const std::string& body, DateTime deliveryTime) {
    const DeviceNotificationPtr notification = _implementation ? _implementation->Create() : nullptr;
    if (!notification) return nullptr;

    notification->SetBody(body);
    notification->SetDeliveryTime(deliveryTime);
    if (notification->Id == DeviceNotification::NoId) notification->SetId(NewId());
    EnqueuedNotifications.push_back(notification);
    return notification;
}

int DeviceNotificationsManager::NewId() const {
    constexpr size_t LargestId = std::numeric_limits<int>::max();
    const auto isTaken = [this](int id) {
        return std::ranges::find(EnqueuedNotifications, id, &DeviceNotification::Id) != EnqueuedNotifications.end();
    };
    // The mask keeps the low 31 bits, so an id is never negative and can't equal `NoId`. If 7 is
    // taken, 8 is tried; after the largest int the count goes on from 0.
    size_t hash = std::hash<std::string>()(DateTime::Now().ToString("yyMMddHHmmssffffff"));
    // Reminders that are made in the same instant would replace each other.
    while (isTaken(static_cast<int>(hash & LargestId))) ++hash;
    return static_cast<int>(hash & LargestId);
}

void DeviceNotificationsManager::Trigger(const std::string& body, DateTime deliveryTime) {
    // A reminder that is not null proves that the implementation exists, so it needs no check of
    // its own.
    if (const DeviceNotificationPtr notification = Create(body, deliveryTime)) _implementation->Schedule(*notification);
}

void DeviceNotificationsManager::OnApplicationFocus(bool focus) {
    _onFocus = focus;
    UnregisterNotifications();
    if (!_onFocus && _implementation && MayRegister()) RegisterNotifications();
}

bool DeviceNotificationsManager::MayRegister() const {
    const ProfileModel* profile = AppManagers::Profiles().Current();
    if (!HasAuthorization) {
        _logger.Info("Skipping notifications registration because authorization");
    } else if (!profile || !profile->Settings().RemindersEnabled) {
        // Also reached when there is no current profile.
        _logger.Info("Skipping notifications registration because reminders being disabled");
    } else if (!AppManagers::DataProtection().IsOfSafeAge()) {
        _logger.Info("Skipping notifications registration because age check");
    } else {
        return true;
    }
    return false;
}

void DeviceNotificationsManager::RegisterNotifications() {
    _logger.Info("Registering Notifications");
    _implementation->SetupForSchedule();
    _scheduler->ScheduleNotifications();

    const DateTime earliest = DateTime::Now() + MinimumNotificationTime;
    // Needed because the scheduler also queues times that `GetDeliveryTime` never saw, such as one
    // counted back from an event's end, which may have passed.
    std::erase_if(EnqueuedNotifications,
                  [earliest](const DeviceNotificationPtr& queued) { return queued->DeliveryTime < earliest; });
    // Badges count up in this order: reminders queued for 20:00, 9:00 and 18:00 get 3, 1 and 2.
    std::ranges::stable_sort(EnqueuedNotifications, {}, &DeviceNotification::DeliveryTime);

    int badge = 0;
    for (const DeviceNotificationPtr& notification : EnqueuedNotifications) {
        if (AutoBadge) notification->SetBadge(++badge);
        _implementation->Schedule(*notification);
    }
}

void DeviceNotificationsManager::UnregisterNotifications() {
    if (_implementation) _implementation->CancelAll();
    EnqueuedNotifications.clear();
}

}  // namespace Quarn::Corvane
