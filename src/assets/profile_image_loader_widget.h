#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "online/social/profile_image_size.h"

namespace Quarn::Corvane {

class MetaPlayer;
class TextureLoader;

/// Shows a player's social picture, or one of the game's own where that cannot be had.
class ProfileImageLoaderWidget : public Component {
    QUARN_OBJECT(ProfileImageLoaderWidget, Component)

public:
    /// The player may be null.
    void SetData(std::shared_ptr<const MetaPlayer> player, ProfileImageSize size, bool load = true);
    void LoadImage();
    void ReleaseImageLoad();

protected:
    void OnDestroy() override { ReleaseImageLoad(); }

private:
    std::string FallbackImageId() const;
    /// The picture that stands for the player: that of the character they run with, where it has one.
    std::string MyImageId() const;

    Ref<TextureLoader> _assetLoader;
    std::string _meImageId;
    std::vector<std::string> _fallbackImages;
    std::shared_ptr<const MetaPlayer> _metaPlayer;
    ProfileImageSize _imageSize = ProfileImageSize::Small;
};

}  // namespace Quarn::Corvane
