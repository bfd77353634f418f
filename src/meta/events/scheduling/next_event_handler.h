#pragma once

#include <memory>
#include <vector>

#include "engine/core/date_time.h"

namespace Quarn::Corvane {

struct TimeSlotData;

/// Watches time slots, and has the game data reprocessed when one starts or ends. Every timed feature rebuilds on
/// that, so none keeps a timer of its own.
class NextEventHandler {
public:
    static constexpr int SecondsBetweenUpdates = 1;

    struct NextEventEntry {
        DateTime NextChange;
        std::vector<std::shared_ptr<Corvane::TimeSlotData>> TimeSlotData;  ///< The first decides the following change.
    };

    NextEventHandler();

    /// A slot that will not change again is left out.
    void Register(const std::shared_ptr<TimeSlotData>& timeSlotData);
    void Update();
    /// Soonest first.
    const std::vector<NextEventEntry>& NextEventEntries() const { return _entries; }

private:
    /// The minimum date when there is none.
    static DateTime ComputeNextChange(const std::shared_ptr<TimeSlotData>& timeSlotData);
    void CheckForTimeSlotExpiration();
    void SortEntries();
    static void TriggerProcess();

    DateTime _lastCheck;
    std::vector<NextEventEntry> _entries;
};

}  // namespace Quarn::Corvane
