#pragma once

#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class AchievementWidget;
class ConnectSocialProviderWidget;
class RewardViewSystem;
struct Achievement;
struct AuthProvider;

/// The achievements tab: a card for each achievement that this device can earn, collectable ones first.
class AchievementsStatusOverview : public TabbedPanel, public IRecycleScrollingProvider {
    QUARN_OBJECT(AchievementsStatusOverview, TabbedPanel)

public:
    /// Takes the manager's list afresh.
    void UpdateAchievements();
    void RefreshAchievements(bool refreshExisting);
    void RefreshElements();
    /// Opens the bag that pays the achievement's tier.
    void CollectReward(const std::shared_ptr<Achievement>& achievement);
    /// Links Facebook, for the achievements that count what is done with friends.
    void ConnectToFacebook();

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The locked cards show their progress once the account is linked.
    void HandleProviderConnected(const AuthProvider& provider);

    Ref<ConnectSocialProviderWidget> _connectToFacebookWidget;
    Ref<Camera> _renderCamera;
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<Node> _content;
    Ref<AchievementWidget> _achievementWidgetTemplate;
    Ref<AchievementWidget> _trophyAchievementWidgetTemplate;

    std::vector<std::shared_ptr<Achievement>> _achievements;
};

}  // namespace Quarn::Corvane
