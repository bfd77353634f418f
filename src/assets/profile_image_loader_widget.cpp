#include "assets/profile_image_loader_widget.h"

#include "app/app_managers.h"
#include "assets/asset_catalog.h"
#include "assets/image_loaders.h"
#include "engine/render/texture.h"
#include "meta/competitions/meta_player.h"
#include "meta/economy/items/characters_manager.h"
#include "online/auth/auth_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ProfileImageLoaderWidget) {
    QUARN_FIELD(_assetLoader, Required);
    QUARN_FIELD(_meImageId);
    QUARN_FIELD(_fallbackImages);
}

void ProfileImageLoaderWidget::SetData(std::shared_ptr<const MetaPlayer> player, ProfileImageSize size, bool load) {
    ReleaseImageLoad();
    _metaPlayer = std::move(player);
    _imageSize = size;
    if (load) LoadImage();
}

void ProfileImageLoaderWidget::LoadImage() {
    if (!_metaPlayer) return;
    _assetLoader->Clean();
    _assetLoader->CleanFallbacks();
    const auto socialId = AppManagers::Auth().SocialIntegration().GetValidProvider(*_metaPlayer);
    if (!socialId) {
        _assetLoader->Request(FallbackImageId());
        return;
    }
    const std::string provider = AuthProviderExtensions::ToAuthProvider(socialId->provider).ID;
    _assetLoader->RegisterAssetFallback(
        TextureLoader::GetSocialProviderImageKey(provider, socialId->id, EnumName(_imageSize)), FallbackImageId());
    _assetLoader->RequestSocialProviderImage(provider, socialId->id, _imageSize);
}

void ProfileImageLoaderWidget::ReleaseImageLoad() {
    if (_assetLoader) _assetLoader->Clean();
}

std::string ProfileImageLoaderWidget::FallbackImageId() const {
    if (dynamic_cast<const DefaultLeaderboardMetaPlayer*>(_metaPlayer.get())) {
        return fmt::format("{0}_profile_image", _metaPlayer->Name);
    }
    const std::string mine = MyImageId();
    if (_metaPlayer->IsMe) return mine;
    if (_fallbackImages.empty()) return _meImageId;
    // A rival keeps its face whoever the player runs with. Nobody else wears the player's own face, so that a ladder
    // or a board never seems to hold the player twice: the one rival whose face that is takes the one the player left.
    const size_t count = _fallbackImages.size();
    const size_t index = static_cast<size_t>(_metaPlayer->FallbackProfileImageIndex) % count;
    if (_fallbackImages[index] != mine) return _fallbackImages[index];
    if (_meImageId != mine) return _meImageId;
    return _fallbackImages[(index + 1) % count];
}

std::string ProfileImageLoaderWidget::MyImageId() const {
    // The player looks like the character they run with, where that one has a picture of this kind.
    const auto character = AppManagers::Characters().GetSelectedCharacter();
    const std::string chosen = character ? fmt::format("{0}_profile_image", character->ID()) : std::string();
    return character && AssetCatalog::Instance().Find<Texture>(chosen) ? chosen : _meImageId;
}

}  // namespace Quarn::Corvane
