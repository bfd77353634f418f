/*
 * Describes the texture field and marks the vertices dirty on every set, changed or not.
 */
#include "engine/canvas/raw_image.h"

#include "engine/reflection/describe.h"
#include "engine/render/texture.h"

namespace Quarn {

QUARN_DESCRIBE(RawImage) { QUARN_FIELD(_texture); }

void RawImage::SetTexture(Texture* texture) {
    _texture = texture;
    SetVerticesDirty();
}

}  // namespace Quarn
