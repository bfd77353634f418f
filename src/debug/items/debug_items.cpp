/*
 * Gives debug menus their working parts: hiding by kind of build, granting currency, owning all
 * cities, opening a view by key and showing the runner's current chunk. The kind of build is one
 * value for the whole process, and an item reads it once, as it is created, so it has to be set
 * before menus are made. The chunk lookup stands apart from the label so that other code can use
 * it too.
 */
#include "debug/items/debug_items.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/cities_manager.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/game_links.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/route/route_generation_system.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

namespace DebugBuild {
namespace {
// This matches the default of _hideOn, so until Set is called an item with default settings is
// hidden.
DebugItemVisibility current = DebugItemVisibility::Store;
}

DebugItemVisibility Current() { return current; }
void Set(DebugItemVisibility kind) { current = kind; }

}  // namespace DebugBuild

QUARN_DESCRIBE(BaseDebugItem) { QUARN_FIELD(_hideOn); }
QUARN_DESCRIBE(AddCurrencyButton) {
    QUARN_FIELD(_currencyType);
    QUARN_FIELD(_addedAmount);
    QUARN_METHOD(AddCurrency);
}
QUARN_DESCRIBE(WorldMapDebugItem) { QUARN_METHOD(UnlockAllCitiesClicked); }
QUARN_DESCRIBE(UIViewTester) { QUARN_FIELD(_view, Required); }
QUARN_DESCRIBE(CurrentChunkLabel) {
    QUARN_FIELD(_chunkText, Required);
    QUARN_FIELD(_textFormat);
    QUARN_FIELD(_refreshRate);
    QUARN_METHOD(DisplayChunkName);
}

void BaseDebugItem::HideIfNeeded(DebugItemVisibility buildType) {
    // With _hideOn = Store | AdHoc (36), a Store build (32) gives 36 & 32 = 32 and hides the node,
    // while Enterprise (2) gives 0 and leaves it. Nothing here activates a node again.
    if ((_hideOn & buildType) == buildType) GetNode()->SetActive(false);
}

void AddCurrencyButton::AddCurrency() {
    AppManagers::Profiles().Current()->Wallet().AddCurrency(_currencyType, _addedAmount, RewardOrigin::Default);
}

void WorldMapDebugItem::UnlockAllCitiesClicked() {
    CitiesManager& cities = AppManagers::Cities();
    // A copy, since owning a city may rebuild the list.
    const std::vector<MapCityPtr> active = cities.GetCities();
    for (const MapCityPtr& city : active) {
        if (city && !city->IsPermanentlyOwned) cities.SetCityPermanentlyOwned(city);
    }
}

void UIViewTester::OnStart() { Scenes::KeepAcrossScenes(GetNode()); }

void UIViewTester::OnUpdate() {
    if (Input::KeyDown(Key::Digit0)) _view->NavigateToHere();
}

void CurrentChunkLabel::OnStart() {
    _timer = _refreshRate;
    DisplayChunkName();
}

void CurrentChunkLabel::OnUpdate() {
    _timer -= Time::UnscaledDeltaTime();
    // The timer restarts from the full rate, so a long frame causes one refresh and not several.
    if (_timer > 0) return;
    _timer = _refreshRate;
    DisplayChunkName();
}

const std::string* CurrentChunkName() {
    auto* routes = SystemProvider::GetSystem<RouteGenerationSystem>();
    const CharacterMotor* motor = GameLinks::MainMotor();
    if (!routes || !motor || !routes->Context().ChunkBuilder) return nullptr;
    const Chunk* chunk = routes->Context().ChunkBuilder->FindCurrentChunk(motor->WorldBodyCenterPosition());
    // The pointer refers to the node's own name, so copy the text if it must outlast the node.
    return chunk ? &chunk->GetNode()->Name() : nullptr;
}

void CurrentChunkLabel::DisplayChunkName() {
    const std::string* name = CurrentChunkName();
    // Without a chunk the label keeps its last text.
    if (!name) return;
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(*name);
    _chunkText->SetText(fmt::vformat(_textFormat, arguments));
}

}  // namespace Quarn::Corvane
