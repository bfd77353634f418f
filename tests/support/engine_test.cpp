#include "support/engine_test.h"

#include "engine/core/services.h"
#include "engine/resources/resources.h"
#include "platform/http_client.h"
#include "platform/platform.h"

namespace Quarn {

EngineTest::EngineTest(ApplicationOptions options)
    : _hook([this](const LogEntry& entry) {
          if (entry.severity < Severity::Error) return;
          const std::lock_guard lock(_mutex);
          _errors.emplace_back(entry.message);
      }),
      _options(options),
      _application(std::in_place, options) {}

EngineTest::~EngineTest() {
    _application.reset();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

void EngineTest::Step(int frames, float seconds) {
    for (int frame = 0; frame < frames; ++frame) {
        clock.AdvanceSeconds(seconds);
        _application->RunFrame(seconds);
    }
}

void EngineTest::StepSeconds(float seconds) { Step(Math::RoundToInt(seconds * 60.0f)); }

bool EngineTest::StepUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 60 * 60 && !condition(); ++frame) {
        // Real workers must not be outrun by simulated time, nor a request out on the network: while one is, a frame
        // lasts as long in real time as on the clock, so that its time limit means as much as on a player's device
        // however loaded the machine is.
        Platform* platform = FindService<Platform>();
        if (platform && platform->Http().IsBusy()) {
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
        } else if (!_options.inlineWorkers) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Step();
    }
    return condition();
}

Node* EngineTest::Spawn(std::string yaml, Node* parent) {
    const std::string id = fmt::format("spawned/{}/Test", ++_spawned);
    Resources::AddFile(id + ".yaml", std::move(yaml));
    return Instantiate(Resources::Load<Node>(id), parent);
}

void EngineTest::Restart() { _application.emplace(_options); }

std::vector<std::string> EngineTest::TakeErrors() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_errors, {});
}

bool EngineTest::TakeError(std::string_view text) {
    const std::lock_guard lock(_mutex);
    return std::erase_if(_errors, [text](const std::string& error) { return error.find(text) != std::string::npos; }) >
           0;
}

std::filesystem::path EngineTest::Fixture(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "fixtures" / name;
}

}  // namespace Quarn
