/*
 * Listens to the account, progress, economy and run, and turns what happens there into analytics
 * events. Initialize subscribes under one scope, while listeners on a profile's own wallet and
 * upgrades have a second scope, renewed with each loaded profile. Handlers that need nothing from
 * the controller are free functions. The run handlers share _helper, whose RunStats are started
 * with the game, updated by counters and read when events are built. Daily logins take another
 * path: they are stored while offline and sent by a later call with a network.
 */
#include "analytics/analytics_event_controller.h"

#include "analytics/analytics_helper.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "analytics/events/economy_events.h"
#include "analytics/events/progress_events.h"
#include "app/app_core.h"
#include "engine/reflection/describe.h"
#include "foundation/events/optional_channels.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/promo_codes_manager.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/missions/missions_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/revive/revive_system.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view DefaultId = "default";
constexpr std::string_view ChallengeRequirementType = "score_threshold";

void Send(const AnalyticsDataEvent& event) { AppManagers::Analytics().LogEvent(event); }
int GameNumber() { return CurrentProfile().Stats().CurrentRun(); }
int BalanceOf(CurrencyType type) { return CurrentProfile().Wallet().GetCurrency(type); }

// The economy

void TrackCurrencyReceived(CurrencyType type, int amount, RewardOrigin origin) {
    // Wallet updates pass through here too, so a change of -50 sends nothing; spending is reported
    // by other handlers. Gains with the Default origin are left out as well.
    if (amount <= 0 || origin == RewardOrigin::Default) return;
    Send(CurrencyReceivedEvent().Configure(type, amount, origin, BalanceOf(type)));
}

// Fits the wallet's event to TrackCurrencyReceived. The amount reported is the change, not the new
// balance.
void HandleCurrencyReceived(const Currency& balance, int change, RewardOrigin origin) {
    TrackCurrencyReceived(balance.CurrencyType, change, origin);
}

/// For what is no product of the shop. The price has been paid.
void TrackPaidAction(const Currency& cost, AnalyticsProgressActionType action, std::string_view id) {
    // The balance is read now, so calling this before the price is taken would report the balance
    // from before the purchase.
    Send(CurrencySpentEvent().Configure(cost.CurrencyType, cost.Value, BalanceOf(cost.CurrencyType), EnumName(action),
                                        id, 1));
}

void HandleCurrencySpent(const ProductAcquiredEventData& purchase) {
    // Shop purchases bring their own balance, which is used instead of reading the wallet again.
    Send(CurrencySpentEvent().Configure(*purchase.ProductData, purchase.CurrencyBalanceAfter));
}

// The skin decides what was unlocked. With no skin or the default one, the item goes out under
// itemType and its own ID; otherwise item "a" with skin "b" goes out under skinType as "a.b".
void TrackUnlock(const IItemSkinIdentifier& item, AnalyticsProductType itemType, AnalyticsProductType skinType,
                 RewardOrigin origin) {
    if (item.SkinId().empty() || item.SkinId() == DefaultId) {
        Send(PermanentlyUnlockedEvent().Configure(itemType, item.ItemId(), origin));
    } else {
        Send(PermanentlyUnlockedEvent().Configure(skinType, item.ItemId() + "." + item.SkinId(), origin));
    }
}

void HandleBoardPermanentlyUnlocked(const BoardUpgradeIdentifier& identifier, RewardOrigin origin) {
    TrackUnlock(identifier, AnalyticsProductType::Board, AnalyticsProductType::BoardAbility, origin);
}

void HandleCharacterPermanentlyUnlocked(const CharacterOutfitIdentifier& identifier, RewardOrigin origin) {
    // A character lent for a few runs or hours is no unlock; keeping it afterwards is.
    if (!AppManagers::Characters().IsOwnedForGood(identifier)) return;
    TrackUnlock(identifier, AnalyticsProductType::Character, AnalyticsProductType::Outfit, origin);
}

// The number that comes with the event is not sent, so each level change of an upgrade reports the
// same ID.
void HandleUpgradePermanentlyUnlocked(const std::string& itemId, int, RewardOrigin origin) {
    Send(PermanentlyUnlockedEvent().Configure(AnalyticsProductType::Upgrade, itemId, origin));
}

void HandleCodeRedeemed(const std::string& code) { Send(PromoCodeRedeemedEvent().Configure(code)); }
void HandleBoxOpened(const BoxOpenedEventData& box) { Send(BoxOpenedEvent().Configure(box.Id, box.Origin)); }

