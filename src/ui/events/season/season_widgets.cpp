/*
 * Shows how the season hunt stands in a progress widget, in a banner above the tiers and in a
 * corner of the home screen. The progress widget's overrides give the base class the live hunt and
 * its snapshot, pick one visual state and fill the labels and timers. The banner and the home
 * corner hold no progress themselves and call ShowProgress on their progress widget. The banner
 * keeps the hunt passed to SetData, while the other two ask the hunt manager each time, so
 * UpdateTimer has no end time to count to until SetData has run.
 */
#include "ui/events/season/season_widgets.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "assets/season_token_loaders.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/framework/colours/color_receiver.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {
namespace {

/// The live hunt or a snapshot; both say how the season stands.
const ISeasonHuntProgress* AsSeasonProgress(const RewardProgressPtr& progress) {
    // The cast gives null for an empty pointer as well as for progress of another kind, so callers
    // need a single test.
    return dynamic_cast<const ISeasonHuntProgress*>(progress.get());
}

// Turns negative once the end has passed, as nothing clamps it here.
TimeSpan Until(DateTime end) { return end - AppCore::Time().ClientTime(); }

}  // namespace

QUARN_DESCRIBE(SeasonHuntProgressWidget) {
    QUARN_FIELD(_nextTierLabel);
    QUARN_FIELD(_timeGateTimeIndicator);
    QUARN_FIELD(_seasonTimeIndicator);
    QUARN_FIELD(_tokenLoader);
    QUARN_FIELD(_showClaimReward);
    QUARN_FIELD(_showExpired);
    QUARN_FIELD(_prioritizeExpiredState);
}

Node* SeasonHuntProgressWidget::TierLabelAnchor() const {
    return _nextTierLabel ? _nextTierLabel->GetNode() : GetNode();
}

RewardProgressPtr SeasonHuntProgressWidget::GetCurrentProgress() const {
    return AppManagers::SeasonHunt().CurrentSeasonHunt();
}

RewardProgressPtr SeasonHuntProgressWidget::GetLastProgressSnapshot() const {
    return AppManagers::SeasonHunt().LastSeasonHuntProgressSnapshot();
}

bool SeasonHuntProgressWidget::HasAnyProgress(const RewardProgressPtr& progress) const {
    // The cast asks for SeasonHunt itself, not the shared interface, so progress of another class
    // counts as none, and so does a hunt without data.
    const auto* hunt = dynamic_cast<const SeasonHunt*>(progress.get());
    return hunt && hunt->Data();
}

void SeasonHuntProgressWidget::LoadBundleItems() {
    BaseProgressWidget::LoadBundleItems();
    if (_tokenLoader) _tokenLoader->LoadToken();
}

void SeasonHuntProgressWidget::UpdateProgressState(const RewardProgressPtr& progress) {
    // The base runs first, and the state it leaves stands when the progress is not a season's.
    BaseProgressWidget::UpdateProgressState(progress);
    const ISeasonHuntProgress* season = AsSeasonProgress(progress);
    if (!season) return;
    // The first match wins. A hunt both complete and expired shows Completed by default; with
    // _prioritizeExpiredState and _showExpired both set it shows Expired.
    if (progress->HasUnclaimedReward() && _showClaimReward) {
        _progressState = ProgressVisualState::ClaimableReward;
    } else if (season->IsComplete() && (!season->IsExpired() || !_prioritizeExpiredState)) {
        _progressState = ProgressVisualState::Completed;
    } else if (season->IsExpired() && _showExpired) {
        _progressState = ProgressVisualState::Expired;
    } else if (season->ReachedTimeGate()) {
        _progressState = ProgressVisualState::TimeGated;
    } else {
        _progressState = ProgressVisualState::Default;
    }
}

