#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class RouteGenerationSystem;
class ThemeConfig;
class ThemeGenerate;
class ThemeLoading;
class ThemeSystemSequence;

struct ThemeSettings : Record {
    QUARN_RECORD(ThemeSettings, Record)

    /// Loaded when no city is featured, and the last resort of every load.
    std::string BuiltInCityID = "newYork";
};

/// Knows which city is loaded, and travels to another: load its theme, activate it, start a route.
/// City ids may be given in any case, and come back in lower case.
class ThemeSystem : public Tracked {
public:
    static ThemeSystem& Instance();

    ThemeSystem();
    ~ThemeSystem();

    void Initialize();

    /// Ends in `OnSequenceDone`, at once when the city is there already. It abandons a travel to another city.
    /// A city that fails to load gives way to the featured one, and that to the built-in one.
    void TravelTo(const std::string& cityID);
    /// Loads and activates, but starts no route.
    void LoadFeaturedOrBuiltInCity();
    void GenerateRoute();
    /// The same behind the busy overlay, ending in `OnSequenceDone`.
    void WaitForNewRoute();

    void NotifyThemeLoaded(ThemeConfig* config);
    void NotifyOnRouteGenerated() { _isRouteReady = true; }

    /// The city that is shown or being loaded; empty when there is none.
    const std::string& CurrentCity() const { return _currentCity; }
    /// The theme that was loaded last, or null.
    ThemeConfig* Theme() const { return _theme; }
    bool IsRouteReady() const { return _isRouteReady; }
    /// From 0 to 1.
    float GetLoadingProgress() const;
    bool IsInCity(std::string_view id) const;
    /// Whether the current city is neither the featured nor the built-in one.
    bool HasTravelled() const;

    /// Empty when no city is featured.
    static std::string GetFeaturedCityId();
    static std::string GetBuiltInCityId();
    static std::string GetFeaturedOrBuiltInCityID();
    /// An empty id and "default" stand for the featured or built-in city.
    static std::string GetCityIconId(const std::string& cityId);

    Event<ThemeConfig*> OnThemeConfigLoaded;
    Event<std::string> OnSequenceStarted;
    /// With the city that was actually loaded; empty when none could be.
    Event<std::string> OnSequenceDone;

private:
    void TryToLoad(const std::string& cityID, bool generate);
    void OnSequenceCompleted();
    void RunRouteStep(std::function<void()> onDone);

    Ref<RouteGenerationSystem> _routeGenerationSystem;
    std::string _currentCity;
    std::string _targetCity;   ///< Empty unless a load is under way.
    std::string _arrivedCity;  ///< Where the last load ended: the city a travel comes from.
    Ref<ThemeConfig> _theme;
    bool _isRouteReady = false;
    std::unique_ptr<ThemeSystemSequence> _loadingSequence;
    std::shared_ptr<ThemeLoading> _currentLoadStep;
    std::vector<std::shared_ptr<ThemeGenerate>> _routeSteps;  ///< Those that run outside the sequence.
    Stopwatch _loadingWatch;
};

}  // namespace Quarn::Corvane
