#pragma once

#include <any>
#include <map>

#include "content/data/general_data.h"
#include "engine/core/event.h"

namespace Quarn::Corvane {

class ICustomPopupRequirement;
class PopupOpening;

/// Before an interstitial ad, after one, and on the end-run screen.
QUARN_FLAGS(PopupPlacement, Pre = 1, Post = 2, EndRun = 4);

struct PopupPlacementType {
    PopupType Type;
    bool RuntimeGroup;  ///< It may be opened again while its custom requirement holds.
    PopupPlacement Placement;
};

/// The popups that were eligible when a screen asked, and how many of them it may still open.
class PopupCollection {
public:
    explicit PopupCollection(int maxPopupsToShow = 0) : _maxPopupsToShow(maxPopupsToShow) {}

    /// Takes a single placement, and tells whether a popup is coming. Its validity is not tested again.
    bool TryOpenFirstOfPlacement(PopupPlacement placement);
    const std::vector<PopupPlacementType>& EligiblePopups() const { return _eligiblePopups; }

private:
    friend class PopupManager;

    int _maxPopupsToShow;
    std::vector<PopupPlacementType> _eligiblePopups;
};

/// The extra data of the popup that offers to buy a tried item.
struct BuyTrialItemData {
    std::function<void()> Callback;  ///< For when the popup closes.
};

/// Decides which of the game data's scheduled popups may be shown, opens them and counts their showings.
class PopupManager : public Tracked {
public:
    static constexpr const char* ExternalPopupRequestAttributionKey = "external_popup_request";

    void Initialize();

    PopupCollection GetEligiblePopups(PopupPlacement flags);
    /// Its requirements, its caps and its type's custom requirement.
    bool IsEntryValid(const PopupEntry& entry);
    /// The custom requirement alone; true for a type without one.
    bool Validate(PopupType type) const;

    // These tell whether a popup was queued. A showing is counted even when the opening found nothing to show.
    bool TryShowSpecific(PopupType type, std::any extraData = {});
    /// Without the test.
    bool ShowSpecific(PopupType type, std::any extraData = {});
    bool Open(const PopupEntry& entry, std::any extraData = {});

    /// Records a showing that was made elsewhere.
    void MarkAsSeen(PopupType type, bool time, bool count);

    // Requests from outside, such as a link. They are kept in memory only.
    void AddOrReplaceExternalPopupRequest(const std::string& key, std::string value);
    bool HasAnyExternalPopupRequests() const { return !_externalPopupRequests.empty(); }
    bool HasExternalPopupRequest(const std::string& id) const { return _externalPopupRequests.contains(id); }
    /// Empty without a request, and for one without data.
    std::string GetExternalPopupRequest(const std::string& id) const;
    void RemoveExternalPopupRequest(const std::string& id) { _externalPopupRequests.erase(id); }

    Event<> OnExternalPopupRequest;

private:
    void OnAttributionReceived();

    std::map<PopupType, std::shared_ptr<ICustomPopupRequirement>> _customRequirements;
    std::map<PopupType, std::shared_ptr<PopupOpening>> _customOpeningLogic;
    std::map<std::string, std::string> _externalPopupRequests;
};

}  // namespace Quarn::Corvane