// Missions

void HandleMissionCompleted(const MissionPtr& mission) {
    // Missions completed through debugging are kept out of the figures.
    if (mission->CompletionType == MissionCompletion::Debug) return;
    Send(MissionCompletedEvent().Configure(mission->Target, mission->Condition, mission->Goal,
                                           AppManagers::Missions().CurrentMissionSetIndex() + 1,
                                           mission->CompletionType));
}

void HandleMissionPurchased(const MissionPtr& mission) {
    TrackPaidAction(AppManagers::Missions().GetMissionSkipCost(), AnalyticsProgressActionType::MissionSkip,
                    fmt::format("{}, {},{}", mission->Target, mission->Condition, mission->Goal));
}

// The season hunt

void HandleSeasonHuntRewardUnlocked(const SeasonTierPtr& tier, int runNumber) {
    // A hunt must be current when this is called, as it is dereferenced unchecked; the same holds
    // for the two handlers below. The event carries both the tokens this tier adds and the total
    // it requires.
    const SeasonHuntManager& manager = AppManagers::SeasonHunt();
    const SeasonHunt& hunt = *manager.CurrentSeasonHunt();
    Send(SeasonHuntRewardUnlockedEvent().Configure(GameNumber(), runNumber, hunt.ID(), tier->TierIndex,
                                                   hunt.GetIncrementalTokensRequired(*tier), tier->TokensRequired(),
                                                   manager.IsNextRewardTimeGated(tier), false));
}

void HandleSeasonHuntRewardClaimed(const SeasonTierPtr& tier) {
    const SeasonHuntManager& manager = AppManagers::SeasonHunt();
    const SeasonHunt& hunt = *manager.CurrentSeasonHunt();
    Send(SeasonHuntRewardClaimedEvent().Configure(GameNumber(), hunt.ID(), tier->TierIndex,
                                                  hunt.GetIncrementalTokensRequired(*tier), tier->TokensRequired(),
                                                  manager.IsNextRewardTimeGated(tier), false));
}

void HandleSeasonHuntTierSkipped(const SeasonTierPtr& skippedTier, const Currency& skipCost) {
    const std::string season = AppManagers::SeasonHunt().CurrentSeasonHunt()->ID();
    // A skip has no product ID, so one is put together from season and tier: season "s1" and tier
    // index 3 give "s1 + Tier 3".
    TrackPaidAction(skipCost, AnalyticsProgressActionType::SeasonHuntSkip,
                    fmt::format("{} + Tier {}", season, skippedTier->TierIndex));
}

// Challenges

void HandleChallengeRewardUnlocked(const ChallengeInstanceData& challenge, int tierIndex, int runNumber) {
    // tierIndex must be a valid position in RewardTiers, here and in the claim handler, since
    // neither checks it.
    Send(ChallengeRewardUnlockedEvent().Configure(
        GameNumber(), runNumber, tierIndex, challenge.RewardTiers[tierIndex]->RequiredScore, ChallengeRequirementType,
        challenge.ChallengeID, challenge.CurrentSetEntryID, challenge.LastSubmittedScore, challenge.MultiplierOnStart));
}

void HandleChallengeRewardClaimed(const ChallengeInstanceData& challenge, int tierIndex, int runNumber) {
    const auto& tier = *challenge.RewardTiers[tierIndex];
    // The flags add up, so one claim can be Offered, Required and Watched at once. A tier with
    // AdRequired set that was claimed without the multiplier, and that MustWatchAdToClaim does not
    // hold for, gives Offered alone.
    ChallengeEventAdState adState = ChallengeEventAdState::None;
    if (tier.AdRequired) adState |= ChallengeEventAdState::Offered;
    if (tier.MustWatchAdToClaim()) adState |= ChallengeEventAdState::Required;
    if (tier.ClaimedWithOptionalMultiplier) adState |= ChallengeEventAdState::Watched;
    Send(ChallengeRewardClaimedEvent().Configure(GameNumber(), runNumber, tierIndex, tier.RequiredScore,
                                                 ChallengeRequirementType, challenge.ChallengeID,
                                                 challenge.CurrentSetEntryID, adState));
}

