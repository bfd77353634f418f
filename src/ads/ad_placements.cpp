/*
 * Decides which ad placements may show, counts what was shown and hands out the rewards. The
 * counts of the day live in the profile's model and those of the session in the manager, apart
 * from the interstitial session count, which the profile holds too. Loading or merging a profile
 * and processing game data each trigger the check for a new day. Daily video rewards come from a
 * list built from a saved seed, consumed by index and rebuilt when a round ends. The capping rules
 * at the end feed the ad configuration's client-side check.
 */
#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "content/data/requirements.h"
#include "content/data/reward_data.h"
#include "content/data/run_data.h"
#include "engine/reflection/describe.h"
#include "foundation/events/variables.h"
#include "foundation/math/random.h"
#include "meta/economy/rewards_manager.h"
#include "profile/models/data_consent_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

DateTime Now() { return AppCore::Time().ClientTime(); }
// Returns the current profile's counters as they are. It doesn't check that they belong to this
// day; ResetIfNewDay does.
AdPlacementsModel& Today() { return CurrentProfile().AdPlacement(); }
const AdPlacementsDataCollection& Placements() { return *GameDataManager::Instance().AdPlacements(); }

// The cap is the number of views allowed: with a cap of 3, counts 0 to 2 pass and 3 is capped.
// UNCAPPED turns the limit off.
bool Reaches(int count, int cap) { return cap != AdPlacementsManager::UNCAPPED && count >= cap; }

std::shared_ptr<LootTableData> TableOf(const AdPlacementData* placement) {
    if (!placement || placement->RewardLootTable.empty()) return nullptr;
    return GameDataManager::Instance().LootTables()->GetLootTableData(placement->RewardLootTable);
}

}  // namespace

QUARN_DESCRIBE_VALUE(AdPlacementsViews) {
    QUARN_FIELD(AdsShown);
    QUARN_FIELD(LastCapReset);
    QUARN_FIELD(LastTimeShown);
}

// Looks up without inserting, so asking about an id that was never shown adds no entry.
int AdPlacementsViews::GetAdsShown(std::string_view id) const {
    const int* views = AdsShown.TryGet(id);
    return views ? *views : 0;
}

void AdPlacementsViews::AddVisualization(std::string_view id, DateTime time) {
    ++AdsShown[id];
    // One time for all ids together, not one per placement.
    LastTimeShown = time;
}

void AdPlacementsViews::Reset(DateTime time) {
    AdsShown.clear();
    LastCapReset = time;
}

QUARN_DESCRIBE_VALUE(InterstitialViews) {
    QUARN_FIELD(DailyShowCount);
    QUARN_FIELD(SessionShowCount);
    QUARN_FIELD(LastTimeShown);
}

void InterstitialViews::ShowNow(DateTime nowTime) {
    ++DailyShowCount;
    ++SessionShowCount;
    LastTimeShown = nowTime;
}

// Leaves the session count alone, as a new day doesn't end a session. Setting the time to now
// makes the minimum interval run from the reset, so with a MinInterval of 60 no interstitial shows
// in the first minute after it.
void InterstitialViews::Reset(DateTime nowTime) {
    DailyShowCount = 0;
    LastTimeShown = nowTime;
}

QUARN_DESCRIBE(AdPlacementsModel) {
    QUARN_FIELD(DailyVideoRewardIndex);
    QUARN_FIELD(DailyVideoRewardsSeed);
    QUARN_FIELD(AdPlacementsDailyViews);
    QUARN_FIELD(InterstitialViews);
    QUARN_FIELD(TotalDailyCount);
    QUARN_FIELD(MultipleReviveTimestamp);
    QUARN_FIELD(MultipleReviveCount);
}

AdPlacementsModel& ProfileModel::AdPlacement() const { return Get<AdPlacementsModel>(); }

void AdPlacementsModel::UpdateVisualizations(std::string_view adPlacementId) {
    AdPlacementsDailyViews.AddVisualization(adPlacementId, Now());
    NotifyChanges();
}

// The multiple revive fields are left out because they follow their own window of 24 hours. A seed
// of 0 means none is set, which makes the next preload take a new one.
void AdPlacementsModel::Reset() {
    AdPlacementsDailyViews.Reset(Now());
    InterstitialViews.Reset(Now());
    TotalDailyCount = 0;
    DailyVideoRewardIndex = 0;
    DailyVideoRewardsSeed = 0;
    NotifyChanges();
}

void AdPlacementsModel::ResetIfNewDay() {
    // Compares for difference rather than for a later date, so a clock set back by a day also
    // resets.
    if (AdPlacementsDailyViews.LastCapReset.Date() != Now().Date()) Reset();
}

