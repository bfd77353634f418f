#pragma once

#include "content/data/general_data.h"
#include "engine/core/ordered_map.h"
#include "meta/events/mail/mail.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

/// How often one type of popup was shown.
struct PopupSeenInfo {
    QUARN_VALUE(PopupSeenInfo)

    /// Counts a showing. The caller notifies the model.
    void SetSeenAt(DateTime time);
    bool WasSeenOnDayOf(DateTime time) const { return LastSeenTime.Date() == time.Date(); }
    std::string ToString() const;

    DateTime LastSeenTime;
    int TotalTimesSeen = 0;
    int DailyTimesSeen = 0;    ///< On the day of `LastSeenTime`.
    int SessionTimesSeen = 0;  ///< Since the profile was loaded; not stored.
};

/// The cooldown of one promotion's popup.
struct PromotionSeenInfo {
    QUARN_VALUE(PromotionSeenInfo)

    DateTime NextShowTime;
    DateTime RemoveAtTime;
};

/// A claim of a server mail that has not been answered yet. It is sent again under the same key until the server
/// answers it, so that a claim the server took pays even when its answer was lost and the game was closed.
struct PendingMailClaim {
    QUARN_VALUE(PendingMailClaim)

    std::string Key;
    MailPtr Mail;  ///< As listed when it was claimed, to pay and show it when the server lists it no more.
};

/// What the interface has shown the player already.
class UISeenModel : public ModelBase {
    QUARN_RECORD(UISeenModel, ModelBase)

    static constexpr std::string_view FilePath = "ui_seen.json";
    /// How long a promotion's record is kept after its cooldown last restarted.
    static constexpr int PromotionRecordDays = 14;

    std::string_view Identifier() const override { return "UISeen"; }
    std::string_view FileName() const override { return FilePath; }

    void UpdateAppUpdatedViewLastSeen();
    void AddFTUEPopup(const std::string& id);
    bool HasBeenSeen(std::string_view id) const;
    void AddSeenLocalMail(const std::string& id);
    void AddPendingMailClaim(const std::string& mailId, PendingMailClaim claim);
    void RemovePendingMailClaim(const std::string& mailId);
    void MarkFirstTimeWelcome();
    void SetLastSeenSeason(std::string seasonId);
    void SetLastSeenDailyEvent(std::string value);
    void MarkTooltipAsSeen(const std::string& tooltipId, DateTime nowTime);
    void MarkChallengeFTUEAsSeen(const std::string& challengeRulesetId);
    bool HasSeenChallengeFTUE(std::string_view challengeRulesetId) const;
    void MarkChallengePopupAsSeen(std::string challengeId);

    /// Neither of these two notifies.
    Corvane::PopupSeenInfo& GetOrCreatePopupSeenInfo(PopupType type) { return PopupSeenInfo[type]; }
    PromotionSeenInfo& GetOrCreatePromotionSeenInfo(const std::string& key) { return PromotionsSeenInfo[key]; }
    /// Restarts the cooldown, and keeps the record for two more weeks.
    PromotionSeenInfo& CreateOrUpdatePromotionSeenInfo(const std::string& key, DateTime nowTime, int cooldownSeconds);
    void ClearOldPromotionSeenInfos(DateTime nowTime);

    DateTime UpdateAppViewLastSeen;  ///< UTC; the other times are the client's.
    std::vector<std::string> FTUEPopupsSeen;
    bool HasSeenFirstTimeWelcome = false;
    std::string LastSeenDailyEvent;
    std::optional<std::string> LastSeasonShownId;
    std::optional<std::string> LastChallengePopupSeen;
    OrderedMap<std::string, bool> LocalMailsSeen;
    OrderedMap<std::string, PendingMailClaim> PendingMailClaims;  ///< By mail id.
    OrderedMap<std::string, DateTime> LastSeenTooltipIds;
    OrderedMap<PopupType, Corvane::PopupSeenInfo> PopupSeenInfo;
    DateTime LastSeenPopupTime;
    OrderedMap<std::string, PromotionSeenInfo> PromotionsSeenInfo;
    std::vector<std::string> ChallengesSeen;

private:
    void AddOnce(std::vector<std::string>& ids, const std::string& id);
};

}  // namespace Quarn::Corvane
