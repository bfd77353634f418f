/*
 * Loads the outfit configs of one character and tells the derived display how it went. Load turns
 * character, outfit and purpose into asset ids, registers them with a loader group and starts it;
 * the group then answers through HandleLoaded or HandleFailed. The purposes are part of those ids,
 * so SetLoadingPurpose belongs before Load.
 */
#include "presentation/character/base_character_display.h"

#include "assets/asset_loader.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(BaseCharacterDisplay) {
    QUARN_FIELD(_purpose);
    QUARN_FIELD(EnableFallback);
}

BaseCharacterDisplay::BaseCharacterDisplay() = default;
BaseCharacterDisplay::~BaseCharacterDisplay() = default;

void BaseCharacterDisplay::SetLoadingPurpose(OutfitVisualMode purpose,
                                             std::vector<OutfitVisualMode> additionalPurposes) {
    // Changing the purpose after a load makes GetLoadedOutfit look for ids that were not
    // registered.
    _purpose = purpose;
    _additionalPurposes = std::move(additionalPurposes);
}

void BaseCharacterDisplay::Load(const std::string& characterId, const std::string& outfitId) {
    Load(characterId, std::vector{outfitId});
}

void BaseCharacterDisplay::Load(const std::string& characterId, const std::vector<std::string>& outfitIds) {
    // Created at the first load and then kept, so the listeners are added once.
    if (!_assetLoader) {
        _assetLoader = std::make_unique<AbstractAssetLoaderGroup>(this);
        _assetLoader->OnRequestsSuccess.AddListener(this, &BaseCharacterDisplay::HandleLoaded);
        _assetLoader->OnRequestsError.AddListener(this, &BaseCharacterDisplay::HandleFailed);
    }
    // Lets go of the previous character's assets before the new ids are registered.
    _assetLoader->ReleaseAll();
    _loadedCharacterId = characterId;
    for (const std::string& outfitId : outfitIds) {
        const std::string id = OutfitBaseConfig::IdToOutfitConfig(characterId, outfitId, _purpose);
        // The fallback covers the main purpose alone; the additional ones have none. Two outfits
        // with one additional purpose make four registrations.
        if (EnableFallback) {
            _assetLoader->RegisterFallback<OutfitBaseConfig>(id, OutfitBaseConfig::FallbackId(_purpose));
        }
        _assetLoader->Register<OutfitBaseConfig>(id);
        for (const OutfitVisualMode purpose : _additionalPurposes) {
            _assetLoader->Register<OutfitBaseConfig>(
                OutfitBaseConfig::IdToOutfitConfig(characterId, outfitId, purpose));
        }
    }
    // Set before Load, or a load that finishes at once would have its Done overwritten.
    _loadingStatus = AssetLoadingStatus::Loading;
    _assetLoader->Load();
}

// Finds outfits of the main purpose for the character loaded last; null before the first load.
OutfitBaseConfig* BaseCharacterDisplay::GetLoadedOutfit(std::string_view outfitId) const {
    if (!_assetLoader) return nullptr;
    return _assetLoader->GetAsset<OutfitBaseConfig>(
        OutfitBaseConfig::IdToOutfitConfig(_loadedCharacterId, outfitId, _purpose));
}

bool BaseCharacterDisplay::IsFullyLoaded() const { return _assetLoader && _assetLoader->IsFullyLoaded(); }

void BaseCharacterDisplay::Clean() {
    // The loader stays with its listeners, so Load can be called again.
    if (_assetLoader) _assetLoader->ReleaseAll();
}

void BaseCharacterDisplay::HandleLoaded() {
    // Set before the hook runs, so that it already sees the new status.
    _loadingStatus = AssetLoadingStatus::Done;
    OnAssetsLoaded(_assetLoader->GetRawAssets<OutfitBaseConfig>());
}

void BaseCharacterDisplay::HandleFailed() {
    _loadingStatus = AssetLoadingStatus::Failed;
    OnAssetsFailed();
}

}  // namespace Quarn::Corvane
