/*
 * Decides which characters a player sees, which they own or borrow, and which one is selected.
 * Ownership and selection live in the current profile's inventory, while the manager holds a
 * sorted list derived from that inventory and the game data, plus a cache of the records in it.
 * Profile loads, profile merges and new game data lead to a rebuild of the list, and a season hunt
 * refresh also repairs the selection first. Grants run through TryCharacter, which validates,
 * lists the character, changes the inventory through Grant and may then select. Listeners are told
 * after the inventory has changed.
 */
#include "meta/economy/items/characters_manager.h"

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "foundation/diagnostics/errors.h"
#include "meta/economy/items/item_listing.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/progression_link.h"
#include "meta/economy/shop/shop_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_integration.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

using Identifier = CharacterOutfitIdentifier;

// Goes through the current profile on each call, so no reference to one profile's inventory is
// stored in the manager.
CharactersInventoryModel& Inventory() { return CurrentProfile().Characters(); }
std::shared_ptr<CharacterDataCollection> Definitions() { return GameDataManager::Instance().Characters(); }
Identifier Starter() { return Identifier::DefaultFromCharacter(CharactersInventoryModel::StarterCharacter); }
// Adding and removing a badge must build the same path, so both go through here; the id "x" gives
// "me.characters.x".
std::string BadgePath(std::string_view characterId) { return fmt::format("me.characters.{}", characterId); }

/// 0 unless the outfit is sold for that token.
int TokenPrice(const OutfitData& outfit, CurrencyType tokenType) {
    // An outfit without a product, a product without a cost and a price in another currency all
    // end up as 0, which callers read as "not for sale for this token".
    const ProductPtr product = GameDataManager::Instance().Products()->GetProduct(outfit.UnlockProduct);
    return product && product->Cost && product->Cost->CurrencyType == tokenType ? product->Cost->Value : 0;
}

}  // namespace

CharactersManager& AppManagers::Characters() { return AppManager<CharactersManager>(); }

void CharactersManager::Initialize() {
    // A merge can change what is owned just as a load can, so both take the same handler.
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &CharactersManager::HandleOnProfileLoaded);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &CharactersManager::HandleOnProfileLoaded);
    ProgressionLink::Current().OnSeasonHuntRefreshed.AddListener(this, &CharactersManager::InitializeCharacters);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this,
                                                                &CharactersManager::ForceRefreshAvailableCharacters);
}

void CharactersManager::HandleOnProfileLoaded() {
    // Closing the game in the middle of a run must not stretch a loan.
    if (!Inventory().LastPermanentSelectedCharacter.Character.empty()) {
        // One use is charged before the expiry check, and both come before the refresh below, so
        // the list is built from what is left of the loans.
        Inventory().ConsumeCharacterUsage();
        Inventory().CheckExpired(AppCore::Time().ClientUnixTime());
    }
    ForceRefreshAvailableCharacters();
}

std::shared_ptr<AvailableCharacter> CharactersManager::GetCharacter(std::string_view id) const {
    return ItemListing::Find(_availableCharacters, id);
}

// The order of the checks is the precedence: a special character is never reported as sold or as a
// season reward, even if it is one. An absent result keeps the character off the list, which
// differs from ItemAvailability::None, the value that the rebuild gives to owned characters.
std::optional<ItemAvailability> CharactersManager::FindAvailability(const CharacterData& data) const {
    const SpecialCharacterType special = GetSpecialCharacterTypeFromCharacter(data.ID);
    if (special == SpecialCharacterType::FacebookLogin) {
        const bool canSignIn = AppManagers::Auth().SocialIntegration().IsProviderAllowed(AuthProvider::Facebook);
        // Both conditions must hold, since a player who cannot sign in or may not take social
        // rewards has no way to get this character.
        if (!canSignIn || !CurrentProfile().AllowsSocialRewards()) return std::nullopt;
    }
    if (special != SpecialCharacterType::None) return ItemAvailability::SpecialContent;
    if (const auto sold = ItemListing::FindShopAvailability(data, CharactersProductGroupId)) return sold;
    if (IsSeasonHuntRewardCharacter(data.ID)) return ItemAvailability::SeasonHuntReward;
    return ProgressionLink::Current().FindEventAvailability(data);
}

std::shared_ptr<AvailableCharacter> CharactersManager::RecordOf(const std::shared_ptr<CharacterData>& data) {
    // Indexing creates an empty slot for a new id, and the reference lets the next line fill that
    // slot in place. Data is set again on each call, so a record that someone still holds follows
    // the definitions after the game data is replaced.
    std::shared_ptr<AvailableCharacter>& record = _cache[data->ID];
    if (!record) record = std::make_shared<AvailableCharacter>();
    record->Data = data;
    return record;
}

