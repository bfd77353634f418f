/*
 * Declares the events that follow what a player spends, receives, unlocks and is offered. Most
 * have a fixed name and a single Configure that takes plain values. The trial events form a small
 * hierarchy instead: TryItemEvent builds the parameters, and its subclasses supply the names, the
 * offered item and the popup id.
 */
#pragma once

#include "analytics/analytics_event.h"

namespace Quarn::Corvane {

enum class RewardOrigin : int32_t;

class CurrencySpentEvent : public AnalyticsDataEvent {
public:
    CurrencySpentEvent() : AnalyticsDataEvent("currency_spent") {}
    AnalyticsDataEvent& Configure(CurrencyType currencyType, int cost, int currentBalance, std::string_view productType,
                                  std::string_view productId, int quantity);
    // Shorter form for a product, which supplies the cost, type, id and quantity; only the balance
    // after the purchase has to be given.
    AnalyticsDataEvent& Configure(const ProductData& productData, int currentBalance);
};

class CurrencyReceivedEvent : public AnalyticsDataEvent {
public:
    CurrencyReceivedEvent() : AnalyticsDataEvent("currency_received") {}
    AnalyticsDataEvent& Configure(CurrencyType currency, int amount, RewardOrigin source, int ownedTotal);
};

class PermanentlyUnlockedEvent : public AnalyticsDataEvent {
public:
    PermanentlyUnlockedEvent() : AnalyticsDataEvent("permanently_unlocked") {}
    AnalyticsDataEvent& Configure(AnalyticsProductType type, std::string_view itemId, RewardOrigin origin);
};

class BoxOpenedEvent : public AnalyticsDataEvent {
public:
    BoxOpenedEvent() : AnalyticsDataEvent("box_opened") {}
    AnalyticsDataEvent& Configure(std::string_view id, RewardOrigin origin);
};

class PromoCodeRedeemedEvent : public AnalyticsDataEvent {
public:
    PromoCodeRedeemedEvent() : AnalyticsDataEvent("promocode_redeemed") {}
    AnalyticsDataEvent& Configure(std::string_view promoCode);
};

/// How the player answered the offer of an item that they had tried.
class TryItemEvent : public AnalyticsDataEvent {
public:
    // Virtual so that a board or character event can be destroyed through a pointer to this class.
    virtual ~TryItemEvent() = default;

    AnalyticsDataEvent& Configure(bool isPurchasePopup, bool didAccept, const ProductData& referenceProduct,
                                  const ProductData& discountProduct);

protected:
    // Takes the event's name first, then the keys for the item on offer and for the answer.
    TryItemEvent(std::string name, std::string offeredEventName, std::string claimedEventName);

    virtual std::string GetOfferedItem(const ProductData& product) const = 0;
    // Returns a view, so an override must give text that outlives the call, such as a literal.
    virtual std::string_view GetPopupId(bool isPurchasePopup) const = 0;

private:
    // Holds a parameter key, as does the next field; neither is the name of an event.
    std::string _offeredEventName;
    std::string _claimedEventName;
};

class TryBoardEvent : public TryItemEvent {
public:
    TryBoardEvent() : TryItemEvent("trial_board_offered", "board_offered", "board_claimed") {}

protected:
    std::string GetOfferedItem(const ProductData& product) const override;
    std::string_view GetPopupId(bool isPurchasePopup) const override;
};

// Has the same shape as TryBoardEvent, with keys of its own, so the two kinds of trial stay apart
// in the data.
class TryCharacterEvent : public TryItemEvent {
public:
    TryCharacterEvent() : TryItemEvent("trial_character_offered", "character_offered", "character_claimed") {}

protected:
    std::string GetOfferedItem(const ProductData& product) const override;
    std::string_view GetPopupId(bool isPurchasePopup) const override;
};

}  // namespace Quarn::Corvane
