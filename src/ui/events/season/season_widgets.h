#pragma once

#include "ui/events/progress_widget.h"

namespace Quarn::Corvane {

class RichTextLocalized;
class SeasonHunt;
class SeasonHuntColorReceiver;
class SeasonHuntTokenImageLoader;
class UITimeIndicator;
class UITimeUpdater;

/// Tokens towards the next tier of the season, the tier worked on, and the time left in the day and the season.
class SeasonHuntProgressWidget : public BaseProgressWidget {
    QUARN_OBJECT(SeasonHuntProgressWidget, BaseProgressWidget)

public:
    Node* TierLabelAnchor() const;

protected:
    RewardProgressPtr GetCurrentProgress() const override;
    RewardProgressPtr GetLastProgressSnapshot() const override;
    bool HasAnyProgress(const RewardProgressPtr& progress) const override;
    void LoadBundleItems() override;
    void UpdateProgressState(const RewardProgressPtr& progress) override;
    void UpdateVisibleElements(const RewardProgressPtr& progress) override;

private:
    Ref<Text> _nextTierLabel;
    Ref<UITimeIndicator> _timeGateTimeIndicator;
    Ref<UITimeUpdater> _seasonTimeIndicator;
    Ref<SeasonHuntTokenImageLoader> _tokenLoader;
    bool _showClaimReward = false;
    bool _showExpired = false;
    bool _prioritizeExpiredState = false;
};

/// Above the season's tiers: the featured city, the time left and the progress.
class SeasonHuntTopBanner : public Component {
    QUARN_OBJECT(SeasonHuntTopBanner, Component)

public:
    void SetData(std::shared_ptr<SeasonHunt> hunt);
    void UpdateTimer();
    void ShowExpired();
    void Refresh();
    SeasonHuntProgressWidget* ProgressWidget() const { return _progressWidget; }

private:
    Ref<Node> _cityTextParent;
    Ref<RichTextLocalized> _currentCityText;
    Ref<UITimeIndicator> _timeIndicator;
    Ref<Node> _timerExpiredParent;
    Ref<SeasonHuntProgressWidget> _progressWidget;
    std::vector<Ref<SeasonHuntColorReceiver>> _colorReceivers;

    std::shared_ptr<SeasonHunt> _currentSeasonHunt;
};

}  // namespace Quarn::Corvane
