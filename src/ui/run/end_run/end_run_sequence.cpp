/*
 * Counts a run's score, coins and keys up on the end-run screen, and then settles which coin bonus
 * is offered beside them. EndRunSequence builds one tween sequence from nested counts that write
 * its current values and redraw the texts. The sequence and the coin widget call each other: the
 * end of the count, played or skipped, opens the bonus choice, and a watched ad sends control back
 * for a second count of the bonus coins. A new count must first kill the old one, since both write
 * the same counters.
 */
#include "ui/run/end_run/end_run_sequence.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/reward_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/reward_progress.h"
#include "online/connectivity/app_network.h"
#include "presentation/animation/animator_constants.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/ads/ad_watching_controls.h"
#include "ui/events/progress_widget.h"
#include "ui/run/end_run/end_run_banner.h"

namespace Quarn::Corvane {
namespace {

// Returns a reference, so adding bonus coins through it changes the session data that the counts
// read.
RunSessionData& Run() { return AppManagers::CoreRunner().RunSessionData(); }
int ScoreWithCoins() { return Run().EndGamePoints->Current.Value(); }
int CoinsPickedUp() { return Run().Coins.Current.Value(); }
bool HasGivenBonusCoins() { return Run().BonusCoins > 0; }
int InWallet(CurrencyType type) { return CurrentProfile().Wallet().GetCurrency(type); }

// Seconds for a count, growing with its size up to the cap. With least 0.5, perUnit 0.1 and cap 2,
// 7 units take 1.2 seconds, while 20 units would take 2.5 and are held at 2.
float CountTime(int wholeUnits, float least, float perUnit, float cap) {
    return std::min(least + perUnit * static_cast<float>(wholeUnits), cap);
}

}  // namespace

QUARN_DESCRIBE(EndRunSequence) {
    QUARN_FIELD(_endRunCoinWidget, Required);
    QUARN_FIELD(_seasonHuntProgress);
    QUARN_FIELD(_challengeProgress);
    QUARN_FIELD(_scoreValueText, Required);
    QUARN_FIELD(_multiplierText, Required);
    QUARN_FIELD(_multiplierAnimator, Required);
    QUARN_FIELD(_popMultiplierEvent, Required);
    QUARN_FIELD(_topBarKeys, Required);
    QUARN_FIELD(_topBarCoins, Required);
    QUARN_FIELD(_coinValueText, Required);
    QUARN_FIELD(_startCoinCountup, Required);
    QUARN_FIELD(_stopCoinCountup, Required);
    QUARN_FIELD(_startKeysCountup, Required);
    QUARN_FIELD(_stopKeysCountup, Required);
    QUARN_FIELD(_splitScoreFromCoinScore);
    QUARN_FIELD(_coinsColorAfterDoubling);
    QUARN_FIELD(_initialDelay);
    QUARN_FIELD(_multiplierPopDelay);
    QUARN_FIELD(_pauseBetweenCount);
    QUARN_FIELD(_scoreCountTimePerThousand);
    QUARN_FIELD(_minScoreCountTime);
    QUARN_FIELD(_scoreCountTimeCap);
    QUARN_FIELD(_coinCountTimePerHundred);
    QUARN_FIELD(_keysCountTimePerHundred);
    QUARN_FIELD(_minCoinCountTime);
    QUARN_FIELD(_minKeysCounttime);
    QUARN_FIELD(_coinCountTimeCap);
    QUARN_FIELD(_keysCountTimeCap);
    QUARN_FIELD(_bonusCoinDelay);
    QUARN_FIELD(_colorChangeTime);
}

void EndRunSequence::SetupProgressWidget() {
    // A running challenge takes the place of the season hunt only if this screen has a widget for
    // it. The chosen widget may still be null, which is why its users check it.
    const bool challenge = AppManagers::Challenges().HasCurrentChallenge() && _challengeProgress;
    _progressWidget = challenge ? _challengeProgress : _seasonHuntProgress;
    if (_challengeProgress) _challengeProgress->GetNode()->SetActive(challenge);
    if (_seasonHuntProgress) _seasonHuntProgress->GetNode()->SetActive(!challenge);
}

void EndRunSequence::ShowSeasonHuntProgressAnimation() {
    if (!_progressWidget) return;
    const RewardProgressPtr& progress = _progressWidget->CurrentProgress();
    // The bar moves only while no reward waits to be claimed. Otherwise it stays put and the claim
    // button pops once the count's time is over.
    if (!progress || !progress->HasUnclaimedReward()) return _progressWidget->AnimateProgress(_totalScoreCountDuration);
    // On game time, unlike the count.
    Tweens::Delay(this, _totalScoreCountDuration, [bar = _progressWidget] {
        // The widget may be gone by the time the delay ends.
        if (bar) bar->PlayClaimButtonPopAnimation();
    });
}

void EndRunSequence::StartSequence() {
    SetupProgressWidget();
    ShowMultiplier();
    if (EndRunCoinDoubler::IsOwned()) _coinValueText->SetColor(_coinsColorAfterDoubling);
    // These three draw the starting values, so the texts and the top bar are right during the
    // initial delay.
    UpdateScore();
    UpdateCoins();
    UpdateKeys();
    _endRunCoinWidget->SequenceStarted();

    const int coins = CoinsPickedUp();
    // When the two are split, the score first counts to the points alone, and then rises to the
    // score with coins while the coins count. Together, one tween does both. Without coins there
    // is only the count to the points.
    const bool countsTogether = coins > 0 && !_splitScoreFromCoinScore;
    const Tween scoreCount = countsTogether ? CreateSyncedCoinScoreTween(coins, ScoreWithCoins())
                                            : CreateScoreTween(Run().Points.Current.Value());
    const Tween coinCount =
        coins > 0 && !countsTogether ? CreateSyncedCoinScoreTween(coins, ScoreWithCoins()) : Tween();
    // Covers the counts but not the delays around them: 3 seconds of score and 1 of coins give 4.
    // It has to be set before the sequence reaches the callback that animates the progress.
    _totalScoreCountDuration = scoreCount.Duration() + (coinCount ? coinCount.Duration() : 0.0f);
    if (_progressWidget) _progressWidget->PrepareProgressAnimation();

    _endRunSequence = Tweens::NewSequence(this);
    _endRunSequence.AppendInterval(_initialDelay)
        .AppendCallback([this] { PopMultiplier(); })
        .AppendInterval(_multiplierPopDelay)
        .AppendCallback([this] { _multiplierAnimator->SetTrigger(AnimationConstants::Shake); })
        .AppendCallback([this] { ShowSeasonHuntProgressAnimation(); })
        .Append(scoreCount)
        .AppendCallback([this] { _multiplierAnimator->SetTrigger(AnimationConstants::Idle); })
        .AppendInterval(_pauseBetweenCount)
        .SetUnscaled();
    if (coinCount) _endRunSequence.Append(coinCount);
    // Keys come last and only if there are any, so an empty count raises no sound events.
    if (Run().AvailableKeysForUse > 0) _endRunSequence.Append(CreateKeysTween(Run().AvailableKeysForUse));
    // Comes after every count, so the ad or the coin doubler appears only when the numbers stand
    // still.
    _endRunSequence.AppendCallback([this] { _endRunCoinWidget->SequenceEnded(); });
}

void EndRunSequence::SkipToEnd() {
    // Must come before the counters are set, or a running tween would overwrite them with values
    // from the middle of the count.
    KillSequence();
    _currentScore = ScoreWithCoins();
    _currentCoins = Run().TotalCoins();
    ShowMultiplier();
    UpdateScore();
    UpdateCoins();
    // _currentKeys still holds the value where its count stopped, so the keys are taken straight
    // from the wallet instead of through UpdateKeys.
    ShowWalletInTopBar();
    if (HasGivenBonusCoins()) _coinValueText->SetColor(_coinsColorAfterDoubling);
    _stopCoinCountup->Raise();
    SetupProgressWidget();
    if (_progressWidget) _progressWidget->ShowProgress();
    _endRunCoinWidget->SequenceEnded();
}

void EndRunSequence::KillSequence() {
    // Sent even when there is no sequence to kill, so the multiplier does not go on shaking.
    _multiplierAnimator->SetTrigger(AnimationConstants::Idle);
    if (!_endRunSequence) return;
    // A count that is cut short would leave its sound playing.
    if (_endRunSequence.IsActive()) {
        _stopCoinCountup->Raise();
        _stopKeysCountup->Raise();
    }
    // The member is emptied in the same step, so a second call finds nothing and returns early.
    std::exchange(_endRunSequence, {}).Kill();
    // A count that was cut short leaves the top bar below the wallet's amount.
    ShowWalletInTopBar();
}

void EndRunSequence::ShowBonusCoins() {
    KillSequence();
    _currentScore = ScoreWithCoins();
    // Goes back to the coins picked up in the run, so the new count covers only what was added
    // since.
    _currentCoins = CoinsPickedUp();
    UpdateScore();
    UpdateCoins();

    _endRunSequence = Tweens::NewSequence(this);
    // The coins change colour from the moment they start to count, and the sequence runs on
    // unscaled time like the main one.
    _endRunSequence.AppendInterval(_bonusCoinDelay)
        .Append(CreateCoinTween(Run().TotalCoins()))
        .Join(Tweens::Tint(_coinValueText, _coinsColorAfterDoubling, _colorChangeTime))
        .SetUnscaled();
}

// The tween keeps a reference to the counter long after this call, so it must be a member and not
// a local. Each new value is stored before update runs, because update draws from the member.
Tween EndRunSequence::CreateCountTween(int& counter, int target, float duration, void (EndRunSequence::*update)()) {
    const auto show = [this, &counter, update](int value) {
        counter = value;
        (this->*update)();
    };
    return Tweens::To(this, [&counter] { return counter; }, show, target, duration);
}

// The start event carries the count's length, so a listener knows how long the count will run. The
// stop event sits behind the count and is reached only when that plays to its end.
Tween EndRunSequence::WithSound(const Tween& count, EventChannelFloat* start, EventChannel* stop) {
    return Tweens::NewSequence(this)
        .AppendCallback([start, duration = count.Duration()] { start->Raise(duration); })
        .Append(count)
        .AppendCallback([stop] { stop->Raise(); });
}

Tween EndRunSequence::CreateScoreTween(int targetScore, std::optional<float> forcedDuration) {
    // Only full thousands lengthen the count: a gap of 2999 points counts as 2 units. A forced
    // duration is used as it is, without the minimum or the cap.
    const float duration = forcedDuration.value_or(CountTime((targetScore - _currentScore) / 1000, _minScoreCountTime,
                                                             _scoreCountTimePerThousand, _scoreCountTimeCap));
    return CreateCountTween(_currentScore, targetScore, duration, &EndRunSequence::UpdateScore);
}

Tween EndRunSequence::CreateCoinTween(int targetCoins) {
    // Whole hundreds count, so 250 coins to go make 2 units, and fewer than 100 take the minimum
    // time unless the cap is lower.
    const float duration =
        CountTime((targetCoins - _currentCoins) / 100, _minCoinCountTime, _coinCountTimePerHundred, _coinCountTimeCap);
    return WithSound(CreateCountTween(_currentCoins, targetCoins, duration, &EndRunSequence::UpdateCoins),
                     _startCoinCountup, _stopCoinCountup);
}

Tween EndRunSequence::CreateKeysTween(int targetKeys) {
    const float duration =
        CountTime((targetKeys - _currentKeys) / 100, _minKeysCounttime, _keysCountTimePerHundred, _keysCountTimeCap);
    return WithSound(CreateCountTween(_currentKeys, targetKeys, duration, &EndRunSequence::UpdateKeys),
                     _startKeysCountup, _stopKeysCountup);
}

Tween EndRunSequence::CreateSyncedCoinScoreTween(int targetCoins, int targetScore) {
    const Tween coins = CreateCoinTween(targetCoins);
    // The coins set the pace: the score is given their duration, so both stop together however far
    // the score has to go.
    return Tweens::NewSequence(this).Append(coins).Join(CreateScoreTween(targetScore, coins.Duration()));
}

void EndRunSequence::ShowMultiplier() {
    _multiplierText->SetText(AppManagers::Localization().FormatText(
        "x{0}", ToFormattedNumber(AppManagers::ScoreMultiplier().BaseMultiplierSum())));
}

void EndRunSequence::PopMultiplier() {
    _multiplierAnimator->SetTrigger(AnimationConstants::Pop);
    _popMultiplierEvent->Raise();
}

void EndRunSequence::UpdateScore() { _scoreValueText->SetText(ToFormattedNumber(_currentScore)); }

// The top bar shows the wallet less what is still to be counted, so it ends on the wallet's amount whatever else
// has changed that since the run began, such as loot boxes and revives.
void EndRunSequence::UpdateCoins() {
    _coinValueText->SetText(AppManagers::Localization().FormatNumber(_currentCoins));
    // With 1000 coins in the wallet, 240 in total for the run and 90 counted so far, the bar shows
    // 850. It reaches 1000 when the count does.
    _topBarCoins->SetValue(InWallet(CurrencyType::Coins) - (Run().TotalCoins() - _currentCoins));
}

void EndRunSequence::UpdateKeys() {
    _topBarKeys->SetValue(InWallet(CurrencyType::Keys) - (Run().AvailableKeysForUse - _currentKeys));
}

void EndRunSequence::ShowWalletInTopBar() {
    _topBarCoins->SetValue(InWallet(CurrencyType::Coins));
    _topBarKeys->SetValue(InWallet(CurrencyType::Keys));
}

QUARN_DESCRIBE(EndRunCoinWidget) {
    QUARN_FIELD(_endRunSequence, Required);
    QUARN_FIELD(_doubleCoinsAdControl, Required);
    QUARN_FIELD(_coinDoubler, Required);
}

void EndRunCoinWidget::OnCreate() {
    // The banner sells the coin doubler too.
    AppManagers::Shop().PurchaseComplete.AddListener(this, &EndRunCoinWidget::SequenceStarted);
}

void EndRunCoinWidget::SequenceStarted() {
    if (EndRunCoinDoubler::IsOwned()) ShowCoinDoubler();
}

void EndRunCoinWidget::SequenceEnded() {
    // Ownership is checked before the network, so an owner sees the doubler offline too. Without
    // it, being offline hides the whole widget, even after bonus coins were given.
    if (EndRunCoinDoubler::IsOwned()) {
        ShowCoinDoubler();
    } else if (!AppCore::Network().IsAvailable()) {
        GetNode()->SetActive(false);
    } else {
        // The ad is offered only while the run has no bonus coins. After that the coin doubler
        // takes its place.
        HasGivenBonusCoins() ? ShowCoinDoubler() : ShowBonusCoins();
    }
}

void EndRunCoinWidget::ShowBonusCoins() {
    _doubleCoinsAdControl->GetNode()->SetActive(true);
    _doubleCoinsAdControl->InitializeOwnPlacement();
    _doubleCoinsAdControl->OnAdWatchedSuccess.AddListener(this, &EndRunCoinWidget::HandleOnDoubleCoinsAdWatchedSuccess);
}

void EndRunCoinWidget::HandleOnDoubleCoinsAdWatchedSuccess(const RewardPtr& reward) {
    // The wallet and the run's bonus must both be raised before ShowBonusCoins, because the top
    // bar is worked out from the two. With only one of them changed, it would start from a wrong
    // amount.
    AppManagers::Rewards().AddRewardToWallet(reward, RewardOrigin::RewardedVideo);
    Run().AddBonusCoins(reward->Value);
    _endRunSequence->ShowBonusCoins();
    ShowCoinDoubler();
}

void EndRunCoinWidget::ShowCoinDoubler() {
    // The ad control and the coin doubler share the place, so the ad goes before the doubler is
    // set up as owned or for sale.
    _doubleCoinsAdControl->GetNode()->SetActive(false);
    _coinDoubler->Initialize(EndRunCoinDoubler::IsOwned());
}

}  // namespace Quarn::Corvane
