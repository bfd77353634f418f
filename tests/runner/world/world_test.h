#pragma once

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/spawning/spawn_controller.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {

class CorvaneChunk;

/// The game's world without a runner: the test moves the observer.
class WorldTest : public GameTest {
protected:
    WorldTest();
    void SetUp() override;

    /// Travels there and builds the track around the start.
    void Enter(const std::string& city);
    /// Moves on as a run does, the world shift included.
    void Advance(float distance);
    /// Runs frames until all the track in reach is placed and dressed.
    void Settle();
    std::vector<CorvaneChunk*> Chunks();

    /// An asset that is written in the test.
    template <class T>
    T* Author(const std::string& id, const std::string& yaml) {
        Resources::AddFile(id + ".yaml", yaml);
        return Resources::Load<T>(id);
    }

    RouteGenerationSystem& route;
    SpawnController& spawning;
    float observer = 0.0f;
    std::vector<std::string> warnings;

private:
    LogHook _warningHook;
};

}  // namespace Quarn::Corvane
