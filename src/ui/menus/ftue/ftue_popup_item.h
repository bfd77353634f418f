#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Quarn::Corvane {

class ViewConfig;

/// A popup that introduces a feature once: when it may show, the screen that it opens and the badge that leads to it.
class FTUEPopupItem : public Asset {
    QUARN_OBJECT(FTUEPopupItem, Asset)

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
    void AddOrUpdateNotification() const;

private:
    std::string BadgePath() const;
    bool Refuse(std::string_view reason) const;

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
