#pragma once

#include <functional>
#include <optional>

#include "engine/render/texture.h"

namespace Quarn {

/// A mipmapped texture made of pictures that can be decoded again, so that only the GPU keeps their pixels.
class PictureTexture : public Texture {
    QUARN_OBJECT(PictureTexture, Texture)

public:
    using Decode = std::function<Bitmap()>;
    static constexpr double IdleSeconds = 30;

    /// What no picture covers is undefined. `mostLevels` of mipmaps include the full size. `Alpha8` keeps only the
    /// pictures' alpha, for pictures that are white wherever they are not transparent.
    static PictureTexture* Create(Vector2Int size, int mostLevels = TextureOptions().mostLevels,
                                  TextureFormat format = TextureFormat::Rgba8);

    PictureTexture() : Texture(Bitmap()) {}

    /// `decodeAgain` gives the same bitmap, should the GPU's copy be gone.
    void Add(Vector2Int corner, Bitmap bitmap, Decode decodeAgain);
    /// From now on it gives up its pixels whenever it has not been drawn for that long.
    void ReleaseWhenIdle(double idleSeconds = IdleSeconds);
    bool IsOnGpu() const { return static_cast<bool>(_texture); }

    /// While on, a texture drawn from `afterSeconds` on keeps its pixels however long it then goes undrawn. For a
    /// stretch of play in which decoding a picture again would drop a frame, such as a run: what it shows now and then
    /// is held; what only its opening shows, such as the screens it leaves, and what it does not show are given up as
    /// usual; once switched off everything is as usual.
    static void KeepWhatIsDrawn(bool keep, double afterSeconds = 0);

    void Bind(int unit, TextureWrap wrap) override;

private:
    struct Picture {
        Vector2Int corner;
        std::optional<Bitmap> bitmap;  ///< Until its first upload.
        Decode decodeAgain;
    };

    void Upload(Picture& picture) const;
    void ReleaseIfIdle();

    std::vector<Picture> _pictures;
    size_t _uploaded = 0;
    int _mostLevels = 1;
    double _lastBound = 0;
    double _idleSeconds = IdleSeconds;
};

}  // namespace Quarn
