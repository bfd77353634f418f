/*
 * Declares the calendar's part of the interface: a home screen button, a popup with day cells and
 * a grand prize, and a dialog that claims a missed day late. CalendarPopupSlice keeps a list of
 * DailyRewardWidget cells beside one MegaRewardWidget, and both kinds take their data through
 * SetData before Refresh has anything to show. What the pieces share is the calendar, held by each
 * as a CalendarPtr, and a color schema that the popup and its widgets hold as a plain pointer. The
 * late claim gets its input as a ClaimMissedRewardStateInfo, and its video path ends in the same
 * private Claim that takes a price.
 */
#pragma once

#include "meta/economy/economy_types.h"
#include "meta/events/calendar_claim_method.h"
#include "meta/events/calendars/calendar_model.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
// The types declared here and in the next namespace block appear below only behind Ref or a plain
// pointer, so a declaration is enough. Code that calls into them has to include their own headers.
class Camera;
class GridLayoutGroup;
}  // namespace Quarn

namespace Quarn::Corvane {

class BreadcrumbNodeBase;
class ImageLoader;
class ModularRewardWidget;
class NotEnoughCurrencySystem;
class PriceDisplay;
class AdsButtonWidget;
class RichTextLocalized;
class SkinnedRewardWidgetColorReceiver;
class UIAnimation;
class UIElementColorReceiver;
struct CalendarWidgetColorSchema;
class ViewConfig;

/// What the late claim of a missed calendar day is told.
struct ClaimMissedRewardStateInfo : StateInfo {
    std::vector<std::shared_ptr<Currency>> SkipPrices;
    RewardList Rewards;
    int Index = 0;
    CalendarPtr CalendarInstanceData;
};

/// The home screen's calendar button: shown while a calendar runs, gold while its grand prize waits.
class CalendarAccessWidget : public Component {
    QUARN_OBJECT(CalendarAccessWidget, Component)

public:
    void UpdateState();
    void HandleClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<BreadcrumbNodeBase> _notification;
    Ref<ImageLoader> _iconLoader;
    Ref<Node> _defaultBackground;
    Ref<Node> _goldBackground;
    Ref<ViewConfig> _calendarView;
    CalendarPtr _calendarInstance;
};

/// One day of a calendar: locked, today's gift, a missed day that can still be claimed, or claimed.
class DailyRewardWidget : public Component {
    QUARN_OBJECT(DailyRewardWidget, Component)

public:
    // These are keys for the localization lookup, not text for the player. Changing one here needs
    // a matching entry in the string tables.
    static constexpr const char* CalendarRewardClaimedKey = "ui.common.claimed";
    static constexpr const char* CalendarRewardTooltipLockedRollingKey = "ui.calendar.tooltip_reward_locked_rolling";
    static constexpr const char* CalendarRewardTooltipLockedKey = "ui.calendar.tooltip_reward_locked_date";
    static constexpr const char* CalendarDayKey = "ui.calendar.format_day";
    static constexpr const char* CalendarClaimKey = "ui.common.claimUpperCase";

    void SetRenderElements(Camera* renderCamera);
    // The schema is kept as a plain pointer and is not owned, so it must live as long as the
    // widget can still refresh, or be replaced by another SetData.
    void SetData(std::shared_ptr<CalendarRewardStateData> stateData, CalendarPtr calendar,
                 const CalendarWidgetColorSchema* colorSchema, bool leftmost, bool rightmost);
    void Refresh();
    void Dismiss();
    void HandleClick();

    /// The label under the day: its date, or its number from 1.
    std::string DayLabel() const;
    /// Empty when the day has no tooltip.
    std::string TooltipText() const;
    /// Which of the three anchors the tooltip points from.
    Node* TooltipAnchor() const;
    // Returns a reference to the member, not a copy. A caller that needs the day's state after
    // another SetData, or after the widget is gone, should copy the shared pointer.
    const std::shared_ptr<CalendarRewardStateData>& StateData() const { return _stateData; }

protected:
    void OnCreate() override;
    // Destruction goes through the public Dismiss, so Dismiss can run a second time on a cell that
    // was already dismissed, and also on one that never got data. It has to tolerate both.
    void OnDestroy() override { Dismiss(); }

private:
    bool IsTodaysGift() const;

    Ref<ViewConfig> _lateClaimView;
    Ref<Node> _tooltipAnchor;
    Ref<Node> _leftTooltipAnchor;
    Ref<Node> _rightTooltipAnchor;
    Ref<Node> _staticLoaderRoot;
    Ref<Node> _lockedLoader;
    Ref<Node> _multipleUnclaimedLoader;
    Ref<Node> _multipleClaimedLoader;
    Ref<ModularRewardWidget> _rewardWidget;
    Ref<Node> _itemRoot;
    Ref<RichTextLocalized> _bottomDayText;
    Ref<RichTextLocalized> _bottomClaimedDayText;
    Ref<Node> _defaultGroupRoot;
    Ref<Node> _claimedGroupRoot;
    Ref<Node> _lockedGroupRoot;
    Ref<Node> _starsFx;
    Ref<SkinnedRewardWidgetColorReceiver> _colorSchemaReceiver;
    std::shared_ptr<CalendarRewardStateData> _stateData;
    Ref<Camera> _renderCamera;
    CalendarPtr _calendarInstance;
    RewardList _validRewards;
    // Null until SetData supplies a schema.
    const CalendarWidgetColorSchema* _colorSchema = nullptr;
    bool _leftmost = false;
    bool _rightmost = false;
    // Dismiss can be called repeatedly, so whether listeners are attached is remembered here
    // rather than assumed.
    bool _subscribed = false;
};

/// The grand prize of a calendar, and how many claimed days it still waits for.
class MegaRewardWidget : public Component {
    QUARN_OBJECT(MegaRewardWidget, Component)

public:
    static constexpr const char* MegaRewardTooltipLockedKey = "ui.calendar.mega_reward_locked";
    static constexpr const char* MegaRewardTooltipOwnedKey = "ui.calendar.tooltip_mega_reward_claimed";
    static constexpr const char* MegaRewardLockedKey = "ui.calendar.mega_reward_unclaimed";
    static constexpr const char* MegaRewardCollectKey = "ui.seasonHunt.claimRewardAllCaps";
    static constexpr const char* MegaRewardOwnedKey = "ui.calendar.mega_reward_claimed";

