/*
 * Describes characters, boards and their skins for serialization, builds such items from bare ids,
 * and adds them to the collections. The factories derive product and reference ids from the item
 * id and the skin id, so content known only by its ids gets complete records. The collections then
 * take these records in one of two ways: the member overload merges skins into an item that is
 * present, and the static overload replaces the item. Both log what they added. Skin lookups go
 * through SkinCount and GetSkinData, which let one search serve characters and boards alike.
 */
#include "content/data/item_data.h"

#include "content/data/describing.h"
#include "engine/core/log.h"
#include "foundation/text/strings.h"

namespace Quarn::Corvane {
namespace {

// The flag is the inserted result of the map call, so false means that the id was present already.
// The replacing overload passes it too, and a replaced character is therefore logged as an
// upgrade.
void LogAddedCharacter(std::string_view id, bool isNew) {
    EngineLog::Info("GameData", " [Add new content] {} {}",
                    isNew ? "Added new Character" : "Added new upgrade to Character", id);
}

void LogAddedBoard(std::string_view id, bool isNew) {
    EngineLog::Info("GameData", " [Add new content] {} {}", isNew ? "Added new board" : "Added upgrade to board", id);
}

// Joins the two ids with a different separator for each purpose: board "wave" and variation "fire"
// give the product "wave_fire" and the reference "wave.fire". The other fields keep their initial
// values.
std::shared_ptr<BoardVariationData> MakeVariation(const std::string& boardId, const std::string& variationId) {
    auto variation = std::make_shared<BoardVariationData>();
    variation->UnlockProduct = boardId + BoardData::StringSeparator + variationId;
    variation->ReferenceId = boardId + BoardData::StringSeparatorDot + variationId;
    return variation;
}

/// Appends the entries whose id the list lacks, so that adding the same content again changes nothing.
template <class Entry>
void AppendNewIds(std::vector<std::shared_ptr<Entry>>& list, const std::vector<std::shared_ptr<Entry>>& given) {
    for (const auto& entry : given) {
        // Ids that differ just in case count as the same. The test runs against the growing list,
        // so repeats within the given entries are dropped as well: a list with "default" that is
        // given "Neon" and "neon" gains "Neon" alone.
        const auto sameId = [&](const auto& known) { return IsEqualsIgnoreCasing(known->ID, entry->ID); };
        if (std::ranges::none_of(list, sameId)) list.push_back(entry);
    }
}

}  // namespace

// The base adds constants and virtual methods but no data members, so there are no fields to
// describe.
QUARN_DESCRIBE(SkinnableItemData) {}

QUARN_DESCRIBE(OutfitData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(ReferenceId, SerializedAs("referenceId"), ReferenceableAsAttribute(&CharacterData::StaticType));
    QUARN_FIELD(UnlockProduct, SerializedAs("unlockProduct"), TypedKeyReferenceAttribute(&ProductData::StaticType));
    QUARN_FIELD(IconForegroundColor, SerializedAs("iconForeground"));
    QUARN_FIELD(IconBackgroundColor, SerializedAs("iconBackground"));
}

QUARN_DESCRIBE(CharacterData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    // At least one outfit is demanded because the first one serves as the default, which
    // GetDefaultOutfitId relies on.
    QUARN_FIELD(Outfits, SerializedAs("outfits"), RequiredAttribute(), ArrayMinItemsAttribute(1));
    QUARN_FIELD(Priority, SerializedAs("priority"));
}

QUARN_DESCRIBE(DefaultCharactersData) {
    QUARN_FIELD(StartingCharacterIDs, SerializedAs("startingCharacters"));
    QUARN_FIELD(FacebookLoginCharacterID, SerializedAs("facebookLoginCharacter"));
    QUARN_FIELD(FirstIAPCharacterID, SerializedAs("firstIAPCharacter"));
    QUARN_FIELD(TokenCharacters, SerializedAs("tokenCharacters"), RequiredAttribute(), ArrayMinItemsAttribute(1),
                TypedKeyReferenceAttribute(&CharacterData::StaticType));
}

QUARN_DESCRIBE(CharacterDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(DefaultCharacters, SerializedAs("defaultCharacters"));
    QUARN_FIELD(Characters, SerializedAs("characters"), RequiredAttribute());
}

QUARN_DESCRIBE(CharacterAndProductSet) {
    QUARN_FIELD(Character, SerializedAs("character"));
    QUARN_FIELD(Products, SerializedAs("products"));
}

QUARN_DESCRIBE(BoardVariationData) {
    QUARN_FIELD(PowerType, SerializedAs("powerType"), EnumAsString());
    QUARN_FIELD(UnlockProduct, SerializedAs("unlockProduct"), TypedKeyReferenceAttribute(&ProductData::StaticType));
    // References to a board skin use the dotted form that MakeVariation builds, whereas
    // UnlockProduct above must name a product.
    QUARN_FIELD(ReferenceId, SerializedAs("referenceId"), ReferenceableAsAttribute(&BoardData::StaticType));
    QUARN_FIELD(OverrideIcon, SerializedAs("overrideIcon"));
    QUARN_FIELD(IconForegroundColor, SerializedAs("iconForeground"));
    QUARN_FIELD(IconBackgroundColor, SerializedAs("iconBackground"));
    QUARN_FIELD(Name, SerializedAs("name"));
    QUARN_FIELD(CustomPowerEffectId, SerializedAs("customPowerEffect"));
}

QUARN_DESCRIBE(BoardUpgradeData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(Variation, SerializedAs("variation"));
}

QUARN_DESCRIBE(BoardData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    // Not required, since a board without upgrades still has itself as a skin.
    QUARN_FIELD(Upgrades, SerializedAs("upgrades"));
    QUARN_FIELD(DefaultVariation, SerializedAs("defaultVariation"));
    QUARN_FIELD(ShowDescriptionLabel, SerializedAs("showDescriptionLabel"));
    QUARN_FIELD(Priority, SerializedAs("priority"));
}

QUARN_DESCRIBE(DefaultBoardsData) { QUARN_FIELD(StartingBoardIDs, SerializedAs("startingBoards")); }

QUARN_DESCRIBE(BoardDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(DefaultBoards, SerializedAs("defaultBoards"));
    QUARN_FIELD(Boards, SerializedAs("boards"));
}

// Splits the id into item and skin and checks both parts. For a board "wave" with the upgrade
// "fire", "wave", "wave.default" and "wave.fire" are found, while "wave.ice" and "surf.fire" are
// not.
bool SkinnableItemData::ContainsSkinWithId(std::string_view id) const {
    const ItemSkinIdentifier identifier = ItemSkinIdentifier::FromId(id);
    if (identifier.ItemId() != ItemId()) return false;
    // An id without a skin part names the item as a whole, so the matching item is enough.
    if (identifier.SkinId().empty()) return true;
    for (int index = 0; index < SkinCount(); ++index) {
        // Index 0 of a board is the board itself with the skin id "default", which is why that
        // skin is found although it is not among the upgrades.
        if (GetSkinData(index)->SkinId() == identifier.SkinId()) return true;
    }
    return false;
}

std::shared_ptr<CharacterData> CharacterData::CreateCharacterDataFromID(const std::string& characterId,
                                                                        std::vector<std::string> outfitIds,
                                                                        int priority) {
    // Art without a "default" outfit still gets one, in front of all that it has.
    std::erase(outfitIds, "default");
    // Erasing first and inserting afterwards leaves exactly one "default" and puts it at index 0,
    // wherever it stood: "neon", "default" becomes "default", "neon". The vector was taken by
    // value, so the caller's list is untouched. Other repeated ids are kept and give repeated
    // outfits.
    outfitIds.insert(outfitIds.begin(), "default");

    auto character = std::make_shared<CharacterData>();
    character->ID = characterId;
    character->Priority = priority;
    for (const std::string& id : outfitIds) {
        auto outfit = std::make_shared<OutfitData>();
        outfit->ID = id;
        outfit->IconForegroundColor = outfit->IconBackgroundColor = "#FFFFFFFF";
        // The default outfit comes with the character, so its product is the character id alone.
        // For "kim" the products are "kim" and "kim_neon", while the references keep the suffix in
        // both cases: "kim.default" and "kim.neon".
        outfit->UnlockProduct = id == "default" ? characterId : characterId + StringSeparator + id;
        outfit->ReferenceId = characterId + StringSeparatorDot + id;
        character->Outfits.push_back(outfit);
    }
    return character;
}

std::shared_ptr<OutfitData> CharacterData::GetOutfit(int index) const { return RecordAt(Outfits, index); }

std::shared_ptr<OutfitData> CharacterData::GetOutfit(std::string_view id) const {
    return FindRecord(Outfits, &OutfitData::ID, id);
}

std::shared_ptr<CharacterData> CharacterDataCollection::GetCharacter(std::string_view id) const {
    return RecordUnder(Characters, id);
}

std::shared_ptr<OutfitData> CharacterDataCollection::GetOutfit(std::string_view characterId,
                                                               std::string_view outfitId) const {
    // Both an unknown character and an unknown outfit end in null, so the caller can't tell them
    // apart from the result.
    const auto character = GetCharacter(characterId);
    return character ? character->GetOutfit(outfitId) : nullptr;
}

void CharacterDataCollection::AddCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters) {
    for (const auto& character : characters) {
        // try_emplace leaves a stored character as it is and returns its entry, so merging affects
        // the outfits alone and the stored Priority stays. A new character is stored as the
        // caller's shared object, so outfits merged into it later also show through the caller's
        // pointer.
        const auto [entry, isNew] = Characters.try_emplace(character->ID, character);
        if (!isNew) {
            // With no outfits there is nothing to merge, and the log line is skipped too.
            if (character->Outfits.empty()) continue;
            AppendNewIds(entry->second->Outfits, character->Outfits);
        }
        LogAddedCharacter(character->ID, isNew);
    }
}