void HandleCooldownSkipped(const std::string& itemId, const Currency& skipCost) {
    TrackPaidAction(skipCost, AnalyticsProgressActionType::CooldownSkip, itemId);
}

}  // namespace

// The Required fields are used without a null check. Channels not marked so may be left unset;
// ListenToRun subscribes to them through ListenIfSet.
QUARN_DESCRIBE(AnalyticsEventController) {
    QUARN_FIELD(_helper, Required);
    QUARN_FIELD(_isInPlaystate, Required);
    QUARN_FIELD(_gameStartedEvent);
    QUARN_FIELD(_gameEndedEvent);
    QUARN_FIELD(_characterStumbleEvent);
    QUARN_FIELD(_characterStumbleTwiceEvent);
    QUARN_FIELD(_characterHitEvent);
    QUARN_FIELD(_characterHitByMovingTrainEvent);
    QUARN_FIELD(_playerQuitRunEvent);
    QUARN_FIELD(_wordHuntLetterPickedUp);
    QUARN_FIELD(_boxOpenedEvent, Required);
    QUARN_FIELD(_showingHoverboardTutorial, Required);
    QUARN_FIELD(_hoverboardSystem, Required);
    QUARN_FIELD(_hoverboardUsedEvent);
    QUARN_FIELD(_hoverboardHitEvent);
    QUARN_FIELD(_headstartsUsedEvent);
    QUARN_FIELD(_scoreBoosterUsedEvent);
    QUARN_FIELD(_tokenCollectedEvent);
    QUARN_FIELD(_keyCollectedEvent);
    QUARN_FIELD(_boxCollectedEvent);
}

// Can be called again: the reset drops the earlier listeners first, as otherwise each event would
// be sent twice. The storage comes before UpdateDailyLogin, which reads and changes its data.
void AnalyticsEventController::Initialize() {
    _localStorage.Initialize();
    _subscriptions.Reset();
    ListenToAccount();
    ListenToProgress();
    ListenToEconomy();
    ListenToRun();
    UpdateDailyLogin();
}

void AnalyticsEventController::ListenToAccount() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(
        &_subscriptions, [this](ProfileModel* profile) { HandleProfileLoaded(profile); });

    // Subscribes to one provider event with a fixed status. The listener copies the view and not
    // the text, so a status passed here must outlive the subscription, as the constants below do.
    const auto report = [this](Event<AuthProvider>& event, std::string_view status) {
        event.AddListener(&_subscriptions, [status](const AuthProvider& provider) {
            Send(SocialProviderLinkEvent().Configure(provider, status));
        });
    };
    AuthManager& auth = AppManagers::Auth();
    report(auth.OnProviderFailed, SocialProviderLinkEvent::LinkFailedStatusDescription);
    report(auth.OnProviderConnected, SocialProviderLinkEvent::AccountLinkedStatusDescription);
    report(auth.OnProviderDisconnected, SocialProviderLinkEvent::AccountUnlinkedStatusDescription);
}

void AnalyticsEventController::HandleProfileLoaded(ProfileModel* profile) {
    // The wallet and upgrades belong to the profile, so listeners on the previous one are dropped
    // before the new ones are added. The separate scope keeps the other subscriptions alive,
    // including the one that calls this method.
    _profileSubscriptions.Reset();
    profile->Wallet().OnCurrencyUpdated.AddListener(&_profileSubscriptions, HandleCurrencyReceived);
    profile->Upgrades().OnPowerupLevelChanged.AddListener(&_profileSubscriptions, HandleUpgradePermanentlyUnlocked);
}

void AnalyticsEventController::ListenToProgress() {
    Scope* const owner = &_subscriptions;
    AppManagers::Missions().OnMissionCompleted.AddListener(owner, HandleMissionCompleted);
    AppManagers::Missions().OnMissionPurchased.AddListener(owner, HandleMissionPurchased);

    SeasonHuntManager& season = AppManagers::SeasonHunt();
    // The lambda adds the run number, which the hunt's event does not carry. It is read when the
    // reward is unlocked, not when the listener is added. The challenge listeners below do the
    // same.
    season.OnSeasonHuntRewardUnlocked.AddListener(owner, [this](const SeasonTierPtr& tier) {
        HandleSeasonHuntRewardUnlocked(tier, _helper->RunStats.RunNumber);
    });
    season.OnSeasonHuntRewardClaimed.AddListener(owner, HandleSeasonHuntRewardClaimed);
    season.OnCurrentTierSkipped.AddListener(owner, HandleSeasonHuntTierSkipped);

    ChallengeManager& challenges = AppManagers::Challenges();
    challenges.OnChallengeRewardUnlocked.AddListener(owner, [this](const ChallengePtr& challenge, int tierIndex) {
        HandleChallengeRewardUnlocked(*challenge, tierIndex, _helper->RunStats.RunNumber);
    });
    challenges.OnChallengeRewardCollected.AddListener(owner, [this](const ChallengePtr& challenge, int tierIndex) {
        HandleChallengeRewardClaimed(*challenge, tierIndex, _helper->RunStats.RunNumber);
    });
    challenges.OnSkipCooldown.AddListener(owner, HandleCooldownSkipped);
}