void AdPlacementsModel::InterstitialShownAt(DateTime nowTime) {
    InterstitialViews.ShowNow(nowTime);
    NotifyChanges();
}

// The first counter is the position in the current round and goes back to 0 with it; the second
// runs on for the whole day.
void AdPlacementsModel::DailyVideoWatched() {
    ++DailyVideoRewardIndex;
    ++TotalDailyCount;
    NotifyChanges();
}

void AdPlacementsModel::ResetDailyVideoRewardIndex() {
    DailyVideoRewardIndex = 0;
    NotifyChanges();
}

void AdPlacementsModel::TrySetDailyVideoSeed(int64_t clientTime) {
    // Keeps the first seed, so that the reward list can be rebuilt the same way after a restart.
    if (DailyVideoRewardsSeed != 0) return;
    DailyVideoRewardsSeed = static_cast<uint32_t>(clientTime);
    NotifyChanges();
}

// A default timestamp means no revive was used yet. A window that began on Monday at 10:00 still
// gives its count on Tuesday at 9:00; a call at 10:00 gives 0 and starts the next window at that
// moment, not at the next use.
int AdPlacementsModel::GetMultipleReviveCount(DateTime nowTime) {
    if (MultipleReviveTimestamp == DateTime()) return 0;
    if ((nowTime - MultipleReviveTimestamp).TotalDays() >= 1.0) {
        MultipleReviveTimestamp = nowTime;
        MultipleReviveCount = 0;
        NotifyChanges();
    }
    return MultipleReviveCount;
}

// Opens the window at the very first use. Its expiry is handled in GetMultipleReviveCount, not
// here.
void AdPlacementsModel::UseMultipleRevive() {
    if (MultipleReviveTimestamp == DateTime()) {
        MultipleReviveTimestamp = Now();
        MultipleReviveCount = 0;
    }
    ++MultipleReviveCount;
    NotifyChanges();
}

AdPlacementsManager& AppManagers::AdPlacements() { return AppManager<AdPlacementsManager>(); }

void AdPlacementsManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &AdPlacementsManager::OnProfileLoaded);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &AdPlacementsManager::ResetAdPlacementsCap);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &AdPlacementsManager::ResetAdPlacementsCap);
}

void AdPlacementsManager::OnProfileLoaded() const {
    // The count is a field of the profile's model, so it has to be cleared on load for the session
    // cap to start afresh.
    Today().InterstitialViews.SessionShowCount = 0;
    ResetAdPlacementsCap();
}

void AdPlacementsManager::ResetAdPlacementsCap() const {
    // Game data can be processed while no profile is loaded, and then there are no counters to
    // reset.
    if (AppManagers::Profiles().Current()) Today().ResetIfNewDay();
}

// The member pointer chooses which string is compared, ID or AdPlacementID. The daily video
// placement is held apart from the list and is looked at first, so it wins over a list entry with
// the same key. Empty entries are skipped, and null means no match.
AdPlacementsManager::PlacementPtr AdPlacementsManager::Find(std::string BaseAdPlacementData::* key,
                                                            const std::string& value) const {
    const auto matches = [&](const PlacementPtr& placement) { return placement && *placement.*key == value; };
    if (matches(Placements().DailyVideoPlacement)) return Placements().DailyVideoPlacement;
    const auto found = std::ranges::find_if(Placements().AdPlacements, matches);
    return found == Placements().AdPlacements.end() ? nullptr : *found;
}

AdPlacementsManager::PlacementPtr AdPlacementsManager::GetAdPlacementData(const AdPlacementOptionsId& option) const {
    return Find(&BaseAdPlacementData::ID, option.Value);
}

AdPlacementsManager::PlacementPtr AdPlacementsManager::GetAdPlacementByPlacementId(const std::string& name) const {
    return Find(&BaseAdPlacementData::AdPlacementID, name);
}

AdPlacementsManager::PlacementPtr AdPlacementsManager::GetAdPlacementForMultiplier(int index) const {
    const std::array options = {&AdPlacementOptionsId::RewardDoublerID, &AdPlacementOptionsId::RewardTriplerID,
                                &AdPlacementOptionsId::RewardQuadruplerID};
    // The cast turns a negative index into a huge one, so the single comparison rejects both ends:
    // -1 and 3 give null.
    return static_cast<size_t>(index) < options.size() ? GetAdPlacementData(*options[index]) : nullptr;
}

bool AdPlacementsManager::IsRewardedAdCapped(const AdPlacementOptionsId& option) const {
    return IsAdPlacementCapped(GetAdPlacementData(option).get());
}

