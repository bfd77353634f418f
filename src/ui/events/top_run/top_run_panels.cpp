/*
 * Drives two scrolling score lists and the invitation to connect a social account. The top run
 * panel follows the manager's status: a refresh hides the list, and a ready status leads through
 * UpdateTopRun to ShowTopRun, which builds the brackets, hands the players to the recycling list
 * and finds the player's own row. Scrolling there waits for OnUpdate or for the slice to be fully
 * shown. The list callbacks read _lastDisplayedTopRun, so it must be set before the list hears of
 * new data. The leaderboards panel loads a flat list at once when visible, or on its next enable
 * when hidden.
 */
#include "ui/events/top_run/top_run_panels.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "profile/profile_model.h"
#include "ui/events/top_run/top_run_widgets.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/connect_social_provider_widget.h"

namespace Quarn::Corvane {
namespace {

TopRunManager& TopRun() { return AppManagers::TopRun(); }

}  // namespace

// Leaves at most one of the two variants visible. The chosen one is returned even when it stays
// hidden, and null means that no widget is assigned for this case.
ConnectSocialProviderWidget* SocialInvitation::Refresh(ConnectSocialProviderWidget* withReward,
                                                       ConnectSocialProviderWidget* withoutReward, bool mayShow) {
    const bool rewarded = CurrentProfile().AllowsSocialRewards();
    ConnectSocialProviderWidget* used = rewarded ? withReward : withoutReward;
    // The other variant is hidden before the null test below, so it goes away even when the one
    // that should replace it is not assigned.
    if (ConnectSocialProviderWidget* other = rewarded ? withoutReward : withReward) other->GetNode()->SetActive(false);
    if (!used) return nullptr;
    // The refresh comes before ConnectionStatus is read, so visibility follows the status that the
    // refresh leaves behind.
    used->RefreshState();
    used->GetNode()->SetActive(mayShow && used->ConnectionStatus() == SocialConnectionStatus::NotConnected);
    return used;
}

QUARN_DESCRIBE(TopRunPanel) {
    QUARN_FIELD(_topRunHeader, Required);
    QUARN_FIELD(_topRunWidgets, Required);
    QUARN_FIELD(_weekFinishedGroup, Required);
    QUARN_FIELD(_topRunInternetConnectionInfoGroup, Required);
    QUARN_FIELD(_topRunInternetConnectingOverlay, Required);
    QUARN_FIELD(_topRunInternetDisconnectedOverlay, Required);
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_bracketVisuals, Required);
    QUARN_FIELD(_infoTooltipAnchor);
    QUARN_FIELD(_tooltipContainer, Required);
    QUARN_FIELD(_meScoreWidget);
    QUARN_FIELD(_uiElementSpawner, Required);
    QUARN_FIELD(_frozenMeWidgetRoot, Required);
    QUARN_FIELD(_scrollListFrozenElement, Required);
    QUARN_FIELD(_scrollListSnapping, Required);
    QUARN_FIELD(_listLayout, Required);
    QUARN_FIELD(_facebookWidget);
    QUARN_FIELD(_facebookWidgetNoReward);
    QUARN_METHOD(HandleTopRunInternetReconnect);
    QUARN_METHOD(ShowTopRunInfoTooltip);
}

TopRunGroupPtr TopRunPanel::ActiveTopRun() { return TopRun().ActiveTopRun(); }

// A week collected while its result screen went away still has its result to show.
bool TopRunPanel::HasResultToShow() {
    return CurrentProfile().TopRun().HasUnclaimedReward || TopRun().HasUnshownResult();
}

void TopRunPanel::OnCreate() {
    TabbedPanel::OnCreate();
    AuthManager& auth = AppManagers::Auth();
    // These listeners last from creation to destruction, not from enable to disable, so a change
    // that comes while the panel is hidden is still recorded.
    auth.OnProviderConnected.AddListener(this, &TopRunPanel::HandleProviderStatusChanged);
    auth.OnProviderDisconnected.AddListener(this, &TopRunPanel::HandleProviderStatusChanged);
    TopRun().OnTopRunStatusChanged.AddListener(this, &TopRunPanel::HandleTopRunStatusChanged);
}

