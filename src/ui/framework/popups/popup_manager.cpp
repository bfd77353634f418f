/*
 * Picks the scheduled popups that may appear and opens them while recording each showing in the
 * profile's UISeenModel. GetEligiblePopups filters the schedule into a PopupCollection, whose
 * TryOpenFirstOfPlacement later comes back through ShowSpecific to Open. The caps and intervals
 * are judged from the times and counts that Open writes, so recording and filtering must stay in
 * step. Initialize has to run first, since it fills the two maps of rules for each type and
 * subscribes to the attribution that brings in external requests.
 */
#include "ui/framework/popups/popup_manager.h"

#include "analytics/attribution/app_user_attribution.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/game_data.h"
#include "content/data/requirements.h"
#include "profile/profile_model.h"
#include "ui/framework/popups/popup_rules.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

DateTime Now() { return AppCore::Time().ClientTime(); }

std::shared_ptr<PopupEntry> FindEntry(PopupType type) {
    const auto schedule = GameDataManager::Instance().Popups();
    return schedule ? schedule->GetForType(type) : nullptr;
}

// A cap of 0 means no limit. With a cap of 3, a count of 2 passes and a count of 3 is blocked.
bool IsCapped(int cap, int count) { return cap != 0 && count >= cap; }

bool CanSee(const PopupSeenInfo& info, const PopupEntry& entry, DateTime now) {
    if (IsCapped(entry.TotalCap, info.TotalTimesSeen) || IsCapped(entry.SessionCap, info.SessionTimesSeen))
        return false;
    // The daily count belongs to the day of the last showing, so on a later day it is stale and
    // must not block.
    if (info.WasSeenOnDayOf(now) && IsCapped(entry.DailyCap, info.DailyTimesSeen)) return false;
    // A clock that was set back blocks nothing.
    const double minutes = (now - info.LastSeenTime).TotalMinutes();
    // An interval below 1 switches the wait off. With an interval of 30, exactly 30 minutes still
    // blocks and anything longer passes.
    return entry.PopupIntervalMinutes < 1 || minutes <= 0.0 || minutes > entry.PopupIntervalMinutes;
}

}  // namespace

PopupManager& AppManagers::Popups() { return AppManager<PopupManager>(); }

bool PopupCollection::TryOpenFirstOfPlacement(PopupPlacement placement) {
    // The match is by equality with the single flag stored for each popup, so a combined value
    // such as Pre | Post (3) finds nothing.
    const auto first = std::ranges::find(_eligiblePopups, placement, &PopupPlacementType::Placement);
    if (_maxPopupsToShow <= 0 || first == _eligiblePopups.end()) return false;
    const bool isQueued = AppManagers::Popups().ShowSpecific(first->Type);
    // An attempt uses up one opening even when nothing was queued. With a maximum of 2, the third
    // call returns false at the test above.
    --_maxPopupsToShow;
    // The rule is asked after the opening, so that it judges the state the opening left behind.
    // Only this element goes; the same type collected for another placement stays.
    if (!first->RuntimeGroup || !AppManagers::Popups().Validate(first->Type)) _eligiblePopups.erase(first);
    return isQueued;
}

void PopupManager::Initialize() {
    for (const PopupType type : EnumValues<PopupType>()) {
        // Types without a rule get no map element, so whoever finds one can use its pointer
        // without a null test.
        if (auto requirement = CreatePopupRequirement(type)) _customRequirements[type] = std::move(requirement);
        if (auto opening = CreatePopupOpening(type)) _customOpeningLogic[type] = std::move(opening);
    }
    AppCore::UserAttribution().RegisterToAttributionReceived({this, &PopupManager::OnAttributionReceived});
}

