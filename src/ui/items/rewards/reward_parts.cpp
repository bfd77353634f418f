/*
 * Looks up visuals, packs, loot boxes and names for the reward views, which can then skip an item
 * instead of failing when its data is absent. Pointer results may be null, so callers test them.
 */
#include "ui/items/rewards/reward_parts.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "localization/localization_helper.h"
#include "meta/economy/currency.h"
#include "meta/economy/items/boards_manager.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane::RewardParts {

const BaseCurrencyVisuals* FindCurrencyVisuals(const UIItemVisualsSystem& system, CurrencyType type) {
    const BaseCurrencyVisuals* visuals = system.GetCurrencyVisuals(type);
    if (!visuals) UILog().ErrorFormat("The currency {0} has no visuals.", type);
    return visuals;
}

const BaseCurrencyPackVisuals* FindPack(const BaseCurrencyVisuals& visuals, int amount) {
    // No amount has no pack, and wants none: the currency's own icon stands for it.
    if (amount == 0) return nullptr;
    const BaseCurrencyPackVisuals* pack = visuals.GetPackVisuals(amount);
    if (!pack) UILog().ErrorFormat("The currency {0} has no pack for the amount {1}.", visuals.Type(), amount);
    return pack;
}

// For an unknown id, the details view hides its text and the reward view shows no model.
std::shared_ptr<LootBoxData> FindLootBox(const std::string& id) {
    auto box = GameDataManager::Instance().LootBoxes()->GetLootBoxData(id);
    if (!box) UILog().Error("No loot box data found for " + id + ". Skipping reward item display.");
    return box;
}

std::string GetBoardVariationName(const BoardUpgradeIdentifier& board) {
    if (board.IsDefault()) return LocalizationHelper::GetBoardName(board.Board);
    // The pointer from get() is used only within this expression, while the temporary it comes
    // from is still alive.
    return LocalizationHelper::GetBoardPowerName(AppManagers::Boards().GetBoardVariationData(board).get());
}

std::string GetAmountFormat(const BaseCurrencyVisuals& visuals, bool ignoreCustomFormat, std::string_view fallback) {
    // With a custom format of "x{0}" the result is "x{0}", unless the caller ignores custom
    // formats. An empty one gives the fallback.
    return ignoreCustomFormat || visuals.CustomFormat().empty() ? std::string(fallback) : visuals.CustomFormat();
}

}  // namespace Quarn::Corvane::RewardParts