// An unknown placement counts as capped, and so does each one while the ad manager isn't
// initialized. Beyond that, reaching either the daily or the session cap is enough.
bool AdPlacementsManager::IsAdPlacementCapped(const BaseAdPlacementData* data) const {
    return !data || AdManager::Instance().IsRewardedAdCapped(data->AdPlacementID) ||
           Reaches(Today().AdPlacementsDailyViews.GetAdsShown(data->AdPlacementID), data->DailyCap) ||
           Reaches(GetSessionViews(data->AdPlacementID), data->SessionCap);
}

// Tests the limits shared by all interstitials first, then the interval, and only then the
// placement itself with its own caps and requirements. Without interstitial data nothing is shown.
bool AdPlacementsManager::ShouldShowInterstitial(const std::string& placementId) const {
    const InterstitialsData* limits = Placements().InterstitialsData.get();
    const InterstitialViews& views = Today().InterstitialViews;
    if (!limits || Reaches(views.DailyShowCount, limits->DailyCap) ||
        Reaches(views.SessionShowCount, limits->SessionCap)) {
        return false;
    }
    const double sinceLast = (Now() - views.LastTimeShown).TotalSeconds();
    // With a MinInterval of 60, 45 seconds since the last one is too soon and 60 is enough. A
    // negative time, from a clock set back, doesn't block, or it could hold ads off until the
    // clock caught up.
    if (sinceLast >= 0.0 && sinceLast < limits->MinInterval) return false;

    const auto placement = std::ranges::find(limits->InterstitialPlacements, placementId, &BaseAdPlacementData::ID);
    return placement != limits->InterstitialPlacements.end() && !IsAdPlacementCapped(placement->get()) &&
           RequirementsFactory::Validate((*placement)->InterstitialRequirements, true);
}

bool AdPlacementsManager::IsRviEnabled(const AdPlacementData& data) const {
    return data.RviEnabled && RequirementsFactory::Validate(data.RviRequirements, false);
}

bool AdPlacementsManager::IsRviEnabled(const AdPlacementOptionsId& option) const {
    const PlacementPtr placement = GetAdPlacementData(option);
    return placement && IsRviEnabled(*placement);
}

// The daily video takes its reward from the preloaded list, other placements from their data, and
// the loot table is the fallback for both. Null means that none of them gave a reward.
AdPlacementsManager::Reward AdPlacementsManager::GetNextVideoReward(const AdPlacementData& data) {
    const auto& daily = Placements().DailyVideoPlacement;
    Reward reward = daily && daily->ID == data.ID ? GetNextDailyVideoReward() : data.Reward;
    // The original belongs to the game data or the preloaded list, so the caller gets a copy of
    // its own.
    if (reward) return reward->Clone();
    const auto table = TableOf(&data);
    return table ? AppManagers::Rewards().GetRewardItemFromLootTable(*table) : nullptr;
}

void AdPlacementsManager::AddRewardFromAd(const AdPlacementData& data) {
    if (const Reward reward = GetNextVideoReward(data)) return AddRewardFromAd(reward);
    _logger.Warning("Error fetching next reward for placement id : " + data.AdPlacementID);
}

void AdPlacementsManager::AddRewardFromAd(const Reward& reward) const {
    AppManagers::Rewards().AddRewardToWallet(reward, RewardOrigin::RewardedVideo);
}

// Both counts are raised before the event, so its listeners already see the caps as they stand
// after this ad.
void AdPlacementsManager::NotifyAdShown(const AdPlacementData& data) {
    AddSessionVisualization(data.AdPlacementID);
    Today().UpdateVisualizations(data.AdPlacementID);
    OnAdVisualizationFinished.Raise();
}

void AdPlacementsManager::AddSessionVisualization(const std::string& name) {
    // Held in the manager rather than the profile, so loading another profile doesn't clear these
    // views.
    _adPlacementsSessionViews.AddVisualization(name, Now());
}

int AdPlacementsManager::GetDailyVideoEndRunCap() const {
    return Placements().DailyVideoPlacement ? Placements().DailyVideoPlacement->EndRunSessionCap : 0;
}

std::shared_ptr<LootTableData> AdPlacementsManager::DailyVideoTable() const {
    return TableOf(Placements().DailyVideoPlacement.get());
}

int AdPlacementsManager::DailyVideoFixedPrizesCount() const {
    const auto table = DailyVideoTable();
    return table ? static_cast<int>(table->RewardOverrides.size()) : 0;
}

int AdPlacementsManager::GetNextDailyVideoIndex() const { return Today().TotalDailyCount; }

