#pragma once

#include <map>

#include "app/app_managers.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/economy_types.h"
#include "meta/events/mail/mail.h"

namespace Quarn::Corvane {

/// One list of the player's mail on the server and of the game data's mail for everybody.
class MailBoxManager : public Tracked {
public:
    /// Seconds between two looks for expired mail.
    static constexpr float CheckDelay = 30.0f;

    void Initialize();
    void Update();
    /// Rebuilds the list, at most once in five minutes. It does not fail: local mail is listed in any case.
    Task<> FetchMail(CancellationToken cancellation = {});

    /// Empty during a fetch.
    const std::vector<MailPtr>& Mailbox() const { return _mailbox; }
    int GetUnreadCount() const;
    /// Both look among the unread, and may give null.
    MailPtr GetFirstUnreadWithIcon() const;
    MailPtr GetFirst(MailStrategy strategy) const;

    /// A mail without an expiry leaves the list.
    Task<> MarkRead(MailPtr mail);
    /// Grants the attachments, marks the mail as read and gives what was granted. After a failure there is nothing,
    /// and the mail can be claimed again, also when the server took the claim but its answer was lost. A server
    /// mail's claim is kept in the profile until the server answers it, and every fetch sends the kept claims again.
    Task<RewardList> ClaimMail(MailPtr mail);

    /// Below 0 when `x` is listed first: those that never expire, oldest first, then the others by their expiry.
    static int SortByDate(const Mail& x, const Mail& y);
    static MailPtr ToMail(const MailBoxEntry& entry, bool isRead);
    void OnMailUpdated() { MailUpdated.Raise(); }

    bool NeedsRefresh = false;  ///< The next fetch ignores the cooldown.
    /// After every fetch and every read.
    Event<> MailUpdated;

private:
    void OnProfileMerged();
    Task<> FetchRemoteMail(CancellationToken cancellation);
    void AddLocalMail();
    void ShowAsRead(const MailPtr& mail);
    Task<> RememberAsRead(MailPtr mail);
    /// What the server gave for the claim, once; nothing after a failure or when the claim has paid already.
    Task<std::optional<RewardList>> ClaimRemoteMail(MailPtr mail);
    Task<> Grant(MailPtr mail, RewardList rewards);
    Task<> RetryPendingClaims();

    /// A server mail's claim keeps its key through every try, also after a restart, so that the server knows a try
    /// whose answer was lost and answers it again. The mail stays listed until the claim has paid, and it pays once.
    struct ClaimAttempt {
        std::string Key;
        bool Paid = false;
    };

    std::vector<MailPtr> _mailbox;
    std::map<std::string, ClaimAttempt> _claims;  ///< By mail id, for this session.
    TimeSpan _fetchCooldown{0, 5, 0};
    DateTime _lastFetch;  ///< The minimum before the first fetch, and after one that got no answer.
    bool _checkInProgress = false;
    DateTime _nearestExpiration = DateTime::MaxValue();
    float _nearestExpirationDelay = CheckDelay;
    Log _logger{LogChannels::Engine("MailBoxManager", LogLevel::Error)};
};

}  // namespace Quarn::Corvane
