#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/badges/notification_type.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class ViewConfig;
struct InGameNotificationInstance;

/// The badge itself: one look for each type, with an optional count.
class NotificationIndicatorWidget : public Component {
    QUARN_OBJECT(NotificationIndicatorWidget, Component)

public:
    struct NotificationVisuals {
        QUARN_VALUE(NotificationVisuals)

        UINotificationType Type = UINotificationType::None;
        Ref<Node> VisualRoot;
        Ref<Text> ParameterText;
        std::string ParameterDefaultValue;  ///< Shown for a count below 2.
    };

    /// A type that has no look hides the badge.
    void ShowNotification(UINotificationType notificationType, int notificationCount);
    void HideNotification();

protected:
    void OnCreate() override;

private:
    std::vector<Ref<Node>> _commonElements;
    std::vector<NotificationVisuals> _visualTypes;
    bool _hideOnAwake = false;

    bool _wasSet = false;
};

/// Puts its own notification in place, while it wants the player's attention, before a node looks: a first-time
/// popup that is due, for one.
class BreadcrumbNotificationSource : public Asset {
    QUARN_OBJECT(BreadcrumbNotificationSource, Asset)

public:
    virtual void AddOrUpdateNotification() const = 0;
};

/// What both kinds of node share: they check again whenever the player's notifications change.
class BreadcrumbNodeBase : public Component {
    QUARN_OBJECT(BreadcrumbNodeBase, Component)

public:
    virtual void CheckForNotifications() = 0;

    /// The one whose type the badge shows, or null.
    std::shared_ptr<InGameNotificationInstance> DisplayedNotificationInstance;

protected:
    void OnCreate() override;
    void OnStart() override;

    /// Shows the displayed notification, or hides the badge when there is none.
    void UpdateBadge(int count);
    /// Each check starts with these. Adding one raises a change, whose check finds it in place and adds nothing.
    void AddSourceNotifications() const;

    std::vector<Ref<BreadcrumbNotificationSource>> _ftuePopupItems;
    Ref<NotificationIndicatorWidget> _indicator;

private:
    UINotificationType _forceType = UINotificationType::None;
    bool _checkOnStart = false;
};

/// Shows a badge while there are notifications at or below its dot-separated path, and so leads the player to them.
/// A node without a path does nothing beyond its sources.
class BreadcrumbNotificationNode : public BreadcrumbNodeBase {
    QUARN_OBJECT(BreadcrumbNotificationNode, BreadcrumbNodeBase)

public:
    const std::string& NodePath() const { return _nodePath; }
    /// Follow it with a check.
    void SetPath(std::string path) { _nodePath = std::move(path); }

    void CheckForNotifications() override;
    /// Marks the node's notifications as seen along their whole paths.
    void ClearNotification();
    /// Shows what the other node displays, without a count.
    void SyncToNode(const BreadcrumbNotificationNode& node);

private:
    using Notifications = std::vector<std::shared_ptr<InGameNotificationInstance>>;

    std::shared_ptr<InGameNotificationInstance> Pick(const Notifications& notifications) const;

    std::string _nodePath;
    std::vector<UINotificationType> _priorityOrder;
    bool _includeSeen = false;
    bool _applyPriority = false;
};

struct NotificationPathSet {
    QUARN_VALUE(NotificationPathSet)

    std::string Path;
    bool IncludeSeen = false;
};

/// One badge for the notifications of several paths.
class BreadcrumbNotificationNodeMultiplePaths : public BreadcrumbNodeBase {
    QUARN_OBJECT(BreadcrumbNotificationNodeMultiplePaths, BreadcrumbNodeBase)

public:
    void CheckForNotifications() override;

private:
    std::vector<NotificationPathSet> _nodePaths;
};

/// Lets a button open the view that fits the notification on its badge, or else the first of its views.
class BreadcrumbNavigation : public Component {
    QUARN_OBJECT(BreadcrumbNavigation, Component)

public:
    struct BreadcrumbNavigationTarget {
        QUARN_VALUE(BreadcrumbNavigationTarget)

        std::string PathFilter;  ///< A part of the notification's path.
        Ref<Corvane::ViewConfig> ViewConfig;
    };

    void ExecuteNavigation();

private:
    Ref<BreadcrumbNotificationNode> _breadcrumbNode;
    std::vector<BreadcrumbNavigationTarget> _targets;
};

}  // namespace Quarn::Corvane