void AnalyticsEventController::ListenToEconomy() {
    Scope* const owner = &_subscriptions;
    // Boards and their upgrades share one handler, as do characters and outfits; TrackUnlock tells
    // them apart by the skin ID.
    AppManagers::Boards().OnBoardAdded.AddListener(owner, HandleBoardPermanentlyUnlocked);
    AppManagers::Boards().OnBoardUpgradeAdded.AddListener(owner, HandleBoardPermanentlyUnlocked);
    AppManagers::Characters().OnCharacterAdded.AddListener(owner, HandleCharacterPermanentlyUnlocked);
    AppManagers::Characters().OnOutfitAdded.AddListener(owner, HandleCharacterPermanentlyUnlocked);
    AppManagers::PromoCodes().CodeRedeemed.AddListener(owner, HandleCodeRedeemed);
    AppManagers::Shop().ProductAcquiredWithCurrency.AddListener(owner, HandleCurrencySpent);
    // This channel is required, so it is subscribed to directly and not through ListenIfSet.
    _boxOpenedEvent->AddListener(owner, &HandleBoxOpened);
}

void AnalyticsEventController::ListenToRun() {
    Scope* const owner = &_subscriptions;
    ListenIfSet(_gameStartedEvent, owner, [this] { HandleGameStarted(); });
    ListenIfSet(_gameEndedEvent, owner, [this] { HandleGameEnded(); });
    ListenIfSet(_hoverboardUsedEvent, owner, [this] { HandleHoverboardUsed(); });

    // Makes a listener that ends the run for a given reason. Several of these events may arrive
    // for one run; the first to be sent sets the reason, and HandleRunFinished drops the rest.
    const auto finishBy = [this](RunEndedReason reason) { return [this, reason] { HandleRunFinished(reason); }; };
    AppCore::LifeCycle().OnApplicationQuitEvent.AddListener(owner, finishBy(RunEndedReason::Quit));
    ListenIfSet(_characterStumbleTwiceEvent, owner, finishBy(RunEndedReason::Stumble));
    ListenIfSet(_characterHitByMovingTrainEvent, owner, finishBy(RunEndedReason::Hit));
    ListenIfSet(_characterHitEvent, owner, finishBy(RunEndedReason::Hit));
    ListenIfSet(_playerQuitRunEvent, owner, finishBy(RunEndedReason::Leave));

    // Ties a channel to one counter of the helper. The hoverboard channel is heard twice, once
    // here for the count and once above for the tutorial step.
    const auto count = [this, owner](const Ref<EventChannel>& channel, void (AnalyticsHelper::*counter)()) {
        ListenIfSet(channel, owner, [this, counter] { std::invoke(counter, *_helper); });
    };
    count(_characterStumbleEvent, &AnalyticsHelper::HandleStumble);
    count(_hoverboardUsedEvent, &AnalyticsHelper::HandleHoverboardUsed);
    count(_hoverboardHitEvent, &AnalyticsHelper::HandleHoverboardHit);
    count(_headstartsUsedEvent, &AnalyticsHelper::HandleHeadstartUsed);
    count(_scoreBoosterUsedEvent, &AnalyticsHelper::HandleScoreBoosterUsed);
    count(_tokenCollectedEvent, &AnalyticsHelper::HandleTokenCollected);
    count(_keyCollectedEvent, &AnalyticsHelper::HandleKeyCollected);
    count(_boxCollectedEvent, &AnalyticsHelper::HandleBoxCollected);
    count(_wordHuntLetterPickedUp, &AnalyticsHelper::HandleLetterCollected);
}

// The run

