/*
 * Rebuilds the list of active cities whenever a profile is loaded or merged or the game data is
 * processed, then works out from it which city is featured, owned and selected. The featured city
 * is a pointer into the current list, while the selection is kept as an id and looked up again at
 * each use, so it survives a rebuild. Permanent ownership is read back from the wallet, except for
 * the built-in city, which is marked by hand. Changes reach the rest of the game through the
 * events.
 */
#include "meta/events/cities_manager.h"

#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "foundation/text/strings.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_manager.h"
#include "runner/world/theme/theme_system.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {

CitiesManager& AppManagers::Cities() { return AppManager<CitiesManager>(); }

// Setup reads both the game data and the profile, so it runs again when either changes. The data
// may be processed before there is a profile, which is why Setup and RefreshActiveCities check for
// null.
void CitiesManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &CitiesManager::Setup);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &CitiesManager::Setup);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &CitiesManager::Setup);
    AppManagers::Shop().PurchaseComplete.AddListener(this, &CitiesManager::OnPurchaseComplete);
}

// Products are compared by pointer, not by id. A city already owned is passed over, so its event
// is not raised a second time.
void CitiesManager::OnPurchaseComplete(const std::shared_ptr<ProductData>& product) {
    for (const MapCityPtr& city : _activeCities) {
        if (city->MapCityData->UnlockProduct == product && !city->IsPermanentlyOwned) SetCityPermanentlyOwned(city);
    }
}

// The list has to be rebuilt first, since the featured, built-in and selected cities are all
// looked up in it.
void CitiesManager::Setup() {
    RefreshActiveCities();
    DetermineCurrentlyFeaturedCity();
    if (const MapCityPtr builtIn = FallbackBundledCity()) SetCityPermanentlyOwned(builtIn);
    // A new player starts in the featured city; only a later season is a new one to be welcomed to.
    ProfileModel* profile = AppManagers::Profiles().Current();
    if (profile && !profile->UISeen().LastSeasonShownId) FlagFeaturedCityPopupAsShown();
    // Reached with no city when nothing was selected yet or when the selected one has left the
    // list.
    if (CurrentSelectedCity()) return;
    if (const MapCityPtr city = GetCurrentFallbackCity()) SetCurrentSelectedCity(city->ID());
}

void CitiesManager::RefreshActiveCities() {
    _activeCities.clear();
    // A bought city is known by its unlock in the wallet, which the profile keeps.
    const ProfileModel* profile = AppManagers::Profiles().Current();
    for (const auto& data : GameDataManager::Instance().Cities()->CityData) {
        if (!data->IsActive) continue;
        const MapCityPtr& city = _activeCities.emplace_back(std::make_shared<MapCity>(data));
        city->IsPermanentlyOwned =
            profile && data->UnlockProduct && profile->Wallet().OwnsProduct(data->UnlockProduct->Id);
    }
    // Listeners run before Setup has renewed the featured city or marked the built-in one as
    // owned.
    OnActiveCitiesChanged.Raise();
}

void CitiesManager::DetermineCurrentlyFeaturedCity() {
    const auto cities = GameDataManager::Instance().Cities();
    for (const auto& feature : cities->FeaturedCityData) {
        // The first slot that is happening wins, so the order of the data decides between slots
        // that overlap.
        if (AppManagers::Scheduler().GetTimeSlotStatus(feature->TimeSlot).Happening)
            return SetFeaturedCity(feature.get());
    }
    SetFeaturedCity(nullptr);
}

void CitiesManager::SetFeaturedCity(const FeatureCityData* featureData) {
    const MapCityPtr previous = _featuredCity;
    _featuredCity = featureData ? GetCity(featureData->FeaturedCityID) : nullptr;
    _featuredCityTimeSlot = featureData ? featureData->TimeSlot : nullptr;
    // Compares ids, because after a rebuild the same city is a new object and a pointer comparison
    // would report a change that did not happen.
    const bool isUnchanged = previous && featureData ? IsEqualsIgnoreCasing(previous->ID(), featureData->FeaturedCityID)
                                                     : !previous && !featureData;
    if (!isUnchanged) OnFeaturedCityChanged.Raise(previous, _featuredCity);
}

bool CitiesManager::IsWorldMapActive() const { return GameDataManager::Instance().Cities()->WorldMapActive; }

MapCityPtr CitiesManager::GetCity(std::string_view id) const {
    for (const MapCityPtr& city : _activeCities) {
        if (IsEqualsIgnoreCasing(city->ID(), id)) return city;
    }
    return nullptr;
}

MapCityPtr CitiesManager::FallbackBundledCity() const { return GetCity(ThemeSystem::GetBuiltInCityId()); }

std::string CitiesManager::GetFeaturedOrBuiltIn() const {
    const MapCityPtr city = GetCurrentFallbackCity();
    // The id is still given when the built-in city is not in the active list.
    return city ? city->ID() : ThemeSystem::GetBuiltInCityId();
}

void CitiesManager::SetCurrentSelectedCity(std::string id) {
    if (!_selectedCityId.empty() && IsEqualsIgnoreCasing(_selectedCityId, id)) return;
    _selectedCityId = std::move(id);
    // The listener gets null when the id is not that of an active city.
    OnCurrentSelectedCityChanged.Raise(CurrentSelectedCity());
}

void CitiesManager::SetCityPermanentlyOwned(const MapCityPtr& city) {
    city->IsPermanentlyOwned = true;
    OnCityOwnedStateChanged.Raise(city);
}

// The globe's labels and the city list show a trial in a look of its own, so they hear of it too.
void CitiesManager::SetCityTemporarilyOwned(const MapCityPtr& city) {
    city->IsTemporarilyOwned = true;
    OnCityOwnedStateChanged.Raise(city);
}

bool CitiesManager::ShouldShowNewFeaturedCityPopup() const {
    // Comparing pointers works here because both come from the same list once Setup has renewed
    // the featured city.
    if (!_featuredCity || CurrentSelectedCity() != _featuredCity) return false;
    return !IsEqualsIgnoreCasing(CurrentProfile().UISeen().LastSeasonShownId.value_or(""), _featuredCity->ID());
}

void CitiesManager::FlagFeaturedCityPopupAsShown() {
    if (_featuredCity) CurrentProfile().UISeen().SetLastSeenSeason(_featuredCity->ID());
}

}  // namespace Quarn::Corvane
