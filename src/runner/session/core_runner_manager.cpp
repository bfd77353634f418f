#include "runner/session/core_runner_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "engine/render/picture_texture.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "platform/memory.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/flow/time_scale.h"
#include "runner/session/meta_game.h"
#include "runner/session/powers/board_effects.h"
#include "runner/session/tutorial/tutorial_model.h"

namespace Quarn::Corvane {

namespace {

/// The later in a run, the faster the track goes by and the more each stretch of it frees: at 30 s a long run held
/// 1 to 3.5 MB of freed pages at any moment. It costs about 0.4 ms.
constexpr float SecondsBetweenMemoryReturns = 10;
/// From the start of a run until the screens that it left have faded and the boosters' offer, 5 s, is gone.
constexpr double OpeningSeconds = 10;

/// Score goals of challenges come first, and within that the nearest.
bool ComesBefore(const MilestonePtr& a, const MilestonePtr& b) {
    const auto rank = [](const Milestone& milestone) {
        return std::pair(milestone.MilestoneType != MilestoneType::ScoreMilestone, milestone.ConvertedTarget());
    };
    return rank(*a) < rank(*b);
}

}  // namespace

CoreRunnerManager& AppManagers::CoreRunner() { return AppManager<CoreRunnerManager>(); }

void CoreRunnerManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &CoreRunnerManager::HandleProfileLoaded);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &CoreRunnerManager::RefreshModifiers);
}

void CoreRunnerManager::HandleProfileLoaded(ProfileModel* profile) {
    RefreshModifiers();
    profile->Upgrades().OnUpgradesChanged.AddListener(this, &CoreRunnerManager::RefreshModifiers);
}

void CoreRunnerManager::RefreshModifiers() { _activeModifiers.FillWith(CurrentProfile().Upgrades()); }

void CoreRunnerManager::Update(float deltaTime) {
    if (!_isInActiveRun || _isRunPaused) return;
    CurrentProfile().Stats().TotalTimeInRuns += deltaTime;
    TimeScaleController::Update();
    // A long run frees what each stretch of track made; the C library would keep those pages until the run ends.
    if ((_secondsSinceMemoryReturned += deltaTime) >= SecondsBetweenMemoryReturns) {
        _secondsSinceMemoryReturned = 0;
        ReturnFreedMemoryToSystem();
    }
}

void CoreRunnerManager::StartRun() {
    _isInActiveRun = true;
    _isRunPaused = false;

    const ProfileModel& profile = CurrentProfile();
    _runSessionData.CoinsBeforeRun = profile.Wallet().GetCurrency(CurrencyType::Coins);
    _runSessionData.KeysBeforeRun = profile.Wallet().GetCurrency(CurrencyType::Keys);
    _runSessionData.CharacterInRun = profile.Characters().SelectedCharacter;
    _runSessionData.HoverboardInRun = profile.Boards().SelectedBoard;

    BuildMilestones();
    InitializeHints();
    RefreshModifiers();
    AppManagers::Profiles().EnableRemoteSave(false);
    MetaGame::TakeProgressSnapshots();
    // What a run shows now and then, such as a power-up's icon, it shows again before long: decoding its page again
    // would drop a frame, and the run's memory would swing by a page whenever one came and went. What it shows only
    // as it opens, the screens that it leaves and the boosters' offer, would be held for the whole run.
    PictureTexture::KeepWhatIsDrawn(true, OpeningSeconds);
    OnRunStarted.Raise();
}

void CoreRunnerManager::BuildMilestones() {
    CleanupMilestones();
    std::vector<MilestonePtr> milestones = MetaGame::RunMilestones(_runSessionData.Points.Current.Value());
    std::ranges::stable_sort(milestones, ComesBefore);
    for (const MilestonePtr& milestone : milestones) {
        auto provider = MilestoneProviderFactory::GetProvider(milestone, _runSessionData);
        provider->StartListening();
        provider->OnMilestoneReached.AddListener(this, &CoreRunnerManager::HandleMilestoneCompleted);
        _milestones[milestone->DisplayData->GroupId].push_back(std::move(provider));
    }
    _runSessionData.Initialize();
}

void CoreRunnerManager::CleanupMilestones() {
    for (auto& [groupId, providers] : _milestones) {
        for (const auto& provider : providers) {
            provider->StopListening();
            provider->OnMilestoneReached.RemoveListeners(this);
        }
        providers.clear();
    }
}

void CoreRunnerManager::InitializeHints() {
    std::vector<std::shared_ptr<RunHint>> hints = MetaGame::RunHints();
    std::ranges::stable_sort(hints, {}, &RunHint::Priority);
    _runHints.Initialize(hints);
}

std::shared_ptr<MilestoneProvider> CoreRunnerManager::GetNextMilestone(std::string_view groupId) {
    const auto group = _milestones.find(groupId.empty() ? MilestoneDisplayData::DefaultMilestoneGroupId : groupId);
    if (group == _milestones.end()) return nullptr;
    // Reached ones stay in the list until the run ends: one of them may be the caller's caller.
    const auto next = std::ranges::find_if_not(group->second, &MilestoneProvider::IsReached);
    return next == group->second.end() ? nullptr : *next;
}

