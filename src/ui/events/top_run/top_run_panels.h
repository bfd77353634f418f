/*
 * Declares a tabbed screen with a tournament list and a friends' high-score list. Both panels are
 * providers for a recycling list: the list asks them for the number of children and for the parent
 * and template of an index, and has BuildElement fill the element for it. The tournament panel
 * carries more state than the other, since its rows sit under bracket widgets and the player's own
 * row also exists as a separate pinned copy. Both start with _updateDataOnEnable set and refer to
 * two social widgets, one with a reward and one without.
 */
#pragma once

#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/tabbed_slice.h"
#include "ui/framework/tooltips/tooltip_types.h"

namespace Quarn {
class RectTransform;
class Sprite;
class VerticalLayoutGroup;
}  // namespace Quarn

namespace Quarn::Corvane {

class ConnectSocialProviderWidget;
class LeaderboardsScoreWidget;
class ScrollListFrozenElement;
class ScrollListSnapping;
class TopRunBracketVisuals;
class TopRunBracketWidget;
class TopRunHeader;
class TopRunScoreWidget;
class UIElementSpawner;
class UIRecycleScrolling;
// An incomplete type is enough here although the panels take AuthProvider by value; the definition
// is needed where such a function is defined or called.
struct AuthProvider;

/// Shows the invitation to connect that fits the player's region, while it is worth showing.
class SocialInvitation {
public:
    /// Returns the widget in use, after it has re-read its state.
    static ConnectSocialProviderWidget* Refresh(ConnectSocialProviderWidget* withReward,
                                                ConnectSocialProviderWidget* withoutReward, bool mayShow);
};

/// The weekly tournament: the group's brackets from the top down, the players' rows in them, the player's own row
/// pinned while it is out of sight, and the result of a week that is over.
class TopRunPanel : public TabbedPanel, public IRecycleScrollingProvider {
    QUARN_OBJECT(TopRunPanel, TabbedPanel)

public:
    void RefreshFacebookWidget();
    void UpdateWhenEnabled();
    void HandleTopRunInternetReconnect();
    void ShowTopRunInfoTooltip();
    // Fits the callback of a score row, which passes the player it shows at the moment of the tap.
    // The row gets that player from a cast, so the pointer can be null. The reference may be to a
    // temporary: copy the pointer if it has to outlive the call.
    void HandleOnMedalClicked(const std::shared_ptr<TournamentMetaPlayer>& player, Node* anchor);
    void HandleMultiplierClicked(const std::shared_ptr<TournamentMetaPlayer>& player, Node* anchor);

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    // Elements are recycled, so one that arrives here may still carry the texts, colours and
    // listeners of another index. Whatever depends on the index has to be set again.
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

    // Starts at -1, which is no list index, so test it before using it as one.
    int MePlayerIndex() const { return _mePlayerIndex; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static TopRunGroupPtr ActiveTopRun();
    static bool HasResultToShow();
    void HandleProviderStatusChanged(AuthProvider provider);
    void HandleTopRunStatusChanged();
    void HandleViewFullyShown();
    // Being a Task, it can still be under way when the call returns; code behind the call must not
    // count on fresh data unless it awaits the task.
    Task<> TryRefreshTopRun(bool forceUpdate);
    void UpdateTopRun();
    void ShowTopRun();
    void BuildBrackets();
    void ShowRefreshing();
    void ShowNoConnection();
    TopRunBracketWidget* BracketOf(const TournamentMetaPlayer& player) const;
    // A null sprite is a usable answer for a row, as TopRunMedalWidget hides its node when it gets
    // one.
    Sprite* MedalOf(const TournamentMetaPlayer& player) const;
    void SetupRow(TopRunScoreWidget& row, const std::shared_ptr<TournamentMetaPlayer>& player, int index);
    void InitializeFrozenMeScore();
    void OpenSequence();
    void AutoScrollToMe();
    RectTransform* MeSlot() const;
    // Takes its texts by value, so a caller can move them in and nothing here has to refer to the
    // caller's strings.
    void ShowDoubleTooltip(Node* anchor, std::string main, std::vector<std::string> arguments, std::string sub,
                           TooltipArrowAnchor arrow);

    Ref<TopRunHeader> _topRunHeader;
    Ref<Node> _topRunWidgets;
    Ref<Node> _weekFinishedGroup;
    Ref<Node> _topRunInternetConnectionInfoGroup;
    Ref<Node> _topRunInternetConnectingOverlay;
    Ref<Node> _topRunInternetDisconnectedOverlay;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<TopRunBracketVisuals> _bracketVisuals;
    Ref<Node> _infoTooltipAnchor;
    Ref<Node> _tooltipContainer;
    Ref<TopRunScoreWidget> _meScoreWidget;
    Ref<UIElementSpawner> _uiElementSpawner;
    Ref<Node> _frozenMeWidgetRoot;
    Ref<ScrollListFrozenElement> _scrollListFrozenElement;
    Ref<ScrollListSnapping> _scrollListSnapping;
    Ref<VerticalLayoutGroup> _listLayout;
    Ref<ConnectSocialProviderWidget> _facebookWidget;
    Ref<ConnectSocialProviderWidget> _facebookWidgetNoReward;

    bool _updateDataOnEnable = true;
    bool _didAutoScroll = false;
    bool _hasPendingOpenSequence = false;
    bool _socialProviderStatusChanged = false;
    bool _isRefreshingTopRun = false;
    int _mePlayerIndex = -1;
    Ref<TopRunScoreWidget> _frozenMeScoreWidget;
    Ref<Slice> _parentSlice;
    // The transparent comparator lets find() take a string_view or a literal without building a
    // std::string. The order is that of the key text, so walking the map does not give the
    // brackets from the top down.
    std::map<std::string, Ref<TopRunBracketWidget>, std::less<>> _brackets;
    TopRunGroupPtr _lastDisplayedTopRun;
    Ref<TopRunScoreWidget> _lastUsedMeWidget;
};

/// The player and their friends, by high score.
class LeaderboardsPanel : public TabbedPanel, public IRecycleScrollingProvider {
    QUARN_OBJECT(LeaderboardsPanel, TabbedPanel)

public:
    void RefreshFacebookWidget();
    void UpdateWhenEnabled();
    void UpdateLeaderboards();

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;

private:
    void HandleProviderStatusChanged(AuthProvider provider);

    bool _updateDataOnEnable = true;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<LeaderboardsScoreWidget> _leaderboardsWidget;
    Ref<Node> _leaderboardsRoot;
    Ref<ConnectSocialProviderWidget> _facebookWidget;
    Ref<ConnectSocialProviderWidget> _facebookWidgetNoReward;
    // Players is nested in LeaderboardsManager, and a nested type can be named only when its class
    // is complete. That is why leaderboards_manager.h is included instead of a forward
    // declaration.
    LeaderboardsManager::Players _leaderboards;
};

/// The tournament and the friends' leaderboard as two tabs.
class TopRunAndLeaderboardsSlice : public TabbedSlice {
    QUARN_OBJECT(TopRunAndLeaderboardsSlice, TabbedSlice)

public:
    void UpdateContext() override;

private:
    // Typed as the concrete panels, so the slice can reach members they add to TabbedPanel, such
    // as UpdateWhenEnabled.
    Ref<TopRunPanel> _topRunPanel;
    Ref<LeaderboardsPanel> _leaderboardsPanel;
};

}  // namespace Quarn::Corvane
