#include "content/data/item_data.h"
#include "serialization/json/json_api.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using ShippedGameDataTest = EngineTest;

TEST_F(ShippedGameDataTest, HasEverySection) {
    const JsonDictPtr document = JsonApi::ReflectionSerializeDom(LoadTestGameData()).AsDict();
    EXPECT_EQ(document->size(), 28u);
    for (const auto& [name, section] : *document) EXPECT_FALSE(section.IsNull()) << name;
    EXPECT_EQ(GameDataManager::Instance().Characters()->GetCharacter("kestin")->GetDefaultOutfitId(), "default");
}

}  // namespace
}  // namespace Quarn::Corvane
