#pragma once

#include "engine/core/ordered_map.h"
#include "meta/economy/item_identifiers.h"
#include "profile/expirable_value.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

/// One owned character. Changing it does not mark the inventory.
struct OwnedCharacterState : Record {
    QUARN_RECORD(OwnedCharacterState, Record)

    /// Makes no test for a duplicate.
    void AddOutfit(std::string outfitId, ExpirationType expirationType = {}, int64_t expirationValue = 0);
    bool HasOutfit(std::string_view outfitId) const { return FindOutfit(outfitId) != nullptr; }
    /// Null when it is not owned. Valid until the list changes.
    const ExpirableValue<std::string>* FindOutfit(std::string_view outfitId) const;
    void RemoveOutfit(std::string_view outfitId);
    /// Adds the outfit for good, or ends its loan. Returns whether that changed anything.
    bool KeepOutfit(const std::string& outfitId);
    /// Gains the other's outfits. One that either side owns for good is owned for good.
    void Merge(const OwnedCharacterState& other);

    std::string ID;
    std::vector<ExpirableValue<std::string>> OwnedOutfits;  ///< In the order they were gained.
    std::string LastSelectedOutfit;
};

/// The characters and outfits that the player owns or has borrowed, and which one is worn.
class CharactersInventoryModel : public ModelBase {
    QUARN_RECORD(CharactersInventoryModel, ModelBase)

    static constexpr const char* StarterCharacter = "kestin";

    std::string_view Identifier() const override { return "characters"; }
    std::string_view FileName() const override { return "characters_inventory.json"; }

    /// Both give null when there is none.
    std::shared_ptr<OwnedCharacterState> GetCharacter(std::string_view characterId) const;
    std::shared_ptr<OwnedCharacterState> GetFirstAvailable() const;
    /// The default outfit comes with the character.
    bool HasOutfit(const CharacterOutfitIdentifier& identifier) const;
    bool OwnsSelectedOutfit() const { return HasOutfit(SelectedCharacter); }
    /// True also for a character that is not owned at all.
    bool IsTemporaryOwnership(const CharacterOutfitIdentifier& identifier) const;
    bool IsSelectedOutfitBorrowed() const;
    /// These two count only what is owned for good, and not the outfit that a character came with.
    int NumberOfOwnedCharacter() const;
    int NumberOfOwnedOutfits() const;

    /// Remembers the last permanent selection when moving to a borrowed one.
    void SelectCharacterOutfit(const CharacterOutfitIdentifier& identifier);
    /// The expiry goes to the character when that is new, and else to the outfit. Nothing is checked against the game
    /// data: grant through `CharactersManager`.
    std::shared_ptr<OwnedCharacterState> AddCharacter(const CharacterOutfitIdentifier& identifier,
                                                      ExpirationType expirationType = {}, int64_t expirationValue = 0);
    /// Spends one run of the selection, where that is borrowed for runs.
    void ConsumeCharacterUsage();
    /// Drops what has run out, and leaves the selection to the caller.
    void CheckExpired(int64_t clientUnixTime);

    CharacterOutfitIdentifier SelectedCharacter;
    CharacterOutfitIdentifier LastPermanentSelectedCharacter;  ///< Empty when there is nothing to go back to.
    OrderedMap<std::string, ExpirableValue<std::shared_ptr<OwnedCharacterState>>> OwnedCharacters;
};

}  // namespace Quarn::Corvane