void CharactersManager::ForceRebuildAvailableCharacters() {
    List characters;
    for (const auto& [id, data] : Definitions()->Characters) {
        // An owned character is listed whether or not it can still be had, so FindAvailability is
        // skipped for it. None is a value here, not an absent optional, and so passes the check
        // below.
        const auto availability = Inventory().GetCharacter(id) ? ItemAvailability::None : FindAvailability(*data);
        if (!availability) continue;
        characters.push_back(RecordOf(data));
        characters.back()->SetAvailability(*availability);
    }
    ItemListing::SortByPriority(characters);
    // The new list is built aside and moved in when it is complete and sorted, so lookups made
    // during the build still see the old one. References into the old list end here.
    _availableCharacters = std::move(characters);
}

void CharactersManager::TryRefreshCharacters() {
    // The flag is cleared before the rebuild and the event, so a listener that asks for another
    // refresh does not have its request wiped out.
    if (!std::exchange(_isRefreshNeeded, false)) return;
    ForceRebuildAvailableCharacters();
    OnAvailableCharactersRefreshed.Raise();
}

void CharactersManager::ForceRefreshAvailableCharacters() {
    // A reference into the inventory, so the assignment below changes the stored selection itself.
    // That happens when the game data no longer has the selected outfit; an empty selection is
    // left as it is. OnSelectedCharacterChanged is not raised here.
    Identifier& selected = Inventory().SelectedCharacter;
    if (!selected.Character.empty() && !Definitions()->GetOutfit(selected.Character, selected.Outfit)) {
        selected = Starter();
    }
    if (Inventory().OwnedCharacters.empty()) Inventory().AddCharacter(Starter());
    SetRefreshNeeded();
    TryRefreshCharacters();
}

void CharactersManager::InitializeCharacters() {
    // Comes before the rebuild because it may add starting characters, which the list must then
    // show as owned.
    EnsureSelection();
    ForceRebuildAvailableCharacters();
    OnSelectedCharacterChanged.Raise(SelectedCharacter());
}

// Makes the selection point at something owned, giving out the starting characters first if the
// player has none. It writes straight to the inventory and raises no event of this class, so
// announcing the result is left to the caller.
void CharactersManager::EnsureSelection() {
    CharactersInventoryModel& inventory = Inventory();
    if (inventory.OwnedCharacters.empty() && Definitions()->DefaultCharacters) {
        for (const std::string& id : Definitions()->DefaultCharacters->StartingCharacterIDs) {
            Identifier identifier = Identifier::FromID(id);
            // A starting id may name just a character; the default outfit is filled in so that the
            // grant names a complete pair.
            if (identifier.Outfit.empty()) identifier.Outfit = GetDefaultOutfit(identifier.Character);
            inventory.AddCharacter(identifier);
        }
    }
    if (inventory.OwnsSelectedOutfit()) return;
    const auto first = inventory.GetFirstAvailable();
    // An entry can exist without outfits, so this must be known before the first one is read
    // below. With no usable entry the starter is selected.
    const bool hasOutfit = first && !first->OwnedOutfits.empty();
    inventory.SelectedCharacter = hasOutfit ? Identifier(first->ID, first->OwnedOutfits[0].Value) : Starter();
}

CharacterOutfitIdentifier CharactersManager::SelectedCharacter() const { return Inventory().SelectedCharacter; }

// Both parts must match exactly; an empty outfit is not a wildcard here, unlike in IsOwned.
bool CharactersManager::IsSelected(std::string_view characterId, std::string_view outfitId) const {
    const Identifier& selected = Inventory().SelectedCharacter;
    return selected.Character == characterId && selected.Outfit == outfitId;
}

void CharactersManager::SelectCharacter(const CharacterOutfitIdentifier& identifier) {
    // Compares the identifier as it was passed in, before an empty outfit is replaced by the
    // default.
    if (identifier == Inventory().SelectedCharacter) return;
    const Identifier selection = identifier.Outfit.empty()
                                     ? Identifier(identifier.Character, GetDefaultOutfit(identifier.Character))
                                     : identifier;
    // Remembers the outfit per character, so that choosing the character again later brings it
    // back in the same one. Without an inventory entry there is nowhere to store it, and this step
    // is skipped.
    if (const auto state = Inventory().GetCharacter(selection.Character)) state->LastSelectedOutfit = selection.Outfit;
    Inventory().SelectCharacterOutfit(selection);
    OnSelectedCharacterChanged.RaiseGuarded(selection);
}