void TopRunPanel::OnDestroy() {
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.RemoveListener(this, &TopRunPanel::HandleProviderStatusChanged);
    auth.OnProviderDisconnected.RemoveListener(this, &TopRunPanel::HandleProviderStatusChanged);
    TopRun().OnTopRunStatusChanged.RemoveListener(this, &TopRunPanel::HandleTopRunStatusChanged);
    TabbedPanel::OnDestroy();
}

// Only notes the change. ShowTopRun and BuildElement read the flag to set rows up again even for
// an unchanged player, and UpdateTopRun clears it.
void TopRunPanel::HandleProviderStatusChanged(AuthProvider) { _socialProviderStatusChanged = true; }

void TopRunPanel::OnEnable() {
    TabbedPanel::OnEnable();
    if (!_parentSlice) _parentSlice = GetComponentInParent<Slice>();
    if (_parentSlice) _parentSlice->OnViewFullyShown.AddListener(this, &TopRunPanel::HandleViewFullyShown);
    RefreshFacebookWidget();
    // A refresh may have begun while the panel was away. The flag has to be set here, because
    // HandleTopRunStatusChanged ignores Ready when it is not.
    if (TopRun().Status() == TopRunStatus::Refreshing) {
        _isRefreshingTopRun = true;
        ShowRefreshing();
    } else if (TopRun().ShouldUpdateTopRun()) {
        TryRefreshTopRun(false);
    } else if (std::exchange(_updateDataOnEnable, false)) {
        // The exchange reads and clears the flag in one step. It is not evaluated when an earlier
        // branch was taken, so the request then survives until a later enable.
        UpdateTopRun();
    } else if (_topRunWidgets->ActiveInHierarchy()) {
        _recycleScrolling->RefreshElements();
        // The pinned copy is not one of the list's rows, so RefreshElements does not reach it.
        if (_frozenMeScoreWidget) _frozenMeScoreWidget->RefreshWidget();
    }
}

void TopRunPanel::OnDisable() {
    TabbedPanel::OnDisable();
    if (_parentSlice) _parentSlice->OnViewFullyShown.RemoveListener(this, &TopRunPanel::HandleViewFullyShown);
}

void TopRunPanel::UpdateWhenEnabled() {
    if (GetNode()->ActiveInHierarchy() && Enabled()) {
        UpdateTopRun();
    } else {
        // Several requests made while hidden collapse into one update on a later enable.
        _updateDataOnEnable = true;
    }
}

Task<> TopRunPanel::TryRefreshTopRun(bool forceUpdate) {
    // The flag is not set in this method but by HandleTopRunStatusChanged or OnEnable, once the
    // manager reports Refreshing.
    if (_isRefreshingTopRun) co_return;
    if (!AppCore::Network().IsAvailable()) {
        ShowNoConnection();
        co_return;
    }
    // The panel follows the manager's status, which it sets also when the fetch fails.
    co_await TopRun().FetchAndSetTournamentAsync(forceUpdate);
}

void TopRunPanel::HandleTopRunStatusChanged() {
    const TopRunStatus status = TopRun().Status();
    // With the flag each change is handled once: a second Refreshing in a row is ignored, and so
    // is a Ready that no Refreshing came before.
    if (status == TopRunStatus::Refreshing && !_isRefreshingTopRun) {
        _isRefreshingTopRun = true;
        ShowRefreshing();
    } else if (status == TopRunStatus::Ready && _isRefreshingTopRun) {
        _isRefreshingTopRun = false;
        UpdateTopRun();
        // New data can change whether there is a result to show, and the invitation depends on
        // that.
        RefreshFacebookWidget();
    }
}

void TopRunPanel::HandleTopRunInternetReconnect() {
    // While still offline the disconnected overlay stays up and no fetch is started.
    if (!AppCore::Network().IsAvailable()) return;
    _topRunInternetDisconnectedOverlay->SetActive(false);
    TryRefreshTopRun(false);
}

void TopRunPanel::ShowRefreshing() {
    _topRunWidgets->SetActive(false);
    _topRunInternetConnectionInfoGroup->SetActive(true);
    // One overlay is on and the other off, here and in ShowNoConnection. ShowTopRun switches off
    // the info group instead and leaves the overlays as they are.
    _topRunInternetConnectingOverlay->SetActive(true);
    _topRunInternetDisconnectedOverlay->SetActive(false);
}

void TopRunPanel::ShowNoConnection() {
    _topRunWidgets->SetActive(false);
    _topRunInternetConnectionInfoGroup->SetActive(true);
    _topRunInternetConnectingOverlay->SetActive(false);
    _topRunInternetDisconnectedOverlay->SetActive(true);
    _topRunHeader->SetHeaderInfo(nullptr);
    _topRunHeader->HideTimeInfo();
}

