#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"

namespace Quarn {

/// A fresh application on a simulated clock, with the game's data mounted and no scene. A logged error fails the
/// test unless the test takes it.
class EngineTest : public testing::Test {
protected:
    explicit EngineTest(ApplicationOptions options = {.inlineWorkers = true});
    ~EngineTest() override;

    /// Runs frames of 1/60 s, or of the given length.
    void Step(int frames = 1, float seconds = 1.0f / 60.0f);
    void StepSeconds(float seconds);
    /// Runs frames until the condition holds, and returns false when it has not after a simulated minute.
    bool StepUntil(const std::function<bool()>& condition);
    /// Runs frames until the task is done, and returns its result or throws its exception.
    template <class T>
    T Await(Task<T> task) {
        StepUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    /// Instantiates a template that is written in the test.
    Node* Spawn(std::string yaml, Node* parent = nullptr);
    /// Ends the application without a quit, and starts a new one.
    void Restart();

    /// The errors and exceptions logged since the last call.
    std::vector<std::string> TakeErrors();
    /// Whether an error with that text was logged; takes all that have it.
    bool TakeError(std::string_view text);

    /// A file or folder below tests/fixtures.
    static std::filesystem::path Fixture(std::string_view name);

    SimulatedClock clock;

private:
    ScopedClock _scopedClock{clock};
    std::mutex _mutex;
    std::vector<std::string> _errors;
    LogHook _hook;
    ApplicationOptions _options;
    std::optional<Application> _application;
    int _spawned = 0;
};

}  // namespace Quarn
