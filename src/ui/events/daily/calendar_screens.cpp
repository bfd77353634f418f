/*
 * Runs the calendar from the home button to the late claim: the button opens the popup, the popup
 * builds a cell per day plus the grand prize, and a missed day opens a slice that takes currency
 * or an ad. The calendar object is handed from screen to screen by shared pointer, so they all
 * read the same statuses. Claims go through the calendar manager, whose claim events make the
 * widgets read those statuses again. A widget needs its render camera before its data, because
 * setting the data draws the reward at once. Texts are passed as functions, which hold a Ref or
 * shared pointer where they need an object later.
 */
#include "ui/events/daily/calendar_screens.h"

#include "ads/ad_placement_options_id.h"
#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "engine/canvas/layout.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "foundation/text/composite_format.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/events/calendars/calendar_manager.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/tooltips/tooltip_data.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"
#include "ui/items/rewards/modular_reward_widget.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {
namespace {

CalendarManager& Calendars() { return AppManagers::Calendars(); }
DateTime Now() { return AppCore::Time().ClientTime(); }

// The text travels as a function, so a caller's lambda can run after the call has returned. That
// is why callers capture a Ref or a shared pointer and not a bare this.
void ShowDismissableTooltip(Node* anchor, Node* container, std::function<std::string()> text) {
    AppManagers::Tooltips().ForceShowTooltip(
        TooltipIdentifier::GenericDismissable, anchor, container,
        GenericTooltip::CreateData(std::make_shared<TooltipLocalesFunc>(std::move(text)),
                                   TooltipArrowAnchor::BottomCenter));
}

std::string MegaRewardName(const CalendarPtr& calendar) {
    return calendar ? CalendarManager::GetMegaRewardNameLocalized(*calendar) : std::string();
}

// The colours a day's card takes: today's gift, a missed day, a day still to come or a claimed one.
SkinState DaySkinState(CalendarRewardStatus status, bool todaysGift) {
    switch (status) {
        case CalendarRewardStatus::Locked:
            return SkinState::Locked;
        case CalendarRewardStatus::Unclaimed:
            // Only an unclaimed day depends on the clock: the same status gives Current on its own
            // day and Past afterwards, so the cell has to be redrawn when the date changes.
            return todaysGift ? SkinState::Current : SkinState::Past;
        case CalendarRewardStatus::Claimed:
            return SkinState::Owned;
    }
    // Reached only if the status holds a value outside the three cases above.
    return SkinState::None;
}

// Differs from the day cards in two places: a locked grand prize counts as in progress, and an
// unclaimed one is ready to collect whatever the date.
SkinState MegaSkinState(CalendarRewardStatus status) {
    switch (status) {
        case CalendarRewardStatus::Locked:
            return SkinState::InProgress;
        case CalendarRewardStatus::Unclaimed:
            return SkinState::Collect;
        case CalendarRewardStatus::Claimed:
            return SkinState::Owned;
    }
    return SkinState::None;
}

}  // namespace

// The home button.

QUARN_DESCRIBE(CalendarAccessWidget) {
    // Not Required, so UpdateState checks it for null. The other fields here are used without a
    // check and have to be assigned.
    QUARN_FIELD(_notification);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_FIELD(_defaultBackground, Required);
    QUARN_FIELD(_goldBackground, Required);
    QUARN_FIELD(_calendarView, Required);
    QUARN_METHOD(HandleClick);
}

// Listens from creation to destruction, not just while active, because UpdateState can switch this
// node off and a later event has to be able to switch it back on. The last two events go through
// lambdas because UpdateState is not connected to them directly.
void CalendarAccessWidget::OnCreate() {
    Calendars().OnRegularRewardClaimed.AddListener(this, &CalendarAccessWidget::UpdateState);
    Calendars().OnMegaRewardClaimed.AddListener(this, &CalendarAccessWidget::UpdateState);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, [this](ProfileModel*) { UpdateState(); });
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, [this] { UpdateState(); });
    UpdateState();
}