void CharactersManager::SelectCharacter(std::string_view character, std::string_view outfit) {
    SelectCharacter(Identifier::FromIDs(character, outfit));
}

void CharactersManager::SelectCharacter(const AvailableCharacter& character) {
    SelectCharacter(character.ID(), character.GetLastSelectedOutfitOrDefault());
}

void CharactersManager::RepairSelection() {
    CharactersInventoryModel& inventory = Inventory();
    if (inventory.OwnsSelectedOutfit()) return;
    // The remembered selection is taken out and cleared at once, whether or not it can still be
    // used, so it serves for one return only.
    const Identifier previous = std::exchange(inventory.LastPermanentSelectedCharacter, {});
    if (inventory.HasOutfit(previous)) {
        // The list is rebuilt before the selection is announced, so listeners that look up
        // characters find the state after the loan has ended.
        ForceRebuildAvailableCharacters();
        SelectCharacter(previous);
    } else {
        InitializeCharacters();
        // EnsureSelection assigns the selection directly, so the inventory's change notice has to
        // be sent separately.
        inventory.NotifyChanges();
    }
}

CharacterOutfitIdentifier CharactersManager::GetFirstAvailableCharacterIdentifier(
    const std::vector<std::string>& ids) const {
    for (const std::string& id : ids) {
        // The order of the ids decides, not the priority in the list, and being listed is enough
        // without being owned. For the ids "a" and "b" with just "b" listed, the answer is "b" in
        // its last selected or default outfit.
        if (const auto character = GetCharacter(id)) return Identifier(id, character->GetLastSelectedOutfitOrDefault());
    }
    AppLegacyLoggers::Instance().Meta.Error("GetFirstAvailableCharacterIdentifier: No characters available!");
    return {};
}

bool CharactersManager::IsAvailable(std::string_view characterId, std::string_view skinId) const {
    const auto character = GetCharacter(characterId);
    return character && (skinId.empty() || character->IsOutfitAvailable(skinId));
}

bool CharactersManager::IsOwned(std::string_view id) const {
    const Identifier identifier = Identifier::FromID(id);
    return IsOwned(identifier.Character, identifier.Outfit);
}

bool CharactersManager::IsOwned(std::string_view character, std::string_view outfit) const {
    const auto state = Inventory().GetCharacter(character);
    // With no outfit given, an entry counts as owned only if it holds at least one outfit.
    return state && (outfit.empty() ? !state->OwnedOutfits.empty() : state->HasOutfit(outfit));
}

bool CharactersManager::IsOwnedForGood(const CharacterOutfitIdentifier& identifier) const {
    return Inventory().HasOutfit(identifier) && !Inventory().IsTemporaryOwnership(identifier);
}

bool CharactersManager::IsSeasonHuntRewardCharacter(std::string_view id) const {
    return ProgressionLink::Current().IsSeasonReward(Identifier::FromID(id));
}

bool CharactersManager::IsSeasonHuntRewardCharacter(std::string_view characterId, std::string_view outfit) const {
    return ProgressionLink::Current().IsSeasonReward(Identifier::FromIDs(characterId, outfit));
}

std::string CharactersManager::GetDefaultOutfit(std::string_view characterId) const {
    const auto data = Definitions()->GetCharacter(characterId);
    // An unknown character still gets the general default id, so callers do not have to handle an
    // empty result for it.
    return data ? data->GetDefaultOutfitId() : Identifier::DefaultCharacterOutfit;
}

CharacterOutfitIdentifier CharactersManager::GetHuntCharacterBundle(std::string_view characterId) const {
    const auto listed = GetCharacter(characterId);
    return Identifier::FromIDs(characterId,
                               listed ? listed->GetLastSelectedOutfitOrDefault() : GetDefaultOutfit(characterId));
}

SpecialCharacterType CharactersManager::GetSpecialCharacterTypeFromCharacter(std::string_view id) const {
    const auto special = Definitions()->DefaultCharacters;
    // An empty id is turned away early, since it would otherwise match a special id that is left
    // blank in the data.
    if (!special || id.empty()) return SpecialCharacterType::None;
    if (id == special->FacebookLoginCharacterID) return SpecialCharacterType::FacebookLogin;
    return id == special->FirstIAPCharacterID ? SpecialCharacterType::FirstIAP : SpecialCharacterType::None;
}

