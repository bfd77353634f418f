#pragma once

#include <span>

#include "content/data/loot_data.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Image;
class LayoutElement;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class UIItemVisualsSystem;

/// One prize as the player is told of it, merged from the table's entries of the same type and id.
struct LootTableVisualEntry {
    std::string ToString() const;

    LootTableEntryType Type = {};
    std::string ID;
    int Min = 0;
    int Max = 0;
    float Chance = 0.0f;  ///< 0 to 1.
};

namespace LootTableVisualizationHelper {

/// The tables whose jackpot a live event may replace.
inline constexpr std::string_view MysteryBoxIdLootableID = "mysteryBox_loottable";
inline constexpr std::string_view SuperMysteryBoxLootableID = "super_mysteryBox_loottable";
/// Chances above the first are common, and those below the second are rare.
inline constexpr float UpperCutoffPoint = 0.04f;
inline constexpr float LowerCutoffPoint = 0.005f;

/// The common prizes, then those between, then the rare ones. A prize is merged only within its band.
std::vector<LootTableVisualEntry> GetLootTableVisualization(const LootTableData& table);
float TotalWeight(const LootTableData& table);
std::vector<LootTableVisualEntry> ConvertToVisualEntries(std::span<const LootTableEntryData* const> entries,
                                                         float totalWeight);

}  // namespace LootTableVisualizationHelper

/// A row of the popup: a prize, its amount and its chance.
class VisualLootEntryWidget : public Component {
    QUARN_OBJECT(VisualLootEntryWidget, Component)

public:
    void Populate(const LootTableVisualEntry& entry);

private:
    void SetImage(const LootTableVisualEntry& entry);

    Ref<Text> _nameText;
    Ref<Text> _amountText;
    Ref<Text> _chanceText;
    Ref<Image> _entryImage;
    Ref<UIItemVisualsSystem> _uIItemVisualsSystem;
};

/// Lists what the box of its `LootTableContentPopupStateInfo` may hold, in a well as tall as its rows up to a height
/// beyond which they scroll.
class LootBoxContentPopupSlice : public Slice {
    QUARN_OBJECT(LootBoxContentPopupSlice, Slice)

public:
    void PrepareShow() override;

private:
    Ref<Node> _content;
    Ref<LayoutElement> _list;
    float _maxListHeight = 0.0f;
    Ref<VisualLootEntryWidget> _lootTableEntryWidgetTemplate;
    Ref<Text> _lootBoxTypeText;
    Ref<UIItemVisualsSystem> _uIItemVisualsSystem;
    Ref<Image> _boxImage;
};

}  // namespace Quarn::Corvane
