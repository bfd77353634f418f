#include "assets/asset_types.h"

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/text/font.h"

namespace Quarn::Corvane {
namespace {

std::unique_ptr<Asset> LoadText(const AssetFile& file) { return std::make_unique<TextAsset>(file.Read()); }

const AssetFormat jsonFormat(".json", &TextAsset::StaticType, &LoadText);
const AssetFormat textFormat(".txt", &TextAsset::StaticType, &LoadText);

}  // namespace

QUARN_DESCRIBE(TextAsset) {}

QUARN_DESCRIBE_VALUE(FontStandIn) {
    QUARN_FIELD(Font, Required);
    QUARN_FIELD(StandIn, Required);
}

QUARN_DESCRIBE(FontAssetConfiguration) {
    QUARN_FIELD(RichText_FontAssets);
    QUARN_FIELD(StandIns);
}

}  // namespace Quarn::Corvane