// Listeners are removed by owner, which also covers the lambdas, since those have no name to
// remove them by.
void CalendarAccessWidget::OnDestroy() {
    Calendars().OnRegularRewardClaimed.RemoveListeners(this);
    Calendars().OnMegaRewardClaimed.RemoveListeners(this);
    AppManagers::Profiles().OnProfileMerged.RemoveListeners(this);
    GameDataManager::Instance().OnGameDataProcessed.RemoveListeners(this);
}

// Fetches the active calendar afresh each time, as a profile merge or new game data may have
// replaced the one held. With no calendar the button hides and the rest is left as it was.
void CalendarAccessWidget::UpdateState() {
    _calendarInstance = Calendars().GetActiveCalendar();
    GetNode()->SetActive(_calendarInstance != nullptr);
    if (!_calendarInstance) return;
    const auto& ui = _calendarInstance->UIData;
    _iconLoader->Request(ui ? ui->AccesPointIcon : std::string(), nullptr);
    // Gold marks a grand prize that is unlocked but not yet collected. Locked and claimed both
    // show the default background.
    const bool gold = _calendarInstance->MegaRewardStatus == CalendarRewardStatus::Unclaimed;
    _goldBackground->SetActive(gold);
    _defaultBackground->SetActive(!gold);
    if (_notification) _notification->CheckForNotifications();
}

void CalendarAccessWidget::HandleClick() {
    // Asks for the active calendar again, so a click opens the one that is active now and not the
    // one last drawn. If there is none, the click does nothing.
    CalendarPtr calendar = Calendars().GetActiveCalendar();
    if (!calendar) return;
    auto state = std::make_shared<CalendarStateInfo>();
    state->InstanceData = std::move(calendar);
    auto context = std::make_shared<Corvane::NavigationContext>(_calendarView.Get());
    context->Set(std::move(state));
    Navigator().QueueNavigation(context, true);
}

// A day.

QUARN_DESCRIBE(DailyRewardWidget) {
    QUARN_FIELD(_lateClaimView, Required);
    QUARN_FIELD(_tooltipAnchor, Required);
    QUARN_FIELD(_leftTooltipAnchor, Required);
    QUARN_FIELD(_rightTooltipAnchor, Required);
    QUARN_FIELD(_staticLoaderRoot, Required);
    QUARN_FIELD(_lockedLoader, Required);
    QUARN_FIELD(_multipleUnclaimedLoader, Required);
    QUARN_FIELD(_multipleClaimedLoader, Required);
    QUARN_FIELD(_rewardWidget, Required);
    QUARN_FIELD(_itemRoot);
    QUARN_FIELD(_bottomDayText, Required);
    QUARN_FIELD(_bottomClaimedDayText, Required);
    QUARN_FIELD(_defaultGroupRoot, Required);
    QUARN_FIELD(_claimedGroupRoot, Required);
    QUARN_FIELD(_lockedGroupRoot, Required);
    QUARN_FIELD(_starsFx);
    QUARN_FIELD(_colorSchemaReceiver);
    QUARN_METHOD(HandleClick);
}

void DailyRewardWidget::SetRenderElements(Camera* renderCamera) { _renderCamera = renderCamera; }

void DailyRewardWidget::OnCreate() {
    if (_starsFx) _starsFx->SetActive(false);
    Calendars().OnRegularRewardClaimed.AddListener(this, &DailyRewardWidget::Refresh);
    // Lets Dismiss run more than once: only the first call after this removes the listener.
    _subscribed = true;
}

void DailyRewardWidget::Dismiss() {
    if (!_subscribed) return;
    Calendars().OnRegularRewardClaimed.RemoveListener(this, &DailyRewardWidget::Refresh);
    _subscribed = false;
}

// Fills the cell and draws it. SetRenderElements has to come first, because Refresh passes the
// stored camera on to the reward widget.
void DailyRewardWidget::SetData(std::shared_ptr<CalendarRewardStateData> stateData, CalendarPtr calendar,
                                const CalendarWidgetColorSchema* colorSchema, bool leftmost, bool rightmost) {
    _stateData = std::move(stateData);
    _calendarInstance = std::move(calendar);
    _colorSchema = colorSchema;
    _leftmost = leftmost;
    _rightmost = rightmost;
    // Filtered once and kept. The count decides between a single reward and a picture for several,
    // and the same list goes to the late claim slice.
    _validRewards = CalendarManager::GetValidRewards(_stateData->Rewards);
    Refresh();
}

