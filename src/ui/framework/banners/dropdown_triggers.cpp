// Which of the game's events bring which banner.

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/native_services.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "engine/text/locale.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/iap_manager.h"
#include "meta/events/achievements/achievement.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/missions/missions_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_integration.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/goals/milestones.h"
#include "ui/framework/banners/dropdown_kinds.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/widgets/gifts_gone_message.h"

namespace Quarn::Corvane {
namespace {

std::string Localized(std::string_view key) { return AppManagers::Localization().GetString(key); }

/// The network as the cloud-save settings name it in the player's language.
std::string NetworkName(const SocialProvider& provider) {
    const AuthProvider id = provider.AuthProvider();
    // Two providers have a name in the localization table. For the rest the key stays null and the
    // provider's own display name is used as it is.
    const char* key = id == AuthProvider::Facebook ? "ui.cloudSave.facebook"
                      : id == AuthProvider::Play   ? "ui.cloudSave.playGames"
                                                   : nullptr;
    return key ? Localized(key) : provider.PrettySocialProviderID();
}

// Runs when the banner's turn comes, so it shows the word and index that the hunt has by then, not
// those at the event. The character hunt below differs: its listener copies both at once.
void ShowWordHuntProgress(WordHuntProgressDropdown& banner) {
    const WordHuntInstanceData& hunt = AppManagers::WordHunt().WordHuntInstance();
    banner.Initialize(hunt.CurrentWord, hunt.CurrentLetterIndex());
}

// The reward too is read at the banner's turn, from the instance that the word hunt holds at that
// moment.
void ShowWordHuntReward(RewardDropdown& banner) {
    banner.Initialize(AppManagers::WordHunt().WordHuntInstance().CurrentReward, Localized("ui.run.wordHuntCompleted"));
}

void ShowCharacterHuntReward(RewardDropdown& banner) {
    const CharacterHuntManager& hunt = AppManagers::CharacterHunt();
    // The name is put in capitals before it goes into the localized sentence, so the sentence
    // around it keeps its own case.
    const std::string name = Locale::ToUpper(LocalizationHelper::GetCharacterName(hunt.LastCharacterCompleted()));
    banner.Initialize(hunt.CharacterHuntInstance().CurrentReward,
                      AppManagers::Localization().FormatString("ui.run.charHuntCompleted", name));
}

}  // namespace

// In the words of the warning at the start, which the player may have seen already.
UserWarning DropdownPanel::StorageWarning() {
    // Raising and withdrawing each build the warning afresh here. UserWarning compares field by
    // field, so the two are equal as long as the storage gives the same header and body for the
    // current culture.
    const AppStorageSpace& storage = AppCore::StorageSpace();
    const std::string& culture = AppManagers::Localization().CurrentCulture().Name();
    return {storage.GetWarningHeader(culture), storage.GetWarningBody(culture), {}};
}

// The wallet has no call here because ListenToEconomy attaches it, and attaches it anew when the
// profile is loaded or merged.
void DropdownPanel::ListenToGame() {
    ListenToHunts();
    ListenToProgress();
    ListenToEconomy();
    ListenToServices();
}

void DropdownPanel::ListenToHunts() {
    AppManagers::WordHunt().OnWordHuntProgress.AddListener(this, [this] {
        Queue<WordHuntProgressDropdown>(DropdownType::WordHuntProgressDropdown, ShowWordHuntProgress);
    });
    // Both hunts announce a completion with the same banner type and differ in the function that
    // fills it.
    AppManagers::WordHunt().OnWordHuntCompleted.AddListener(
        this, [this] { Queue<RewardDropdown>(DropdownType::WordHuntCompleteRewardDropdown, ShowWordHuntReward); });
    AppManagers::CharacterHunt().OnCharacterHuntProgress.AddListener(this, [this] {
        // Read now: by the banner's turn the hunt may be at the next name.
        const CharacterHuntInstanceData& hunt = AppManagers::CharacterHunt().CharacterHuntInstance();
        // The captures are copies. If the index is 3 at the event and 4 by the time the banner
        // comes up, this banner still shows 3.
        Queue<WordHuntProgressDropdown>(DropdownType::WordHuntProgressDropdown,
                                        [word = hunt.CurrentWord, index = hunt.CurrentLetterIndex()](auto& banner) {
                                            banner.Initialize(word, index);
                                        });
    });
    AppManagers::CharacterHunt().OnCharacterHuntCompleted.AddListener(
        this, [this] { Queue<RewardDropdown>(DropdownType::WordHuntCompleteRewardDropdown, ShowCharacterHuntReward); });
    AppManagers::SeasonHunt().OnSeasonHuntRewardUnlocked.AddListener(this, [this] {
        // The event hands over nothing to show, so the banner is given an empty value.
        Queue<SeasonHuntRewardDropdown>(DropdownType::SeasonHuntRewardDropdown,
                                        [](auto& banner) { banner.Initialize({}); });
    });
}

void DropdownPanel::ListenToProgress() {
    AppManagers::Missions().OnMissionCompleted.AddListener(this, [this](const MissionPtr& mission) {
        // The pointer is captured by copy, since the listener's reference parameter is gone by the
        // time a queued banner is filled. It is dereferenced then, so the event has to carry a
        // mission.
        Queue<MissionCompleteDropdown>(DropdownType::MissionCompleteDropdown,
                                       [mission](auto& banner) { banner.Initialize(*mission); });
    });
    AppManagers::Missions().OnMissionSetCompleted.AddListener(this, [this](const std::shared_ptr<MissionSetData>& set) {
        Queue<MissionSetCompleteDropdown>(
            DropdownType::MissionSetCompleteDropdown,
            [reward = set ? set->Reward : nullptr](auto& banner) { banner.Initialize(reward); });
    });
    _achievementCompleteEvent->AddListener(this, [this](const AchievementPtr& achievement) {
        Queue<AchievementCompleteDropdown>(DropdownType::AchievementCompleteDropdown,
                                           [achievement](auto& banner) { banner.Initialize(*achievement); });
    });
    AppManagers::CoreRunner().OnMilestoneCompleted.AddListener(this, [this](const MilestonePtr& milestone) {
        // The milestone knows its challenge only by id, so the challenge is looked up at the event
        // and the banner is filled from what was found.
        const auto challenge = GameDataManager::Instance().Challenges()->GetById(milestone->ChallengeID);
        // A challenge that is not in the game data, or that has no display data for milestones,
        // brings no banner.
        if (!challenge || !challenge->MilestoneDisplayData) return;
        Queue<ChallengeDropdown>(DropdownType::ChallengeDropdown,
                                 [challenge](auto& banner) { banner.Initialize(*challenge); });
    });
}

void DropdownPanel::ListenToEconomy() {
    // A profile may be there already, in which case no load event need follow. If there is none
    // yet, this call attaches nothing and the load event below does it.
    ListenToWallet();
    // Both may replace the wallet.
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &DropdownPanel::ListenToWallet);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &DropdownPanel::ListenToWallet);
    AppManagers::Characters().OnCharacterAdded.AddListener(
        this, [this](const CharacterOutfitIdentifier& added, RewardOrigin) {
            // Other characters join without a banner; just the one tied to the first purchase is
            // announced.
            if (!AppManagers::Characters().IsSpecialCharacter(added.Character, SpecialCharacterType::FirstIAP)) return;
            // The sentence is formatted at the event, so the queue holds finished text and a later
            // change of language does not alter it.
            QueueText(DropdownType::GizmoidUnlockDropdown,
                      AppManagers::Localization().FormatString("ui.boards.youUnlockedName",
                                                               LocalizationHelper::GetCharacterName(added.Character)));
        });
    AppManagers::IAP().OnDeferredPurchaseArrived.AddListener(
        this, [this] { HandleGenericDropdown(Localized("ui.deferrediap.claim_body")); });
}

