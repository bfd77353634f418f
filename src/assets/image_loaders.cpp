/*
 * Requests the fixed image when its loader is enabled, unless the id is empty.
 */
#include "assets/image_loaders.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ImageLoader) {}

QUARN_DESCRIBE(TextureLoader) {}

QUARN_DESCRIBE(StaticImageLoader) { QUARN_FIELD(_imageId); }

void StaticImageLoader::OnInnerEnabled() {
    if (!_imageId.empty()) Request(_imageId);
}

}  // namespace Quarn::Corvane
