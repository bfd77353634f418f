#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/badges/breadcrumbs.h"

namespace Quarn::Corvane {

class ViewConfig;

/// A popup that introduces a feature once: when it may show, the screen that it opens and the badge that leads to it.
class FTUEPopupItem : public BreadcrumbNotificationSource {
    QUARN_OBJECT(FTUEPopupItem, BreadcrumbNotificationSource)

public:
    const std::string& ID() const { return _id; }
    const std::string& NotificationPath() const { return _notificationPath; }
    static int TotalRuns();

    /// The first test that fails says no: network, seen already, providers, Facebook, region, then the run count.
    virtual bool ShouldShow() const;
    /// Never without a badge path.
    virtual bool ShouldShowNotification() const;
    void ShowPopup() const;
    void MarkAsSeen() const;
    /// A badge while the popup may show, for an item with a badge path.
    void AddOrUpdateNotification() const override;

protected:
    /// False, and says why when the item debugs.
    bool Refuse(std::string_view reason) const;

private:
    std::string BadgePath() const;

    std::string _notificationPath;
    Ref<ViewConfig> _targetView;
    std::string _id;
    std::vector<int> _runTargets;
    bool _requiresSocialProvider = false;
    bool _requiresFacebook = false;
    bool _showWhenConnectedToFacebook = true;
    bool _activeOnExactRuns = false;
    bool _checkRewardsEnabled = false;
    bool _requiresInternetConnection = false;
    bool _debug = false;
};

/// The introduction of the missions, which is over once the player has been on the missions screen.
class FTUEMissionsItem : public FTUEPopupItem {
    QUARN_OBJECT(FTUEMissionsItem, FTUEPopupItem)

public:
    bool ShouldShow() const override;
};

/// The introduction of the free token box, which is over once the shop no longer offers the box.
class FTUETokenBoxItem : public FTUEPopupItem {
    QUARN_OBJECT(FTUETokenBoxItem, FTUEPopupItem)

public:
    bool ShouldShow() const override;
};

/// A button on a menu that opens its popup, and shows only while the popup may.
class FTUEPopupNotification : public Component {
    QUARN_OBJECT(FTUEPopupNotification, Component)

public:
    bool ShouldShow() const;
    void ShowView();

protected:
    void OnEnable() override;

private:
    Ref<FTUEPopupItem> _ftuePopupItem;
};

}  // namespace Quarn::Corvane
