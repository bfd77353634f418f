#pragma once

#include "meta/events/reminders/device_notifications.h"

namespace Quarn::Corvane {

/// A reminder that only keeps what it is told, for where no notification service exists; it delivers nothing.
class DebugDeviceNotification : public DeviceNotification {
public:
    void SetId(int value) override { Id = value; }
    void SetDeliveryTime(DateTime time) override { DeliveryTime = time; }
    void SetupTitle(const std::string& title) override { Title = title; }
    void SetBody(const std::string& body) override { Body = body; }
    /// A reminder without a device has no icon to show.
    void SetIcon(const std::string&) override {}
    void SetBadge(int badge) override { BadgeNumber = badge; }
};

}  // namespace Quarn::Corvane