CharacterOutfitIdentifier CharactersManager::GetSpecialCharacterIdentifier(SpecialCharacterType type) const {
    const auto special = Definitions()->DefaultCharacters;
    if (!special || type == SpecialCharacterType::None) return {};
    // None has been ruled out above, so whatever is not FirstIAP is taken as FacebookLogin. A new
    // enum value would need its own case here.
    const bool isFirstIAP = type == SpecialCharacterType::FirstIAP;
    const auto data =
        Definitions()->GetCharacter(isFirstIAP ? special->FirstIAPCharacterID : special->FacebookLoginCharacterID);
    return data ? Identifier(data->ID, data->GetDefaultOutfitId()) : Identifier();
}

// An unknown character is logged and ignored, while an unknown outfit throws; both are settled
// before the list or the inventory is touched. An empty outfit stands for the character's default
// one.
void CharactersManager::TryCharacter(CharacterOutfitIdentifier identifier, RewardOrigin origin,
                                     ExpirationType expirationType, int64_t expirationValue) {
    const auto data = Definitions()->GetCharacter(identifier.Character);
    if (!data) {
        EngineLog::Info(
            "", "Trying to add invalid character {}! Maybe available characters have not being initialized yet.",
            identifier.ToString());
        return;
    }
    if (identifier.Outfit.empty()) identifier.Outfit = data->GetDefaultOutfitId();
    if (!data->GetOutfit(identifier.Outfit)) throw CorvaneException("No outfit found for " + identifier.ToString());

    const auto character = RecordOf(data);
    // Listed before the grant, so that listeners to the events in Grant can already find the
    // character with GetCharacter. Inserting by priority keeps the order without a full rebuild.
    if (!GetCharacter(data->ID)) ItemListing::InsertByPriority(_availableCharacters, character);
    // When nothing was gained, the badges and the selection stay as they are.
    if (!Grant(identifier, origin, expirationType, expirationValue)) return;

    ItemListing::RemoveBadges(*character, identifier.Outfit, BadgePath(data->ID));
    // The first-purchase character is a bonus beside what was bought, so it does not replace the
    // player's selection.
    const bool isBonus = IsSpecialCharacter(data->ID, SpecialCharacterType::FirstIAP);
    if (!isBonus && ItemListing::MayAutoSelect(origin)) SelectCharacter(identifier);
}

// Returns whether the player gained anything.
bool CharactersManager::Grant(const CharacterOutfitIdentifier& identifier, RewardOrigin origin,
                              ExpirationType expirationType, int64_t expirationValue) {
    CharactersInventoryModel& inventory = Inventory();
    const bool isForGood = expirationType == ExpirationType::None;
    // The character is granted in its default outfit first and the requested outfit is handled
    // after that, which is why OnCharacterAdded carries this identifier and not the requested one.
    const Identifier base = Identifier::DefaultFromCharacter(identifier.Character);

    // A permanent grant counts as a gain even over a loan, while a loan counts only if the player
    // does not have the outfit at all. Lending something that is already borrowed therefore
    // neither extends the loan nor raises an event.
    const bool gainsCharacter = isForGood ? !IsOwnedForGood(base) : !inventory.HasOutfit(base);
    if (gainsCharacter) inventory.AddCharacter(base, expirationType, expirationValue);
    // Must follow AddCharacter, because at() throws when there is no entry for the character.
    if (isForGood) inventory.OwnedCharacters.at(identifier.Character).MakePermanent();

    OwnedCharacterState& state = *inventory.GetCharacter(identifier.Character);
    // KeepOutfit both changes the state and reports a gain, so a permanent grant needs no
    // AddOutfit below. For example, lending a new outfit of a character whose default is owned
    // gives gainsCharacter false and gainsOutfit true, and just OnOutfitAdded is raised.
    const bool gainsOutfit = isForGood ? state.KeepOutfit(identifier.Outfit) : !state.HasOutfit(identifier.Outfit);
    if (gainsOutfit && !isForGood) state.AddOutfit(identifier.Outfit, expirationType, expirationValue);
    if (!gainsCharacter && !gainsOutfit) return false;

    // All inventory changes are finished by now, so no listener sees a character without the
    // outfit that was granted with it.
    inventory.NotifyChanges();
    if (gainsCharacter) OnCharacterAdded.RaiseGuarded(base, origin);
    if (gainsOutfit) OnOutfitAdded.RaiseGuarded(identifier, origin);
    return true;
}