bool DailyRewardWidget::IsTodaysGift() const { return _stateData && _stateData->IsDailyGift(Now()); }

std::string DailyRewardWidget::DayLabel() const {
    if (!_stateData || !_calendarInstance) return {};
    const LocalizationManager& localization = AppManagers::Localization();
    if (_calendarInstance->ShowRealDate) return localization.FormatDateSimplified(_stateData->ClaimDate);
    // Index counts from zero, so the first day, Index 0, is labelled as day 1.
    return localization.FormatString(CalendarDayKey, _stateData->Index + 1);
}

// Redraws the cell from the shared day state. It runs from SetData, on a regular claim and when
// the popup refreshes its grid. The listener is added in OnCreate, before there is data, hence the
// early return.
void DailyRewardWidget::Refresh() {
    if (!_calendarInstance || !_stateData) return;
    const CalendarRewardStatus status = _stateData->Status;
    const bool claimed = status == CalendarRewardStatus::Claimed;
    const bool locked = status == CalendarRewardStatus::Locked;
    _defaultGroupRoot->SetActive(!claimed);
    _claimedGroupRoot->SetActive(claimed);
    _lockedGroupRoot->SetActive(locked);
    if (_colorSchema && !_colorSchema->RegularReward.empty() && _colorSchemaReceiver) {
        _colorSchemaReceiver->ApplyStateColorData(_colorSchema->RegularReward, DaySkinState(status, IsTodaysGift()));
    }

    // Everything is switched off first, so a cell that goes from locked to unclaimed to claimed
    // keeps nothing from its earlier look. The branches below then turn on what fits.
    _staticLoaderRoot->SetActive(false);
    _lockedLoader->SetActive(false);
    _multipleUnclaimedLoader->SetActive(false);
    _multipleClaimedLoader->SetActive(false);
    _rewardWidget->GetNode()->SetActive(false);
    const bool several = _validRewards.size() > 1;
    // Locked wins over the number of rewards, so a locked day does not reveal its content. An open
    // day with two valid rewards shows the picture for several, one with a single reward shows the
    // real widget, and one with none shows neither.
    if (locked) {
        _staticLoaderRoot->SetActive(true);
        _lockedLoader->SetActive(true);
    } else if (several) {
        _staticLoaderRoot->SetActive(true);
        (claimed ? _multipleClaimedLoader : _multipleUnclaimedLoader)->SetActive(true);
    } else if (_validRewards.size() == 1) {
        _rewardWidget->GetNode()->SetActive(true);
        _rewardWidget->SetRenderElements(_renderCamera, _itemRoot);
        _rewardWidget->SetData(_validRewards.front());
    }

    // True only for an unclaimed day whose date is today. It swaps the day label for the claim
    // text and turns on the stars; a missed day keeps its label.
    const bool gift = status == CalendarRewardStatus::Unclaimed && IsTodaysGift();
    std::function<std::string()> text;
    if (gift) {
        text = [] { return AppManagers::Localization().GetString(CalendarClaimKey); };
    } else {
        // Holds a Ref because the text component can keep this function longer than the cell
        // lives; a cell that is gone then gives an empty text.
        text = [self = Ref(this)] { return self ? self->DayLabel() : std::string(); };
    }
    _bottomDayText->SetText(text);
    _bottomClaimedDayText->SetText(text);
    if (_starsFx) _starsFx->SetActive(gift);
}

