/*
 * Declares the item model in which characters and boards both appear as a list of skins behind
 * common interfaces. A character's skins are its outfits, with the default stored first, while a
 * board is its own first skin and its upgrades follow. Code that knows just SkinnableItemData
 * walks the indexes from 0 to SkinCount() - 1 and reads skin and product ids through ISkinData.
 * The collections own the items by id and share them with callers through shared_ptr, so a change
 * made through a returned pointer is seen by other holders.
 */
#pragma once

#include "content/data/product_data.h"

namespace Quarn::Corvane {

// None stands first, so a value-initialized PowerType is None. The data stores these as text,
// which makes the names part of its format.
QUARN_ENUM(HoverboardPowerType, None, SuperJump, StayLow, SuperSpeed, Speed, DoubleJump, SmoothDrift, ZapSideways,
           Vanity);

// Lets callers handle an item by id and reward type without knowing whether it is a character or a
// board.
class IItemData {
public:
    virtual ~IItemData() = default;

    virtual std::string ItemId() const = 0;
    virtual RewardType ItemType() const = 0;
};

/// One look of an item, and the product that unlocks it.
class ISkinData {
public:
    virtual ~ISkinData() = default;

    virtual std::string SkinId() const = 0;
    // May be empty, as for a board skin that has no variation.
    virtual std::string SkinProductId() const = 0;
};

/// An item with an ordered list of skins, the default one first.
struct SkinnableItemData : Record, IItemData {
    QUARN_RECORD(SkinnableItemData, Record)

    static constexpr const char* StringSeparatorDot = ".";
    static constexpr const char* StringSeparator = "_";

    // Must agree with GetSkinData: ContainsSkinWithId dereferences the result for each index below
    // this count without a null check.
    virtual int SkinCount() const = 0;
    /// Null outside the list.
    virtual std::shared_ptr<ISkinData> GetSkinData(int index) const = 0;
    /// Takes "item" or "item.skin".
    bool ContainsSkinWithId(std::string_view id) const;
};

struct OutfitData : Record, ISkinData {
    QUARN_RECORD(OutfitData, Record)

    std::string ID;
    std::string ReferenceId;  ///< "character.outfit".
    std::string UnlockProduct;
    std::string IconForegroundColor;
    std::string IconBackgroundColor;

    // The id is unique within one character at best; ReferenceId is the form that also names the
    // character.
    std::string SkinId() const override { return ID; }
    std::string SkinProductId() const override { return UnlockProduct; }
};

struct CharacterData : SkinnableItemData {
    QUARN_RECORD(CharacterData, SkinnableItemData)

    std::string ID;
    // Index 0 is the default outfit, so new outfits belong at the end, which is where merging puts
    // them.
    std::vector<std::shared_ptr<OutfitData>> Outfits;
    int Priority = 0;  ///< The order in lists.

    /// One outfit for each id, "default" first, which is added when the ids lack it.
    static std::shared_ptr<CharacterData> CreateCharacterDataFromID(const std::string& characterId,
                                                                    std::vector<std::string> outfitIds, int priority);

    std::string ItemId() const override { return ID; }
    RewardType ItemType() const override { return RewardType::Character; }
    int SkinCount() const override { return static_cast<int>(Outfits.size()); }
    // Skin and outfit indexes are the same here, unlike those of a board.
    std::shared_ptr<ISkinData> GetSkinData(int index) const override { return GetOutfit(index); }
    std::shared_ptr<OutfitData> GetOutfit(int index) const;
    std::shared_ptr<OutfitData> GetOutfit(std::string_view id) const;
    // Relies on position and not on the id, so it returns whatever outfit stands first, or an
    // empty string for a character without outfits.
    std::string GetDefaultOutfitId() const { return Outfits.empty() ? "" : Outfits[0]->ID; }
};

struct DefaultCharactersData : Record {
    QUARN_RECORD(DefaultCharactersData, Record)

    std::vector<std::string> StartingCharacterIDs;
    std::string FacebookLoginCharacterID;
    std::string FirstIAPCharacterID;
    std::vector<std::string> TokenCharacters;
};

struct CharacterDataCollection : Record {
    QUARN_RECORD(CharacterDataCollection, Record)

    std::shared_ptr<DefaultCharactersData> DefaultCharacters;
    // Keyed by the character's ID. Both AddCharacters overloads take the key from the record, so
    // changing ID on a stored character would leave it under its old key.
    OrderedMap<std::string, std::shared_ptr<CharacterData>> Characters;

