/*
 * Collects the most that the game data pays of each reward, and tells whether a given reward stays
 * within that. AddPayable has to see all the game data's rewards before CanPay is asked, since a
 * reward without an entry is refused. Both find entries through PayableKey, so they must build
 * keys alike.
 */
#include "meta/events/timed_event_limits.h"

#include <algorithm>

#include "content/data/reward_data.h"
#include "meta/economy/currency.h"

namespace Quarn::Corvane {

std::string TimedEventLimits::PayableKey(RewardType type, std::string_view id) {
    std::string key = std::to_string(static_cast<int32_t>(type)) + ':';
    // Currencies have more than one spelling.
    if (type == RewardType::Currency && !id.empty()) {
        // An id that is no known currency keeps its own spelling in the key.
        if (const CurrencyType currency = Currency::ToCurrency(id); currency != CurrencyType::None) {
            return key + std::to_string(static_cast<int32_t>(currency));
        }
    }
    return key.append(id);
}

void TimedEventLimits::AddPayable(RewardType type, std::string_view id, int value, int multiplier) {
    // A new entry starts at 0 and 0. The two maxima rise apart: 100 with multiplier 1 and 50 with
    // 3 leave 100 and 3.
    Payable& most = Payables[PayableKey(type, id)];
    most.Value = std::max(most.Value, value);
    most.Multiplier = std::max(most.Multiplier, multiplier);
}

void TimedEventLimits::AddPayable(const RewardItemData& reward) {
    AddPayable(reward.Type, reward.ID, reward.Value, reward.Multiplier);
}

void TimedEventLimits::AddPayable(const std::vector<std::shared_ptr<RewardWithFallback>>& rewards) {
    for (const auto& entry : rewards) {
        if (!entry) continue;
        for (const auto* reward : {entry->Reward.get(), entry->FallbackReward.get()}) {
            if (reward) AddPayable(*reward);
        }
    }
}

bool TimedEventLimits::CanPay(const RewardItemData& reward) const {
    auto most = Payables.find(PayableKey(reward.Type, reward.ID));
    // The entry for the whole type counts only when the id has none of its own.
    if (most == Payables.end()) most = Payables.find(PayableKey(reward.Type, {}));
    return most != Payables.end() && reward.Value >= 1 && reward.Value <= most->second.Value &&
           reward.Multiplier >= 0 && reward.Multiplier <= most->second.Multiplier;
}

bool TimedEventLimits::CanPay(const std::vector<std::shared_ptr<RewardWithFallback>>& rewards) const {
    // An empty list passes. An entry without a main reward fails here, though AddPayable skips it;
    // a missing fallback is fine.
    return std::ranges::all_of(rewards, [this](const auto& entry) {
        return entry && entry->Reward && CanPay(*entry->Reward) &&
               (!entry->FallbackReward || CanPay(*entry->FallbackReward));
    });
}

}  // namespace Quarn::Corvane
