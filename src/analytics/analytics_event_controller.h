#pragma once

#include "analytics/analytics_local_storage.h"
#include "analytics/events/run_events.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"

namespace Quarn::Corvane {

class AnalyticsHelper;
class BoxOpenedEventChannel;
class ProfileModel;

/// Turns the events of the managers and of the run into analytics events. It is inert until `Initialize`. Any channel
/// but the one for opened boxes may be empty.
class AnalyticsEventController : public Asset {
    QUARN_OBJECT(AnalyticsEventController, Asset)

public:
    /// After the managers have been initialized, and before a profile is loaded.
    void Initialize();

    /// For each decision on a revive screen. `actualRevive` is false while more videos of the same offer may follow.
    void NotifyOfReviveChoice(const ReviveChoiceInfo& choiceInfo, bool actualRevive);
    /// Once the keys have been taken.
    void NotifyRevivePurchasedWithKeys(int cost);

private:
    void ListenToProgress();
    void ListenToEconomy();
    void ListenToAccount();
    void ListenToRun();
    void HandleProfileLoaded(ProfileModel* profile);
    void HandleGameStarted();
    void HandleRunFinished(RunEndedReason reason);
    void HandleGameEnded();
    void HandleHoverboardUsed();
    /// Keeps the days that began without a network, and reports them at the first start with one.
    void UpdateDailyLogin();

    Ref<AnalyticsHelper> _helper;
    Ref<BoolVariable> _isInPlaystate;
    Ref<EventChannel> _gameStartedEvent;
    Ref<EventChannel> _gameEndedEvent;
    Ref<EventChannel> _characterStumbleEvent;
    Ref<EventChannel> _characterStumbleTwiceEvent;
    Ref<EventChannel> _characterHitEvent;
    Ref<EventChannel> _characterHitByMovingTrainEvent;
    Ref<EventChannel> _playerQuitRunEvent;
    Ref<EventChannel> _wordHuntLetterPickedUp;
    Ref<BoxOpenedEventChannel> _boxOpenedEvent;
    Ref<BoolVariable> _showingHoverboardTutorial;
    Ref<HoverboardSystem> _hoverboardSystem;
    Ref<EventChannel> _hoverboardUsedEvent;
    Ref<EventChannel> _hoverboardHitEvent;
    Ref<EventChannel> _headstartsUsedEvent;
    Ref<EventChannel> _scoreBoosterUsedEvent;
    Ref<EventChannel> _tokenCollectedEvent;
    Ref<EventChannel> _keyCollectedEvent;
    Ref<EventChannel> _boxCollectedEvent;

    AnalyticsLocalStorage _localStorage;
    Scope _subscriptions;
    Scope _profileSubscriptions;
};

}  // namespace Quarn::Corvane
