#pragma once

#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

class BreadcrumbNotificationNode;
class EventChannel;
class EventChannelTabNavigation;
class RadioGroup;
class ToggleButton;

/// What one tab shows. A subclass that overrides the two hooks calls these.
class TabbedPanel : public Component {
    QUARN_OBJECT(TabbedPanel, Component)

public:
    virtual void SetNotification(BreadcrumbNotificationNode* node);
    /// Marks the tab's badges as seen, if the player has opened it or it always clears them.
    void ClearNotification();

    std::string AnalyticsName;

protected:
    /// The open tab shows no badge.
    void OnEnable() override;
    void OnDisable() override;

    Ref<BreadcrumbNotificationNode> _ingameNotificationNode;
    bool _alwaysClearNotifications = false;
    bool _isVisited = false;
};

/// A screen of tabs. The open one is kept in the context's `TabbedSliceStateInfo`, so going back finds it again.
class TabbedSlice : public Slice {
    QUARN_OBJECT(TabbedSlice, Slice)

public:
    /// -1 until the first tab has been selected.
    int ActiveIndex() const { return _activeIndex; }

    void PrepareShow() override;
    /// Switches off every panel after the first active one.
    void ForceSingleActiveTab();

    /// When false, the subclass starts the radio group itself.
    bool InitializeRadioGroup = true;
    /// Opens that tab as a tap on its toggle does.
    void SelectTab(int index);

protected:
    virtual void HandleTabSelected(int index);
    void OnCreate() override;

    Ref<RadioGroup> _radioGroup;
    std::vector<Ref<TabbedPanel>> _tabPanels;  ///< In the order of the toggles.
    std::vector<Ref<ToggleButton>> _toggleButtons;
    std::shared_ptr<TabbedSliceStateInfo> _stateInfo;

private:
    bool _forceSingleActiveTabOnAwake = false;
    Ref<EventChannel> _tabSelectedAudioEvent;
    Ref<EventChannelTabNavigation> _navigationToTabEvent;

    int _activeIndex = -1;
};

/// Lets a button open a tabbed screen on a given tab.
class TabbedNavigation : public Component {
    QUARN_OBJECT(TabbedNavigation, Component)

public:
    void ExecuteNavigation();

private:
    Ref<ViewConfig> _navigationTarget;
    int _targetTab = 0;
};

/// The tab on which a view opens by default.
class TabbedNavigationContext : public DefaultNavigationContextBase {
    QUARN_OBJECT(TabbedNavigationContext, DefaultNavigationContextBase)

public:
    std::shared_ptr<StateInfo> GetStateInfo() const override;

protected:
    int _tabIndex = 0;
};

}  // namespace Quarn::Corvane
