#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "meta/economy/economy_types.h"

namespace Quarn {
class Animator;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class BaseProgressWidget;

class DoubleCoinsAdWatchingControl;
class EndRunCoinDoubler;
class EndRunCoinWidget;
class EventChannel;
class EventChannelFloat;
class IntVariable;

/// Counts up a finished run's score, coins and keys on real time, with the top bar's amounts in step. The wallet
/// holds all of it already.
class EndRunSequence : public Component {
    QUARN_OBJECT(EndRunSequence, Component)

public:
    void StartSequence();
    /// Shows the final values at once.
    void SkipToEnd();
    /// Stops where it stands, and puts the top bar on the wallet's amounts.
    void KillSequence();
    /// Counts on from the run's coins to those with the video's bonus.
    void ShowBonusCoins();

private:
    Tween CreateScoreTween(int targetScore, std::optional<float> forcedDuration = {});
    Tween CreateCoinTween(int targetCoins);
    Tween CreateKeysTween(int targetKeys);
    Tween CreateSyncedCoinScoreTween(int targetCoins, int targetScore);
    Tween CreateCountTween(int& counter, int target, float duration, void (EndRunSequence::*update)());
    /// The same between the two channels of its sound.
    Tween WithSound(const Tween& count, EventChannelFloat* start, EventChannel* stop);

    /// The challenge's bar while a challenge is played, else the season's.
    void SetupProgressWidget();
    void ShowSeasonHuntProgressAnimation();
    void ShowMultiplier();
    void PopMultiplier();
    void UpdateScore();
    void UpdateCoins();
    void UpdateKeys();
    void ShowWalletInTopBar();

    Ref<EndRunCoinWidget> _endRunCoinWidget;
    Ref<BaseProgressWidget> _seasonHuntProgress;
    Ref<BaseProgressWidget> _challengeProgress;
    Ref<Text> _scoreValueText;
    Ref<Text> _multiplierText;
    Ref<Animator> _multiplierAnimator;
    Ref<EventChannel> _popMultiplierEvent;
    bool _splitScoreFromCoinScore = true;  ///< First the score alone, then the coins with what they add to it.
    Ref<IntVariable> _topBarKeys;
    Ref<IntVariable> _topBarCoins;
    Ref<Text> _coinValueText;
    Color _coinsColorAfterDoubling{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Ref<EventChannelFloat> _startCoinCountup;
    Ref<EventChannel> _stopCoinCountup;
    Ref<EventChannelFloat> _startKeysCountup;
    Ref<EventChannel> _stopKeysCountup;

    // Seconds. A count takes its least time and more for each whole thousand or hundred, up to its cap.
    float _initialDelay = 0.5f;
    float _multiplierPopDelay = 0.5f;
    float _pauseBetweenCount = 0.5f;
    float _scoreCountTimePerThousand = 0.2f;
    float _minScoreCountTime = 0.5f;
    float _scoreCountTimeCap = 2.0f;
    float _coinCountTimePerHundred = 0.2f;
    float _keysCountTimePerHundred = 0.2f;
    float _minCoinCountTime = 0.5f;
    float _minKeysCounttime = 0.5f;
    float _coinCountTimeCap = 0.2f;
    float _keysCountTimeCap = 0.2f;
    float _bonusCoinDelay = 0.2f;
    float _colorChangeTime = 0.2f;

    Sequence _endRunSequence;
    Ref<BaseProgressWidget> _progressWidget;  ///< The bar in use, or null.
    float _totalScoreCountDuration = 0.0f;    ///< Seconds of the score and coin counts, over which the bar fills.
    int _currentScore = 0;
    int _currentCoins = 0;
    int _currentKeys = 0;
};

/// After the count-up: the offer to double the coins by a video, or else the coin doubler.
class EndRunCoinWidget : public Component {
    QUARN_OBJECT(EndRunCoinWidget, Component)

public:
    /// Shows the coin doubler to its owner.
    void SequenceStarted();
    void SequenceEnded();

protected:
    void OnCreate() override;

private:
    void ShowCoinDoubler();
    void ShowBonusCoins();
    void HandleOnDoubleCoinsAdWatchedSuccess(const RewardPtr& reward);

    Ref<EndRunSequence> _endRunSequence;
    Ref<DoubleCoinsAdWatchingControl> _doubleCoinsAdControl;
    Ref<EndRunCoinDoubler> _coinDoubler;
};

}  // namespace Quarn::Corvane
