/*
 * Runs the stages of a travel between cities: load a theme, activate it, generate a route. A
 * sequence hands each step a callback that starts the next one, and a step may call Finish at once
 * or from a later event. Clean drops the callbacks, so an abandoned step can no longer move the
 * sequence on.
 */
#include "runner/world/theme/theme_steps.h"

#include <algorithm>

#include "runner/world/game_links.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

namespace {
constexpr std::string_view LogTag = "ThemeSystem";
}

void ThemeSystemStep::Execute(std::function<void()> callback) {
    // Whoever hears that a travel is over may start the next one, which lets go of this step.
    const auto keepAlive = shared_from_this();
    // Stored before OnExecute, because a step may finish inside that call.
    _callback = std::move(callback);
    _isRunning = true;
    OnExecute();
}

// Takes the callback out before calling it, so a second Finish, or one after Clean, calls nothing.
void ThemeSystemStep::Finish() {
    const auto keepAlive = shared_from_this();
    _isRunning = false;
    if (const auto callback = std::exchange(_callback, nullptr)) callback();
}

void ThemeSystemSequence::Execute(std::function<void()> callback) {
    _callback = std::move(callback);
    ExecuteNext();
}

// The index starts at -1, so the first call runs step 0. The final callback is copied because it
// may start a new travel, which replaces `_callback` while it is running.
void ThemeSystemSequence::ExecuteNext() {
    if (++_index < std::ssize(_steps)) {
        _steps[_index]->Execute([this] { ExecuteNext(); });
    } else if (const auto callback = _callback) {
        callback();
    }
}

void ThemeSystemSequence::Clean() {
    for (const auto& step : std::exchange(_steps, {})) step->Clean();
    _index = -1;
}

// Chains the fallbacks: "paris", "rome", "paris" gives "paris_config" with "rome_config" behind
// it. At least one id must remain, since OnExecute requests the front one.
ThemeLoading::ThemeLoading(const std::vector<std::string>& cityIds) {
    for (const std::string& cityId : cityIds) {
        const std::string id = cityId + "_config";
        if (cityId.empty() || std::ranges::count(_ids, id) > 0) continue;
        if (!_ids.empty()) _loader.RegisterAssetFallback(_ids.back(), id);
        _ids.push_back(id);
    }
}

void ThemeLoading::OnExecute() {
    _loader.OnRequestSuccess.AddListener(this, &ThemeLoading::HandleSuccess);
    _loader.OnRequestError.AddListener(this, &ThemeLoading::HandleError);
    _loader.Request(_ids.front());
}

void ThemeLoading::Clean() {
    ThemeSystemStep::Clean();
    _loader.OnRequestSuccess.RemoveListeners(this);
    _loader.OnRequestError.RemoveListeners(this);
    _loader.ClearFallbacks();
    _loader.ClearRequest();
}

// Listeners to the notification may start another travel and clean this step, so it holds on to
// itself. Finish then finds no callback.
void ThemeLoading::HandleSuccess(ThemeConfig* config) {
    const auto keepAlive = shared_from_this();
    _current = config;
    ThemeSystem::Instance().NotifyThemeLoaded(config);
    Finish();
}

// Finishes too, with `Current()` still null, so the sequence reaches its end and ThemeActivate
// skips its work.
void ThemeLoading::HandleError() {
    EngineLog::Error(LogTag, "No city could be loaded. Tried {}", fmt::join(_ids, ", "));
    Finish();
}

ThemeActivate::ThemeActivate(std::shared_ptr<ThemeLoading> loading, RouteGenerationSystem* routeGeneration)
    : _loading(std::move(loading)), _routeGeneration(routeGeneration) {}

void ThemeActivate::OnExecute() {
    if (ThemeConfig* config = _loading->Current()) {
        GameLinks::SelectCity(config->GetCityId());
        _routeGeneration->PrepareTheme(config);
    }
    Finish();
}

ThemeGenerate::ThemeGenerate(RouteGenerationSystem* routeGeneration) : _routeGeneration(routeGeneration) {}

// Listens before the work is queued, so that an early end is not missed. When no route can be
// prepared, it finishes by hand instead of waiting.
void ThemeGenerate::OnExecute() {
    WorkerQueue::Instance()->OnWorkDone.AddListener(this, &ThemeGenerate::HandleWorkDone);
    if (_routeGeneration->PrepareRoute()) return;
    EngineLog::Error(LogTag, "The route is empty: it has no city or no first section");
    HandleWorkDone();
}

void ThemeGenerate::Clean() {
    ThemeSystemStep::Clean();
    WorkerQueue::Instance()->OnWorkDone.RemoveListeners(this);
}

void ThemeGenerate::HandleWorkDone() {
    WorkerQueue::Instance()->OnWorkDone.RemoveListeners(this);
    ThemeSystem::Instance().NotifyOnRouteGenerated();
    Finish();
}

}  // namespace Quarn::Corvane