std::shared_ptr<MilestoneProvider> CoreRunnerManager::GetNextMilestone() {
    std::shared_ptr<MilestoneProvider> nearest;
    for (const auto& [groupId, providers] : _milestones) {
        auto next = GetNextMilestone(groupId);
        if (!next) continue;
        if (!nearest || next->Data()->ConvertedTarget() < nearest->Data()->ConvertedTarget()) nearest = next;
    }
    return nearest;
}

void CoreRunnerManager::Pause() {
    _isRunPaused = true;
    _runSessionData.PausedRunOnce = true;
    if (_isInActiveRun) {
        WalletOnRunModel& runWallet = CurrentProfile().WalletOnRun();
        runWallet.SetCoins(_runSessionData.TotalCoins());
        runWallet.SetKeys(_runSessionData.AvailableKeysForUse);
    }
    AppManagers::Profiles().ExecuteRemoteSavePoint();
}

void CoreRunnerManager::TransferRunWallet() {
    CurrentProfile().WalletOnRun().Reset();
    WalletModel& wallet = CurrentProfile().Wallet();
    _runSessionData.CoinsBeforeRun = wallet.GetCurrency(CurrencyType::Coins);
    _runSessionData.KeysBeforeRun = wallet.GetCurrency(CurrencyType::Keys);
    wallet.TransferFrom(_runSessionData.TotalCoins(), _runSessionData.AvailableKeysForUse,
                        *_runSessionData.LootboxQueue);
}

void CoreRunnerManager::FinishRun() {
    _isRunPaused = false;
    CleanupMilestones();
    AppManagers::Profiles().EnableRemoteSave(true);
    RefreshModifiers();
    _activeHoverboards.clear();
    CurrentProfile().ConsumeExpirable();
    RecordScore(_runSessionData.EndGamePoints ? _runSessionData.EndGamePoints->Current.Value() : 0);
    _isInActiveRun = false;
    _runSessionData.PausedRunOnce = false;
    ReportRun(_runSessionData.Snapshot());
    PictureTexture::KeepWhatIsDrawn(false);
    // A run frees much of what it made; between runs no one sees the frame that this lengthens.
    ReturnFreedMemoryToSystem();
    _secondsSinceMemoryReturned = 0;
}

void CoreRunnerManager::RecordScore(int64_t score) {
    UserStatsModel& stats = CurrentProfile().Stats();
    if (score > 0 && stats.Highscore == 0) {
        AppManagers::Analytics().LogEvent(FTUEStepEvent().Configure(FTUEStep::FirstHighScore));
    }
    stats.MarkAsDirty();
    if (CurrentProfile().Tutorial().RunTutorialCompleted) stats.AddTotalRuns(1);
    stats.SetHighscore(score);
}

Task<> CoreRunnerManager::ReportRun(std::shared_ptr<const Corvane::RunSessionData> run) {
    co_await MetaGame::ReportRun(run);
    OnRunEnded.Raise();
}

int CoreRunnerManager::GetAvailableKeysForUse() const {
    return _runSessionData.AvailableKeysForUse + CurrentProfile().Wallet().GetCurrency(CurrencyType::Keys);
}

void CoreRunnerManager::ConsumeKeys(int keys) {
    const int rest = _runSessionData.ConsumeKeysAndGetRemaining(keys);
    if (rest > 0) CurrentProfile().Wallet().RemoveCurrency(CurrencyType::Keys, rest);
    // The keys were put aside at the death, and would come back if the game were closed before the next pause.
    if (_isInActiveRun) CurrentProfile().WalletOnRun().SetKeys(_runSessionData.AvailableKeysForUse);
}

bool CoreRunnerManager::IsBoosterAllowed(CurrencyType boosterType) const {
    return CurrentProfile().Wallet().CurrencyAllowedInRun.contains(boosterType);
}

void CoreRunnerManager::ConsumeBooster(CurrencyType boosterType) {
    WalletModel& wallet = CurrentProfile().Wallet();
    wallet.MarkCurrencyAsAllowedInRun(boosterType);
    wallet.RemoveCurrency(boosterType, 1, RewardOrigin::Run);
}

void CoreRunnerManager::ActivateHoverboard(HoverboardPowerEffect* effect, bool active) {
    std::erase(_activeHoverboards, effect);
    if (active) _activeHoverboards.emplace_back(effect);

    const bool wasOnBoard = _runSessionData.HoverboardActive;
    const bool isOnBoard = !_activeHoverboards.empty();
    _runSessionData.SetHoverboardActive(isOnBoard);
    if (isOnBoard != wasOnBoard) OnHoverboardActivated.Raise(isOnBoard);
}

}  // namespace Quarn::Corvane