PopupCollection PopupManager::GetEligiblePopups(PopupPlacement flags) {
    const auto schedule = GameDataManager::Instance().Popups();
    if (!schedule) return PopupCollection();
    PopupCollection collection(schedule->MaxPopupsPerTime);
    const double secondsSinceLast = (Now() - CurrentProfile().UISeen().LastSeenPopupTime).TotalSeconds();
    // Within the pause the collection is returned without popups. With a pause of 60 seconds, 59
    // gives none and 60 goes on; zero or negative time, as after setting the clock back, does not
    // block.
    if (secondsSinceLast > 0.0 && secondsSinceLast < schedule->PopupIntervalSeconds) return collection;

    const auto collect = [&](PopupPlacement placement, const std::vector<std::shared_ptr<PopupEntry>>& entries) {
        if (!HasFlag(flags, placement)) return;
        // The order of the schedule is kept, and it decides which popup of a placement opens
        // first.
        for (const auto& entry : entries) {
            if (IsEntryValid(*entry))
                collection._eligiblePopups.push_back({entry->Type, entry->RuntimeGroup, placement});
        }
    };
    collect(PopupPlacement::Pre, schedule->PreInterstitialPopups);
    collect(PopupPlacement::Post, schedule->PostInterstitialPopups);
    collect(PopupPlacement::EndRun, schedule->EndRunPopups);
    return collection;
}

bool PopupManager::IsEntryValid(const PopupEntry& entry) {
    // The seen record is looked up only once the requirements hold, and that lookup adds an empty
    // record for a type not seen before.
    return RequirementsFactory::Validate(entry.Requirements, true) &&
           CanSee(CurrentProfile().UISeen().GetOrCreatePopupSeenInfo(entry.Type), entry, Now()) && Validate(entry.Type);
}

bool PopupManager::Validate(PopupType type) const {
    const auto requirement = _customRequirements.find(type);
    return requirement == _customRequirements.end() || requirement->second->Validate();
}

bool PopupManager::TryShowSpecific(PopupType type, std::any extraData) {
    const auto entry = FindEntry(type);
    return entry && IsEntryValid(*entry) && Open(*entry, std::move(extraData));
}

bool PopupManager::ShowSpecific(PopupType type, std::any extraData) {
    const auto entry = FindEntry(type);
    return entry && Open(*entry, std::move(extraData));
}

bool PopupManager::Open(const PopupEntry& entry, std::any extraData) {
    UISeenModel& seen = CurrentProfile().UISeen();
    // One reading of the clock serves both the pause between popups and this type's own record.
    seen.LastSeenPopupTime = Now();
    seen.GetOrCreatePopupSeenInfo(entry.Type).SetSeenAt(seen.LastSeenPopupTime);
    seen.NotifyChanges();

    const auto opening = _customOpeningLogic.find(entry.Type);
    if (opening == _customOpeningLogic.end()) return false;
    // Set on every opening, so an empty value also clears what an earlier opening of this type
    // left.
    opening->second->SetExtraData(std::move(extraData));
    return opening->second->Open(entry);
}

// The model's LastSeenPopupTime is left alone, so a showing recorded here does not restart the
// pause that GetEligiblePopups keeps between popups.
void PopupManager::MarkAsSeen(PopupType type, bool time, bool count) {
    UISeenModel& seen = CurrentProfile().UISeen();
    PopupSeenInfo& info = seen.GetOrCreatePopupSeenInfo(type);
    if (time) info.LastSeenTime = Now();
    if (count) {
        ++info.TotalTimesSeen;
        ++info.DailyTimesSeen;
        ++info.SessionTimesSeen;
    }
    seen.NotifyChanges();
}

void PopupManager::AddOrReplaceExternalPopupRequest(const std::string& key, std::string value) {
    _externalPopupRequests[key] = std::move(value);
}

std::string PopupManager::GetExternalPopupRequest(const std::string& id) const {
    return HasExternalPopupRequest(id) ? _externalPopupRequests.at(id) : std::string();
}

void PopupManager::OnAttributionReceived() {
    std::string request;
    if (!AppCore::UserAttribution().TryGetAttribution(ExternalPopupRequestAttributionKey, request)) return;
    // "id", "id:data" or "id:data:ignored".
    const size_t colon = request.find(':');
    const std::string rest = colon == std::string::npos ? std::string() : request.substr(colon + 1);
    // For "calendar_popup:a:b" the rest is "a:b", so the key is "calendar_popup" and the data "a".
    // Without a colon the whole text is the key and the data is empty.
    AddOrReplaceExternalPopupRequest(request.substr(0, colon), rest.substr(0, rest.find(':')));
    // Raised after storing, so that listeners can already read the request.
    OnExternalPopupRequest.Raise();
}

}  // namespace Quarn::Corvane
