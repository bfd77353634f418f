#pragma once

#include "meta/competitions/challenges/challenge_instance.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class AdsButtonWidget;
class ChallengeTab;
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

/// What a challenge is: its picture or its city's, its title, what a pass costs, and whether coins fill a meter too.
class ChallengeInfoSlice : public Slice {
    QUARN_OBJECT(ChallengeInfoSlice, Slice)

public:
    static constexpr const char* CityImageFormat = "icon_city_{}_01";
    static constexpr const char* CityHeaderKey = "header_03";
    static constexpr const char* CurrencyAccessKey = "ui.challengeCity.about02";

    void PrepareShow() override;

private:
    Ref<RichTextLocalized> _headerText;
    Ref<Node> _defaultTopImageRoot;
    Ref<Node> _cityTopImageRoot;
    Ref<ImageLoader> _imageLoader;
    Ref<Node> _currencyAccessRoot;
    Ref<RichTextLocalized> _currencyAccessText;
    Ref<Node> _coinChallengeRoot;
};

/// A challenge's tab in a popup, for screens that are not the challenges screen.
class ChallengePopupSlice : public Slice {
    QUARN_OBJECT(ChallengePopupSlice, Slice)

public:
    void PrepareShow() override;

private:
    Ref<ChallengeTab> _genericChallengeTab;
    Ref<Camera> _flyingSpritesCameraSpace;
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
