#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/scene/cache_behavior.h"
#include "presentation/character/outfit_configs.h"

namespace Quarn::Corvane {

class AbstractAssetLoaderGroup;

QUARN_ENUM(AssetLoadingStatus, Default, Loading, Done, Failed);

/// Loads the outfit configurations of a character. Each load replaces the one before.
class BaseCharacterDisplay : public CacheBehavior {
    QUARN_OBJECT(BaseCharacterDisplay, CacheBehavior)

public:
    BaseCharacterDisplay();
    ~BaseCharacterDisplay() override;

    void SetLoadingPurpose(OutfitVisualMode purpose, std::vector<OutfitVisualMode> additionalPurposes = {});
    void Load(const std::string& characterId, const std::string& outfitId);
    void Load(const std::string& characterId, const std::vector<std::string>& outfitIds);
    /// Null for one that is not loaded.
    OutfitBaseConfig* GetLoadedOutfit(std::string_view outfitId) const;
    bool IsFullyLoaded() const;
    AssetLoadingStatus LoadingStatus() const { return _loadingStatus; }
    /// Lets go of what is loaded or loading.
    void Clean();

    bool EnableFallback = false;  ///< A missing outfit shows as a silhouette instead of failing.

protected:
    /// For each outfit the configuration of the purpose, then those of the additional purposes.
    virtual void OnAssetsLoaded(const std::vector<OutfitBaseConfig*>& outfits) = 0;
    virtual void OnAssetsFailed() = 0;

    OutfitVisualMode Purpose() const { return _purpose; }

private:
    void HandleLoaded();
    void HandleFailed();

    OutfitVisualMode _purpose = OutfitVisualMode::Menu;

    std::vector<OutfitVisualMode> _additionalPurposes;
    std::unique_ptr<AbstractAssetLoaderGroup> _assetLoader;
    std::string _loadedCharacterId;
    AssetLoadingStatus _loadingStatus = AssetLoadingStatus::Default;
};

}  // namespace Quarn::Corvane
