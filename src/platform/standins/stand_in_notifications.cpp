/*
 * Keeps notifications in two maps by id, scheduled and displayed, and moves entries from the first
 * to the second as their time comes. Send starts a coroutine that looks once a second for
 * something due and ends when nothing is scheduled. Changes to the schedule also rewrite the JSON
 * list.
 */
#include "platform/standins/stand_in_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "platform/platform.h"

namespace Quarn {

LocalNotifications& LocalNotifications::Current() {
    LocalNotifications* provided = FindService<LocalNotifications>();
    return provided ? *provided : ProvideService<LocalNotifications>(std::make_unique<StandInNotifications>());
}

int StandInNotifications::Send(const LocalNotification& notification, const std::string& channelId,
                               std::optional<int> id) {
    if (!_channels.contains(channelId)) throw std::invalid_argument("No notification channel is named " + channelId);
    // Picks the lowest positive id that neither map holds: with 1 scheduled and 2 displayed it
    // gives 3. An id from the caller replaces whatever was scheduled under it.
    if (!id) {
        id = 1;
        while (_scheduled.contains(*id) || _displayed.contains(*id)) ++*id;
    }
    _scheduled[*id] = {*id, channelId, notification};
    WriteList();
    // One loop serves the whole schedule, so another starts only after the last has run out.
    if (_delivering.IsCompleted()) _delivering = DeliverWhenDue();
    return *id;
}

void StandInNotifications::CancelScheduled(int id) {
    _scheduled.erase(id);
    WriteList();
}

void StandInNotifications::CancelAllScheduled() {
    _scheduled.clear();
    WriteList();
}

Task<> StandInNotifications::DeliverWhenDue() {
    while (!_scheduled.empty()) {
        co_await RealSeconds(1.0);
        const auto due = std::ranges::find_if(
            _scheduled, [](const auto& entry) { return entry.second.notification.fireTime <= DateTime::Now(); });
        if (due == _scheduled.end()) continue;

        // A copy, because CancelScheduled erases the entry that due points to. One entry goes out
        // per pass, lowest id first, so three that fall due together take about three seconds.
        const SentNotification sent = due->second;
        CancelScheduled(sent.id);
        _displayed[sent.id] = sent;
        EngineLog::Info("reminders", "{}: {}", sent.notification.title, sent.notification.text);
        OnReceived.RaiseGuarded(sent);
    }
}

void StandInNotifications::WriteList() const {
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const auto& [id, sent] : _scheduled) {
        list.push_back({{"id", id},
                        {"channel", sent.channelId},
                        {"time", sent.notification.fireTime.ToIsoString()},
                        {"title", sent.notification.title},
                        {"text", sent.notification.text},
                        {"number", sent.notification.number}});
    }
    // It is only there to be looked at, so a write that fails is let go.
    try {
        // Without the replace handler, invalid UTF-8 would make dump throw a type error, which the
        // catch below does not take.
        Files::WriteAtomically(Platform::Current().DataFolder() / "reminders.json",
                               list.dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
    } catch (const IOException&) {
    }
}

}  // namespace Quarn
