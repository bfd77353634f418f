#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// One look of an item, written "item.skin". The skin "default" and the empty one both mean the base look.
class IItemSkinIdentifier {
public:
    virtual ~IItemSkinIdentifier() = default;

    virtual const std::string& ItemId() const = 0;
    virtual const std::string& SkinId() const = 0;
};

struct CharacterOutfitIdentifier : IItemSkinIdentifier {
    QUARN_VALUE(CharacterOutfitIdentifier)

    static constexpr char StringSeparator = '.';
    static constexpr const char* DefaultCharacterOutfit = "default";
    static const CharacterOutfitIdentifier None;

    CharacterOutfitIdentifier() = default;
    explicit CharacterOutfitIdentifier(std::string character, std::string outfit = {})
        : Character(std::move(character)), Outfit(std::move(outfit)) {}

    static CharacterOutfitIdentifier FromIDs(std::string_view id, std::string_view outfitId);
    /// Without a dot the outfit is "default".
    static CharacterOutfitIdentifier FromID(std::string_view id);
    static CharacterOutfitIdentifier DefaultFromCharacter(std::string_view character);
    static std::string BuildString(std::string_view character, std::string_view outfit);

    const std::string& ItemId() const override { return Character; }
    const std::string& SkinId() const override { return Outfit; }
    bool IsDefault() const;
    std::string ToString() const;
    bool Equals(const CharacterOutfitIdentifier& other) const;
    bool operator==(const CharacterOutfitIdentifier& other) const { return Equals(other); }

    std::string Character;
    std::string Outfit;
};

struct BoardUpgradeIdentifier : IItemSkinIdentifier {
    QUARN_VALUE(BoardUpgradeIdentifier)

    static constexpr char StringSeparator = '.';
    static const BoardUpgradeIdentifier None;

    BoardUpgradeIdentifier() = default;
    explicit BoardUpgradeIdentifier(std::string board, std::string upgrade = {})
        : Board(std::move(board)), Upgrade(std::move(upgrade)) {}

    static BoardUpgradeIdentifier FromIDs(std::string_view id, std::string_view upgradeId);
    /// Without a dot the upgrade is empty.
    static BoardUpgradeIdentifier FromID(std::string_view id);
    static std::string BuildString(std::string_view board, std::string_view upgrade);

    const std::string& ItemId() const override { return Board; }
    const std::string& SkinId() const override { return Upgrade; }
    bool IsDefault() const;
    /// The upgrades that this switches on: none or one.
    std::vector<std::string> Upgrades() const;
    std::string ToString() const;
    bool Equals(const BoardUpgradeIdentifier& other) const;
    bool operator==(const BoardUpgradeIdentifier& other) const { return Equals(other); }

    std::string Board;
    std::string Upgrade;
};

/// For where the kind of item does not matter.
class ItemSkinIdentifier : public IItemSkinIdentifier {
public:
    static constexpr char StringSeparator = '.';

    ItemSkinIdentifier() = default;
    ItemSkinIdentifier(std::string_view itemId, std::string_view skinId) : _itemId(itemId), _skinId(skinId) {}

    /// Splits at the first dot. Without one the skin is empty.
    static ItemSkinIdentifier FromId(std::string_view id);

    const std::string& ItemId() const override { return _itemId; }
    const std::string& SkinId() const override { return _skinId; }

private:
    std::string _itemId;
    std::string _skinId;
};

}  // namespace Quarn::Corvane
