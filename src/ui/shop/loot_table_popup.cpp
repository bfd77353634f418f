/*
 * Turns a loot table into the list of prizes and chances that the box popup shows. PrepareShow
 * takes the box from the popup's state and asks GetLootTableVisualization for rows. That method
 * swaps in a running event's jackpot entry, sorts the entries into three bands by chance, and lets
 * ConvertToVisualEntries merge equal prizes within a band. Each row then goes to a
 * VisualLootEntryWidget, which writes its name, amount, chance and icon. Chances are fractions of
 * the table's total weight until Populate turns them into percent.
 */
#include "ui/shop/loot_table_popup.h"

#include <algorithm>
#include <numeric>

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/reward_data.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/events/live_events_manager.h"
#include "ui/items/rewards/reward_states.h"

namespace Quarn::Corvane {
namespace {

using namespace LootTableVisualizationHelper;

// Only the two mystery box tables can have a jackpot, taken from the latest event. Null means that
// the table is shown as it is.
std::shared_ptr<LootTableOverride> FindJackpotOverride(std::string_view tableId) {
    const LiveEventsManager& events = AppManagers::LiveEvents();
    if (tableId == MysteryBoxIdLootableID) return events.GetMegaJackpotLootTableOverride(events.GetLatestEventId());
    if (tableId == SuperMysteryBoxLootableID)
        return events.GetSuperMegaJackpotLootTableOverride(events.GetLatestEventId());
    return nullptr;
}

// Only the first entry of each list is used, and a missing or half-filled override leaves the
// entry alone. The result is a reference into the table or into the override, so both must outlive
// its use.
const LootTableEntryData& Overridden(const LootTableEntryData& entry, const LootTableOverride* jackpot) {
    const bool isReplaced = jackpot && !jackpot->ToOverride.empty() && !jackpot->ToOverrideWith.empty() &&
                            entry.Equals(*jackpot->ToOverride.front());
    return isReplaced ? *jackpot->ToOverrideWith.front() : entry;
}

std::string GetPrizeName(const LootTableVisualEntry& entry) {
    const LocalizationManager& texts = AppManagers::Localization();
    switch (entry.Type) {
        case LootTableEntryType::Currency:
            return LocalizationHelper::GetCurrencyName(Currency::ToCurrency(entry.ID));
        case LootTableEntryType::Token:
            return texts.GetString("ui.openLootbox.tokens");
        case LootTableEntryType::Trophy:
            return texts.GetString("ui.openLootbox.trophies");
        case LootTableEntryType::SeasonHuntToken:
            return texts.GetString("ui.seasonHunt.seasonTokens");
        // For the remaining types the entry's ID is itself the text key.
        default:
            return texts.GetString(entry.ID);
    }
}

}  // namespace

std::string LootTableVisualEntry::ToString() const {
    return CompositeFormat("Entry: {0} {1} {2}-{3} Chance: {4}", ID, Type, Min, Max, Chance);
}

float LootTableVisualizationHelper::TotalWeight(const LootTableData& table) {
    float total = 0.0f;
    for (const auto& entry : table.Entries) total += static_cast<float>(entry->Weight);
    return total;
}

// Entries of the same type and ID become one row, in order of first appearance. With a total of
// 100, weights 10 and 30 for amounts 50-100 and 200-400 give one row of 50-400 with a chance of
// 0.4. The total must be that of the whole table and above zero, since it is the divisor.
std::vector<LootTableVisualEntry> LootTableVisualizationHelper::ConvertToVisualEntries(
    std::span<const LootTableEntryData* const> entries, float totalWeight) {
    std::vector<LootTableVisualEntry> rows;
    for (const LootTableEntryData* entry : entries) {
        auto row = std::ranges::find_if(
            rows, [&](const auto& other) { return other.Type == entry->Type && other.ID == entry->ID; });
        // Adding a row can move the vector's storage, so the iterator that insert returns replaces
        // the old one before it is used below.
        if (row == rows.end()) row = rows.insert(row, {entry->Type, entry->ID, entry->Min, entry->Max});
        row->Chance += static_cast<float>(entry->Weight) / totalWeight;
        row->Min = std::min(row->Min, entry->Min);
        row->Max = std::max(row->Max, entry->Max);
    }
    return rows;
}

std::vector<LootTableVisualEntry> LootTableVisualizationHelper::GetLootTableVisualization(const LootTableData& table) {
    const float total = TotalWeight(table);
    // An empty table or one with only zero weights has no chances to show, and would lead to a
    // division by zero.
    if (total <= 0.0f) return {};
    // Held until the method ends, because the bands may point to entries that belong to the
    // override. The finished rows hold copies and no longer need it.
    const auto jackpot = FindJackpotOverride(table.ID);
    std::array<std::vector<const LootTableEntryData*>, 3> bands;
    for (const auto& entry : table.Entries) {
        const float chance = static_cast<float>(entry->Weight) / total;
        // Band 0 takes the likely prizes and band 2 the rare ones; a chance equal to either cutoff
        // falls in the middle.
        const size_t band = chance > UpperCutoffPoint ? 0 : chance < LowerCutoffPoint ? 2 : 1;
        bands[band].push_back(&Overridden(*entry, jackpot.get()));
    }
    std::vector<LootTableVisualEntry> rows;
    // The bands are joined from likely to rare. Merging happens within a band, so a prize with one
    // common and one rare entry keeps two rows.
    for (const auto& band : bands) std::ranges::move(ConvertToVisualEntries(band, total), std::back_inserter(rows));
    return rows;
}

QUARN_DESCRIBE(VisualLootEntryWidget) {
    QUARN_FIELD(_nameText, Required);
    QUARN_FIELD(_amountText, Required);
    QUARN_FIELD(_chanceText, Required);
    QUARN_FIELD(_entryImage, Required);
    QUARN_FIELD(_uIItemVisualsSystem, Required);
}

void VisualLootEntryWidget::Populate(const LootTableVisualEntry& entry) {
    const LocalizationManager& texts = AppManagers::Localization();
    // A fixed amount is written once, so 5 to 5 reads "5", while 50 to 400 reads "50-400".
    _amountText->SetText(entry.Min == entry.Max ? texts.FormatNumber(entry.Max)
                                                : texts.FormatText("{0}-{1}", texts.FormatNumber(entry.Min),
                                                                   texts.FormatNumber(entry.Max)));
    // At most two decimals are shown and trailing zeros are dropped: 0.4 becomes "40%" and 0.125
    // becomes "12.5%".
    _chanceText->SetText(CompositeFormat("{0:0.##}%", entry.Chance * 100.0f));
    _nameText->SetText(GetPrizeName(entry));
    SetImage(entry);
}

void VisualLootEntryWidget::SetImage(const LootTableVisualEntry& entry) {
    Sprite* icon = nullptr;
    if (entry.Type == LootTableEntryType::Token || entry.Type == LootTableEntryType::Trophy) {
        icon = _uIItemVisualsSystem->GetGenericLootableEntry(entry.Type);
    } else if (entry.Type == LootTableEntryType::Currency) {
        // The pack icon depends on the amount, so the middle of the range stands for it: 50 to 400
        // asks for the icon of 225.
        icon = _uIItemVisualsSystem->GetCurrencyPackIcon(Currency::ToCurrency(entry.ID),
                                                         std::midpoint(entry.Min, entry.Max));
    } else if (entry.Type == LootTableEntryType::SeasonHuntToken) {
        icon = _uIItemVisualsSystem->GetRewardIcon(RewardType::SeasonHuntToken);
    }
    // Types without an icon here keep the sprite that the template came with.
    if (icon) _entryImage->SetSprite(icon);
}

QUARN_DESCRIBE(LootBoxContentPopupSlice) {
    QUARN_FIELD(_content, Required);
    QUARN_FIELD(_list, Required);
    // Upper limit for the list's height. Content 400 high under a limit of 600 gives a list of
    // 400, and content 900 high gives 600.
    QUARN_FIELD(_maxListHeight);
    QUARN_FIELD(_lootTableEntryWidgetTemplate, Required);
    QUARN_FIELD(_lootBoxTypeText, Required);
    QUARN_FIELD(_uIItemVisualsSystem, Required);
    QUARN_FIELD(_boxImage, Required);
}

void LootBoxContentPopupSlice::PrepareShow() {
    Slice::PrepareShow();
    const auto state = TryGetState<LootTableContentPopupStateInfo>();
    // Without a state there is no box to describe, and the popup's fields stay as they are. With
    // one, both the box and its loot table must be set, as they are used unchecked below.
    if (!state) return;
    const LootBoxData& box = *state->LootBoxData;
    _lootBoxTypeText->SetText(AppManagers::Localization().GetString(box.Name));
    _boxImage->SetSprite(_uIItemVisualsSystem->GetLootBoxIcon(box.VisualId));
    for (const LootTableVisualEntry& entry : GetLootTableVisualization(*box.LootTable)) {
        Instantiate(_lootTableEntryWidgetTemplate, _content)->Populate(entry);
    }
    // A box of few prizes leaves no empty well under them; the window is shorter instead.
    _list->SetPreferredHeight(std::min(Layout::PreferredHeight(*RectTransform::Of(_content)), _maxListHeight));
}

}  // namespace Quarn::Corvane
