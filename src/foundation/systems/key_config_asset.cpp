#include "foundation/systems/key_config_asset.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ConfigAssetWithName) {}
QUARN_DESCRIBE(KeyConfigAsset) {}

}  // namespace Quarn::Corvane
