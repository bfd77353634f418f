/*
 * Declares the listeners through which a screen receives flying rewards. A list of entries ties a
 * reward to a node and, optionally, a counter; the interest check, the destination and the counter
 * all come from the same lookup, so they agree on the entry. The derived listener extends the two
 * operation handlers and calls the base ones first.
 */
#pragma once

#include "ui/framework/flying/flying_sprite_controller.h"

namespace Quarn::Corvane {

class CurrencyCounter;
class EventCoinsMiniBar;

// A reward matches only if both type and ID are equal; an empty ID is compared like any other, not
// treated as a wildcard.
struct FlyingSpriteIdentifierAndDestination {
    QUARN_VALUE(FlyingSpriteIdentifierAndDestination)

    bool Matches(const RewardItemData& reward) const { return reward.Type == RewardType && reward.ID == RewardID; }

    // The type is qualified because the member has the same name and would hide it.
    Corvane::RewardType RewardType{};
    std::string RewardID;
    Ref<Corvane::CurrencyCounter> CurrencyCounter;  ///< May be empty.
    Ref<Node> Root;
};

/// Takes the flights of some rewards, and counts their counters up as the icons land.
class FlyingSpriteListener : public Component, public IFlyingSpriteListener {
    QUARN_OBJECT(FlyingSpriteListener, Component)

public:
    const std::vector<FlyingSpriteIdentifierAndDestination>& GetAllDestinations() const {
        return _spritesAndDestinations;
    }
    std::string GetSliceName() const override { return _sliceName; }
    Node* gameObject() const override { return GetNode(); }
    bool InterestedInFlyingSpriteIdentifier(const RewardItemData& reward) const override {
        return Find(reward) != nullptr;
    }
    // Null when no entry matches the reward.
    Node* GetDestination(const RewardItemData& reward) const override;
    void HandleOperationAdded(FlyingSpriteOperation& operation) override;

protected:
    // An override must call this one, or the leftover is never counted in and the counter can stay
    // locked.
    virtual void HandleOperationCompleted(FlyingSpriteOperation* operation);

    void OnStart() override;
    void OnDestroy() override;

private:
    const FlyingSpriteIdentifierAndDestination* Find(const RewardItemData& reward) const;
    CurrencyCounter* CounterForCurrency(const RewardItemData& reward) const;
    void HandleSpriteDespawned(FlyingSpriteOperation* operation);

    std::vector<FlyingSpriteIdentifierAndDestination> _spritesAndDestinations;
    std::string _sliceName;

    Ref<FlyingSpriteController> _controller;
};

/// Drops the bar of event coins into view for as long as icons fly to it.
class FlyingEventCoinsListener : public FlyingSpriteListener {
    QUARN_OBJECT(FlyingEventCoinsListener, FlyingSpriteListener)

public:
    void HandleOperationAdded(FlyingSpriteOperation& operation) override;

protected:
    void HandleOperationCompleted(FlyingSpriteOperation* operation) override;
    void OnEnable() override;
    // Only the wait is stopped; a bar left in view is hidden by the next `OnEnable`.
    void OnDisable() override { _hideEventCoinsRoutine.Stop(); }

private:
    Routine HideLater();

    float _hideDelayTs = 0.8f;  ///< Real seconds.
    Ref<EventCoinsMiniBar> _eventCoinsMiniBar;

    RoutineHandle _hideEventCoinsRoutine;
    // Operations under way; the bar may leave only once this is back at 0.
    int _numOperations = 0;
};

}  // namespace Quarn::Corvane
