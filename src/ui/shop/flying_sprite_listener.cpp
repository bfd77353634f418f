/*
 * Links flights of reward icons to the counters they land on. The listener registers with the
 * controller on start; an operation that matches one of its entries has its amount held back, each
 * icon that lands counts a share in, and completion settles the rest. The event coin variant adds
 * a count of operations, which decides when its bar appears and leaves.
 */
#include "ui/shop/flying_sprite_listener.h"

#include "engine/reflection/describe.h"
#include "ui/framework/ui_manager.h"
#include "ui/shop/currency_displays.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(FlyingSpriteIdentifierAndDestination) {
    QUARN_FIELD(RewardType);
    QUARN_FIELD(RewardID);
    QUARN_FIELD(CurrencyCounter);
    QUARN_FIELD(Root, Required);
}

QUARN_DESCRIBE(FlyingSpriteListener) {
    QUARN_FIELD(_spritesAndDestinations);
    QUARN_FIELD(_sliceName);
}

void FlyingSpriteListener::OnStart() {
    _controller = UIManager::Instance()->FlyingSprite();
    _controller->RegisterListener(this);
}

void FlyingSpriteListener::OnDestroy() {
    // The controller is empty if `OnStart` never ran.
    if (_controller) _controller->UnregisterListener(this);
}

const FlyingSpriteIdentifierAndDestination* FlyingSpriteListener::Find(const RewardItemData& reward) const {
    const auto entry =
        std::ranges::find_if(_spritesAndDestinations, [&](const auto& other) { return other.Matches(reward); });
    // The first match wins when entries repeat a reward. The pointer leads into the vector, so it
    // must not be kept across a change to the list.
    return entry == _spritesAndDestinations.end() ? nullptr : &*entry;
}

Node* FlyingSpriteListener::GetDestination(const RewardItemData& reward) const {
    const auto* entry = Find(reward);
    return entry ? entry->Root.Get() : nullptr;
}

CurrencyCounter* FlyingSpriteListener::CounterForCurrency(const RewardItemData& reward) const {
    const auto* entry = Find(reward);
    return entry ? entry->CurrencyCounter.Get() : nullptr;
}

void FlyingSpriteListener::HandleOperationAdded(FlyingSpriteOperation& operation) {
    if (!InterestedInFlyingSpriteIdentifier(operation.RewardItem)) return;
    // Held back before the first icon lands, so that the shares counted in later have something to
    // be taken from.
    if (CurrencyCounter* counter = CounterForCurrency(operation.RewardItem))
        counter->HoldBack(operation.CurrencyAmount);
    operation.OnSpriteDespawned.AddListener(this, &FlyingSpriteListener::HandleSpriteDespawned);
    // The handler is virtual, so a derived class's override is what runs.
    operation.OnOperationCompleted.AddListener(this, &FlyingSpriteListener::HandleOperationCompleted);
}

void FlyingSpriteListener::HandleSpriteDespawned(FlyingSpriteOperation* operation) {
    CurrencyCounter* counter = CounterForCurrency(operation->RewardItem);
    if (!counter) return;
    counter->IncreaseTarget(operation->AmountPerSpawn());
    counter->BounceIcon();
}

void FlyingSpriteListener::HandleOperationCompleted(FlyingSpriteOperation* operation) {
    // Settles what the icons did not bring exactly: with 10 held and three icons of 3, a leftover
    // of 1 brings the held amount to 0.
    if (CurrencyCounter* counter = CounterForCurrency(operation->RewardItem))
        counter->IncreaseTarget(operation->LeftoverAmount());
}

QUARN_DESCRIBE(FlyingEventCoinsListener) {
    QUARN_FIELD(_hideDelayTs);
    QUARN_FIELD(_eventCoinsMiniBar, Required);
}

void FlyingEventCoinsListener::OnEnable() {
    _numOperations = 0;
    _eventCoinsMiniBar->Init();
    // `Init` sets the timer and the counter but leaves the bar visible during a season, so hiding
    // comes last.
    _eventCoinsMiniBar->Hide();
}

void FlyingEventCoinsListener::HandleOperationAdded(FlyingSpriteOperation& operation) {
    FlyingSpriteListener::HandleOperationAdded(operation);
    ++_numOperations;
    // A hide still waiting from the previous flight would pull the bar up under the new icons.
    _hideEventCoinsRoutine.Stop();
    _eventCoinsMiniBar->UpdateVisibility(true);
}

void FlyingEventCoinsListener::HandleOperationCompleted(FlyingSpriteOperation* operation) {
    FlyingSpriteListener::HandleOperationCompleted(operation);
    // Kept at 0 or above, as `OnEnable` resets the count and a flight from before that may still
    // complete.
    _numOperations = std::max(0, _numOperations - 1);
    // Waits for the last operation, starts no second wait beside a pending one, and starts none on
    // an inactive component.
    if (_numOperations == 0 && !_hideEventCoinsRoutine && IsActiveAndEnabled())
        _hideEventCoinsRoutine = StartRoutine(HideLater());
}

Routine FlyingEventCoinsListener::HideLater() {
    co_await RealSeconds(_hideDelayTs);
    _eventCoinsMiniBar->DropUp();
}

}  // namespace Quarn::Corvane