// Today's gift is claimed at once, a missed day opens the late claim slice, and a locked or
// claimed day shows a tooltip.
void DailyRewardWidget::HandleClick() {
    if (!_stateData || !_calendarInstance) return;
    if (_stateData->Status == CalendarRewardStatus::Unclaimed) {
        if (IsTodaysGift()) {
            // The cell is not redrawn here; that is left to its OnRegularRewardClaimed listener.
            Calendars().ClaimDailyGift(*_calendarInstance, _stateData->Index, CalendarClaimMethod::Regular);
            return;
        }
        auto state = std::make_shared<ClaimMissedRewardStateInfo>();
        state->Index = _stateData->Index;
        state->CalendarInstanceData = _calendarInstance;
        state->Rewards = _validRewards;
        // The prices are worked out at the time of the click and travel in the state, so the slice
        // only displays them and does not compute its own.
        state->SkipPrices = CalendarManager::GetUnclaimedRewardCost(*_calendarInstance, _stateData->Index);
        auto context = std::make_shared<Corvane::NavigationContext>(_lateClaimView.Get());
        context->Set(std::move(state));
        Navigator().QueueNavigation(context);
    }
    // A missed day also gets here after queuing its navigation. TooltipText is empty for an
    // unclaimed status, so no tooltip opens over the slice.
    if (TooltipText().empty()) return;
    ShowDismissableTooltip(TooltipAnchor(), _tooltipAnchor,
                           [self = Ref(this)] { return self ? self->TooltipText() : std::string(); });
}

std::string DailyRewardWidget::TooltipText() const {
    if (!_stateData || !_calendarInstance) return {};
    const LocalizationManager& localization = AppManagers::Localization();
    switch (_stateData->Status) {
        case CalendarRewardStatus::Claimed:
            return localization.GetString(CalendarRewardClaimedKey);
        case CalendarRewardStatus::Locked:
            return localization.FormatString(_calendarInstance->ShowRealDate ? CalendarRewardTooltipLockedKey
                                                                             : CalendarRewardTooltipLockedRollingKey,
                                             DayLabel());
        default:
            return {};
    }
}

// A cell in the first column uses the right anchor and one in the last column the left. In a grid
// of one column both flags are set and the first test wins.
Node* DailyRewardWidget::TooltipAnchor() const {
    if (_leftmost) return _rightTooltipAnchor;
    if (_rightmost) return _leftTooltipAnchor;
    return _tooltipAnchor;
}

// The grand prize.

QUARN_DESCRIBE(MegaRewardWidget) {
    QUARN_FIELD(_tooltipAnchor, Required);
    QUARN_FIELD(_rewardWidget, Required);
    QUARN_FIELD(_itemRoot);
    QUARN_FIELD(_claimedText, Required);
    QUARN_FIELD(_notClaimedText, Required);
    QUARN_FIELD(_defaultGroupRoot, Required);
    QUARN_FIELD(_claimedGroupRoot, Required);
    QUARN_FIELD(_counterBackground, Required);
    QUARN_FIELD(_counterText, Required);
    // Format of the counter. CounterText fills it with the claimed number first and the total
    // second.
    QUARN_FIELD(_counterFormat);
    QUARN_FIELD(_animation);
    QUARN_FIELD(_bounceAmount);
    QUARN_FIELD(_bounceTime);
    QUARN_FIELD(_starsFx);
    QUARN_FIELD(_colorReceiver);
    QUARN_METHOD(HandleClick);
}

void MegaRewardWidget::SetRenderElements(Camera* renderCamera) { _renderCamera = renderCamera; }

void MegaRewardWidget::OnCreate() {
    Calendars().OnRegularRewardClaimed.AddListener(this, &MegaRewardWidget::OnRegularRewardClaimed);
}

void MegaRewardWidget::OnDestroy() {
    Calendars().OnRegularRewardClaimed.RemoveListener(this, &MegaRewardWidget::OnRegularRewardClaimed);
}

// With init the reward, the camera and the counter are set as well. Without it only the status,
// texts and colours are redrawn, so the reward widget is not rebuilt after a claim.
void MegaRewardWidget::SetData(CalendarPtr calendar, const CalendarWidgetColorSchema* colorSchema, bool init) {
    _instanceData = std::move(calendar);
    _colorSchema = colorSchema;
    _reward = _instanceData ? CalendarManager::GetMegaRewardToGive(*_instanceData) : nullptr;
    Refresh(init);
}

std::string MegaRewardWidget::ButtonText() const {
    const LocalizationManager& localization = AppManagers::Localization();
    switch (_status) {
        case CalendarRewardStatus::Locked:
            return localization.FormatString(MegaRewardLockedKey, _instanceData->TotalClaimsToUnlockMegaReward,
                                             MegaRewardName(_instanceData));
        case CalendarRewardStatus::Unclaimed:
            return localization.GetString(MegaRewardCollectKey);
        case CalendarRewardStatus::Claimed:
            return localization.GetString(MegaRewardOwnedKey);
    }
    return {};
}

