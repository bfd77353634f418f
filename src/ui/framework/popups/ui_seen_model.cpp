/*
 * Describes how the record of what the player has seen is serialized, and implements the changes
 * to it. Most methods change one field and then call NotifyChanges, while the popup records are
 * handed out by reference and leave that call to whoever edits them. PopupManager reads and writes
 * the popup counts and times, and TooltipManager uses the tooltip times for its cooldowns.
 */
#include "ui/framework/popups/ui_seen_model.h"

#include "engine/reflection/describe.h"
#include "foundation/math/math_utils.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
UISeenModel& ProfileModel::UISeen() const { return Get<UISeenModel>(); }

// SessionTimesSeen is kept out of storage by its absence from this list. The quoted names are the
// keys of the saved data, so changing one would lose what existing profiles hold under it.
QUARN_DESCRIBE_VALUE(PopupSeenInfo) {
    QUARN_FIELD(LastSeenTime, SerializedAs("lastSeenTime"));
    QUARN_FIELD(TotalTimesSeen, SerializedAs("totalTimesSeen"));
    QUARN_FIELD(DailyTimesSeen, SerializedAs("dailyTimesSeen"));
}

void PopupSeenInfo::SetSeenAt(DateTime time) {
    // The day must be compared before LastSeenTime is overwritten, or every showing would seem to
    // fall on the same day. After 2 showings yesterday and 7 in total, the next gives a daily
    // count of 1 and a total of 8.
    DailyTimesSeen = WasSeenOnDayOf(time) ? MathUtils::SaturatedAdd(DailyTimesSeen, 1) : 1;
    LastSeenTime = time;
    // Saturating keeps a huge count at its maximum; wrapping to a negative number would put it
    // below every cap again.
    TotalTimesSeen = MathUtils::SaturatedAdd(TotalTimesSeen, 1);
    ++SessionTimesSeen;
}

std::string PopupSeenInfo::ToString() const {
    // After the time come the total, daily and session counts, so an ending of "7, 2, 1" means 7
    // in total, 2 that day and 1 this session.
    return fmt::format("{0} - {1}, {2}, {3}", LastSeenTime.ToString("MM/dd/yyyy HH:mm:ss"), TotalTimesSeen,
                       DailyTimesSeen, SessionTimesSeen);
}

QUARN_DESCRIBE_VALUE(PromotionSeenInfo) {
    // The stored key differs from the member's name: the value is the time at which the cooldown
    // ends, usually in the future.
    QUARN_FIELD(NextShowTime, SerializedAs("lastSeenTime"));
    QUARN_FIELD(RemoveAtTime, SerializedAs("removeAtTime"));
}

QUARN_DESCRIBE_VALUE(PendingMailClaim) {
    QUARN_FIELD(Key, SerializedAs("key"));
    QUARN_FIELD(Mail, SerializedAs("mail"));
}

QUARN_DESCRIBE(UISeenModel) {
    QUARN_FIELD(UpdateAppViewLastSeen, SerializedAs("updateAppViewLastSeen"));
    QUARN_FIELD(FTUEPopupsSeen, SerializedAs("ftuePopupsSeen"));
    QUARN_FIELD(HasSeenFirstTimeWelcome, SerializedAs("hasSeenFirstTimeWelcome"));
    QUARN_FIELD(LastSeenDailyEvent, SerializedAs("lastSeenDailyEvent"));
    QUARN_FIELD(LastSeasonShownId, SerializedAs("newSeasonPopupShownForID"));
    QUARN_FIELD(LastChallengePopupSeen, SerializedAs("lastChallengePopupSeen"));
    QUARN_FIELD(LocalMailsSeen, SerializedAs("localMailsSeen"));
    QUARN_FIELD(PendingMailClaims, SerializedAs("pendingMailClaims"));
    QUARN_FIELD(LastSeenTooltipIds, SerializedAs("lastSeenTooltipIds"));
    QUARN_FIELD(PopupSeenInfo, SerializedAs("popupSeenInfo"));
    QUARN_FIELD(LastSeenPopupTime, SerializedAs("lastSeenPopupTime"));
    QUARN_FIELD(PromotionsSeenInfo, SerializedAs("promotionsSeenInfo"));
    QUARN_FIELD(ChallengesSeen, SerializedAs("challengesSeen"));
}

