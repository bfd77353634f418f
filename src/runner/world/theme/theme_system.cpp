/*
 * Keeps track of the current city and drives the change to another. A request resets the route,
 * drops the previous sequence and builds a new one, whose end is reported through OnSequenceDone.
 * While a load runs, `_currentCity` already names the destination, and `_targetCity` tells that
 * the load is not over. Separate route steps run outside the sequence and reuse the loaded theme.
 */
#include "runner/world/theme/theme_system.h"

#include "engine/core/services.h"
#include "engine/text/locale.h"
#include "foundation/text/strings.h"
#include "runner/world/game_links.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/theme/theme_steps.h"
#include "serialization/settings/settings.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ThemeSettings) {
    type.Attribute(SettingsAttribute("theme_settings"));
    QUARN_FIELD(BuiltInCityID);
}

ThemeSystem& ThemeSystem::Instance() { return Service<ThemeSystem>(); }

ThemeSystem::ThemeSystem() : _loadingSequence(std::make_unique<ThemeSystemSequence>()) {}
ThemeSystem::~ThemeSystem() = default;

void ThemeSystem::Initialize() { _routeGenerationSystem = SystemProvider::GetSystem<RouteGenerationSystem>(); }

// Asking again for a city that is still loading keeps the watch running, so the time counts from
// the first request.
void ThemeSystem::TravelTo(const std::string& cityID) {
    if (!IsInCity(cityID) || _targetCity.empty()) _loadingWatch.Restart();
    TryToLoad(cityID, true);
}

void ThemeSystem::LoadFeaturedOrBuiltInCity() { TryToLoad(GetFeaturedOrBuiltInCityID(), false); }

void ThemeSystem::TryToLoad(const std::string& cityID, bool generate) {
    if (cityID.empty()) return;
    if (IsInCity(cityID)) {
        // A load of this city that is still under way reports for both requests.
        if (_targetCity.empty()) OnSequenceCompleted();
        return;
    }
    _targetCity = _currentCity = Locale::ToLower(cityID);
    _isRouteReady = false;
    _routeGenerationSystem->UnloadTheme();
    // Comes before the new steps are registered, since it empties the list and rewinds the index.
    _loadingSequence->Clean();

    // The order is the order of preference. ThemeLoading drops empty ids and repeats, so asking
    // for the built-in city with none featured leaves a single candidate.
    const auto loading =
        std::make_shared<ThemeLoading>(std::vector{_currentCity, GetFeaturedCityId(), GetBuiltInCityId()});
    _currentLoadStep = loading;
    _loadingSequence->Register(loading);
    _loadingSequence->Register(std::make_shared<ThemeActivate>(loading, _routeGenerationSystem));
    if (generate) _loadingSequence->Register(std::make_shared<ThemeGenerate>(_routeGenerationSystem));

    OnSequenceStarted.Raise(std::string(_currentCity));
    // A listener to OnSequenceStarted may have begun another travel. That one has replaced the
    // load step and started the sequence itself, so this one must not start it again.
    if (_currentLoadStep == loading) _loadingSequence->Execute([this] { OnSequenceCompleted(); });
}

// Compares the target with what was really loaded: asking for "paris" and falling back to "rome"
// counts as a failure, and "rome" becomes the current city. The target is cleared before the
// event, so listeners can start the next travel.
void ThemeSystem::OnSequenceCompleted() {
    _loadingWatch.Stop();
    const ThemeConfig* loaded = _currentLoadStep->Current();
    _currentCity = loaded ? loaded->GetCityId() : "";
    const bool success = IsInCity(std::exchange(_targetCity, ""));
    const std::string previousCity = std::exchange(_arrivedCity, _currentCity);
    GameLinks::LogCityTravel(previousCity, _loadingWatch.ElapsedMilliseconds(), success);
    OnSequenceDone.Raise(std::string(_currentCity));
}

void ThemeSystem::GenerateRoute() { RunRouteStep(nullptr); }

// A step that is dropped unfinished lets the busy layer go with it.
void ThemeSystem::WaitForNewRoute() {
    // Shared because std::function needs a callable that can be copied, and the guard must live as
    // long as the callback.
    auto busy = std::make_shared<BusyGuard>(BusyGuard::Layer());
    RunRouteStep([this, busy] {
        OnSequenceDone.RaiseGuarded(std::string(_currentCity));
        busy->Release();
    });
}

// The list owns the steps while they wait for the work queue. Finished ones are removed on the
// next call, not when they finish.
void ThemeSystem::RunRouteStep(std::function<void()> onDone) {
    _isRouteReady = false;
    std::erase_if(_routeSteps, [](const auto& step) { return !step->IsRunning(); });
    _routeSteps.emplace_back(std::make_shared<ThemeGenerate>(_routeGenerationSystem))->Execute(std::move(onDone));
}

void ThemeSystem::NotifyThemeLoaded(ThemeConfig* config) {
    _theme = config;
    OnThemeConfigLoaded.Raise(config);
}

float ThemeSystem::GetLoadingProgress() const { return _currentLoadStep ? _currentLoadStep->GetProgress() : 0.0f; }

// An empty id matches nothing, even when there is no current city.
bool ThemeSystem::IsInCity(std::string_view id) const { return !id.empty() && IsEqualsIgnoreCasing(id, _currentCity); }

bool ThemeSystem::HasTravelled() const { return !IsInCity(GetFeaturedCityId()) && !IsInCity(GetBuiltInCityId()); }

std::string ThemeSystem::GetFeaturedCityId() { return Locale::ToLower(GameLinks::FeaturedCityId()); }

std::string ThemeSystem::GetBuiltInCityId() { return Locale::ToLower(Settings::Fetch<ThemeSettings>()->BuiltInCityID); }

std::string ThemeSystem::GetFeaturedOrBuiltInCityID() {
    const std::string featured = GetFeaturedCityId();
    return featured.empty() ? GetBuiltInCityId() : featured;
}

// "paris" gives "icon_city_paris_01". An id that is passed in keeps its case.
std::string ThemeSystem::GetCityIconId(const std::string& cityId) {
    return fmt::format("icon_city_{}_01",
                       cityId.empty() || cityId == "default" ? GetFeaturedOrBuiltInCityID() : cityId);
}

}  // namespace Quarn::Corvane
