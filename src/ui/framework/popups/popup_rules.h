#pragma once

#include <any>
#include <memory>

#include "content/data/general_data.h"

// All that the popup manager knows of one type of popup.
namespace Quarn::Corvane {

/// The ids of the requests that may come from outside.
namespace ExternalPopupIds {
inline constexpr const char* Challenge = "challenge_popup";
inline constexpr const char* SeasonHunt = "season_hunt_popup";
inline constexpr const char* Calendar = "calendar_popup";
}  // namespace ExternalPopupIds

/// A test that the schedule's caps and requirements cannot express.
class ICustomPopupRequirement {
public:
    virtual ~ICustomPopupRequirement() = default;
    virtual bool Validate() = 0;
};

/// Queues a popup's view with the right state record.
class PopupOpening {
public:
    virtual ~PopupOpening() = default;

    void SetExtraData(std::any extraData) { _extraData = std::move(extraData); }
    /// False when there is nothing to show, or the view library has no view for the entry.
    virtual bool Open(const PopupEntry& entry) = 0;

protected:
    std::any _extraData;
};

/// The ids of the running challenges that are announced, in the order of the interface.
std::vector<std::string> ChallengesWithPopups();

/// Both give null for a type that has none.
std::shared_ptr<ICustomPopupRequirement> CreatePopupRequirement(PopupType type);
std::shared_ptr<PopupOpening> CreatePopupOpening(PopupType type);

}  // namespace Quarn::Corvane
