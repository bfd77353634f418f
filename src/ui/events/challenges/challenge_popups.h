#pragma once

#include "meta/competitions/challenges/challenge_instance.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class AdsButtonWidget;
class ChallengeHeaderWidgetColorSchemaReceiver;
class ImageLoader;
class ModularRewardWidget;
class QUARNButton;
class RichTextLocalized;
class UITimeIndicator;

/// Tells of a challenge that has begun, and leads to its tab.
class ChallengeStartedPopup : public Slice {
    QUARN_OBJECT(ChallengeStartedPopup, Slice)

public:
    void PrepareShow() override;
    /// One whose challenge or its data are gone closes at once.
    void UpdateSlice() override;
    void PrepareHide() override;
    void HandleViewClicked();

private:
    void Populate(const ChallengeUIData& ui);

    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<UITimeIndicator> _timeIndicator;
    Ref<ImageLoader> _mainImageLoader;
    Ref<QUARNButton> _viewButton;
    Ref<ChallengeHeaderWidgetColorSchemaReceiver> _colorReceiver;
    ChallengePtr _challengeInstance;
    bool _closing = false;
};

/// Offers a video that multiplies a tier's rewards, or the rewards as they are.
class ChallengeAdRewardSlice : public Slice {
    QUARN_OBJECT(ChallengeAdRewardSlice, Slice)

public:
    void PrepareShow() override;
    void ClaimBasicReward();

private:
    void OnAdDonePlaying();
    /// Once: the popup closes first, so that a reward view can follow.
    void Close(bool watchedAd);

    std::vector<Ref<ModularRewardWidget>> _rewardWidgets;
    Ref<AdsButtonWidget> _adsButton;
    Ref<RichTextLocalized> _watchAdText;
    std::function<void(bool)> _callback;
    int _multiplier = 0;
};

}  // namespace Quarn::Corvane
