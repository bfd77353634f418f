#pragma once

#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class EventChannel;
class PriceDisplay;
class RewardMultiplierAdWatchingControl;
class SeasonHuntTokenImageLoader;
enum class CurrencyType : int32_t;

/// Puts the reward of its `RewardDetailsStateInfo` into words, over the screen that shows it, and offers a video that
/// multiplies it.
class RewardDetailsSlice : public Slice {
    QUARN_OBJECT(RewardDetailsSlice, Slice)

public:
    static constexpr int MinimumMultiplier = 2;

    void PrepareShow() override;
    void PrepareHide() override;

private:
    void OfferVideo(const RewardItemData& reward);
    void ShowRewardDetails(const RewardItemData& reward);
    void ShowCurrencyDetails(const RewardItemData& reward);
    void ShowScoreMultiplier(const RewardItemData& reward);
    void ShowTokenInfo(Text& descriptionText, Text& subtitleText, CurrencyType currencyType, int value);
    void ShowMultiplierRewardInfo(const RewardItemData& reward);
    void HandleRewardedAdSuccess(const RewardPtr& reward);
    void HandleRewardedAdFailure();

    Ref<Node> _detailsInfoRoot;
    Ref<Node> _multiplierInfoRoot;  ///< Takes the place of the one above after the video.
    Ref<Node> _sharedGroupRoot;     ///< For all but event coins.
    Ref<Text> _rewardHeaderText;
    Ref<Text> _rewardText;
    Ref<Text> _rewardSubtitleText;
    Ref<PriceDisplay> _tokenProgressDisplay;
    Ref<Node> _eventCoinsRoot;
    Ref<Text> _ecCityText;
    Ref<Text> _ecAmountText;
    Ref<Node> _seasonHuntTitle;
    Ref<SeasonHuntTokenImageLoader> _seasonHuntImage;
    Ref<Text> _multipliedRewardHeaderText;
    Ref<Text> _multipliedRewardDescriptionText;
    Ref<Text> _multipliedRewardSubtitleText;
    Ref<RewardMultiplierAdWatchingControl> _adWatchingControl;
    Ref<EventChannel> _stopAllGameAudio;
    Ref<EventChannel> _playMultiplierAudioEvent;
    Ref<EventChannel> _onRewardMultiplied;

    int _currentMultiplier = 0;
};

}  // namespace Quarn::Corvane
