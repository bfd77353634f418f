#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace Quarn::Corvane {

class Chunk;
class EventChannelFloat;
class QuarnRandom;
class SectionConfig;

/// Decides which section comes next. Distances count from the start of the route, so a world shift leaves them alone.
class Scheduler : public Asset {
    QUARN_OBJECT(Scheduler, Asset)

public:
    /// Forgets what earlier routes left behind, so that a seed repeats.
    virtual void Reset() {}
    /// Once per route, before the first section.
    virtual void OnPrepare(QuarnRandom& /*random*/) {}
    /// While this holds, the track is placed beyond its usual reach.
    virtual bool HasQueuedSection() const = 0;
    /// `requestedPosition` is where the section has to be inserted, or 0 to append it.
    virtual SectionConfig* GetNextSection(int distance, QuarnRandom& random, float& requestedPosition) = 0;
    /// For preloading.
    virtual std::vector<Chunk*> GetAllChunkTemplates() const = 0;
};

/// Plays the intro, the tutorial and requested landings when they are due, and otherwise picks by weight among the
/// sections that suit the distance and were not used lately.
class WeightedScheduler : public Scheduler {
    QUARN_OBJECT(WeightedScheduler, Scheduler)

public:
    struct SpawnEntry {
        QUARN_VALUE(SpawnEntry)

        Ref<SectionConfig> Section;
        int Weight = 0;
        float MinimumZ = 0.0f;  ///< Both limits are exclusive; 0 leaves that end open.
        float MaximumZ = 0.0f;
        float RequestedZ = 0.0f;
    };

    void Reset() override;
    void OnPrepare(QuarnRandom& random) override;
    bool HasQueuedSection() const override { return !_entryQueue.empty(); }
    SectionConfig* GetNextSection(int distance, QuarnRandom& random, float& requestedPosition) override;
    std::vector<Chunk*> GetAllChunkTemplates() const override;

private:
    void HandleOnLandingScheduled(float position);
    SpawnEntry TakeEntry(float distance, QuarnRandom& random);
    bool IsEligible(const SpawnEntry& entry, float distance) const;

    std::vector<SpawnEntry> _entries;
    Ref<SectionConfig> _introSection;
    Ref<SectionConfig> _tutorialSection;
    Ref<SectionConfig> _fallbackSection;
    Ref<SectionConfig> _landingSection;
    Ref<EventChannelFloat> _scheduleLandingEvent;
    float _minimumRepeatDistance = 1900.0f;

    std::vector<SpawnEntry> _entryQueue;  ///< In order of `RequestedZ`.
    std::vector<SpawnEntry> _candidates;  ///< Kept between draws for its capacity.
    std::unordered_map<const SectionConfig*, float> _lastSpawnEndPositions;
};

}  // namespace Quarn::Corvane