void TopRunPanel::UpdateTopRun() {
    const TopRunGroupPtr group = ActiveTopRun();
    // A missing group, a group without players and a lost connection all lead to the same view, so
    // a group already loaded is not shown while offline.
    if (group && !group->players.empty() && AppCore::Network().IsAvailable()) {
        ShowTopRun();
    } else {
        ShowNoConnection();
    }
    // Cleared last, because ShowTopRun decides by this flag whether to clean up the rows.
    _socialProviderStatusChanged = false;
}

void TopRunPanel::ShowTopRun() {
    const TopRunGroupPtr group = ActiveTopRun();
    // The pointers are compared, not the contents: a new group object rebuilds the brackets even
    // with the same players, while one changed in place does not.
    const bool rebuilt = _lastDisplayedTopRun != group;
    if (rebuilt) BuildBrackets();
    _lastDisplayedTopRun = group;
    // Must be read before the widgets are activated below, or it could no longer tell a list that
    // has just appeared from one already on screen.
    const bool wasShown = _topRunWidgets->ActiveInHierarchy();
    _topRunInternetConnectionInfoGroup->SetActive(false);
    _topRunWidgets->SetActive(true);
    _topRunHeader->SetHeaderInfo(group);
    _weekFinishedGroup->SetActive(HasResultToShow());
    // Otherwise the rows are kept, and BuildElement can merely refresh those whose player is the
    // same.
    if (rebuilt || _socialProviderStatusChanged) {
        _recycleScrolling->CleanupElements(true);
        if (_lastUsedMeWidget) _lastUsedMeWidget->CleanupPlayerData();
    }
    _recycleScrolling->SetProvider(this);
    _recycleScrolling->NotifyNewData(true);
    // A list that reappears scrolls to the player again, while new data for a visible list leaves
    // the scroll position to the user.
    if (!wasShown) _didAutoScroll = false;
    const auto me = std::ranges::find_if(group->players, [](const auto& player) { return player && player->IsMe; });
    // Entries may be null, but they still count towards the index: for a null entry, another
    // player and then the player themselves, the index is 2. Without an own entry it is -1, which
    // the scrolling and pinning code treats as nothing to do.
    _mePlayerIndex = me == group->players.end() ? -1 : static_cast<int>(me - group->players.begin());
    InitializeFrozenMeScore();
    _hasPendingOpenSequence = true;
}

void TopRunPanel::BuildBrackets() {
    // The old widgets go back to the spawner before the map is cleared, since the map holds the
    // references needed to find them.
    for (const auto& [id, bracket] : _brackets) {
        if (bracket) _uiElementSpawner->Despawn(bracket->GetNode());
    }
    _brackets.clear();
    const TopRunGroupPtr group = ActiveTopRun();
    const auto& ids = group->SortedBracketIds();
    // Walks the sorted IDs backwards, so the last one is spawned first: IDs a, b, c give widgets
    // in the order c, b, a.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const TopRunBracketConfig* config = _bracketVisuals->FindBracketConfig(*id);
        if (!config || !config->BracketTemplate) {
            UILog().Error("No bracket config defined for bracket " + *id);
            // The other brackets are still built. Players in the skipped one find no widget
            // through BracketOf, so their rows are left out.
            continue;
        }
        TopRunBracketWidget* widget = _uiElementSpawner->Spawn(config->BracketTemplate);
        widget->GetNode()->SetActive(true);
        widget->SetData(*id, *group, _tooltipContainer);
        _brackets.emplace(*id, widget);
    }
}

TopRunBracketWidget* TopRunPanel::BracketOf(const TournamentMetaPlayer& player) const {
    const auto found = _brackets.find(player.CurrentBracket);
    return found == _brackets.end() ? nullptr : found->second.Get();
}

Sprite* TopRunPanel::MedalOf(const TournamentMetaPlayer& player) const {
    // Uses the past bracket, whereas BracketOf places the row by the current one. A player who
    // moved from bracket a to b is listed under b with the medal of a.
    const TopRunBracketConfig* config = _bracketVisuals->FindBracketConfig(player.PastBracket);
    return config ? config->MedalSprite.Get() : nullptr;
}

