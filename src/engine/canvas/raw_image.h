#pragma once

#include "engine/canvas/graphic.h"

namespace Quarn {

/// Draws a whole texture, such as a download or what a camera rendered, or without one a plain rectangle.
class RawImage : public Graphic {
    QUARN_OBJECT(RawImage, Graphic)

public:
    Texture* MainTexture() override { return _texture; }
    void SetTexture(Texture* texture);

private:
    Ref<Texture> _texture;
};

}  // namespace Quarn