CharacterOutfitIdentifier CharactersManager::TryGetSpecialCharacter(SpecialCharacterType type, RewardOrigin origin) {
    const Identifier identifier = GetSpecialCharacterIdentifier(type);
    // A loan does not count as having it, so a borrowed special character can still be granted for
    // good.
    if (identifier.Character.empty() || IsOwnedForGood(identifier)) return {};
    AddCharacter(identifier, origin);
    return identifier;
}

int CharactersManager::GetRemainingRequiredTokens(CurrencyType tokenType) const {
    const auto definitions = Definitions();
    if (!definitions->DefaultCharacters) return 0;
    int required = 0;
    for (const std::string& id : definitions->DefaultCharacters->TokenCharacters) {
        const auto data = definitions->GetCharacter(id);
        if (!data) continue;
        for (const auto& outfit : data->Outfits) {
            // IsOwned includes loans, so a borrowed outfit drops out of the sum while it lasts.
            // With unowned outfits at 30 and 50 of this token and a third sold for another
            // currency, the result is 80.
            if (!IsOwned(id, outfit->ID)) required += TokenPrice(*outfit, tokenType);
        }
    }
    return required;
}

// Currencies that are not tokens are passed over, and a token that no unowned outfit needs adds up
// to 0 and does not stand in the way.
bool CharactersManager::AreAllRequiredTokensOwned() const {
    return std::ranges::none_of(EnumValues<CurrencyType>(), [this](CurrencyType type) {
        return Currency::IsTokenType(type) && GetRemainingRequiredTokens(type) > 0;
    });
}

std::shared_ptr<OutfitData> CharactersManager::NextTokenOutfit(const AvailableCharacter& character,
                                                               CurrencyType tokenType) {
    if (!Currency::IsTokenType(tokenType)) return nullptr;
    for (const auto& outfit : character.Data->Outfits) {
        // The order of the outfits in the game data decides which is next, not the price. Outfits
        // that this token does not buy are skipped.
        if (!character.IsOutfitOwned(outfit->ID) && TokenPrice(*outfit, tokenType) > 0) return outfit;
    }
    return nullptr;
}

CharacterOutfitIdentifier CharactersManager::GetNextTokenUnlockableOutfit(CurrencyType tokenType,
                                                                          int& targetTokens) const {
    // Reset first, so the caller reads 0 together with the empty identifier when nothing is left
    // to unlock.
    targetTokens = 0;
    for (const auto& character : _availableCharacters) {
        const auto outfit = NextTokenOutfit(*character, tokenType);
        if (!outfit) continue;
        targetTokens = TokenPrice(*outfit, tokenType);
        // The target is the outfit's price even when the outfit is left blank: for an unowned
        // character whose next outfit costs 40, the answer is the character alone with a target of
        // 40.
        return Identifier(character->ID(), character->State() ? outfit->ID : "");
    }
    return {};
}

void CharactersManager::TryUnlockTokenCharacter(
    CurrencyType tokenType, std::function<void(const CharacterOutfitIdentifier&)> onCharacterAdded) {
    // Passed to the shop as the result handler and also called directly when there is nothing to
    // buy, so the caller gets the empty identifier in that case too. The callback itself may be
    // empty.
    const auto report = [onCharacterAdded = std::move(onCharacterAdded)](const PurchaseEventData& result) {
        const bool isBought = result.Status == PurchaseStatus::Success;
        if (onCharacterAdded)
            onCharacterAdded(isBought ? result.Product->Items.at(0)->GetCharacterOutfitId() : Identifier());
    };
    for (const auto& character : _availableCharacters) {
        const auto outfit = NextTokenOutfit(*character, tokenType);
        // Just the next outfit of each character is considered, but one that is too dear does not
        // end the search. With 50 tokens, a first character at 80 is passed over and a second at
        // 40 is bought.
        if (!outfit || !CurrentProfile().Wallet().CanAfford(tokenType, TokenPrice(*outfit, tokenType))) continue;
        AppManagers::Shop().TryPurchaseProduct(character->GetProduct(outfit->ID), report);
        // At most one purchase is started per call, and leaving here also means that the loop does
        // not go on over a list that the purchase may have caused to be rebuilt.
        return;
    }
    report({});
}

void CharactersManager::AddCharacterNotification(std::string_view characterId, UINotificationType type,
                                                 DateTime expirationTime) {
    ProgressionLink::Current().AddBadge(BadgePath(characterId), type, expirationTime);
}

void CharactersManager::RemoveCharacterNotification(std::string_view characterId, UINotificationType type) {
    ProgressionLink::Current().RemoveBadge(BadgePath(characterId), type);
}

}  // namespace Quarn::Corvane
