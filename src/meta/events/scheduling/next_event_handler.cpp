/*
 * Keeps a list of coming changes, soonest first, each with the slots that change then, and starts
 * a pass over the game data once the first has come. Register fills it with times worked out from
 * the scheduler's answers. Update has to be called again and again; it leaves over a second
 * between checks and makes none while a pass runs.
 */
#include "meta/events/scheduling/next_event_handler.h"

#include <algorithm>

#include "app/app_core.h"
#include "content/data_processor.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {

NextEventHandler::NextEventHandler() : _lastCheck(AppCore::Time().ClientTime()) {}

DateTime NextEventHandler::ComputeNextChange(const std::shared_ptr<TimeSlotData>& timeSlotData) {
    const TimeSlotStatus next =
        AppManagers::Scheduler().GetNextOccurrence(timeSlotData, false, AppManagers::Profiles().Current());
    // A slot that does not repeat gives its end while it runs and its start while that is ahead;
    // once over, it gives the minimum date.
    if (next.Happening) return next.EndTime;
    return next.StartTime > AppCore::Time().ClientTime() ? next.StartTime : DateTime::MinValue();
}

void NextEventHandler::Register(const std::shared_ptr<TimeSlotData>& timeSlotData) {
    const DateTime nextChange = ComputeNextChange(timeSlotData);
    if (nextChange == DateTime::MinValue()) return;

    // Needs the list in order. Between entries at 10:00 and 12:00, a slot for 11:00 gets a new
    // one, and a second for 11:00 joins it.
    const auto entry = std::ranges::lower_bound(_entries, nextChange, {}, &NextEventEntry::NextChange);
    if (entry == _entries.end() || entry->NextChange != nextChange) {
        _entries.insert(entry, {nextChange, {timeSlotData}});
    } else if (std::ranges::count(entry->TimeSlotData, timeSlotData) == 0) {
        entry->TimeSlotData.push_back(timeSlotData);
    }
}

void NextEventHandler::Update() {
    const DateTime now = AppCore::Time().ClientTime();
    if (DataProcessor::ProcessInProgress()) {
        _lastCheck = now;
    } else if ((now - _lastCheck).Duration() > TimeSpan(0, 0, SecondsBetweenUpdates)) {
        _lastCheck = now;
        CheckForTimeSlotExpiration();
    }
}

void NextEventHandler::CheckForTimeSlotExpiration() {
    const DateTime now = AppCore::Time().ClientTime();
    if (_entries.empty() || now < _entries.front().NextChange) return;

    for (NextEventEntry& entry : _entries) {
        if (entry.NextChange <= now) entry.NextChange = ComputeNextChange(entry.TimeSlotData.front());
    }
    // Left in, the minimum date would sort to the front and set off a pass at each check.
    std::erase_if(_entries, [](const NextEventEntry& entry) { return entry.NextChange == DateTime::MinValue(); });
    // The new times can break the order that Register and the test of the front entry rely on.
    SortEntries();
    TriggerProcess();
}

void NextEventHandler::SortEntries() { std::ranges::stable_sort(_entries, {}, &NextEventEntry::NextChange); }

// The pass ends by replacing this handler.
void NextEventHandler::TriggerProcess() { DataProcessor::LoadAndProcessData(); }

}  // namespace Quarn::Corvane