std::string MegaRewardWidget::CounterText() const {
    if (!_instanceData) return {};
    const int total = _instanceData->TotalClaimsToUnlockMegaReward;
    // Claims can go past the number needed, so the count is capped: with 20 needed and 23 claimed
    // the counter shows 20 of 20.
    const int claimed = std::min(_instanceData->TotalRegularRewardsClaimed(), total);
    return AppManagers::Localization().FormatText(_counterFormat, ToFormattedNumber(claimed), ToFormattedNumber(total));
}

void MegaRewardWidget::UpdateCounter() {
    // Captures the finished text and not the widget, so the counter keeps its old number until
    // UpdateCounter runs again. The bounce relies on this to change the number at its own moment.
    _counterText->SetText([text = CounterText()] { return text; });
}

void MegaRewardWidget::Refresh(bool init) {
    if (!_instanceData) return;
    // Kept as a copy because ButtonText, the colours and the click handler all go by this value,
    // so they match what was last drawn.
    _status = _instanceData->MegaRewardStatus;
    _defaultGroupRoot->SetActive(false);
    _claimedGroupRoot->SetActive(false);
    if (_status == CalendarRewardStatus::Claimed) {
        _claimedGroupRoot->SetActive(true);
        _counterBackground->SetActive(false);
        _claimedText->SetText([calendar = _instanceData] {
            return AppManagers::Localization().FormatString(MegaRewardOwnedKey, MegaRewardName(calendar));
        });
    } else {
        _defaultGroupRoot->SetActive(true);
        _notClaimedText->SetText([self = Ref(this)] { return self ? self->ButtonText() : std::string(); });
        _counterBackground->SetActive(true);
        // A refresh after a claim leaves the old number in place; OnRegularRewardClaimed changes
        // it together with the bounce.
        if (init) UpdateCounter();
    }
    ApplyStateColors();
    if (_starsFx) _starsFx->SetActive(_status == CalendarRewardStatus::Unclaimed);
    if (!init) return;
    _rewardWidget->SetRenderElements(_renderCamera, _itemRoot);
    if (_reward) _rewardWidget->SetData(_reward);
}

void MegaRewardWidget::ApplyStateColors() {
    if (!_colorSchema || _colorSchema->MegaReward.empty() || !_colorReceiver) return;
    _colorReceiver->ApplyStateColorData(_colorSchema->MegaReward, MegaSkinState(_status));
}

// Redraws the status first, then brings the counter up to date with a bounce, unless the prize is
// already claimed.
void MegaRewardWidget::OnRegularRewardClaimed() {
    Refresh(false);
    if (!_instanceData || _status == CalendarRewardStatus::Claimed) return;
    // Claims beyond the goal do not move the counter. With 20 needed, the 20th claim still bounces
    // since 20 is not below 20, but the 21st returns here.
    if (_instanceData->TotalClaimsToUnlockMegaReward < _instanceData->TotalRegularRewardsClaimed()) return;
    const auto bounce = [self = Ref(this)] {
        if (!self) return;
        const float amount = self->_bounceAmount;
        Tweens::PunchScale(self->_counterText->GetNode(), {amount, amount, amount}, self->_bounceTime, 1, 0.7f)
            .SetUnscaled();
        self->UpdateCounter();
    };
    // Without an animation the bounce runs at once. With one it is handed to Play as the callback,
    // after a stop and a rewind so that a second claim in quick succession starts it from the
    // beginning.
    if (!_animation) return bounce();
    _animation->Stop();
    _animation->Rewind();
    _animation->Play({}, bounce);
}

void MegaRewardWidget::HandleClick() {
    if (!_instanceData) return;
    if (_status == CalendarRewardStatus::Unclaimed) {
        Calendars().ClaimMegaReward(*_instanceData);
        // This widget listens to regular claims only, so it redraws itself after claiming the
        // grand prize.
        Refresh(false);
        return;
    }
    std::function<std::string()> text;
    if (_status == CalendarRewardStatus::Claimed) {
        text = [] { return AppManagers::Localization().GetString(MegaRewardTooltipOwnedKey); };
    } else {
        // Captures the calendar by shared pointer, so the text can still be built if the widget
        // has gone or been given another calendar.
        text = [calendar = _instanceData] {
            return AppManagers::Localization().FormatString(
                MegaRewardTooltipLockedKey, calendar->TotalClaimsToUnlockMegaReward, MegaRewardName(calendar));
        };
    }
    ShowDismissableTooltip(_tooltipAnchor, _tooltipAnchor, std::move(text));
}

