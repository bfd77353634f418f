/*
 * Chooses the next section of a route from a queue of due entries first, and from a weighted draw
 * otherwise. OnPrepare fills the queue and starts listening for landings, which join it in order
 * of distance. GetNextSection then takes an entry, tells the caller where to insert it, and notes
 * where the section ends so that IsEligible can hold it back for a while.
 */
#include "runner/world/route/scheduler.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/random.h"
#include "runner/world/game_links.h"
#include "runner/world/route/sections.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Scheduler) {}

QUARN_DESCRIBE_VALUE(WeightedScheduler::SpawnEntry) {
    QUARN_FIELD(Section);
    QUARN_FIELD(Weight);
    QUARN_FIELD(MinimumZ);
    QUARN_FIELD(MaximumZ);
}

QUARN_DESCRIBE(WeightedScheduler) {
    QUARN_FIELD(_entries);
    QUARN_FIELD(_introSection, Required);
    QUARN_FIELD(_tutorialSection, Required);
    QUARN_FIELD(_fallbackSection, Required);
    QUARN_FIELD(_landingSection, Required);
    QUARN_FIELD(_scheduleLandingEvent, Required);
    QUARN_FIELD(_minimumRepeatDistance);
}

void WeightedScheduler::Reset() {
    for (const SpawnEntry& entry : _entries) {
        if (entry.Section) entry.Section->Reset();
    }
}

void WeightedScheduler::OnPrepare(QuarnRandom&) {
    // Replaces the whole queue, so landings left from an earlier route are dropped. Both opening
    // entries request 0 and are due from the start.
    _entryQueue = {{.Section = _introSection}};
    if (!GameLinks::IsRunTutorialCompleted()) _entryQueue.push_back({.Section = _tutorialSection});
    // Removing first keeps a second route from adding the listener twice, which would queue each
    // landing twice.
    _scheduleLandingEvent->RemoveListeners(this);
    _scheduleLandingEvent->AddListener(this, &WeightedScheduler::HandleOnLandingScheduled);
    _lastSpawnEndPositions.clear();
}

void WeightedScheduler::HandleOnLandingScheduled(float position) {
    // Lands behind entries with the same position, so requests for one spot keep their order. With
    // 0 and 3000 queued, 1500 goes between them.
    const auto place = std::ranges::upper_bound(_entryQueue, position, {}, &SpawnEntry::RequestedZ);
    _entryQueue.insert(place, {.Section = _landingSection, .RequestedZ = position});
}

SectionConfig* WeightedScheduler::GetNextSection(int distance, QuarnRandom& random, float& requestedPosition) {
    const SpawnEntry entry = TakeEntry(static_cast<float>(distance), random);
    requestedPosition = entry.RequestedZ;
    if (!entry.Section) {
        EngineLog::Warning("Scheduler", "LevelGen: No available section to spawn. Using fallback");
        return _fallbackSection;
    }
    // At distance 2000 a section of size 150 is noted as ending at 2150, and with a repeat
    // distance of 1900 it can be drawn again from 4050.
    _lastSpawnEndPositions[entry.Section] = entry.Section->MaxSize() + static_cast<float>(distance);
    return entry.Section;
}

WeightedScheduler::SpawnEntry WeightedScheduler::TakeEntry(float distance, QuarnRandom& random) {
    // Only the front is tested, which relies on the queue's order. A landing at 5000 is passed
    // over at 4990 and taken at 5010, and its RequestedZ then sends it back to 5000.
    if (!_entryQueue.empty() && _entryQueue.front().RequestedZ <= distance) {
        // Copied, because the erase moves the next entry into this slot.
        const SpawnEntry due = _entryQueue.front();
        _entryQueue.erase(_entryQueue.begin());
        return due;
    }
    _candidates.clear();
    std::ranges::copy_if(_entries, std::back_inserter(_candidates),
                         [&](const SpawnEntry& entry) { return IsEligible(entry, distance); });
    return random.WeightedElement(_candidates);
}

bool WeightedScheduler::IsEligible(const SpawnEntry& entry, float distance) const {
    if (!entry.Section) return false;
    // With limits of 500 and 2000, distances 501 to 1999 pass.
    if (entry.MinimumZ > 0.0f && distance <= entry.MinimumZ) return false;
    if (entry.MaximumZ > 0.0f && distance >= entry.MaximumZ) return false;
    const auto lastEnd = _lastSpawnEndPositions.find(entry.Section);
    return lastEnd == _lastSpawnEndPositions.end() || distance >= lastEnd->second + _minimumRepeatDistance;
}

// A chunk used by several sections is listed once for each.
std::vector<Chunk*> WeightedScheduler::GetAllChunkTemplates() const {
    std::vector<Chunk*> chunks;
    for (const SpawnEntry& entry : _entries) {
        if (entry.Section) std::ranges::copy(entry.Section->GetChunkTemplates(), std::back_inserter(chunks));
    }
    return chunks;
}

}  // namespace Quarn::Corvane