void CharacterDataCollection::AddCharacters(const std::vector<std::shared_ptr<CharacterData>>& characters,
                                            CharacterDataCollection& collection) {
    for (const auto& character : characters) {
        // The whole record is swapped, so outfits that only the old one had are gone from the
        // collection. When an id occurs twice in the list, the later one stays.
        LogAddedCharacter(character->ID, collection.Characters.insert_or_assign(character->ID, character).second);
    }
}

// Takes the variation ids as given and in order. Unlike the character factory, it neither adds nor
// removes "default", because the default look lives in DefaultVariation and not in Upgrades.
std::shared_ptr<BoardData> BoardData::CreateBoardDataFromID(const std::string& id,
                                                            const std::vector<std::string>& variationIds,
                                                            int priority) {
    auto board = std::make_shared<BoardData>();
    board->ID = id;
    board->Priority = priority;
    board->ShowDescriptionLabel = true;
    // Gives the product "wave_default" for a board "wave", in contrast to characters, where the
    // default product is the bare id.
    board->DefaultVariation = MakeVariation(id, "default");
    for (const std::string& variationId : variationIds) {
        auto upgrade = std::make_shared<BoardUpgradeData>();
        upgrade->ID = variationId;
        upgrade->Variation = MakeVariation(id, variationId);
        board->Upgrades.push_back(upgrade);
    }
    return board;
}

