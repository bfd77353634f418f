/*
 * Turns the player's notifications into badges on screen and lets a button open the view that a
 * badge points to. Nodes listen to the notification manager; a check runs the sources, queries the
 * manager by path, stores one notification in DisplayedNotificationInstance and passes the number
 * found to UpdateBadge. That field must be set before UpdateBadge, which reads it to show or hide
 * the indicator. Navigation later reads the same field from its node, so a button follows the
 * result of the latest check or sync.
 */
#include "ui/framework/badges/breadcrumbs.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(NotificationIndicatorWidget::NotificationVisuals) {
    QUARN_FIELD(Type);
    QUARN_FIELD(VisualRoot, Required);
    QUARN_FIELD(ParameterText);
    QUARN_FIELD(ParameterDefaultValue);
}

QUARN_DESCRIBE(NotificationIndicatorWidget) {
    QUARN_FIELD(_commonElements);
    QUARN_FIELD(_visualTypes);
    QUARN_FIELD(_hideOnAwake);
}

void NotificationIndicatorWidget::OnCreate() {
    // A badge on an inactive node may have been told what to show before this runs.
    if (_hideOnAwake && !_wasSet) HideNotification();
}

// ShowNotification comes through here too, so either call sets _wasSet and keeps a later OnCreate
// from hiding a badge that was already decided.
void NotificationIndicatorWidget::HideNotification() {
    _wasSet = true;
    for (const auto& element : _commonElements) element->SetActive(false);
    for (const NotificationVisuals& visuals : _visualTypes) visuals.VisualRoot->SetActive(false);
}

void NotificationIndicatorWidget::ShowNotification(UINotificationType notificationType, int notificationCount) {
    // Clearing first means a change of type can't leave the previous look active, and the early
    // return below leaves the badge hidden.
    HideNotification();
    const auto visuals = std::ranges::find(_visualTypes, notificationType, &NotificationVisuals::Type);
    if (notificationType == UINotificationType::None || visuals == _visualTypes.end()) return;
    for (const auto& element : _commonElements) element->SetActive(true);
    visuals->VisualRoot->SetActive(true);
    if (visuals->ParameterText) {
        // Counts of 0 and 1 give the default text, while 2 gives the formatted number.
        visuals->ParameterText->SetText(notificationCount < 2 ? visuals->ParameterDefaultValue
                                                              : ToFormattedNumber(notificationCount));
    }
}

QUARN_DESCRIBE(BreadcrumbNotificationSource) {}

QUARN_DESCRIBE(BreadcrumbNodeBase) {
    QUARN_FIELD(_ftuePopupItems);
    QUARN_FIELD(_indicator);
    QUARN_FIELD(_forceType);
    QUARN_FIELD(_checkOnStart);
    QUARN_METHOD(CheckForNotifications);
}

void BreadcrumbNodeBase::OnCreate() {
    AppManagers::InGameNotifications().OnChange.AddListener(this, &BreadcrumbNodeBase::CheckForNotifications);
}

void BreadcrumbNodeBase::UpdateBadge(int count) {
    if (!_indicator) {
        if (DisplayedNotificationInstance) return;
        EngineLog::Warning("UI", " Missing reference for notification badge - indicator!!. Check the template");
    } else if (DisplayedNotificationInstance) {
        // A forced type replaces only the look; there must still be a displayed notification for
        // the badge to appear.
        const bool isForced = _forceType != UINotificationType::None;
        _indicator->ShowNotification(isForced ? _forceType : DisplayedNotificationInstance->Type, count);
    } else {
        _indicator->HideNotification();
    }
}

void BreadcrumbNodeBase::AddSourceNotifications() const {
    for (const Ref<BreadcrumbNotificationSource>& source : _ftuePopupItems) {
        if (source) source->AddOrUpdateNotification();
    }
}

void BreadcrumbNodeBase::OnStart() {
    // Without this flag the badge keeps its initial state until a change is raised or something
    // calls the check.
    if (_checkOnStart) CheckForNotifications();
}

QUARN_DESCRIBE(BreadcrumbNotificationNode) {
    QUARN_FIELD(_nodePath);
    QUARN_FIELD(_priorityOrder);
    QUARN_FIELD(_includeSeen);
    QUARN_FIELD(_applyPriority);
    QUARN_METHOD(ClearNotification);
}

