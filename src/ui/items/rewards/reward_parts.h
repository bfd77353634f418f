#pragma once

#include "meta/economy/economy_types.h"

// Lookups that the reward widgets and screens share. Each logs what it cannot find, and gives null.
namespace Quarn::Corvane {

class BaseCurrencyPackVisuals;
class BaseCurrencyVisuals;
class UIItemVisualsSystem;
enum class CurrencyType : int32_t;
struct BoardUpgradeIdentifier;
struct LootBoxData;

namespace RewardParts {

const BaseCurrencyVisuals* FindCurrencyVisuals(const UIItemVisualsSystem& system, CurrencyType type);
const BaseCurrencyPackVisuals* FindPack(const BaseCurrencyVisuals& visuals, int amount);
std::shared_ptr<LootBoxData> FindLootBox(const std::string& id);

/// The board's name, or for an upgrade that of its power.
std::string GetBoardVariationName(const BoardUpgradeIdentifier& board);
/// The currency's own format for amounts, when it has one and that is wanted.
std::string GetAmountFormat(const BaseCurrencyVisuals& visuals, bool ignoreCustomFormat, std::string_view fallback);

}  // namespace RewardParts
}  // namespace Quarn::Corvane