// The popup.

QUARN_DESCRIBE(CalendarPopupSlice) {
    QUARN_FIELD(_renderCamera);
    QUARN_FIELD(_topImageLoader, Required);
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_bodyText, Required);
    QUARN_FIELD(_regularRewardWidgetTemplate, Required);
    QUARN_FIELD(_megaRewardWidget, Required);
    QUARN_FIELD(_calendarGridRoot, Required);
    QUARN_FIELD(_completedStateRoot, Required);
    QUARN_FIELD(_gridLayoutGroup, Required);
    QUARN_FIELD(_colorSchemaReceiver);
    QUARN_METHOD(Close);
}

// Prefers the calendar passed in the navigation state and falls back to the active one. With
// neither it returns before listening or drawing, and Refresh depends on that because it uses the
// calendar without a null check.
void CalendarPopupSlice::PrepareShow() {
    Slice::PrepareShow();
    if (const auto state = TryGetState<CalendarStateInfo>()) _calendarInstance = state->InstanceData;
    if (!_calendarInstance) _calendarInstance = Calendars().GetActiveCalendar();
    if (!_calendarInstance) return;
    _deactivationTime = _calendarInstance->DeactivationDate();
    Calendars().OnMegaRewardClaimed.AddListener(this, &CalendarPopupSlice::RefreshFromClaim);
    Calendars().OnRegularRewardClaimed.AddListener(this, &CalendarPopupSlice::RefreshFromClaim);
    Refresh(true);
}

void CalendarPopupSlice::PrepareHide() {
    Slice::PrepareHide();
    Calendars().OnMegaRewardClaimed.RemoveListener(this, &CalendarPopupSlice::RefreshFromClaim);
    Calendars().OnRegularRewardClaimed.RemoveListener(this, &CalendarPopupSlice::RefreshFromClaim);
    // The cells add their own listeners in OnCreate, so hiding the popup has to detach them one by
    // one.
    for (const Ref<DailyRewardWidget>& cell : _regularRewards) {
        if (cell) cell->Dismiss();
    }
}

void CalendarPopupSlice::Close() { Navigator().GoBack(); }

// With init it also sets the header image and texts, which do not change with a claim. The schema
// lookup has to come before PopulateGrid, because new cells store the schema pointer they are
// given.
void CalendarPopupSlice::Refresh(bool init) {
    const auto& ui = _calendarInstance->UIData;
    if (init) {
        _topImageLoader->Request(ui ? ui->HeaderImage : std::string(), nullptr);
        const std::string header = ui ? ui->HeaderTitleKey : std::string();
        const std::string body = ui ? ui->SubtitleKey : std::string();
        _headerText->SetText([header] { return AppManagers::Localization().GetString(header); });
        _bodyText->SetText([body] { return AppManagers::Localization().GetString(body); });
    }
    if (!_colorSchemaLooked) {
        // Set before the lookup and whatever its result, so a calendar without a schema, or with
        // an id that is not found, is not looked up again on later refreshes.
        _colorSchemaLooked = true;
        const std::string id = ui ? ui->ColorSchemaId : std::string();
        if (!id.empty()) _colorSchema = UIManager::Instance()->Schemas()->Get<CalendarWidgetColorSchema>(id);
    }
    // Records the date the cells are drawn for; OnUpdate compares it with the clock to notice that
    // a day has passed.
    _shownDay = Now().Date();
    PopulateGrid();
    _megaRewardWidget->GetNode()->SetActive(_calendarInstance->MegaReward != nullptr);
    if (_calendarInstance->MegaReward) {
        _megaRewardWidget->SetRenderElements(_renderCamera);
        _megaRewardWidget->SetData(_calendarInstance, _colorSchema, init);
    }
    if (_calendarInstance->IsCompleted()) {
        // The completed state appears after a delay, which leaves the last claim visible for a
        // while before it is covered.
        StartRoutine(ShowCompletedAfterDelay());
    } else {
        _completedStateRoot->SetActive(false);
    }
    ApplyColorSchema();
}