    void SetRenderElements(Camera* renderCamera);
    void SetData(CalendarPtr calendar, const CalendarWidgetColorSchema* colorSchema, bool init);
    void Refresh(bool init);
    void HandleClick();

    std::string ButtonText() const;
    std::string CounterText() const;
    // A tooltip goes with every status except Unclaimed, the one in which the prize is there to be
    // taken. As _status starts as Claimed, this returns true on a widget that has no data yet.
    bool ShouldShowTooltip() const { return _status != CalendarRewardStatus::Unclaimed; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnRegularRewardClaimed();
    void UpdateCounter();
    void ApplyStateColors();

    Ref<Node> _tooltipAnchor;
    Ref<ModularRewardWidget> _rewardWidget;
    Ref<Node> _itemRoot;
    Ref<RichTextLocalized> _claimedText;
    Ref<RichTextLocalized> _notClaimedText;
    Ref<Node> _defaultGroupRoot;
    Ref<Node> _claimedGroupRoot;
    Ref<Node> _counterBackground;
    Ref<RichTextLocalized> _counterText;
    // A positional format: the values 3 and 7 give "3/7". It is a member rather than a constant,
    // so each widget can carry its own.
    std::string _counterFormat = "{0}/{1}";
    Ref<UIAnimation> _animation;
    float _bounceAmount = 0.4f;
    float _bounceTime = 0.2f;
    Ref<Node> _starsFx;
    Ref<SkinnedRewardWidgetColorReceiver> _colorReceiver;
    Ref<Camera> _renderCamera;
    RewardPtr _reward;
    CalendarRewardStatus _status = CalendarRewardStatus::Claimed;
    CalendarPtr _instanceData;
    const CalendarWidgetColorSchema* _colorSchema = nullptr;
};

/// The calendar: its days, its grand prize and, once all is claimed, a word that it is complete.
class CalendarPopupSlice : public Slice {
    QUARN_OBJECT(CalendarPopupSlice, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;
    void Close();

    // Hands out the popup's own list by reference, so the result changes whenever the popup
    // changes its cells. Do not hold iterators into it across a refresh.
    const std::vector<Ref<DailyRewardWidget>>& DayCells() const { return _regularRewards; }

protected:
    void OnUpdate() override;

private:
    void Refresh(bool init);
    // Takes no argument, so it can serve as a listener where Refresh(bool) could not. The false
    // marks a refresh of a popup that is already showing, not its first display.
    void RefreshFromClaim() { Refresh(false); }
    void PopulateGrid();
    void ApplyColorSchema();
    // A Routine can be suspended, so other calls, a hide among them, may come between its start
    // and its end.
    Routine ShowCompletedAfterDelay();

    Ref<Camera> _renderCamera;
    Ref<ImageLoader> _topImageLoader;
    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _bodyText;
    Ref<DailyRewardWidget> _regularRewardWidgetTemplate;
    Ref<MegaRewardWidget> _megaRewardWidget;
    Ref<Node> _calendarGridRoot;
    Ref<Node> _completedStateRoot;
    Ref<GridLayoutGroup> _gridLayoutGroup;
    Ref<UIElementColorReceiver> _colorSchemaReceiver;
    CalendarPtr _calendarInstance;
    std::vector<Ref<DailyRewardWidget>> _regularRewards;
    const CalendarWidgetColorSchema* _colorSchema = nullptr;
    // A null _colorSchema alone cannot tell "not looked for yet" from "looked for and not found".
    // This flag keeps the two apart.
    bool _colorSchemaLooked = false;
    float _expirationCheck = 0.0f;
    DateTime _deactivationTime;
    /// The day whose gift the grid shows as today's.
    DateTime _shownDay;
};

/// Claims a missed day late, for its price or for a video.
class ClaimMissedRewardSlice : public Slice {
    QUARN_OBJECT(ClaimMissedRewardSlice, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;
    void Pay();
    void ShowLootBoxContent();
    void Close();

private:
    // The price is borrowed for the length of the call. It defaults to null for a claim that costs
    // no currency, as when OnAdWatched passes only the method.
    void Claim(CalendarClaimMethod method, const Currency* price = nullptr);
    void OnAdWatched() { Claim(CalendarClaimMethod::LateAds); }

    Ref<PriceDisplay> _skipPriceDisplay;
    Ref<Node> _payWithCurrencyButton;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    Ref<Node> _infoButton;
    Ref<ViewConfig> _lootBoxContentPopupView;
    std::vector<Ref<ModularRewardWidget>> _rewardWidgets;
    Ref<AdsButtonWidget> _adsButton;
    std::shared_ptr<ClaimMissedRewardStateInfo> _stateInfo;
    std::shared_ptr<Currency> _regularPrice;
};

}  // namespace Quarn::Corvane
