#pragma once

#include <string>
#include <string_view>

#include "assets/asset_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/texture.h"

namespace Quarn::Corvane {

/// Shows a loaded `Picture` on a `View`: tinted, and with a spinner, while it loads, and replaced by a default when it
/// fails. Without an `image` it takes the one on its node.
template <class Picture, class View, void (View::*Show)(Picture*)>
class PictureLoader : public AbstractAssetLoaderBehavior<Picture> {
    QUARN_TEMPLATE(PictureLoader, AssetLoaderBehaviorBase)

public:
    static void Describe(TypeBuilder<PictureLoader>& type) {
        QUARN_FIELD(_spinner);
        QUARN_FIELD(_image);
        QUARN_FIELD(_originalColor);
        QUARN_FIELD(_loadingColor);
        QUARN_FIELD(_defaultImage);
    }

    using AssetLoaderBehaviorBase::Request;
    void Request(std::string_view imageId, Picture* defaultImage) {
        _defaultImage = defaultImage;
        Request(imageId);
    }
    /// Shows the default image and drops the request.
    void Clear() {
        ShowPicture(_defaultImage);
        this->Clean();
    }

protected:
    void OnAwake() override { ImageView(); }

    void OnRequestStarted() override {
        ToggleSpinner(true);
        ImageView()->SetColor(_loadingColor);
    }

    void OnRequestStopped() override {
        if (View* view = ImageView()) view->SetColor(_originalColor);
        ToggleSpinner(false);
    }

    void OnRequestSuccess(Picture* asset) override {
        ShowPicture(asset);
        ToggleSpinner(false);
    }

    void OnRequestError() override {
        if (_defaultImage) ShowPicture(_defaultImage);
        ToggleSpinner(false);
    }

private:
    static constexpr float SpinnerSpeed = 100.0f;  ///< Degrees per second of unscaled time, clockwise.

    /// Also notes the view's own tint, the first time.
    Ref<View> ImageView() {
        SceneObjectExtensions::CacheComponent(*this->GetNode(), _image);
        if (_image && _originalColor == Color::Clear) _originalColor = _image->GetColor();
        return _image;
    }

    void ShowPicture(Picture* picture) {
        View& view = *ImageView();
        view.SetColor(_originalColor);
        (view.*Show)(picture);
    }

    void ToggleSpinner(bool active) {
        if (!_spinner) return;
        _spinner->SetEnabled(active);
        _spinning.Stop();
        if (active) _spinning = this->StartRoutine(Spin());
    }

    Routine Spin() {
        while (_spinner) {
            _spinner->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, _rotation});
            co_await NextFrame();
            _rotation -= SpinnerSpeed * Time::UnscaledDeltaTime();
        }
    }

    Ref<Image> _spinner;
    Ref<View> _image;
    Color _originalColor = Color::Clear;  ///< Clear stands for the view's own.
    Color _loadingColor{1.0f, 1.0f, 1.0f, 0.0f};
    Ref<Picture> _defaultImage;
    RoutineHandle _spinning;
    float _rotation = 0.0f;
};

/// Shows a sprite, by id or URL, on an `Image`.
class ImageLoader : public PictureLoader<Sprite, Image, &Image::SetSprite> {
    QUARN_OBJECT(ImageLoader, PictureLoader)
};

/// Shows a texture, by id, URL or social profile, on a `RawImage`.
class TextureLoader : public PictureLoader<Texture, RawImage, &RawImage::SetTexture> {
    QUARN_OBJECT(TextureLoader, PictureLoader)
};

/// Loads one fixed image when it is enabled.
class StaticImageLoader : public ImageLoader {
    QUARN_OBJECT(StaticImageLoader, ImageLoader)

protected:
    void OnInnerEnabled() override;

private:
    std::string _imageId;
};

}  // namespace Quarn::Corvane
