#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/tab_navigation.h"

namespace Quarn::Corvane {

class ToggleButton;

/// Reports the player's way from one listed screen or tab to the next, and the time spent there. The time on any
/// other is not counted.
class AnalyticsNavigationController : public Component {
    QUARN_OBJECT(AnalyticsNavigationController, Component)

public:
    /// A switch in the game data.
    static bool ShouldReportEvent();
    /// "Shop" for the view "12_Shop", and "Shop.Offers" with a tab.
    static std::string GetViewName(const ViewConfig* viewConfig, std::string_view tabName);
    static std::optional<std::string> GetNextViewData(const NavigationContext* context);

    void HandleNavigatedToView(const NavigationContextPtr& context);
    void HandleNavigationToTab(const TabNavigation& tabNavigation);
    bool IsTabNavigationTracked(const TabNavigation& tabNavigation) const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void TrackView(const NavigationContext& context, const std::string& tabName);

    Ref<EventChannelTabNavigation> _navigationToTabEvent;
    std::vector<Ref<ViewConfig>> _trackedViews;
    std::vector<TabNavigation> _trackedTabNavigations;
    bool _debug = false;

    TabNavigation _current;  ///< The last that was reported.
    bool _timerActive = false;
    float _timeInCurrentView = 0.0f;  ///< Seconds.
};

/// Raises the tab channel when its toggle is switched on.
class TabSelectionReporter : public Component {
    QUARN_OBJECT(TabSelectionReporter, Component)

public:
    void ToggledOn() { _tabNavigationEvent->Raise({_tabName, _viewConfig}); }

protected:
    void OnCreate() override;

private:
    std::string _tabName;
    Ref<ToggleButton> _toggleButton;
    Ref<EventChannelTabNavigation> _tabNavigationEvent;
    Ref<ViewConfig> _viewConfig;
};

}  // namespace Quarn::Corvane
