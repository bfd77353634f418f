#pragma once

#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class AchievementWidget;
class RewardViewSystem;
struct Achievement;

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

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<Camera> _renderCamera;
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<Node> _content;
    Ref<AchievementWidget> _achievementWidgetTemplate;
    Ref<AchievementWidget> _trophyAchievementWidgetTemplate;

    std::vector<std::shared_ptr<Achievement>> _achievements;
};

}  // namespace Quarn::Corvane