void AnalyticsEventController::HandleGameStarted() {
    // The stats must be started before the event is built, or it would carry those of the previous
    // game.
    _helper->StartNewGame();
    Send(GameStartedEvent().Configure(*_hoverboardSystem, _helper->RunStats));
}

// Reports the end of a run at most once until HasSentRunFinishedEvent is cleared. The end stats
// are updated even when the checks then stop the event, such as on quitting outside a run.
void AnalyticsEventController::HandleRunFinished(RunEndedReason reason) {
    _helper->UpdateRunEndStats();
    if (!_isInPlaystate->Value() || _helper->HasSentRunFinishedEvent) return;

    const RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    PlayerRunStats& stats = _helper->RunStats;
    // Must come before the totals below are overwritten. If one run ends at 100 coins and the
    // next, after a revive, at 130, Configure still finds 100 in the stats and 130 in the session.
    Send(RunFinishedEvent().Configure(reason, run, stats));
    _helper->HasSentRunFinishedEvent = true;
    // The run after a revive reports only what it adds to these.
    stats.CoinsCollectedLastRun = run.Coins.Current.Value();
    stats.ScoreLastRun = run.Points.Current.Value();
}

// Reports the whole game's gain once. HandleRunFinished replaces the coin total instead of adding
// to it, so ends at 100 and then 130 coins send 130. That total must be stored before this runs; a
// total of 0 sends nothing.
void AnalyticsEventController::HandleGameEnded() {
    TrackCurrencyReceived(CurrencyType::Coins, _helper->RunStats.CoinsCollectedLastRun, RewardOrigin::Run);
    TrackCurrencyReceived(CurrencyType::Keys, _helper->RunStats.KeysCollected, RewardOrigin::Run);
}

void AnalyticsEventController::HandleHoverboardUsed() {
    // The step is sent only while the tutorial is showing; ordinary use is left to the helper's
    // counter.
    if (_showingHoverboardTutorial->Value()) Send(FTUEStepEvent().Configure(FTUEStep::UseHoverboard));
}

// Sends the offer whether or not it was accepted. The revive system may be absent, which counts as
// no hint and gives a difference of 0; the hint type's name is sent in either case.
void AnalyticsEventController::NotifyOfReviveChoice(const ReviveChoiceInfo& choiceInfo, bool actualRevive) {
    const auto* revive = SystemProvider::GetSystem<ReviveSystem>();
    const bool hasHint = revive && revive->HasMilestoneHint();
    Send(ReviveOfferedEvent().Configure(choiceInfo, GameNumber(), _helper->RunStats.RunNumber, hasHint,
                                        EnumName(ReviveHintType::HighScore),
                                        hasHint ? revive->CurrentMilestoneProvider()->GetDifference() : 0));
    // Comes after the event, which therefore carries the run number as it was when the offer was
    // made. Both flags must be set for the helper to count a revive.
    if (actualRevive && choiceInfo.Revived) _helper->HandlePlayerRevived();
}

void AnalyticsEventController::NotifyRevivePurchasedWithKeys(int cost) {
    TrackPaidAction({CurrencyType::Keys, cost}, AnalyticsProgressActionType::Run, "Revive");
}

// Offline, this stores at most one login per UTC day; online, it sends what is stored and empties
// the list. Two offline calls on one day and one on the next leave two timestamps, which the next
// online call sends as two events. An online call with nothing stored sends nothing.
void AnalyticsEventController::UpdateDailyLogin() {
    AnalyticsStoredData& data = _localStorage.Data;
    if (AppCore::Network().IsAvailable()) {
        if (data.DailyLoginTimestamps.empty()) return;
        for (const int64_t timestamp : data.DailyLoginTimestamps) Send(DailyLoginEvent().Configure(timestamp));
        data.DailyLoginTimestamps.clear();
    } else {
        const DateTime today = DateTime::UtcNow().Date();
        // The date stays set after the logins are sent, so going offline again on the same day
        // does not store that day twice.
        if (data.LastStoredDailyLogin.Date() == today) return;
        data.DailyLoginTimestamps.push_back(AppCore::Time().ClientUnixTime());
        data.LastStoredDailyLogin = today;
    }
    // Reached only when the data has changed. Without it, logins already sent would be loaded and
    // sent again after a restart, and those stored offline would be lost.
    _localStorage.Save();
}

}  // namespace Quarn::Corvane
