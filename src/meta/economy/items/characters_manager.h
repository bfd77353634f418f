#pragma once

#include <functional>

#include "app/app_managers.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "meta/economy/items/available_item.h"
#include "profile/expiration_type.h"

namespace Quarn::Corvane {

enum class UINotificationType : int32_t;
struct OwnedCharacterState;

/// The characters that are given for signing in with the social network, and with the first real-money purchase.
QUARN_ENUM(SpecialCharacterType, None, FacebookLogin, FirstIAP);

class AvailableCharacter : public AvailableItem {
public:
    /// The character's entry in the inventory; null when it is not owned.
    std::shared_ptr<OwnedCharacterState> State() const;

    std::shared_ptr<SkinnableItemData> ItemData() const override { return Data; }
    bool IsOwned() const override;
    bool IsSkinOwned(std::string_view skinId) const override { return IsOutfitOwned(skinId); }

    bool IsOutfitOwned(std::string_view outfitId) const;
    bool IsOutfitAvailable(std::string_view skinId) const { return Data->GetOutfit(skinId) != nullptr; }
    bool IsOutfitFree(std::string_view outfitId) const;
    /// One that is not owned yet.
    bool HasFreeOutfit() const;
    bool IsOutfitUnlockableByTokens(std::string_view outfitId) const;
    bool IsUnlockableByTokens() const;
    /// Null once the player has as many outfits as there are.
    std::shared_ptr<OutfitData> GetNextUnlockableOutfitData() const;
    /// An outfit is locked until its character is owned, and token outfits open one after the other.
    bool IsOutfitLocked(std::string_view outfitId) const;
    /// Empty when there is none.
    std::string LastSelectedOutfit() const;
    std::string GetLastSelectedOutfitOrDefault() const;

    std::shared_ptr<CharacterData> Data;
};

/// Lists the characters that the player owns or can get, grants them, and selects the one to run with.
/// Where an identifier is the answer, the empty one means "none".
class CharactersManager : public Tracked {
public:
    using List = std::vector<std::shared_ptr<AvailableCharacter>>;

    static constexpr const char* CharactersProductGroupId = "characters";

    void Initialize();

    /// Highest priority first. Copy it before granting or refreshing in a loop over it.
    const List& GetAvailableCharacters() const { return _availableCharacters; }
    /// Null when it is not listed.
    std::shared_ptr<AvailableCharacter> GetCharacter(std::string_view id) const;

    void SetRefreshNeeded() { _isRefreshNeeded = true; }
    void TryRefreshCharacters();
    /// For when what can be had may have changed.
    void ForceRefreshAvailableCharacters();
    /// Raises nothing.
    void ForceRebuildAvailableCharacters();
    /// Rebuilds the list, repairs the selection and announces it.
    void InitializeCharacters();

    CharacterOutfitIdentifier SelectedCharacter() const;
    std::shared_ptr<AvailableCharacter> GetSelectedCharacter() const {
        return GetCharacter(SelectedCharacter().Character);
    }
    bool IsSelected(std::string_view characterId, std::string_view outfitId) const;
    /// The character must be owned.
    void SelectCharacter(const CharacterOutfitIdentifier& identifier);
    void SelectCharacter(std::string_view character, std::string_view outfit);
    /// In the outfit that it last wore.
    void SelectCharacter(const AvailableCharacter& character);
    /// Goes back to the last permanent selection when the selected outfit has run out.
    void RepairSelection();
    CharacterOutfitIdentifier GetFirstAvailableCharacterIdentifier(const std::vector<std::string>& ids) const;

    bool IsAvailable(std::string_view characterId, std::string_view skinId = {}) const;
    /// Takes "character" or "character.outfit". What is borrowed counts.
    bool IsOwned(std::string_view id) const;
    bool IsOwned(std::string_view character, std::string_view outfit) const;
    bool IsOwnedForGood(const CharacterOutfitIdentifier& identifier) const;
    bool IsSeasonHuntRewardCharacter(std::string_view id) const;
    bool IsSeasonHuntRewardCharacter(std::string_view characterId, std::string_view outfit) const;
    std::string GetDefaultOutfit(std::string_view characterId) const;
    /// How the character hunt shows a character, listed or not.
    CharacterOutfitIdentifier GetHuntCharacterBundle(std::string_view characterId) const;
    SpecialCharacterType GetSpecialCharacterTypeFromCharacter(std::string_view id) const;
    bool IsSpecialCharacter(std::string_view id, SpecialCharacterType type) const {
        return GetSpecialCharacterTypeFromCharacter(id) == type;
    }
    CharacterOutfitIdentifier GetSpecialCharacterIdentifier(SpecialCharacterType type) const;

    /// Grants for good, which also ends a loan, and selects it outside a run. Throws for an unknown outfit.
    void AddCharacter(const CharacterOutfitIdentifier& identifier, RewardOrigin origin) {
        TryCharacter(identifier, origin, ExpirationType::None, 0);
    }
    /// Lends for some runs, or until a time in unix milliseconds.
    void TryCharacter(CharacterOutfitIdentifier identifier, RewardOrigin origin, ExpirationType expirationType,
                      int64_t expirationValue);
    /// Returns what it granted, and nothing when the player has it already.
    CharacterOutfitIdentifier TryGetSpecialCharacter(SpecialCharacterType type, RewardOrigin origin);

    /// What all unowned outfits that cost this token add up to.
    int GetRemainingRequiredTokens(CurrencyType tokenType) const;
    bool AreAllRequiredTokensOwned() const;
    /// The outfit is empty while the character itself is not owned.
    CharacterOutfitIdentifier GetNextTokenUnlockableOutfit(CurrencyType tokenType, int& targetTokens) const;
    /// Buys the next outfit that the wallet's tokens can pay for, if there is one.
    void TryUnlockTokenCharacter(CurrencyType tokenType,
                                 std::function<void(const CharacterOutfitIdentifier&)> onCharacterAdded);

    void AddCharacterNotification(std::string_view characterId, UINotificationType type, DateTime expirationTime);
    void RemoveCharacterNotification(std::string_view characterId, UINotificationType type);

    Event<CharacterOutfitIdentifier> OnSelectedCharacterChanged;
    Event<CharacterOutfitIdentifier, RewardOrigin> OnCharacterAdded;
    Event<CharacterOutfitIdentifier, RewardOrigin> OnOutfitAdded;
    Event<> OnAvailableCharactersRefreshed;

private:
    void HandleOnProfileLoaded();
    void EnsureSelection();
    /// Absent for a character that cannot be had now.
    std::optional<ItemAvailability> FindAvailability(const CharacterData& data) const;
    std::shared_ptr<AvailableCharacter> RecordOf(const std::shared_ptr<CharacterData>& data);
    bool Grant(const CharacterOutfitIdentifier& identifier, RewardOrigin origin, ExpirationType expirationType,
               int64_t expirationValue);
    /// The outfit that is next to be bought with that token, or null.
    static std::shared_ptr<OutfitData> NextTokenOutfit(const AvailableCharacter& character, CurrencyType tokenType);

    List _availableCharacters;
    OrderedMap<std::string, std::shared_ptr<AvailableCharacter>> _cache;  ///< A character keeps one record for good.
    bool _isRefreshNeeded = false;
};

}  // namespace Quarn::Corvane
