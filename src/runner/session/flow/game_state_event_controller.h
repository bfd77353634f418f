#pragma once

#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "meta/economy/currency.h"

namespace Quarn::Corvane {

class HoverboardSystem;
class ProfileModel;
class ReviveSystem;
class ViewConfig;
struct RewardItemData;
struct RunReviveStateInfo;

struct CurrencyVariableMapping {
    QUARN_VALUE(CurrencyVariableMapping)

    CurrencyType Type = CurrencyType::None;
    Ref<IntVariable> CurrencyVariable;
};

/// Turns the run's channels into calls on the managers, and decides at a death whether a revive is offered.
class GameStateEventController : public Component {
    QUARN_OBJECT(GameStateEventController, Component)

protected:
    void OnEnable() override;
    void OnDisable() override { _listening.Reset(); }

private:
    void ListenToPickups();
    void ListenToManagers();
    void HandleRunStarted();
    void HandleProfileLoaded(ProfileModel* profile);
    void RefreshCurrencies();
    void HandleMissionSetCompleted(std::shared_ptr<RewardItemData> reward);
    void HandlePlayerDied();
    static Routine ShowRewardNextFrame(std::shared_ptr<RewardItemData> reward);
    Routine EndRunLater();
    Routine OfferReviveLater(std::shared_ptr<RunReviveStateInfo> offer);

    Ref<HoverboardSystem> _hoverboardSystem;
    Ref<ReviveSystem> _reviveSystem;
    Ref<EventChannel> _playerStartedRun;
    Ref<EventChannel> _playerDiedEvent;
    Ref<EventChannel> _reviveCancelledEvent;
    Ref<EventChannel> _keyPickedUp;
    Ref<EventChannel> _mysterBoxPickedUp;
    Ref<EventChannel> _superMysterBoxPickedUp;
    Ref<EventChannel> _seasonTokenPickedUp;
    Ref<EventChannel> _wordHuntLetterPickedUp;
    Ref<EventChannel> _characterLetterPickedUp;
    Ref<BoolVariable> _endSliceDisplayed;
    std::vector<CurrencyVariableMapping> _currencyVariables;  ///< Kept equal to the wallet.
    float _noReviveEndScreenDelay = 2.0f;                     ///< Seconds of real time, as is the next.
    float _reviveEndScreenDelay = 1.0f;
    Ref<ViewConfig> _emptyViewConfig;  ///< The views are left out in a scene without an interface.
    Ref<ViewConfig> _runReviveView;
    Ref<ViewConfig> _runMultipleReviveView;

    Scope _listening;
};

}  // namespace Quarn::Corvane
