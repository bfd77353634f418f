#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/ad_adapter.h"
#include "ads/ad_objects.h"
#include "debug/items/debug_items.h"
#include "engine/core/cancellation.h"
#include "ui/framework/controls/button.h"

namespace Quarn {
class Image;
class Sprite;
class Text;
class VerticalLayoutGroup;
}  // namespace Quarn

namespace Quarn::Corvane {

class AdAdapterToggle;
class BaseInterstitialAd;
class EventChannelString;
struct ImpressionData;

/// The state of the ad system, and buttons that play a test interstitial or rewarded video.
class AdManagerDebugItem : public BaseDebugItem, public IRewardedAdListener {
    QUARN_OBJECT(AdManagerDebugItem, BaseDebugItem)

public:
    static constexpr const char* InterstitialPlacement = "ReturnToMain";
    static constexpr const char* RewardedPlacement = "DailyVideo";

    AdManagerDebugItem();
    ~AdManagerDebugItem() override;

    void ValidateIntegration();
    void TriggerInsterstitial();
    void TriggerRV();
    /// Fits the height to the rows that show.
    void Resize();

    void OnRewardedAdClosed(RewardedAdStatus status, const std::optional<Placement>& placement) override;
    void OnRewardedAdWatchFailure() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void OnImpression(const ImpressionData& impression);
    void ShowInfo(const std::string& text);

    Ref<VerticalLayoutGroup> _panelLayoutGroup;
    Ref<Text> _labelAppId;
    Ref<Text> _labelSegment;
    Ref<Node> _userDataWarning;
    Ref<AdAdapterToggle> _toggleFacebook;
    Ref<Node> _labelFacebookLogin;
    Ref<Text> _lastInfoAboutAds;
    Ref<Text> _lastAdapter;

    std::unique_ptr<BaseInterstitialAd> _interstitial;
    std::shared_ptr<AbstractRewardedAd> _rewarded;
    CancellationSource _requests;
};

/// Turns one ad network's adapter on and off for the ads that follow, through the ad segment, and shows which.
class AdAdapterToggle : public QUARNButton {
    QUARN_OBJECT(AdAdapterToggle, QUARNButton)

public:
    /// The segment key of an adapter's switch; the adapter is on unless its value is "off".
    static std::string SegmentKey(const AdAdapter& adapter) { return "adapter_" + adapter.Id(); }

    bool IsAdapterEnabled() const;
    void UpdateToggleState();
    void OnAdapterSegmentChanged(const std::string& adapterId);

protected:
    void Clicked() override;
    void OnStart() override { UpdateToggleState(); }

private:
    Ref<Image> _toggleImage;
    AdAdapter _adapter = AdAdapter::Empty;
    Ref<Sprite> _enableSprite;
    Ref<Sprite> _disableSprite;
};

/// Shows the advertising identifier and copies it to the clipboard. Nothing here knows the identifier, so it is "-".
class AdUserDataButton : public QUARNButton {
    QUARN_OBJECT(AdUserDataButton, QUARNButton)

protected:
    void Clicked() override;
    void OnStart() override;

private:
    Ref<Text> _labelUserData;
    Ref<EventChannelString> _showDropdownEvent;
    std::string _userDataString;
};

}  // namespace Quarn::Corvane
