#include <algorithm>

#include "ads/ad_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/attribution/app_user_attribution.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
#include "content/data/loot_data.h"
#include "content/data/product_data.h"
#include "content/data/shop_data.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_integration.h"
#include "profile/merging/model_mergers.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {

void ProfileManager::GiveStarterItems() {
    const GameDataManager& data = GameDataManager::Instance();
    AppManagers::Rewards().AddRewardsToWallet(data.General()->NewProfileRewards, RewardOrigin::Default);

    const std::vector<std::string>& startingBoards = data.Boards()->DefaultBoards->StartingBoardIDs;
    _current->Boards().AddStartingBoards(startingBoards);
    _current->Boards().SelectedBoard = BoardUpgradeIdentifier::FromID(startingBoards.at(0)).Board;

    CharactersInventoryModel& characters = _current->Characters();
    characters.SelectedCharacter = CharacterOutfitIdentifier::DefaultFromCharacter(characters.StarterCharacter);
    if (characters.OwnedCharacters.empty()) characters.AddCharacter(characters.SelectedCharacter);
}

void ProfileManager::ReportNewProfile() const {
    AppManagers::Analytics().LogEvent(NewProfileCreatedDataEvent().Configure(_current->Identity().ProfileID));
}

KnownItems KnownItems::FromGameData(int64_t now, int64_t eventCoinsExpiration) {
    const GameDataManager& data = GameDataManager::Instance();
    KnownItems known{.EventCoinsExpiration = eventCoinsExpiration};
    if (const auto characters = data.Characters()) {
        for (const auto& [id, character] : characters->Characters) {
            auto& outfits = known.Outfits[id];
            for (const auto& outfit : character->Outfits) outfits.insert(outfit->ID);
        }
    }
    if (const auto boards = data.Boards()) {
        for (const auto& [id, board] : boards->Boards) {
            auto& upgrades = known.Upgrades[id];
            for (const auto& upgrade : board->Upgrades) upgrades.insert(upgrade->ID);
        }
    }
    for (const CurrencyType type : EnumValues<CurrencyType>()) {
        if (type != CurrencyType::None && type != CurrencyType::IAP) known.Currencies.insert(type);
    }
    if (const auto shop = data.Shop(); shop && shop->Boosts) {
        for (const auto& [id, levels] : shop->Boosts->Upgrades) known.Powerups.insert(id);
    }
    if (const auto products = data.Products()) {
        for (const auto& [id, product] : products->Products) known.Products.insert(id);
        for (const auto& [id, product] : products->Modifiers) {
            const ModifierExpirationStrategy strategy = product->ExpirationStrategy;
            const int64_t span = int64_t{std::max(product->Duration, 0)} * 1000;
            const int64_t end = strategy == ModifierExpirationStrategy::CurrentSeason && eventCoinsExpiration > 0
                                    ? std::max(eventCoinsExpiration, now)
                                    : now + span;
            for (const auto& entry : product->Modifiers) {
                auto [found, isNew] =
                    known.Modifiers.try_emplace(entry->ID, entry->ModifierType, entry->ModifierSubType);
                Modifier& modifier = found->second;
                modifier.Value = std::max(modifier.Value, entry->Value);
                modifier.CanBePermanent |= strategy == ModifierExpirationStrategy::None;
                modifier.LatestEnd = std::max(modifier.LatestEnd, end);
            }
        }
    }
    if (const auto boxes = data.LootBoxes()) {
        for (const auto& [id, box] : boxes->LootBoxes) known.LootBoxes.insert(id);
    }
    return known;
}

MergeGameSnapshot ProfileManager::TakeMergeSnapshot() {
    AppManagers::SeasonHunt().InitializeIfNotSet();
    MergeGameSnapshot snapshot{.DateTime = AppCore::Time().ClientTime()};
    if (const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt()) snapshot.CurrentSeasonHuntId = hunt->ID();
    snapshot.Items = KnownItems::FromGameData(snapshot.DateTime.ToUniversalTime().ToUnixMilliseconds(),
                                              AppManagers::Rewards().GetCurrencyExpiration(CurrencyType::EventCoins));
    return snapshot;
}

void ProfileManager::OnConsentChanged() const {
    const bool consent = _current->DataConsent().IsConsentGiven();
    // Until then the ads' start-up step has yet to read the consent itself.
    if (AdManager::Instance().IsInitialized()) AdManager::Instance().SetUserConsent(consent);
    AppCore::UserAttribution().SetUserConsent(consent);
    AppManagers::Auth().SocialIntegration().SetUserConsent(consent);
}

}  // namespace Quarn::Corvane
