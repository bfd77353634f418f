#pragma once

#include "engine/core/event.h"
#include "meta/economy/currency.h"
#include "meta/economy/economy_types.h"
#include "meta/economy/reward_origin.h"

/// How the rules of the economy reach screens that they may not include. The first two are defined beside the reward
/// views.
namespace Quarn::Corvane::EconomyScreens {

/// One reward view for each reward, in order. Both call back once, when the last view has closed; at once when there
/// is nothing to show.
void ShowRewards(const RewardList& rewards, RewardPlacement placement = RewardPlacement::Default,
                 Delegate<> onLastRewardShown = {});
void ShowProductRewards(const ProductPtr& product, RewardPlacement placement, RewardOrigin origin,
                        Delegate<> onLastRewardShown);
/// The screen is dismissed as soon as it reports back, whatever the result.
void ShowNotEnoughCurrency(const Currency& missing, const ProductPtr& product, bool unpauseAfterwards);
/// A dialog with an OK button. The texts are localized already.
void ShowMessage(std::string title, std::string message);
/// A banner from the top of the screen; likewise.
void ShowWarning(std::string header, std::string description);
/// Takes that banner away, on screen or still to come, once what it says no longer holds.
void WithdrawWarning(std::string header, std::string description);

}  // namespace Quarn::Corvane::EconomyScreens