// The returned reference is to the manager's own list, which is emptied when a round ends or when
// the list is rebuilt.
const std::vector<AdPlacementsManager::Reward>& AdPlacementsManager::GetPreloadedDailyVideoRewards() {
    AdPlacementsModel& model = Today();
    // A day's reset puts the seed back to 0, so the second test discards a list left over from the
    // day before.
    if (!_dailyVideoLootableEntries.empty() && model.DailyVideoRewardsSeed != 0) return _dailyVideoLootableEntries;
    model.TrySetDailyVideoSeed(AppCore::Time().ClientUnixToday());
    _dailyVideoLootableEntries.clear();
    const auto table = DailyVideoTable();
    const int count = table ? DailyVideoRewardsToPreload() : 0;
    // From where the current round began, so that a restart in the middle of one gives the same list.
    const int first = std::max(0, model.TotalDailyCount - model.DailyVideoRewardIndex);
    // A new generator from the saved seed for each build, so that the draws repeat in the same
    // order.
    QuarnRandom random(std::make_shared<MTRandomGen>(model.DailyVideoRewardsSeed));
    for (int i = 0; i < count; ++i) {
        _dailyVideoLootableEntries.push_back(
            AppManagers::Rewards().GetSeededRewardItemFromLootTable(*table, random, first + i));
    }
    return _dailyVideoLootableEntries;
}

// Past the end of the list, the table's first entry stands in. Without a table or entries the
// result is null.
AdPlacementsManager::Reward AdPlacementsManager::GetNextDailyVideoReward() {
    const std::vector<Reward>& rewards = GetPreloadedDailyVideoRewards();
    const auto index = static_cast<size_t>(Today().DailyVideoRewardIndex);
    if (index < rewards.size()) return rewards[index];
    const auto table = DailyVideoTable();
    return table && !table->Entries.empty() ? AppManagers::Rewards().GetRewardFromEntry(*table->Entries.front())
                                            : nullptr;
}

void AdPlacementsManager::HandleDailyVideoWatchedSuccessfully(const Reward& reward) {
    AdPlacementsModel& model = Today();
    // Has to be tested before DailyVideoWatched raises the count, so that the event comes once,
    // with the first video of the day.
    if (model.TotalDailyCount == 0) OnDailyVideoWatched.Raise();
    AddRewardFromAd(reward);
    model.DailyVideoWatched();
    // With 5 rewards to a round, the fifth video brings the index to 5. It goes back to 0 and the
    // next list starts at position 5 of the day. The list is cleared only now, as the reward
    // passed in may refer to one of its elements.
    if (model.DailyVideoRewardIndex % DailyVideoRewardsToPreload() != 0) return;
    model.ResetDailyVideoRewardIndex();
    _dailyVideoLootableEntries.clear();
}

// The game's capping rules. Only the ad configuration names them.

class IsPayingUserConditional : public ClientCappingConditional {
    QUARN_OBJECT(IsPayingUserConditional, ClientCappingConditional)

    bool IsPlacementCapped() override { return CurrentProfile().IsPayee(); }
};
QUARN_DESCRIBE(IsPayingUserConditional) {}

// Limits profiles whose region is exactly "de" by the day's total of daily videos: at 7 the
// placement is still open, at 8 it is capped. Views of other placements don't raise that total.
class RegionalComplianceConditional : public ClientCappingConditional {
    QUARN_OBJECT(RegionalComplianceConditional, ClientCappingConditional)
    static constexpr int DailyCapGermany = 8;

    bool IsPlacementCapped() override {
        if (CurrentProfile().DataConsent().Region != "de") return false;
        // Comes before the count is read, or yesterday's total could cap the first ads of today.
        // The question may therefore change the profile.
        Today().ResetIfNewDay();
        return Today().TotalDailyCount >= DailyCapGermany;
    }
};
QUARN_DESCRIBE(RegionalComplianceConditional) {}

// Caps once the shared revive counter reaches the limit from the run configuration. The limit is
// read on each call, so reloaded game data takes effect at once.
class ReviveWithAdsConditional : public ClientCappingConditional {
    QUARN_OBJECT(ReviveWithAdsConditional, ClientCappingConditional)

    bool IsPlacementCapped() override {
        const ReviveCostsData& costs = *GameDataManager::Instance().RunConfiguration()->ReviveCosts;
        return _reviveWithAdsCount->Value() >= costs.ReviveWithAdsPerRunCap;
    }

    // Only read here; whatever counts the revives has to write to this same variable.
    Ref<IntVariable> _reviveWithAdsCount;
};
QUARN_DESCRIBE(ReviveWithAdsConditional) { QUARN_FIELD(_reviveWithAdsCount, Required); }

}  // namespace Quarn::Corvane