// The list shows the group that its brackets were built for: the manager's may change, or go when the next week
// cannot be joined, before the panel is shown again.
int TopRunPanel::GetNumberOfChildren(UIRecycleScrolling&) {
    return _lastDisplayedTopRun ? static_cast<int>(_lastDisplayedTopRun->players.size()) : 0;
}

// A row whose bracket has no widget gets no parent, so the list leaves it out.
Node* TopRunPanel::GetElementParent(UIRecycleScrolling&, int index) {
    const auto& player = _lastDisplayedTopRun->players.at(index);
    TopRunBracketWidget* bracket = player ? BracketOf(*player) : nullptr;
    return bracket ? bracket->PlayerScoreRoot() : nullptr;
}

UIRecycleScrollingElement* TopRunPanel::GetElementTemplate(UIRecycleScrolling&, int index) {
    const auto& player = _lastDisplayedTopRun->players.at(index);
    TopRunBracketWidget* bracket = player ? BracketOf(*player) : nullptr;
    // The same condition as in GetElementParent, so both callbacks agree on which rows are left
    // out.
    if (!bracket) return nullptr;
    // The special template for the player's own row is optional; without it the row looks like the
    // others in its bracket.
    if (player->IsMe && _meScoreWidget) return _meScoreWidget;
    return bracket->PlayerScoreTemplate();
}

void TopRunPanel::BuildElement(UIRecycleScrollingElement& element, int index) {
    // A cast to a reference throws std::bad_cast on a mismatch, so each template handed to the
    // list must be a TopRunScoreWidget.
    auto& row = dynamic_cast<TopRunScoreWidget&>(element);
    const auto& player = _lastDisplayedTopRun->players.at(index);
    // A row that already shows this player needs only a refresh, unless the social account
    // changed, in which case it is set up in full.
    if (row.Player() == player && !_socialProviderStatusChanged) {
        row.RefreshWidget();
        return;
    }
    SetupRow(row, player, index);
    // Remembered so that ShowTopRun can clear this row's player data before a rebuild.
    if (player && player->IsMe) _lastUsedMeWidget = &row;
}

// Used for the list rows and for the pinned copy, so medal and multiplier clicks work the same in
// both.
void TopRunPanel::SetupRow(TopRunScoreWidget& row, const std::shared_ptr<TournamentMetaPlayer>& player, int index) {
    row.BuildWidget(player, index);
    // The row keeps the callback after this method returns, so it holds a Ref to the panel and
    // tests it on each click.
    const PlayerInfoCallback medal = [self = Ref(this)](const auto& shown, Node* anchor) {
        if (self) self->HandleOnMedalClicked(shown, anchor);
    };
    const PlayerInfoCallback multiplier = [self = Ref(this)](const auto& shown, Node* anchor) {
        if (self) self->HandleMultiplierClicked(shown, anchor);
    };
    row.SetupMedal(player ? MedalOf(*player) : nullptr, medal);
    row.SetupMultiplier(multiplier);
}

// Without a bracket widget for the player's own row there is nothing to pin.
void TopRunPanel::InitializeFrozenMeScore() {
    if (_mePlayerIndex < 0) return;
    const auto& me = _lastDisplayedTopRun->players.at(_mePlayerIndex);
    TopRunBracketWidget* bracket = BracketOf(*me);
    if (!bracket) return;
    // The same choice of template as in GetElementTemplate, so that the pinned copy matches the
    // row in the list.
    TopRunScoreWidget* rowTemplate = _meScoreWidget ? _meScoreWidget.Get() : bracket->PlayerScoreTemplate();
    // The copy is instantiated once; later calls only fill it again through SetupRow.
    if (!_frozenMeScoreWidget) {
        _frozenMeScoreWidget = Instantiate(rowTemplate, _frozenMeWidgetRoot);
        _frozenMeScoreWidget->GetNode()->SetActive(true);
    }
    SetupRow(*_frozenMeScoreWidget, me, _mePlayerIndex);
    _frozenMeScoreWidget->SetRefreshOnEnable(true);
}

void TopRunPanel::HandleViewFullyShown() {
    if (_didAutoScroll) return;
    // With the finished week's group on screen the scroll happens at once. Otherwise it is left to
    // the next OnUpdate that finds a group and no refresh running.
    if (_weekFinishedGroup->ActiveInHierarchy()) {
        AutoScrollToMe();
    } else {
        _hasPendingOpenSequence = true;
    }
}

