#include "ads/ad_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/attribution/app_user_attribution.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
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

MergeGameSnapshot ProfileManager::TakeMergeSnapshot() {
    AppManagers::SeasonHunt().InitializeIfNotSet();
    MergeGameSnapshot snapshot{.DateTime = AppCore::Time().ClientTime()};
    if (const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt()) snapshot.CurrentSeasonHuntId = hunt->ID();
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