    std::shared_ptr<CharacterData> GetCharacter(std::string_view id) const;
    std::shared_ptr<OutfitData> GetOutfit(std::string_view characterId, std::string_view outfitId) const;
    /// A character that is present gains the outfits it lacks.
    void AddCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters);
    /// A character that is present is replaced.
    static void AddCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters,
                              CharacterDataCollection& collection);
};

struct CharacterAndProductSet : Record {
    QUARN_RECORD(CharacterAndProductSet, Record)

    std::shared_ptr<CharacterData> Character;
    OrderedMap<std::string, std::shared_ptr<ProductData>> Products;
};

// Holds the look and power of one board skin. The same type serves the board's default and each
// upgrade.
struct BoardVariationData : Record {
    QUARN_RECORD(BoardVariationData, Record)

    HoverboardPowerType PowerType = {};
    std::string UnlockProduct;
    std::string ReferenceId;  ///< "board.upgrade".
    std::string OverrideIcon;
    std::string IconForegroundColor;
    std::string IconBackgroundColor;
    std::string Name;
    std::string CustomPowerEffectId;

    bool HasIconVisualOverride() const {
        // One of the three is enough: a variation that sets just a background color counts as an
        // override. Name and CustomPowerEffectId play no part.
        return !OverrideIcon.empty() || !IconForegroundColor.empty() || !IconBackgroundColor.empty();
    }
};

struct BoardUpgradeData : Record, ISkinData {
    QUARN_RECORD(BoardUpgradeData, Record)

    std::string ID;
    std::shared_ptr<BoardVariationData> Variation;

    // Variation may be null, and the skin then reports an empty product id instead of failing.
    std::string UnlockProduct() const { return Variation ? Variation->UnlockProduct : ""; }
    std::string SkinId() const override { return ID; }
    std::string SkinProductId() const override { return UnlockProduct(); }
};

/// A hoverboard, which is also its own default skin.
struct BoardData : SkinnableItemData, ISkinData {
    QUARN_RECORD(BoardData, SkinnableItemData)

    std::string ID;
    // Holds the extra looks and not the default one, so an empty list still means one skin.
    std::vector<std::shared_ptr<BoardUpgradeData>> Upgrades;
    std::shared_ptr<BoardVariationData> DefaultVariation;
    bool ShowDescriptionLabel = false;
    int Priority = 0;  ///< The order in lists.

    static std::shared_ptr<BoardData> CreateBoardDataFromID(const std::string& id,
                                                            const std::vector<std::string>& variationIds, int priority);

    std::string ItemId() const override { return ID; }
    RewardType ItemType() const override { return RewardType::Hoverboard; }
    std::string UnlockProduct() const { return DefaultVariation ? DefaultVariation->UnlockProduct : ""; }
    // A fixed id, since the board has no skin id of its own. It is the same word that the factory
    // uses for DefaultVariation, which keeps "board.default" references and this skin in step.
    std::string SkinId() const override { return "default"; }
    std::string SkinProductId() const override { return UnlockProduct(); }
    // The added one is the board itself: three upgrades make four skins, with indexes 0 to 3.
    int SkinCount() const override { return GetUpgradeCount() + 1; }
    std::shared_ptr<ISkinData> GetSkinData(int index) const override;
    std::shared_ptr<BoardUpgradeData> GetUpgrade(std::string_view upgradeId) const;
    std::shared_ptr<BoardUpgradeData> GetUpgrade(int index) const;
    std::vector<std::string> GetAllUpgradeIds() const;
    int GetUpgradeCount() const { return static_cast<int>(Upgrades.size()); }
};

struct DefaultBoardsData : Record {
    QUARN_RECORD(DefaultBoardsData, Record)

    std::vector<std::string> StartingBoardIDs;
};

struct BoardDataCollection : Record {
    QUARN_RECORD(BoardDataCollection, Record)

    std::shared_ptr<DefaultBoardsData> DefaultBoards;
    OrderedMap<std::string, std::shared_ptr<BoardData>> Boards;

    // Runs the same lookup as GetBoard, so a caller that needs the board next can call that once
    // and test for null.
    bool BoardExists(std::string_view id) const { return GetBoard(id) != nullptr; }
    std::shared_ptr<BoardData> GetBoard(std::string_view id) const;
    /// A board that is present gains the upgrades it lacks.
    void AddBoardsData(const std::vector<std::shared_ptr<BoardData>>& boards);
    /// A board that is present is replaced.
    static void AddBoardsData(const std::vector<std::shared_ptr<BoardData>>& boards, BoardDataCollection& collection);
};

}  // namespace Quarn::Corvane