void TopRunPanel::OnUpdate() {
    // Runs on each update, but a pending sequence waits here until the refresh has ended and a
    // group exists.
    if (_isRefreshingTopRun || !ActiveTopRun() || !_hasPendingOpenSequence) return;
    // Cleared before the call, so each request gets one attempt even when the player's slot cannot
    // be found.
    _hasPendingOpenSequence = false;
    OpenSequence();
}

void TopRunPanel::OpenSequence() {
    // The first run scrolls and pins. Later runs keep the scroll position and only tie the pinned
    // element to the player's current slot.
    if (!_didAutoScroll) return AutoScrollToMe();
    Canvas::UpdateAll();
    Layout::RebuildNow(_listLayout->GetNode());
    if (RectTransform* slot = MeSlot()) _scrollListFrozenElement->Initialize(slot);
}

RectTransform* TopRunPanel::MeSlot() const {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    // Slots share their index with the players. With 50 slots, 0 to 49 pass the range test, and an
    // empty slot still gives null. std::ssize is signed, so the comparison with an int needs no
    // unsigned conversion.
    if (_mePlayerIndex < 0 || _mePlayerIndex >= std::ssize(slots) || !slots[_mePlayerIndex]) return nullptr;
    return RectTransform::Of(slots[_mePlayerIndex]->GetNode());
}

void TopRunPanel::AutoScrollToMe() {
    if (_mePlayerIndex < 0) return;
    // The layout is brought up to date first, because the scroll target depends on where the slot
    // lies after new rows were added.
    Canvas::UpdateAll();
    Layout::RebuildNow(_listLayout->GetNode());
    RectTransform* slot = MeSlot();
    if (!slot) return;
    _scrollListSnapping->ScrollToElement(*slot, _weekFinishedGroup->ActiveInHierarchy() ? 0.0f : -1.0f);
    _scrollListFrozenElement->Initialize(slot);
    // Set only after a scroll was really made. When the early returns above are taken it stays
    // false, so a later attempt can still scroll.
    _didAutoScroll = true;
}

void TopRunPanel::RefreshFacebookWidget() {
    // The invitation gives way while a weekly result is waiting.
    SocialInvitation::Refresh(_facebookWidget, _facebookWidgetNoReward, !HasResultToShow());
}

// The arguments fill the sub text, not the main one, so a heading with placeholders would get no
// values from here.
void TopRunPanel::ShowDoubleTooltip(Node* anchor, std::string main, std::vector<std::string> arguments, std::string sub,
                                    TooltipArrowAnchor arrow) {
    AppManagers::Tooltips().ForceShowTooltip(
        TooltipIdentifier::GenericDouble, anchor, _tooltipContainer,
        GenericDoubleTooltip::CreateData(std::make_shared<TooltipLocalesRaw>(std::move(main)),
                                         std::make_shared<TooltipLocalesRaw>(std::move(sub), std::move(arguments)),
                                         arrow));
}

void TopRunPanel::HandleOnMedalClicked(const std::shared_ptr<TournamentMetaPlayer>& player, Node* anchor) {
    if (!player) return;
    // The name goes into a text with markup, so its own tags must stay text.
    const std::string name = player->IsMe ? AppManagers::Localization().GetString("ui.common.you")
                                          : UIHelper::EscapeRichText(player->GetTopRunName());
    // The past bracket again, so the text names the one whose medal was clicked.
    const std::string bracket = AppManagers::Localization().GetString(TopRun().GetBracketName(player->PastBracket));
    ShowDoubleTooltip(anchor, "ui.toprun.lastWeeksMedal", {name, bracket}, "ui.toprun.lastWeeksMedalDescription",
                      TooltipArrowAnchor::TopLeft);
}

// Only the heading differs between the player's own row and another's; the description is shared
// and takes no arguments.
void TopRunPanel::HandleMultiplierClicked(const std::shared_ptr<TournamentMetaPlayer>& player, Node* anchor) {
    if (!player) return;
    ShowDoubleTooltip(
        anchor, player->IsMe ? "ui.toprun.scoreMultiplierPopoverHeaderMe" : "ui.toprun.scoreMultiplierPopoverHeader",
        {}, "ui.toprun.scoreMultiplierPopoverDescription", TooltipArrowAnchor::TopCenter);
}