void BreadcrumbNotificationNode::CheckForNotifications() {
    // Sources go before the query so that what they add can already be found by it. An empty path
    // returns with the displayed notification and the badge untouched.
    AddSourceNotifications();
    if (_nodePath.empty()) return;
    const Notifications notifications = AppManagers::InGameNotifications().GetNotifications(_nodePath, _includeSeen);
    DisplayedNotificationInstance = Pick(notifications);
    // The count covers the whole result, not just notifications of the picked type.
    UpdateBadge(static_cast<int>(notifications.size()));
}

// The order of _priorityOrder outranks the order of the list: with priorities A, B and
// notifications B, C, A the result is A. If no listed type occurs, the first notification is
// taken.
NotificationPtr BreadcrumbNotificationNode::Pick(const Notifications& notifications) const {
    if (notifications.empty()) return nullptr;
    if (!_applyPriority) return notifications.front();
    for (const UINotificationType type : _priorityOrder) {
        const auto found = std::ranges::find(notifications, type, &InGameNotificationInstance::Type);
        if (found != notifications.end()) return *found;
    }
    return notifications.front();
}

void BreadcrumbNotificationNode::ClearNotification() {
    // To the manager an empty path means all of them.
    if (_nodePath.empty()) return;
    InGameNotificationsManager& manager = AppManagers::InGameNotifications();
    manager.ClearNotifications(manager.GetNotifications(_nodePath, _includeSeen));
}

void BreadcrumbNotificationNode::SyncToNode(const BreadcrumbNotificationNode& node) {
    DisplayedNotificationInstance = node.DisplayedNotificationInstance;
    // A count of 1 stays below 2, so the look's default text is used. This node's next check with
    // a path replaces the synced notification.
    UpdateBadge(1);
}

QUARN_DESCRIBE_VALUE(NotificationPathSet) {
    QUARN_FIELD(Path);
    QUARN_FIELD(IncludeSeen);
}

QUARN_DESCRIBE(BreadcrumbNotificationNodeMultiplePaths) { QUARN_FIELD(_nodePaths); }

void BreadcrumbNotificationNodeMultiplePaths::CheckForNotifications() {
    AddSourceNotifications();
    // Reset first, so that the badge hides when no path yields anything.
    DisplayedNotificationInstance = nullptr;
    int total = 0;
    for (const NotificationPathSet& set : _nodePaths) {
        if (set.Path.empty()) continue;
        const auto notifications = AppManagers::InGameNotifications().GetNotifications(set.Path, set.IncludeSeen);
        // A total of 0 means that no earlier path had a result, so the first path with one
        // supplies the notification. Results of 0, 3 and 2 display the first of the three and
        // count 5. A notification returned for two paths counts twice.
        if (total == 0 && !notifications.empty()) DisplayedNotificationInstance = notifications.front();
        total += static_cast<int>(notifications.size());
    }
    UpdateBadge(total);
}

QUARN_DESCRIBE_VALUE(BreadcrumbNavigation::BreadcrumbNavigationTarget) {
    QUARN_FIELD(PathFilter);
    QUARN_FIELD(ViewConfig, Required);
}

QUARN_DESCRIBE(BreadcrumbNavigation) {
    QUARN_FIELD(_breadcrumbNode, Required);
    QUARN_FIELD(_targets);
    QUARN_METHOD(ExecuteNavigation);
}

void BreadcrumbNavigation::ExecuteNavigation() {
    if (_targets.empty()) return;
    const NotificationPtr& displayed = _breadcrumbNode->DisplayedNotificationInstance;
    const auto fitting = std::ranges::find_if(_targets, [&](const BreadcrumbNavigationTarget& target) {
        // This matches any part of the path, so "shop" fits both "home.shop" and "workshop". The
        // first fitting target wins, which makes their order matter; with nothing displayed none
        // fits, and the first target opens.
        return displayed && displayed->Path.find(target.PathFilter) != std::string::npos;
    });
    (fitting == _targets.end() ? _targets.front() : *fitting).ViewConfig->NavigateToHere(true);
}

}  // namespace Quarn::Corvane
