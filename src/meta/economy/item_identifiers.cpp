/*
 * Converts between the "item.skin" text and typed identifiers for outfits, board upgrades and
 * items of either kind. Parsing goes through one splitter and comparison through one helper, so
 * outfits and boards follow the same rules. They differ when the text has no dot: outfits fill in
 * "default", boards leave the upgrade empty.
 */
#include "meta/economy/item_identifiers.h"

#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

bool IsDefaultSkin(std::string_view skin) { return skin.empty() || skin == "default"; }

// "hero" and "hero.default" are equal, "hero" and "hero.gold" are not. Equal identifiers can
// therefore give different ToString texts, so do not compare or key by the text where this
// equality is meant.
bool AreSame(const IItemSkinIdentifier& a, const IItemSkinIdentifier& b) {
    if (a.ItemId() != b.ItemId()) return false;
    return a.SkinId() == b.SkinId() || (IsDefaultSkin(a.SkinId()) && IsDefaultSkin(b.SkinId()));
}

}  // namespace

// Later dots stay in the skin: "a.b.c" gives "a" and "b.c". A trailing dot, as in "a.", gives an
// empty skin.
ItemSkinIdentifier ItemSkinIdentifier::FromId(std::string_view id) {
    const size_t dot = id.find(StringSeparator);
    if (dot == std::string_view::npos) return {id, {}};
    return {id.substr(0, dot), id.substr(dot + 1)};
}

QUARN_DESCRIBE_VALUE(CharacterOutfitIdentifier) {
    QUARN_FIELD(Character, SerializedAs("character"));
    QUARN_FIELD(Outfit, SerializedAs("outfit"));
}

const CharacterOutfitIdentifier CharacterOutfitIdentifier::None;

CharacterOutfitIdentifier CharacterOutfitIdentifier::FromIDs(std::string_view id, std::string_view outfitId) {
    return CharacterOutfitIdentifier(std::string(id), std::string(outfitId));
}

CharacterOutfitIdentifier CharacterOutfitIdentifier::FromID(std::string_view id) {
    // Checked before splitting, because the splitter would leave the outfit empty. "hero" becomes
    // "hero" with "default" and prints as "hero.default".
    if (id.find(StringSeparator) == std::string_view::npos) return DefaultFromCharacter(id);
    const ItemSkinIdentifier parts = ItemSkinIdentifier::FromId(id);
    return FromIDs(parts.ItemId(), parts.SkinId());
}

CharacterOutfitIdentifier CharacterOutfitIdentifier::DefaultFromCharacter(std::string_view character) {
    return FromIDs(character, DefaultCharacterOutfit);
}

std::string CharacterOutfitIdentifier::BuildString(std::string_view character, std::string_view outfit) {
    return fmt::format("{0}.{1}", character, outfit);
}

bool CharacterOutfitIdentifier::IsDefault() const { return IsDefaultSkin(Outfit); }

std::string CharacterOutfitIdentifier::ToString() const {
    // Leaves out the dot with an empty outfit, so no text ends in a bare separator.
    return Outfit.empty() ? Character : BuildString(Character, Outfit);
}

bool CharacterOutfitIdentifier::Equals(const CharacterOutfitIdentifier& other) const { return AreSame(*this, other); }

QUARN_DESCRIBE_VALUE(BoardUpgradeIdentifier) {
    QUARN_FIELD(Board, SerializedAs("board"));
    QUARN_FIELD(Upgrade, SerializedAs("upgrade"));
}

const BoardUpgradeIdentifier BoardUpgradeIdentifier::None;

BoardUpgradeIdentifier BoardUpgradeIdentifier::FromIDs(std::string_view id, std::string_view upgradeId) {
    return BoardUpgradeIdentifier(std::string(id), std::string(upgradeId));
}

BoardUpgradeIdentifier BoardUpgradeIdentifier::FromID(std::string_view id) {
    const ItemSkinIdentifier parts = ItemSkinIdentifier::FromId(id);
    return FromIDs(parts.ItemId(), parts.SkinId());
}

std::string BoardUpgradeIdentifier::BuildString(std::string_view board, std::string_view upgrade) {
    return fmt::format("{0}.{1}", board, upgrade);
}

bool BoardUpgradeIdentifier::IsDefault() const { return IsDefaultSkin(Upgrade); }

// The base look is not an upgrade, so neither "default" nor an empty string gets into the list.
std::vector<std::string> BoardUpgradeIdentifier::Upgrades() const {
    if (IsDefault()) return {};
    return {Upgrade};
}

std::string BoardUpgradeIdentifier::ToString() const { return Upgrade.empty() ? Board : BuildString(Board, Upgrade); }

bool BoardUpgradeIdentifier::Equals(const BoardUpgradeIdentifier& other) const { return AreSame(*this, other); }

}  // namespace Quarn::Corvane
