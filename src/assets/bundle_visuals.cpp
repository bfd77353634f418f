/*
 * Loads icons and menu models whose addresses are made from a format and an id, which may come
 * from the current season. An item visual set requests both through a fresh loader group and tells
 * its callback whether that succeeded. A currency also loads an icon of its own and reports only
 * when its packs are complete too. Reloading starts with a cleanup, which resets the completion
 * flags but leaves the last icon and model in place.
 */
#include "assets/bundle_visuals.h"

#include "assets/current_season.h"
#include "content/data/progression_data.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "foundation/text/composite_format.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "ItemVisuals";

// The pointer to member picks which id to read. The fallback serves both when no season is on and
// when the season leaves that id empty.
std::string SeasonalId(std::string SeasonHuntData::* id, std::string fallback) {
    const auto season = CurrentSeasonData();
    return season && !((*season).*id).empty() ? (*season).*id : fallback;
}

std::string SeasonalCurrencyId() { return SeasonalId(&SeasonHuntData::CurrencyVisualsId, "event_coin_purple"); }

std::string_view OrNull(std::string_view address) { return address.empty() ? "null" : address; }

}  // namespace

QUARN_DESCRIBE(BundleItemVisualSet) {
    QUARN_FIELD(_iconAddressFormat);
    QUARN_FIELD(_menuModelAddressFormat);
}

void BundleItemVisualSet::ReloadAssets(Delegate<bool> onDoneLoading) {
    CleanupAssets();
    _onDoneLoading = std::move(onDoneLoading);
    // Both addresses are stored because OnLoaded must look the assets up under the strings
    // registered here. Building them again there could give another id if the season had changed
    // meanwhile.
    _currentIconAddress = CompositeFormat(_iconAddressFormat, GetVisualsId());
    _currentMenuModelAddress = CompositeFormat(_menuModelAddressFormat, GetVisualsId());

    _assetLoader = std::make_shared<AbstractAssetLoaderGroup>(this);
    _assetLoader->OnRequestsSuccess.AddListener(this, &BundleItemVisualSet::OnLoaded);
    _assetLoader->OnRequestsError.AddListener(this, &BundleItemVisualSet::OnFailed);
    _assetLoader->Register<Sprite>(_currentIconAddress);
    _assetLoader->Register<Node>(_currentMenuModelAddress);
    _assetLoader->Load();
}

void BundleItemVisualSet::CleanupAssets() {
    _assetLoader.reset();
    _isComplete = false;
}

void BundleItemVisualSet::OnLoaded() {
    _currentIcon = _assetLoader->GetAsset<Sprite>(_currentIconAddress);
    _currentMenuModel = _assetLoader->GetAsset<Node>(_currentMenuModelAddress);
    // Set before the callback, because BundleCurrencyVisuals::NotifyIfComplete reads it through
    // IsComplete during that call.
    _isComplete = true;
    _onDoneLoading(true);
}

void BundleItemVisualSet::OnFailed() {
    EngineLog::Error(LogTag, "Failed to load visuals with ids: {} (Icon) and / or {} (Model) ",
                     OrNull(_currentIconAddress), OrNull(_currentMenuModelAddress));
    _currentIcon = nullptr;
    _onDoneLoading(false);
}

QUARN_DESCRIBE(BundleSeasonHuntTokenVisualSet) {}

std::string BundleSeasonHuntTokenVisualSet::GetVisualsId() const {
    return SeasonalId(&SeasonHuntData::SeasonTokenId, "default");
}

QUARN_DESCRIBE(BundleSeasonalCurrencyVisualSet) {}

std::string BundleSeasonalCurrencyVisualSet::GetVisualsId() const { return SeasonalCurrencyId(); }

QUARN_DESCRIBE(BundleCurrencyPackVisuals) { QUARN_FIELD(_itemVisualSet); }

QUARN_DESCRIBE(BundleCurrencyVisuals) {
    QUARN_FIELD(_iconAddressFormat, Required);
    QUARN_FIELD(_addressType);
    QUARN_FIELD(_packs);
}

BundleCurrencyVisuals::BundleCurrencyVisuals() : _assetLoader(this, true) {
    _assetLoader.OnRequestSuccess.AddListener(this, &BundleCurrencyVisuals::OnIconLoaded);
    _assetLoader.OnRequestError.AddListener(this, &BundleCurrencyVisuals::OnIconFailed);
}

void BundleCurrencyVisuals::PreloadAssets(Delegate<CurrencyType> onDone) {
    // All let go first, so that an icon that is there at once does not find the last load's packs complete.
    CleanupAssets();
    _onAssetsRefreshedCallback = std::move(onDone);
    _assetLoader.Request(GetVisualAddress(_addressType, _iconAddressFormat));
    for (BundleCurrencyPackVisuals& pack : _packs) pack.ReloadAssets({this, &BundleCurrencyVisuals::NotifyIfComplete});
}

void BundleCurrencyVisuals::CleanupAssets() {
    _isDone = false;
    _assetLoader.ClearRequest();
    for (BundleCurrencyPackVisuals& pack : _packs) pack.CleanupAssets();
}

// Default takes the format itself as the finished address, while Season fills its placeholder with
// the season's currency id.
std::string BundleCurrencyVisuals::GetVisualAddress(CurrencyVisualAddressType type, std::string_view format) {
    if (type == CurrencyVisualAddressType::Default) return std::string(format);
    if (type == CurrencyVisualAddressType::Season) return CompositeFormat(format, SeasonalCurrencyId());
    throw std::out_of_range("There is no address type " + EnumName(type) + ".");
}

void BundleCurrencyVisuals::OnIconLoaded(Sprite* icon) {
    _isDone = true;
    _currentIcon = icon;
    NotifyIfComplete();
}

void BundleCurrencyVisuals::OnIconFailed() {
    EngineLog::Error(LogTag, "Failed to load currency icon with id {}",
                     GetVisualAddress(_addressType, _iconAddressFormat));
    // A failed icon counts as done with a null sprite, so that it does not keep the currency from
    // completing.
    OnIconLoaded(nullptr);
}

// Runs after the icon and after each pack's answer, so whichever comes last triggers the callback.
// With two packs, the icon and one pack leave all_of false until the second has loaded. Without
// packs all_of is true and the icon alone decides.
void BundleCurrencyVisuals::NotifyIfComplete() const {
    if (_isDone && std::ranges::all_of(_packs, &BundleCurrencyPackVisuals::IsComplete))
        _onAssetsRefreshedCallback(Type());
}

QUARN_DESCRIBE(BundleRewardVisuals) { QUARN_FIELD(_rewardType); }

void BundleRewardVisuals::PreloadAssets(Delegate<Corvane::RewardType> onDone) {
    // Captures the caller's callback by value, because the set may answer after this method has
    // returned.
    const auto onSetDone = [this, onDone](bool success) {
        if (success) onDone(_rewardType);
    };
    VisualSet().ReloadAssets({this, onSetDone});
}

QUARN_DESCRIBE(BundleSeasonHuntTokenRewardVisuals) { QUARN_FIELD(_itemVisualSet); }

}  // namespace Quarn::Corvane
