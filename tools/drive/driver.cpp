#include "drive/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "debug/debug_launch.h"
#include "engine/core/guid.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"
#include "foundation/math/random.h"
#include "localization/localization_manager.h"
#include "platform/http_client.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr int Finger = 0;
/// In the data folder: when the last launch ended, so that the next one does not begin in its past.
constexpr const char* ClockFile = "drive_clock";

DateTime StartTime(const DriveOptions& options) {
    if (options.date) return *options.date;
    const std::filesystem::path file = options.platform.dataFolder / ClockFile;
    const bool hasRunBefore = !options.platform.dataFolder.empty() && Files::Exists(file);
    const std::optional<DateTime> ended = hasRunBefore ? DateTime::TryParse(Files::ReadAll(file)) : std::nullopt;
    return ended ? ended->AddMinutes(1) : DateTime(2027, 1, 13, 12);
}

}  // namespace

Driver::Driver(DriveOptions options, std::ostream& output)
    : _options(std::move(options)),
      _output(output),
      _clock(StartTime(_options)),
      _logHook([this](const LogEntry& entry) {
          if (entry.severity < Severity::Error) return;
          const std::lock_guard lock(_errorsMutex);
          _errors.push_back(fmt::format("[{}] {}", entry.tag, entry.message));
      }),
      _launch(_options.platform, {.inlineWorkers = true}) {
    Random::Seed(_options.seed);
    // Left alone it takes its seed from the clock, which is the same in every simulated launch.
    QuarnRandomContainer::Instance().Random.SetGenerator(
        std::make_shared<MTRandomGen>(RandomStream(_options.seed).NextBits()));
    // With the date mixed in, a later launch does not hand out the same identifiers again.
    Guid::SetSeed(_options.seed ^ static_cast<uint64_t>(_clock.UtcNow().Ticks()));
    Screen::SetSize(_options.size);
    Service<MissingTexts>().OnMissingKey.AddListener(
        &_scope, [](std::string_view key) { EngineLog::Error("Texts", "There is no text {}", key); });
    // Frames are drawn only for pictures, and for work that reads back what a camera drew, such as the previewer's.
    Application::Current().Phase(FramePhase::Draw).AddListener(&_scope, [this] {
        if (!Graphics::TakeFrameRequest()) return;
        if (!Display::Current()) _display = Display::OpenOffscreen(_options.size);
        Graphics::DrawFrame();
    });
    // What the debug options ask for must be there when the start reads the game data.
    DebugLaunch::Install();
    if (!_options.scene.empty()) _launch.Boot(_options.scene);
}

Driver::~Driver() {
    Guarded([this] {
        Files::WriteAtomically(Platform::Current().DataFolder() / ClockFile, _clock.UtcNow().ToIsoString());
    });
    Guid::SetSeed(std::nullopt);
}

void Driver::Step(int frames, double seconds) {
    if (seconds <= 0) seconds = 1.0 / _options.framesPerSecond;
    for (int frame = 0; frame < frames; ++frame) {
        // A real server answers in real time, so until it has the game must not run ahead into a time-out.
        if (Platform::Current().Http().IsBusy()) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        _clock.AdvanceSeconds(seconds);
        if (_paced) {
            // A frame that took longer than its time holds the next ones back, as on a display.
            std::this_thread::sleep_until(_frameDue);
            _frameDue =
                std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        }
        _launch.App().RunFrame(static_cast<float>(seconds));
        NoteFrontView();
        ThrowIfErrorsLogged();
    }
}

void Driver::NoteFrontView() {
    if (_options.viewsReached.empty() || !UIManager::IsInstantiated()) return;
    const NavigationContextPtr front = UIManager::Instance()->NavigationManager()->CurrentViewContext();
    if (!front || front == _frontView.lock()) return;
    _frontView = front;
    std::ofstream(_options.viewsReached, std::ios::app)
        << front->ViewName() << '\t' << (_assisted ? "assisted" : "played") << '\n';
}

void Driver::Wait(double seconds) { Step(FramesIn(seconds)); }

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds) {
    for (int framesLeft = FramesIn(seconds); !condition(); --framesLeft) {
        if (framesLeft == 0) return false;
        Step();
    }
    return true;
}

void Driver::Tap(Vector2 position) { Drag(position, position, 0.03); }

void Driver::Drag(Vector2 from, Vector2 to, double seconds, double restSeconds) {
    Input::FeedTouch(Finger, TouchPhase::Began, from);
    Step();
    const int frames = std::max(1, FramesIn(seconds));
    for (int frame = 1; frame <= frames; ++frame) {
        const float progress = static_cast<float>(frame) / static_cast<float>(frames);
        if (from != to) Input::FeedTouch(Finger, TouchPhase::Moved, glm::mix(from, to, progress));
        Step();
    }
    Wait(restSeconds);
    Input::FeedTouch(Finger, TouchPhase::Ended, to);
    Step();
}

void Driver::Swipe(Vector2 direction) {
    Drag(Middle(), Middle() + direction * (0.3f * static_cast<float>(Screen::Width())), 0.06);
}

void Driver::DoubleTap() {
    Tap(Middle());
    Tap(Middle());
}

void Driver::Screenshot(const std::filesystem::path& file) {
    if (!_display) _display = Display::OpenOffscreen(_options.size);
    if (file.has_parent_path()) Files::CreateFolder(file.parent_path());
    Graphics::Capture(1, 4).SavePng(file);
    ThrowIfErrorsLogged();
}

void Driver::ThrowIfErrorsLogged() {
    const std::lock_guard lock(_errorsMutex);
    for (const std::string& error : std::exchange(_errors, {})) {
        const auto mentions = [&](const std::string& text) { return error.find(text) != std::string::npos; };
        if (std::ranges::none_of(_allowed, mentions)) throw DriveError("the game logged an error: " + error);
    }
}

void Driver::Quit() {
    _launch.Quit();
    ThrowIfErrorsLogged();
}

int Driver::FramesIn(double seconds) const { return static_cast<int>(std::lround(seconds * _options.framesPerSecond)); }

Vector2 Driver::Middle() const { return Vector2(_options.size) * 0.5f; }

}  // namespace Quarn::Corvane
