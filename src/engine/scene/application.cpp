/*
 * Sets up and tears down the engine's shared state around one current application, and drives each
 * frame as a fixed sequence. Phase listeners, world updates, tasks and routines alternate in that
 * sequence, so a system sees the results of the steps before its own.
 */
#include "engine/scene/application.h"

#include "engine/core/schedulers.h"
#include "engine/core/time.h"
#include "engine/resources/asset_store.h"
#include "engine/scene/world.h"

namespace Quarn {
namespace {

Application* currentApplication = nullptr;

void EndCoroutines() {
    Detail::TaskScheduler::Instance().End();
    RoutineRunner::Instance().End();
}

}  // namespace

struct Application::Parts {
    World world;
    AssetStore assets;
};

Application::Application(ApplicationOptions options) : _parts(std::make_unique<Parts>()) {
    currentApplication = this;
    Time::Reset();
    Detail::TaskScheduler::Instance().Begin(options.inlineWorkers);
}

Application::~Application() {
    // Set first, so that code run by the teardown already sees IsQuitting. Scenes go while
    // services and assets still exist; the second DestroyScenes takes any that unload hooks or
    // service destructors made.
    _quitting = true;
    EndCoroutines();
    _parts->world.DestroyScenes();
    _parts->assets.RunUnloadHooks();
    EndCoroutines();
    Detail::DestroyServices();
    _parts->world.DestroyScenes();
    _parts->world.DestroyTemplates();
    _parts->assets.Clear();
    // The destructors above may have started tasks or asked for services once more.
    EndCoroutines();
    Detail::DestroyServices();
    // The pointer is cleared only afterwards, so Current still works while the assets and then the
    // world are destroyed.
    _parts.reset();
    currentApplication = nullptr;
}

Application& Application::Current() {
    if (!currentApplication) throw std::logic_error("There is no Application.");
    return *currentApplication;
}

bool Application::Exists() { return currentApplication != nullptr; }

void Application::RunFrame(float seconds) {
    const auto run = [this](FramePhase phase) { Phase(phase).RaiseGuarded(); };
    Time::BeginFrame(seconds);
    run(FramePhase::Input);
    _parts->world.Update();
    Detail::TaskScheduler::Instance().Update();
    RoutineRunner::Instance().Update(false);
    run(FramePhase::Tweens);
    run(FramePhase::Animation);
    run(FramePhase::Triggers);
    _parts->world.LateUpdate();
    run(FramePhase::LateTweens);
    run(FramePhase::Effects);
    run(FramePhase::Layout);
    run(FramePhase::Draw);
    Detail::TaskScheduler::Instance().EndFrame();
    RoutineRunner::Instance().Update(true);
    // Comes last, so that doomed objects last through Draw and the end-of-frame routines.
    _parts->world.DestroyDoomed();
}

void Application::SetFocus(bool hasFocus) {
    if (std::exchange(_hasFocus, hasFocus) != hasFocus) OnFocus.RaiseGuarded(hasFocus);
}

void Application::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) OnPause.RaiseGuarded(paused);
}

void Application::Quit() {
    _quitRequested = true;
    // The flag is set before the event is raised, so a listener that calls Quit again does not
    // raise it twice.
    if (!std::exchange(_quitting, true)) OnQuit.RaiseGuarded();
}

}  // namespace Quarn
