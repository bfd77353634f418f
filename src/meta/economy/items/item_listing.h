#pragma once

#include <algorithm>
#include <optional>

#include "meta/economy/items/available_item.h"

/// What the managers of characters and of boards have in common.
namespace Quarn::Corvane::ItemListing {

/// How that group of the shop sells the item; absent when it does not.
std::optional<ItemAvailability> FindShopAvailability(const SkinnableItemData& item, std::string_view groupId);
/// Removes the badges that led the player to a skin that they now have. `itemPath` is such as "me.boards.comet".
void RemoveBadges(const AvailableItem& item, const std::string& skinId, const std::string& itemPath);
/// A grant neither changes the look in the middle of a run nor undoes the player's choice on a restore.
bool MayAutoSelect(RewardOrigin origin);

template <class Item>
std::shared_ptr<Item> Find(const std::vector<std::shared_ptr<Item>>& items, std::string_view id) {
    const auto found = std::ranges::find_if(items, [id](const auto& item) { return item->Data->ID == id; });
    return found == items.end() ? nullptr : *found;
}

template <class Item>
void SortByPriority(std::vector<std::shared_ptr<Item>>& items) {
    std::ranges::stable_sort(items, std::greater(), [](const auto& item) { return item->Data->Priority; });
}

/// It goes before others of the same priority.
template <class Item>
void InsertByPriority(std::vector<std::shared_ptr<Item>>& items, const std::shared_ptr<Item>& item) {
    items.insert(items.begin(), item);
    SortByPriority(items);
}

}  // namespace Quarn::Corvane::ItemListing