// The list must belong to this model, because the notification is the model's own. An id that is
// already listed changes nothing and notifies nobody.
void UISeenModel::AddOnce(std::vector<std::string>& ids, const std::string& id) {
    if (std::ranges::count(ids, id) > 0) return;
    ids.push_back(id);
    NotifyChanges();
}

void UISeenModel::UpdateAppUpdatedViewLastSeen() {
    UpdateAppViewLastSeen = DateTime::UtcNow();
    NotifyChanges();
}

void UISeenModel::AddFTUEPopup(const std::string& id) { AddOnce(FTUEPopupsSeen, id); }

// Looks only at the ids given to AddFTUEPopup; the counts of scheduled popups are kept apart in
// PopupSeenInfo.
bool UISeenModel::HasBeenSeen(std::string_view id) const { return std::ranges::count(FTUEPopupsSeen, id) > 0; }

void UISeenModel::AddSeenLocalMail(const std::string& id) {
    LocalMailsSeen[id] = true;
    NotifyChanges();
}

void UISeenModel::AddPendingMailClaim(const std::string& mailId, PendingMailClaim claim) {
    // A second claim for the same mail replaces the first, including its key.
    PendingMailClaims[mailId] = std::move(claim);
    NotifyChanges();
}

void UISeenModel::RemovePendingMailClaim(const std::string& mailId) {
    // Removing an unknown id is harmless and does not notify.
    if (PendingMailClaims.erase(mailId) > 0) NotifyChanges();
}

void UISeenModel::MarkFirstTimeWelcome() {
    HasSeenFirstTimeWelcome = true;
    NotifyChanges();
}

void UISeenModel::SetLastSeenSeason(std::string seasonId) {
    // The field holds no value until the first call, which tells "never shown" from any id.
    LastSeasonShownId = std::move(seasonId);
    NotifyChanges();
}

void UISeenModel::SetLastSeenDailyEvent(std::string value) {
    LastSeenDailyEvent = std::move(value);
    NotifyChanges();
}

void UISeenModel::MarkTooltipAsSeen(const std::string& tooltipId, DateTime nowTime) {
    // Overwrites an earlier time, which restarts the cooldown that TooltipManager::CanShow
    // measures from it.
    LastSeenTooltipIds[tooltipId] = nowTime;
    NotifyChanges();
}

void UISeenModel::MarkChallengeFTUEAsSeen(const std::string& challengeRulesetId) {
    AddOnce(ChallengesSeen, challengeRulesetId);
}

bool UISeenModel::HasSeenChallengeFTUE(std::string_view challengeRulesetId) const {
    return std::ranges::count(ChallengesSeen, challengeRulesetId) > 0;
}

void UISeenModel::MarkChallengePopupAsSeen(std::string challengeId) {
    // Only the latest id is kept, unlike ChallengesSeen, which gathers all of them.
    LastChallengePopupSeen = std::move(challengeId);
    NotifyChanges();
}

PromotionSeenInfo& UISeenModel::CreateOrUpdatePromotionSeenInfo(const std::string& key, DateTime nowTime,
                                                                int cooldownSeconds) {
    PromotionSeenInfo& info = GetOrCreatePromotionSeenInfo(key);
    // With a cooldown of 3600 seconds set at noon, the popup may show again at 13:00, and the
    // record can be cleared after noon 14 days later.
    info.NextShowTime = nowTime.AddSeconds(cooldownSeconds);
    info.RemoveAtTime = nowTime.AddDays(PromotionRecordDays);
    NotifyChanges();
    // This is the stored record itself, so a caller that edits it further has to notify again.
    return info;
}

void UISeenModel::ClearOldPromotionSeenInfos(DateTime nowTime) {
    // The keys are gathered first because erasing inside the loop would disturb the map being
    // walked. A record whose time is exactly now stays, and one notification covers all removals.
    std::vector<std::string> expired;
    for (const auto& [key, info] : PromotionsSeenInfo) {
        if (info.RemoveAtTime < nowTime) expired.push_back(key);
    }
    for (const std::string& key : expired) PromotionsSeenInfo.erase(key);
    if (!expired.empty()) NotifyChanges();
}

}  // namespace Quarn::Corvane