void CalendarPopupSlice::ApplyColorSchema() {
    if (!_colorSchema) return;
    if (!_colorSchemaReceiver) {
        UILog().Warning(
            " Missing reference for the ColorSchemaReceiver. Please, check the widget and fix the null ref in case you "
            "want to apply color schemas!");
        return;
    }
    _colorSchemaReceiver->ApplySchema(_colorSchema);
}

Routine CalendarPopupSlice::ShowCompletedAfterDelay() {
    co_await RealSeconds(2.5);
    _completedStateRoot->SetActive(true);
}

// Builds the cells on the first call and only redraws them afterwards, so the cells and their
// listeners are not duplicated. If the calendar has no days the list stays empty and the loop
// below simply does nothing.
void CalendarPopupSlice::PopulateGrid() {
    if (!_regularRewards.empty()) {
        for (const Ref<DailyRewardWidget>& cell : _regularRewards) {
            if (cell) cell->Refresh();
        }
        return;
    }
    // At least one column, since the remainder below would otherwise divide by zero.
    const int columns = std::max(1, _gridLayoutGroup->Columns());
    const auto& days = _calendarInstance->DailyRewardStates;
    for (int i = 0; i < std::ssize(days); ++i) {
        DailyRewardWidget* cell = Instantiate(_regularRewardWidgetTemplate, _calendarGridRoot);
        cell->GetNode()->SetActive(true);
        cell->GetNode()->SetName("Day" + std::to_string(i + 1));
        _regularRewards.emplace_back(cell);
        cell->SetRenderElements(_renderCamera);
        // Edges come from the column alone. With 7 columns, index 0 and 7 are leftmost and index 6
        // and 13 rightmost; the last cell of a short final row is not rightmost.
        cell->SetData(days[i], _calendarInstance, _colorSchema, i % columns == 0, i % columns == columns - 1);
    }
}

void CalendarPopupSlice::OnUpdate() {
    // Adds up unscaled frame time, so the check runs about once a second even if game time is
    // slowed or paused.
    _expirationCheck += Time::UnscaledDeltaTime();
    if (_expirationCheck < 1.0f) return;
    _expirationCheck = 0.0f;
    // An expired calendar closes only while this popup is the current view, as Close goes back one
    // step and would otherwise act on whatever is on top. The test repeats, so it closes once it
    // is current again.
    if (_calendarInstance && Now() >= _deactivationTime && IsInCurrentView()) return Close();
    // A new day makes another day's gift today's while the calendar is open.
    if (_calendarInstance && Now().Date() != _shownDay) {
        _shownDay = Now().Date();
        PopulateGrid();
    }
}

// The late claim.

