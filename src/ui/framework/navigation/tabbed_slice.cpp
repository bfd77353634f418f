/*
 * Runs screens whose panels are switched by a radio group. PrepareShow listens to the group, finds
 * or creates the state record that remembers the open tab, and then starts the group from that
 * record. A chosen index arrives in HandleTabSelected, which updates the record, switches the
 * panels and raises the events. TabbedNavigation reaches a tab either through the slice that is
 * already live or by navigating with a new record.
 */
#include "ui/framework/navigation/tabbed_slice.h"

#include "engine/reflection/describe.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/controls/toggle_button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/navigation/tab_navigation.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

std::shared_ptr<TabbedSliceStateInfo> StateForTab(int index) {
    auto state = std::make_shared<TabbedSliceStateInfo>();
    state->SelectedIndex = index;
    return state;
}

}  // namespace

QUARN_DESCRIBE_VALUE(TabNavigation) {
    QUARN_FIELD(Name);
    QUARN_FIELD(ViewConfig, Required);
}

QUARN_DESCRIBE(EventChannelTabNavigation) {}

QUARN_DESCRIBE(TabbedPanel) {
    QUARN_FIELD(_ingameNotificationNode);
    QUARN_FIELD(_alwaysClearNotifications);
    QUARN_FIELD(AnalyticsName);
}

void TabbedPanel::SetNotification(BreadcrumbNotificationNode* node) { _ingameNotificationNode = node; }

void TabbedPanel::ClearNotification() {
    if (_ingameNotificationNode && (_alwaysClearNotifications || _isVisited)) {
        _ingameNotificationNode->ClearNotification();
    }
}

void TabbedPanel::OnEnable() {
    // Closing the panel does not reset this, so one visit is enough for a later ClearNotification.
    _isVisited = true;
    if (_ingameNotificationNode) _ingameNotificationNode->GetNode()->SetActive(false);
}

void TabbedPanel::OnDisable() {
    if (_ingameNotificationNode) _ingameNotificationNode->GetNode()->SetActive(true);
}

QUARN_DESCRIBE(TabbedSlice) {
    QUARN_FIELD(_radioGroup, Required);
    QUARN_FIELD(_tabPanels);
    QUARN_FIELD(_toggleButtons);
    QUARN_FIELD(_forceSingleActiveTabOnAwake);
    QUARN_FIELD(_tabSelectedAudioEvent);
    QUARN_FIELD(_navigationToTabEvent);
    QUARN_FIELD(InitializeRadioGroup);
}

void TabbedSlice::OnCreate() {
    if (_forceSingleActiveTabOnAwake) ForceSingleActiveTab();
}

void TabbedSlice::ForceSingleActiveTab() {
    bool hasActiveTab = false;
    for (const auto& panel : _tabPanels) {
        Node* node = panel->GetNode();
        // std::exchange gives the old flag while setting it, and runs for active panels only. With
        // panels off, on, on, the second gets false and stays, and the third gets true and is
        // switched off.
        if (node->ActiveInHierarchy() && std::exchange(hasActiveTab, true)) node->SetActive(false);
    }
}

void TabbedSlice::PrepareShow() {
    Slice::PrepareShow();
    _radioGroup->OnIndexChosen.AddListener(this, &TabbedSlice::HandleTabSelected);
    _radioGroup->InitializeToggles(false);
    // HandleTabSelected writes through _stateInfo without a null check, so the record has to be
    // there before the group is started below.
    _stateInfo = TryGetState<TabbedSliceStateInfo>();
    if (!_stateInfo) {
        _stateInfo = StateForTab(0);
        // The context and this slice share one record, so a later change of SelectedIndex shows in
        // both.
        NavigationContext()->Set(_stateInfo);
    }
    if (InitializeRadioGroup) _radioGroup->Initialize(false, _stateInfo->SelectedIndex);
}

void TabbedSlice::HandleTabSelected(int index) {
    _stateInfo->SelectedIndex = index;
    _activeIndex = index;
    for (int i = 0; i < std::ssize(_tabPanels); ++i) {
        // Off first, so that the selected panel's hook runs even when it was open already.
        _tabPanels[i]->GetNode()->SetActive(false);
        _tabPanels[i]->GetNode()->SetActive(i == index);
    }
    // A choice made before the group counts as initialized makes no sound, yet it still raises the
    // navigation event below.
    if (_tabSelectedAudioEvent && _radioGroup->IsInitialized()) _tabSelectedAudioEvent->Raise();
    if (_navigationToTabEvent) {
        ViewConfig* view = UIManager::Instance()->NavigationManager()->CurrentView();
        _navigationToTabEvent->Raise({_tabPanels.at(index)->AnalyticsName, view});
    }
}

QUARN_DESCRIBE(TabbedNavigation) {
    QUARN_FIELD(_navigationTarget);
    QUARN_FIELD(_targetTab);
    QUARN_METHOD(ExecuteNavigation);
}

void TabbedSlice::SelectTab(int index) {
    if (_radioGroup) _radioGroup->Choose(index);
}

void TabbedNavigation::ExecuteNavigation() {
    if (!_navigationTarget) return;
    // On the screen already, as the shop's coin counter is, only the tab changes: a navigation to the current view
    // would be refused.
    NavigationManager& navigator = Navigator();
    if (navigator.HasCurrentView() && navigator.CurrentView() == _navigationTarget) {
        for (const SliceConfig& config : _navigationTarget->SliceConfigList()) {
            // The cast gives null for a slice of another kind, so the first live tabbed slice in
            // the list takes the tab.
            if (auto* tabbed =
                    dynamic_cast<TabbedSlice*>(navigator.SliceManager()->GetActiveSlice(config.SliceName()))) {
                return tabbed->SelectTab(_targetTab);
            }
        }
    }
    // This also serves a current view in which no live tabbed slice was found. The record carries
    // the tab to PrepareShow.
    _navigationTarget->NavigateToHere(StateForTab(_targetTab));
}

QUARN_DESCRIBE(TabbedNavigationContext) { QUARN_FIELD(_tabIndex); }

// HandleTabSelected writes into the record, so a shared one would carry the tab of one view over
// to another.
std::shared_ptr<StateInfo> TabbedNavigationContext::GetStateInfo() const { return StateForTab(_tabIndex); }

}  // namespace Quarn::Corvane
