/*
 * Keeps the statistics of the current run and completes them with the runner's speed, place and
 * frame rate. Loading an instance puts it into a shared slot, from which `Instance` hands it out.
 * `ResetRunStats` begins a run by replacing the whole record; the counting methods then add to
 * that record, and `UpdateRunEndStats` writes the closing values into it.
 */
#include "analytics/analytics_helper.h"

#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/framerate_tracker.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "runner/character/character_info.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/main_character_system.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {
namespace {

struct LastLoaded {
    Ref<AnalyticsHelper> helper;
};

}  // namespace

QUARN_DESCRIBE(AnalyticsHelper) {}

AnalyticsHelper* AnalyticsHelper::Instance() { return Service<LastLoaded>().helper; }
void AnalyticsHelper::OnLoaded() { Service<LastLoaded>().helper = this; }

void AnalyticsHelper::ResetRunStats(bool revived) {
    // The whole record is swapped for a fresh one, so whatever must outlive a revive has to be
    // copied back from `before`. A revive in run 1 gives run 2, whereas a new game gives run 1
    // whatever came before.
    const PlayerRunStats before = std::exchange(RunStats, {});
    RunStats.RunNumber = 1;
    if (revived) {
        RunStats.RunNumber = before.RunNumber + 1;
        RunStats.CoinsCollectedLastRun = before.CoinsCollectedLastRun;
        RunStats.ScoreLastRun = before.ScoreLastRun;
    }
    RunStats.ChallengeSetsActive = SetChallengesSetMapping();
    // This flag lies outside `RunStats`, so the swap above does not reset it.
    HasSentRunFinishedEvent = false;
}

std::string AnalyticsHelper::SetChallengesSetMapping() {
    // Empties the field as well as building the text, so a caller has to store the result, as
    // `ResetRunStats` does.
    RunStats.ChallengeSetsActive.clear();
    std::string mapping;
    const std::string& city = ThemeSystem::Instance().CurrentCity();
    for (const auto& [id, setId] : AppManagers::Challenges().GetChallengeKindActiveSetMapping(city)) {
        mapping += fmt::format("{}{}.{}", mapping.empty() ? "" : ",", id, setId);
    }
    return mapping;
}

void AnalyticsHelper::UpdateRunEndStats() {
    auto* characters = SystemProvider::GetSystem<MainCharacterSystem>();
    auto* route = SystemProvider::GetSystem<RouteGenerationSystem>();
    if (!characters || !characters->MainCharacter() || !route || !route->Context().ChunkBuilder) return;

    const CharacterMotor& motor = *characters->MainCharacter()->Motor();
    // The cast drops the fraction: 17.9 is noted as 17.
    RunStats.RunSpeed = static_cast<int>(motor.Velocity.z);
    RunStats.AvgFps = FramerateTracker::Instance()->AverageFps();
    RunStats.MaxFrameTimeLastSeconds = FramerateTracker::Instance()->MaxFrameTimeMs();

    const ChunkBuilder& track = *route->Context().ChunkBuilder;
    const Vector3 position = motor.WorldBodyCenterPosition();
    // A chunk that is not found leaves the name noted earlier in place.
    if (const Chunk* current = track.FindCurrentChunk(position)) {
        RunStats.ChunkCurrent = current->Name();
        if (current->Previous) RunStats.ChunkBefore = current->Previous->Name();
    }
    if (const Chunk* next = track.FindNextChunk(position)) RunStats.ChunkAfter = next->Name();
}

}  // namespace Quarn::Corvane
