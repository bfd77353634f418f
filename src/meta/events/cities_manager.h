#pragma once

#include "app/app_managers.h"
#include "content/data/run_data.h"
#include "engine/core/event.h"

namespace Quarn::Corvane {

/// A city of the world map. Each rebuild of the list replaces it; a bought city stays owned, one tried for a video
/// does not.
struct MapCity {
    const std::string& ID() const { return MapCityData->ID; }
    bool IsOwned() const { return IsPermanentlyOwned || IsTemporarilyOwned; }

    std::shared_ptr<CityData> MapCityData;
    bool IsPermanentlyOwned = false;
    bool IsTemporarilyOwned = false;
};

using MapCityPtr = std::shared_ptr<MapCity>;

/// The active cities, and which of them is featured, selected and owned. Only purchases are stored, in the wallet.
/// Ids ignore case, and
/// any city in an answer or an event may be null.
class CitiesManager : public Tracked {
public:
    void Initialize();
    /// Rebuilds the list, and makes sure of a selection.
    void Setup();
    void RefreshCityStates() { DetermineCurrentlyFeaturedCity(); }

    bool IsWorldMapActive() const;
    const std::vector<MapCityPtr>& GetCities() const { return _activeCities; }
    MapCityPtr GetCity(std::string_view id) const;

    const MapCityPtr& FeaturedCity() const { return _featuredCity; }
    const std::shared_ptr<TimeSlotData>& FeaturedCityTimeSlot() const { return _featuredCityTimeSlot; }
    /// The city whose theme is part of the application.
    MapCityPtr FallbackBundledCity() const;
    /// The featured city, else the built-in one.
    MapCityPtr GetCurrentFallbackCity() const { return _featuredCity ? _featuredCity : FallbackBundledCity(); }
    std::string GetFeaturedOrBuiltIn() const;

    const std::string& SelectedCityId() const { return _selectedCityId; }
    MapCityPtr CurrentSelectedCity() const { return GetCity(_selectedCityId); }
    void SetCurrentSelectedCity(std::string id);

    void SetCityPermanentlyOwned(const MapCityPtr& city);
    /// For a trial, until the cities are next rebuilt.
    void SetCityTemporarilyOwned(const MapCityPtr& city);

    /// The player is in the featured city and has not been welcomed there.
    bool ShouldShowNewFeaturedCityPopup() const;
    void FlagFeaturedCityPopupAsShown();

    /// The previous one, then the new one.
    Event<MapCityPtr, MapCityPtr> OnFeaturedCityChanged;
    Event<MapCityPtr> OnCurrentSelectedCityChanged;
    /// A city became owned, for good or on trial.
    Event<MapCityPtr> OnCityOwnedStateChanged;
    Event<> OnActiveCitiesChanged;

private:
    void OnPurchaseComplete(const std::shared_ptr<ProductData>& product);
    void RefreshActiveCities();
    void DetermineCurrentlyFeaturedCity();
    void SetFeaturedCity(const FeatureCityData* featureData);

    std::vector<MapCityPtr> _activeCities;
    MapCityPtr _featuredCity;
    std::shared_ptr<TimeSlotData> _featuredCityTimeSlot;
    std::string _selectedCityId;
};

}  // namespace Quarn::Corvane