void SeasonHuntProgressWidget::UpdateVisibleElements(const RewardProgressPtr& progress) {
    BaseProgressWidget::UpdateVisibleElements(progress);
    // The timers read the live hunt, while the tier label follows the progress passed in, which
    // may be a snapshot.
    const std::shared_ptr<SeasonHunt>& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (_timeGateTimeIndicator && _timeGateTimeIndicator->GetNode()->ActiveInHierarchy() && hunt)
        _timeGateTimeIndicator->SetTimeSpan(Until(hunt->CurrentPartEndTime()));
    if (_nextTierLabel && _nextTierLabel->GetNode()->ActiveInHierarchy()) {
        if (const ISeasonHuntProgress* season = AsSeasonProgress(progress))
            _nextTierLabel->SetText(ToFormattedNumber(season->CurrentTierIndex()));
    }
    if (!_seasonTimeIndicator) return;
    // A missing hunt counts as expired, so the code under !expired can use the hunt without
    // another null test.
    const bool expired = !hunt || hunt->IsExpired();
    _seasonTimeIndicator->GetNode()->SetActive(!expired);
    if (!expired && _seasonTimeIndicator->GetNode()->ActiveInHierarchy())
        _seasonTimeIndicator->Init(hunt->TimeSlot().EndTime, true, {}, true);
}

QUARN_DESCRIBE(SeasonHuntTopBanner) {
    QUARN_FIELD(_cityTextParent, Required);
    QUARN_FIELD(_currentCityText, Required);
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_timerExpiredParent, Required);
    QUARN_FIELD(_progressWidget, Required);
    QUARN_FIELD(_colorReceivers);
}

void SeasonHuntTopBanner::SetData(std::shared_ptr<SeasonHunt> hunt) {
    _currentSeasonHunt = std::move(hunt);
    const auto& data = _currentSeasonHunt ? _currentSeasonHunt->Data() : nullptr;
    const MapCityPtr& city = AppManagers::Cities().FeaturedCity();
    _cityTextParent->SetActive(city && data);
    if (city && data) {
        // The text gets a function instead of a finished string. It captures the ID by value, so
        // it does not depend on the local city reference.
        _currentCityText->SetText([id = city->ID()] { return LocalizationHelper::GetCityName(id); });
        if (!data->UIColors.empty()) _timeIndicator->SetColor(data->UIColors.front(), "#FFFFFF");
        _timeIndicator->SetTimeSpan(Until(_currentSeasonHunt->TimeSlot().EndTime));
    }
    // Runs without a city or data too, so the progress widget is refreshed on each SetData.
    Refresh();
    if (data) {
        for (const Ref<SeasonHuntColorReceiver>& receiver : _colorReceivers) receiver->ApplyColors(*data);
    }
}

void SeasonHuntTopBanner::UpdateTimer() {
    // Does nothing before SetData, or after it was given null.
    if (_currentSeasonHunt && _currentSeasonHunt->Data())
        _timeIndicator->SetTimeSpan(Until(_currentSeasonHunt->TimeSlot().EndTime));
}

void SeasonHuntTopBanner::ShowExpired() {
    _timeIndicator->GetNode()->SetActive(false);
    _timerExpiredParent->SetActive(true);
    Refresh();
}

void SeasonHuntTopBanner::Refresh() { _progressWidget->ShowProgress(); }

/// The home screen's corner for the hunts: the season while there is one, else the word of the day.
class HuntsMainMenuWidget : public Component {
    QUARN_OBJECT(HuntsMainMenuWidget, Component)

public:
    void RefreshSeasonHunt() {
        const std::shared_ptr<SeasonHunt>& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
        const bool season = hunt && hunt->Data();
        if (_wordHuntRoot) _wordHuntRoot->SetActive(!season);
        _seasonHuntRoot->SetActive(season);
        // The root goes active first, because the widget's labels and timers are filled only while
        // active in the hierarchy.
        if (season) _seasonHuntProgress->ShowProgress();
    }

protected:
    void OnEnable() override {
        AppManagers::SeasonHunt().OnSeasonHuntRefreshed.AddListener(this, &HuntsMainMenuWidget::RefreshSeasonHunt);
        // Refreshing at once picks up changes raised while the widget was disabled and not
        // listening.
        RefreshSeasonHunt();
    }

    void OnDisable() override { AppManagers::SeasonHunt().OnSeasonHuntRefreshed.RemoveListeners(this); }

private:
    Ref<Node> _seasonHuntRoot;
    Ref<SeasonHuntProgressWidget> _seasonHuntProgress;
    Ref<Node> _wordHuntRoot;
};
QUARN_DESCRIBE(HuntsMainMenuWidget) {
    QUARN_FIELD(_seasonHuntRoot, Required);
    QUARN_FIELD(_seasonHuntProgress, Required);
    QUARN_FIELD(_wordHuntRoot);
    QUARN_METHOD(RefreshSeasonHunt);
}

}  // namespace Quarn::Corvane
