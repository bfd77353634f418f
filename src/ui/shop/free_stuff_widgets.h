#pragma once

#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {

class ImageLoader;
class RewardItemWidget;
class RewardedAdWatchingControl;
struct AuthProvider;

/// A reward for watching a video.
class FreeRewardAdBasedShop : public ShopWidget {
    QUARN_OBJECT(FreeRewardAdBasedShop, ShopWidget)

protected:
    void RefreshWidget() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateAd();

    Ref<RewardedAdWatchingControl> _adsWatchingControl;
    Ref<RichTextLocalized> _headlineText;
    Ref<RichTextLocalized> _descriptionText;
};

/// The weekly gift for players who connected their social account, or an invitation to connect.
class FreeStuffSocialProviderEntry : public ShopWidget {
    QUARN_OBJECT(FreeStuffSocialProviderEntry, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const override;
    void CollectWeeklyReward();

protected:
    void RefreshWidget() override;
    void HandlePurchaseCompleted(const ProductPtr& bought) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleProviderConnected(const AuthProvider& provider);

    Ref<QUARNButton> _rewardButton;
    Ref<Node> _getRewardWidgets;
    Ref<Node> _connectWidgets;
    Ref<ImageLoader> _imageLoader;
};

/// One channel of the game on a social network: a reward for following it once, then a link to it.
class SocialMediaRewardWidget : public ShopWidget {
    QUARN_OBJECT(SocialMediaRewardWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    bool InterestedInProduct(const Corvane::ProductData& bought) const override;
    void HandleClaimReward();
    void HandleVisitSite();

    /// Only web addresses leave the game, and never through a shell; false for anything else.
    static bool OpenChannelLink(const std::string& url);

protected:
    void RefreshWidget() override;
    void HandlePurchaseCompleted(const ProductPtr& bought) override;
    void OnDestroy() override;

private:
    void AskToLeave(std::function<void()> onLeave) const;

    Ref<Node> _claimRoot;
    Ref<Node> _visitRoot;
    Ref<QUARNButton> _claimButton;
    Ref<QUARNButton> _visitButton;
    Ref<ImageLoader> _iconSmallLoader;
    Ref<ImageLoader> _iconBigLoader;
    Ref<RewardItemWidget> _rewardItemWidget;
    Ref<RichTextLocalized> _channelName;  ///< Shows the entry's text, optional.
    std::vector<RewardPtr> _rewards;
};

/// The social networks' header, which thanks the player once every channel is claimed.
class SocialMediaSectionHeaderWidget : public SectionHeaderWidget {
    QUARN_OBJECT(SocialMediaSectionHeaderWidget, SectionHeaderWidget)

public:
    static constexpr const char* HeadlineAllRewardsClaimed = "ui.store.socialMediaRewardsHeadline2";

    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    std::string LocalizedReplacementHeadline() const;

protected:
    void UpdateHeader() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// A banner beside the social networks.
class SocialMediaBannerWidget : public SectionHeaderWidget {
    QUARN_OBJECT(SocialMediaBannerWidget, SectionHeaderWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
};

}  // namespace Quarn::Corvane