void TopRunPanel::ShowTopRunInfoTooltip() {
    // The anchor is optional, and without it the tooltip attaches to the panel's own node.
    ShowDoubleTooltip(_infoTooltipAnchor ? _infoTooltipAnchor.Get() : GetNode(), "ui.toprun.tipHeader", {},
                      "ui.toprun.tipContent", TooltipArrowAnchor::TopRight);
}

QUARN_DESCRIBE(LeaderboardsPanel) {
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_leaderboardsWidget, Required);
    QUARN_FIELD(_leaderboardsRoot, Required);
    QUARN_FIELD(_facebookWidget);
    QUARN_FIELD(_facebookWidgetNoReward);
}

void LeaderboardsPanel::OnCreate() {
    TabbedPanel::OnCreate();
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.AddListener(this, &LeaderboardsPanel::HandleProviderStatusChanged);
    auth.OnProviderDisconnected.AddListener(this, &LeaderboardsPanel::HandleProviderStatusChanged);
}

void LeaderboardsPanel::OnDestroy() {
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.RemoveListener(this, &LeaderboardsPanel::HandleProviderStatusChanged);
    auth.OnProviderDisconnected.RemoveListener(this, &LeaderboardsPanel::HandleProviderStatusChanged);
    TabbedPanel::OnDestroy();
}

// The friends change with the account.
void LeaderboardsPanel::HandleProviderStatusChanged(AuthProvider) {
    RefreshFacebookWidget();
    // The top run panel only records such a change, but here the list is loaded again at once when
    // visible, or flagged for the next enable.
    UpdateWhenEnabled();
}

void LeaderboardsPanel::OnEnable() {
    TabbedPanel::OnEnable();
    RefreshFacebookWidget();
    // Reloads only when an update was requested while hidden; otherwise the rows already there are
    // refreshed.
    if (std::exchange(_updateDataOnEnable, false)) {
        UpdateLeaderboards();
    } else {
        _recycleScrolling->RefreshElements();
    }
}

void LeaderboardsPanel::RefreshFacebookWidget() {
    // This panel has no weekly result to make way for, so only the connection status decides
    // whether the invitation shows.
    SocialInvitation::Refresh(_facebookWidget, _facebookWidgetNoReward, true);
}

void LeaderboardsPanel::UpdateWhenEnabled() {
    if (GetNode()->ActiveInHierarchy() && Enabled()) {
        UpdateLeaderboards();
    } else {
        _updateDataOnEnable = true;
    }
}

void LeaderboardsPanel::UpdateLeaderboards() {
    // Stored before the list is notified, because the callbacks below take their count and rows
    // from _leaderboards.
    _leaderboards = AppManagers::Leaderboards().GetLeaderboardsPlayers(true);
    _recycleScrolling->SetProvider(this);
    _recycleScrolling->NotifyNewData(true);
}

int LeaderboardsPanel::GetNumberOfChildren(UIRecycleScrolling&) { return static_cast<int>(_leaderboards.size()); }

// There are no brackets here, so the index is ignored and each row gets the same parent and,
// below, the same template.
Node* LeaderboardsPanel::GetElementParent(UIRecycleScrolling&, int) { return _leaderboardsRoot; }

UIRecycleScrollingElement* LeaderboardsPanel::GetElementTemplate(UIRecycleScrolling&, int) {
    return _leaderboardsWidget;
}

void LeaderboardsPanel::BuildElement(UIRecycleScrollingElement& element, int index) {
    auto& row = dynamic_cast<LeaderboardsScoreWidget&>(element);
    const auto& player = _leaderboards.at(index);
    // A row already holding this player only has its image refreshed.
    if (row.Player() == player) {
        row.RefreshImage();
        return;
    }
    row.BuildWidget(player, index);
}

QUARN_DESCRIBE(TopRunAndLeaderboardsSlice) {
    QUARN_FIELD(_topRunPanel, Required);
    QUARN_FIELD(_leaderboardsPanel, Required);
}

void TopRunAndLeaderboardsSlice::UpdateContext() {
    TabbedSlice::UpdateContext();
    // Both panels are updated, whichever tab is open. The hidden one only sets its flag and does
    // the work when it is next enabled.
    _topRunPanel->RefreshFacebookWidget();
    _topRunPanel->UpdateWhenEnabled();
    _leaderboardsPanel->RefreshFacebookWidget();
    _leaderboardsPanel->UpdateWhenEnabled();
}

}  // namespace Quarn::Corvane