void DropdownPanel::ListenToWallet() {
    // The wallet listener has an owner of its own instead of the panel, so it can be dropped
    // without touching the panel's other listeners. Dropping it comes first: a second call for the
    // same wallet would otherwise leave two listeners, and one gain would queue two banners. It
    // also leaves none behind when there is no profile.
    _walletListener.Reset();
    const ProfileModel* profile = AppManagers::Profiles().Current();
    if (!profile) return;
    profile->Wallet().OnCurrencyUpdated.AddListener(
        &_walletListener, [this](const Currency& balance, int amount, RewardOrigin) {
            // Spending and empty changes are silent: an amount of -50 or 0 ends here, while 50
            // queues a banner.
            if (amount <= 0) return;
            // Balance and amount are copied, so two gains in a row give two banners, each with the
            // balance right after its own gain.
            Queue<CurrencyDropdown>(DropdownType::CurrencyDropdown,
                                    [balance, amount](auto& banner) { banner.Initialize(balance, amount); });
        });
}

void DropdownPanel::ListenToServices() {
    // Makes a listener for a given text key, so that connecting and disconnecting share one body.
    // The key is kept as a view without a copy, so it has to outlive the listener, as the string
    // literals passed below do.
    const auto announcing = [this](std::string_view key) {
        return [this, key](const AuthProvider& id) {
            const SocialProvider* provider = AppManagers::Auth().SocialIntegration().GetSocialProvider(id);
            // An id without a provider is passed over. Otherwise the banner has two lines: the
            // localized sentence, then the name of the network.
            if (provider) HandleGenericDropdown(Localized(key) + "\n" + NetworkName(*provider));
        };
    };
    AppManagers::Auth().OnProviderConnected.AddListener(this, announcing("ui.dropdown.connectedTo"));
    AppManagers::Auth().OnProviderDisconnected.AddListener(this, announcing("ui.dropdown.disconnectedFrom"));
    // These two are a pair: the first puts the storage warning up, the second takes it back once
    // saving works again, wherever it is, on screen or in the queue.
    AppManagers::Profiles().OnProgressAtRisk.AddListener(this, [this] { HandleUserWarning(StorageWarning()); });
    AppManagers::Profiles().OnProgressSafe.AddListener(this, [this] { WithdrawUserWarning(StorageWarning()); });
    // Saves that failed before banners could show.
    if (AppManagers::Profiles().IsProgressAtRisk()) HandleUserWarning(StorageWarning());
    // Whatever merge led a balance to fall by the rule of the starting gifts, such as a first join at a launch, it is
    // said; one at the launch is said once the game can.
    AppManagers::Profiles().OnGiftsGone.AddListener(this, [] { ShowGiftsGone(); });
    ShowGiftsGone();
    // A picture, since the font of that language is what may be missing.
    AppManagers::Localization().OnLocalizationFailed.AddListener(this, [this](const CultureInfo& culture) {
        // Header and description stay empty and the picture says it all. A culture named "pt-BR"
        // gives the key "pt-br_warning".
        HandleUserWarning({.ImageKey = Locale::ToLower(culture.Name()) + "_warning"});
    });
}

}  // namespace Quarn::Corvane