std::shared_ptr<ISkinData> BoardData::GetSkinData(int index) const {
    // The method is const but the interface returns a pointer to a mutable skin, hence the cast.
    // Callers get access to the board itself here, not to a copy.
    if (index == 0) return Shared(const_cast<BoardData*>(this));
    // Skins are shifted by one against the upgrades: with two upgrades, skin 1 is upgrade 0 and
    // skin 2 is upgrade 1, while skin 3 asks for upgrade 2, which lies outside the list.
    return GetUpgrade(index - 1);
}

std::shared_ptr<BoardUpgradeData> BoardData::GetUpgrade(std::string_view upgradeId) const {
    return FindRecord(Upgrades, &BoardUpgradeData::ID, upgradeId);
}

std::shared_ptr<BoardUpgradeData> BoardData::GetUpgrade(int index) const { return RecordAt(Upgrades, index); }

// Keeps the order of Upgrades and leaves out "default", so the result is one shorter than
// SkinCount.
std::vector<std::string> BoardData::GetAllUpgradeIds() const {
    std::vector<std::string> ids;
    for (const auto& upgrade : Upgrades) ids.push_back(upgrade->ID);
    return ids;
}

std::shared_ptr<BoardData> BoardDataCollection::GetBoard(std::string_view id) const { return RecordUnder(Boards, id); }

void BoardDataCollection::AddBoardsData(const std::vector<std::shared_ptr<BoardData>>& boards) {
    for (const auto& board : boards) {
        // Works like the merge for characters: a stored board keeps its Priority, DefaultVariation
        // and label flag, and gains just the upgrades whose ids it lacks.
        const auto [entry, isNew] = Boards.try_emplace(board->ID, board);
        if (!isNew) {
            if (board->Upgrades.empty()) continue;
            AppendNewIds(entry->second->Upgrades, board->Upgrades);
        }
        LogAddedBoard(board->ID, isNew);
    }
}

void BoardDataCollection::AddBoardsData(const std::vector<std::shared_ptr<BoardData>>& boards,
                                        BoardDataCollection& collection) {
    for (const auto& board : boards) {
        // Here the stored board gives way entirely, including upgrades that the new one does not
        // have.
        LogAddedBoard(board->ID, collection.Boards.insert_or_assign(board->ID, board).second);
    }
}

}  // namespace Quarn::Corvane
