/*
 * Asks for the current season's token asset by a name built from its id, with a default token
 * registered as the fallback. One loader asks for the preview picture; the other asks for the
 * model, replaces the one it had and raises an event once the new one is below its node.
 */
#include "assets/season_token_loaders.h"

#include "assets/current_season.h"
#include "content/data/progression_data.h"
#include "engine/text/locale.h"

namespace Quarn::Corvane {
namespace {

/// Requests the token's asset, with the default token's as its fallback.
void RequestToken(AssetLoaderBehaviorBase& loader, const SeasonHuntData& season, std::string_view suffix) {
    // An id of "Frost" with the suffix "_preview" gives "hunt_token_frost_preview", with
    // "hunt_token_default_preview" as its fallback.
    const std::string id = Locale::ToLower(fmt::format("hunt_token_{}{}", season.SeasonTokenId, suffix));
    loader.RegisterAssetFallback(id, fmt::format("hunt_token_default{}", suffix));
    loader.Request(id);
}

}  // namespace

QUARN_DESCRIBE(SeasonHuntTokenImageLoader) { QUARN_METHOD(LoadToken); }

void SeasonHuntTokenImageLoader::LoadToken() {
    if (const auto season = CurrentSeasonData()) RequestToken(*this, *season, "_preview");
}

QUARN_DESCRIBE(SeasonHuntTokenLoader) {
    QUARN_FIELD(_loadOnEnable);
    QUARN_FIELD(_setLayer);
    QUARN_METHOD(LoadToken);
}

void SeasonHuntTokenLoader::LoadToken() {
    const auto season = CurrentSeasonData();
    if (!season) return;
    // The member is null before the request goes out, so `CurrentSeasonToken` does not hand out
    // the old model while the new one loads.
    Destroy(std::exchange(_currentSeasonToken, nullptr));
    Clean();
    RequestToken(*this, *season, "");
}

void SeasonHuntTokenLoader::OnInnerEnabled() {
    if (_loadOnEnable) LoadToken();
}

void SeasonHuntTokenLoader::OnRequestSuccess(Node* asset) {
    // The asset is delivered again each time this is enabled.
    Destroy(_currentSeasonToken);
    _currentSeasonToken = Instantiate(asset, GetNode());
    if (_setLayer) _currentSeasonToken->SetLayerRecursively(GetNode()->Layer());
    // Raised last, so a listener that reads `CurrentSeasonToken` finds the new model.
    OnTokenLoaded.Raise();
}

}  // namespace Quarn::Corvane