QUARN_DESCRIBE(ClaimMissedRewardSlice) {
    QUARN_FIELD(_skipPriceDisplay, Required);
    QUARN_FIELD(_payWithCurrencyButton, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_FIELD(_infoButton, Required);
    QUARN_FIELD(_lootBoxContentPopupView, Required);
    QUARN_FIELD(_rewardWidgets);
    QUARN_FIELD(_adsButton, Required);
    QUARN_METHOD(Pay);
    QUARN_METHOD(ShowLootBoxContent);
    QUARN_METHOD(Close);
}

// Fills the slice from the state set by the day cell. Without a state it returns early, and Pay,
// Claim and ShowLootBoxContent check for that too.
void ClaimMissedRewardSlice::PrepareShow() {
    Slice::PrepareShow();
    _stateInfo = TryGetState<ClaimMissedRewardStateInfo>();
    if (!_stateInfo) return;
    const RewardList& rewards = _stateInfo->Rewards;
    // Goes through the widgets, not the rewards: with three widgets and two rewards the third is
    // hidden, and rewards beyond the last widget are not shown.
    for (size_t i = 0; i < _rewardWidgets.size(); ++i) {
        const bool shown = i < rewards.size();
        _rewardWidgets[i]->GetNode()->SetActive(shown);
        if (shown) _rewardWidgets[i]->SetData(rewards[i]);
    }
    std::shared_ptr<Currency> adPrice;
    for (const auto& price : _stateInfo->SkipPrices) {
        if (!price) continue;
        // A price with a currency is the one to pay; a price without one counts as an ad offer if
        // it names a placement. If several of a kind are listed, the last one is used.
        if (price->CurrencyType != CurrencyType::None) {
            _regularPrice = price;
        } else if (!price->AdPlacement.empty()) {
            adPrice = price;
        }
    }
    _payWithCurrencyButton->SetActive(_regularPrice != nullptr);
    if (_regularPrice) _skipPriceDisplay->SetPrice(*_regularPrice, false);
    _adsButton->GetNode()->SetActive(adPrice != nullptr);
    if (adPrice) {
        const auto placement = AppManagers::AdPlacements().GetAdPlacementData(
            AdPlacementOptionsId(AdPlacementOptionsId::MissedCalendarRewardID));
        _adsButton->Initialize(placement, RequestType::Single);
        _adsButton->OnWatchedAdSuccess.AddListener(this, &ClaimMissedRewardSlice::OnAdWatched);
    }
    _infoButton->SetActive(std::ranges::any_of(
        rewards, [](const RewardPtr& reward) { return reward && reward->Type == RewardType::LootBox; }));
}

void ClaimMissedRewardSlice::PrepareHide() {
    Slice::PrepareHide();
    // Runs even if no ad was offered and the listener was never added.
    _adsButton->OnWatchedAdSuccess.RemoveListener(this, &ClaimMissedRewardSlice::OnAdWatched);
}

void ClaimMissedRewardSlice::Close() { Navigator().GoBack(); }

void ClaimMissedRewardSlice::Pay() {
    if (!_stateInfo || !_regularPrice) return;
    WalletModel& wallet = CurrentProfile().Wallet();
    if (wallet.CanAfford(*_regularPrice)) {
        Claim(CalendarClaimMethod::LateCurrency, _regularPrice.get());
        return;
    }
    const Currency missing = wallet.GetMissingCurrency(_regularPrice->CurrencyType, _regularPrice->Value);
    NotEnoughCurrencySystem* shortage = _notEnoughCurrencySystem.Get();
    // Nothing is claimed on this path: the callback only dismisses the shortage popup, whatever
    // its argument, and the player has to press pay again. The Ref covers the case where the popup
    // is gone by then.
    shortage->Show(missing.CurrencyType, missing.Value, [shortage = Ref(shortage)](bool) {
        if (shortage) shortage->Dismiss(true);
    });
}

// The one way out for a late claim. The price is a plain pointer into _regularPrice, which stays
// alive for the whole call.
void ClaimMissedRewardSlice::Claim(CalendarClaimMethod method, const Currency* price) {
    if (!_stateInfo || !_stateInfo->CalendarInstanceData) return;
    // A day that can no longer be claimed costs nothing, and the calendar behind shows it as it now is.
    Calendars().ClaimDailyGift(*_stateInfo->CalendarInstanceData, _stateInfo->Index, method, price);
    Close();
}

void ClaimMissedRewardSlice::ShowLootBoxContent() {
    if (!_stateInfo) return;
    // Takes the first loot box in the list, even if the day holds several. PrepareShow uses the
    // same test to decide whether the info button is shown.
    const auto box = std::ranges::find_if(
        _stateInfo->Rewards, [](const RewardPtr& reward) { return reward && reward->Type == RewardType::LootBox; });
    if (box == _stateInfo->Rewards.end()) return;
    const auto boxes = GameDataManager::Instance().LootBoxes();
    const auto data = boxes ? boxes->GetLootBoxData((*box)->ID) : nullptr;
    // A box whose data cannot be found leaves the click without effect, so the content popup is
    // not opened with nothing to show.
    if (!data) return;
    auto context = std::make_shared<Corvane::NavigationContext>(_lootBoxContentPopupView.Get());
    context->Set(std::make_shared<LootTableContentPopupStateInfo>(data));
    Navigator().QueueNavigation(context);
}

}  // namespace Quarn::Corvane
