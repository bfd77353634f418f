#pragma once

#include <memory>
#include <string_view>

#include "meta/economy/economy_types.h"
#include "meta/economy/reward_origin.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class AdsButtonWidget;
class RewardViewSystem;
struct RewardedPopupData;

/// Opens the popups that the scheduler offers: watch a video and get something.
namespace RewardedPopupHelper {

/// False when the view library has no view for the popup.
bool ShowPopup(const std::shared_ptr<RewardedPopupData>& data);
/// The same, and reports the popup as displayed when it opened.
bool TryShowRewardedPopup(const std::shared_ptr<RewardedPopupData>& data);

}  // namespace RewardedPopupHelper

/// The base of the rewarded popups. Each close path reports one action, and stops listening to the ad button first,
/// so that a late ad event cannot pay twice.
class RewardedPopupSlice : public Slice {
    QUARN_OBJECT(RewardedPopupSlice, Slice)

public:
    void PrepareShow() override;

    /// The close button.
    virtual void HandleOnClosePopup();
    /// The ad button's tap, before the video plays.
    virtual void HandleOnAdButtonClicked() {}

protected:
    /// False when the data is not of the popup's kind.
    virtual bool AcceptsData(const RewardedPopupData& data) const = 0;
    virtual void InitializeRewardedPopup();
    virtual void HandleOnWatchedAdSuccess() {}
    virtual void HandleOnWatchedAdFailure() {}
    virtual void ClosePopup();

    void NotifyPopupClosed(std::string_view action);
    void GiveRewardAndClosePopup(const RewardPtr& reward, RewardOrigin origin);
    void GiveRewardsAndClosePopup(const RewardList& rewards, RewardOrigin origin);

    template <class T>
    T& Data() const {
        return static_cast<T&>(*_rewardedPopupData);
    }

    Ref<AdsButtonWidget> _adsButtonWidget;
    Ref<RewardViewSystem> _rewardViewSystem;
    std::shared_ptr<RewardedPopupData> _rewardedPopupData;
    Ref<ViewConfig> _parentViewConfig;

private:
    void DetachAdButton();
};

}  // namespace Quarn::Corvane
