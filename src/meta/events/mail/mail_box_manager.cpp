/*
 * Keeps the player's mailbox, pays out attachments and records what was read. A fetch empties the
 * list, loads the server's mail, retries claims without a final answer, adds mail from the game
 * data, then cuts, sorts and announces the result. A remote claim runs under a key that is stored
 * in the profile before it is sent, and `_claims` keeps parallel tries from paying twice. `Grant`
 * then adds the rewards, and reading or claiming ends in `ShowAsRead` for the list and
 * `RememberAsRead` for the profile or server. `Initialize` must run for a profile merge to start a
 * new fetch.
 */
#include "meta/events/mail/mail_box_manager.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/events/progress_events.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "online/services/mail_box_service.h"
#include "profile/profile_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

MailBoxService& Server() { return AppServices::Instance().MailBox(); }

bool WasLocalMailRead(const std::string& id) { return CurrentProfile().UISeen().LocalMailsSeen.contains(id); }

// Follows the list order, so once sorted, an unread mail without expiration comes before one that
// expires.
template <class Predicate>
MailPtr FirstUnread(const std::vector<MailPtr>& mails, Predicate matches) {
    const auto found =
        std::ranges::find_if(mails, [&](const MailPtr& mail) { return !mail->IsRead && matches(*mail); });
    return found == mails.end() ? nullptr : *found;
}

}  // namespace

MailBoxManager& AppManagers::MailBox() { return AppManager<MailBoxManager>(); }

void MailBoxManager::Initialize() {
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &MailBoxManager::OnProfileMerged);
}

void MailBoxManager::OnProfileMerged() {
    // Either of these lifts the cooldown, which would otherwise hold back the fetch for the merged
    // profile.
    _lastFetch = DateTime::MinValue();
    NeedsRefresh = true;
    FetchMail();
}

void MailBoxManager::Update() {
    if (_checkInProgress) return;
    _nearestExpirationDelay -= Time::UnscaledDeltaTime();
    if (_nearestExpirationDelay > 0.0f) return;

    _nearestExpirationDelay = CheckDelay;
    // This only renews a list. Before the first fetch, or after one that threw, `_lastFetch` is
    // `MinValue` and another caller has to start it.
    if (_lastFetch != DateTime::MinValue() && AppCore::Time().ClientTime() >= _nearestExpiration) FetchMail();
}

// Fetching

Task<> MailBoxManager::FetchMail(CancellationToken cancellation) {
    const DateTime now = AppCore::Time().ClientTime();
    if (_checkInProgress || (now - _lastFetch < _fetchCooldown && !NeedsRefresh)) co_return;
    // Set before the first wait, so a second call made during that wait returns at once. Until the
    // update is announced, readers see an empty or partly filled list.
    _checkInProgress = true;
    _lastFetch = now;
    _mailbox.clear();

    try {
        co_await FetchRemoteMail(cancellation);
    } catch (const std::exception&) {
        // Lets the next call try again without waiting for the cooldown. An error status does not
        // throw, so there the cooldown holds. Local mail is added either way.
        _lastFetch = DateTime::MinValue();
    }
    // An exception that escaped from here would leave `_checkInProgress` set, and no later fetch
    // would start.
    Guarded([this] { AddLocalMail(); });
    // Whether from the server, the game data or a claim kept in the save.
    for (const MailPtr& mail : _mailbox) mail->CutLongTexts();

    std::ranges::stable_sort(_mailbox, [](const MailPtr& x, const MailPtr& y) { return SortByDate(*x, *y) < 0; });
    // Mails without expiration carry `MaxValue` as well, so a list of only those does not bring on
    // a fetch.
    _nearestExpiration = DateTime::MaxValue();
    for (const MailPtr& mail : _mailbox) _nearestExpiration = std::min(_nearestExpiration, mail->Expires);
    // The flag is still set here, so a listener that calls `FetchMail` straight away gets no
    // second fetch.
    MailUpdated.RaiseGuarded();
    _checkInProgress = false;
}

Task<> MailBoxManager::FetchRemoteMail(CancellationToken cancellation) {
    const auto response = co_await Server().GetMail();
    // Checked before anything from the answer is stored.
    cancellation.ThrowIfCancellationRequested();
    NeedsRefresh = false;
    if (!response->IsSuccess) {
        _logger.ErrorFormat(" Error fetching mail. Status Code: {0}", response->StatusCode);
    } else {
        if (response->Mailbox) _mailbox = *response->Mailbox;
        // The loops that follow, here and in `FetchMail`, dereference each entry.
        std::erase(_mailbox, nullptr);
        for (const MailPtr& mail : _mailbox) {
            mail->Attachments = RewardsManager::KeepGrantable(mail->Attachments, RewardOrigin::Mailbox);
        }
        // Comes before the kept claims are listed below, so that claims settled by the retry are
        // no longer among them.
        co_await RetryPendingClaims();
    }
    // The server no longer lists a mail whose claim it took, though the answer may not have arrived.
    for (const auto& [id, claim] : CurrentProfile().UISeen().PendingMailClaims) {
        const bool listed = std::ranges::any_of(_mailbox, [&id](const MailPtr& mail) {
            return mail->ID == id && mail->MailSourceType == MailSourceType::Remote;
        });
        if (!listed && claim.Mail) _mailbox.push_back(claim.Mail);
    }
}

Task<> MailBoxManager::RetryPendingClaims() {
    // Collected first, because `ClaimRemoteMail` adds to and removes from the map that is being
    // walked here.
    std::vector<MailPtr> pending;
    for (const auto& [id, claim] : CurrentProfile().UISeen().PendingMailClaims) {
        if (claim.Mail) pending.push_back(claim.Mail);
    }
    for (const MailPtr& mail : pending) {
        // An empty list is still a successful claim and goes on to `Grant`, which marks the mail
        // as read; only a missing list is skipped.
        if (const std::optional<RewardList> rewards = co_await ClaimRemoteMail(mail)) {
            co_await Grant(mail, *rewards);
        }
    }
}

void MailBoxManager::AddLocalMail() {
    const auto data = GameDataManager::Instance().MailBox();
    if (!data) return;
    for (const auto& [key, entry] : data->Entries) {
        const bool isRead = WasLocalMailRead(entry->ID);
        // A read mail without an end stays away for good, while one with an end is listed as read
        // until it expires. `ShowAsRead` treats the list by the same rule.
        if (isRead && entry->EndTime == DateTime::MaxValue()) continue;
        if (SchedulerManager::IsHappening(entry->StartTime, entry->EndTime) &&
            RequirementsFactory::Validate(entry->ReceiverRequirements)) {
            _mailbox.push_back(ToMail(*entry, isRead));
        }
    }
}

MailPtr MailBoxManager::ToMail(const MailBoxEntry& entry, bool isRead) {
    auto mail = std::make_shared<Mail>();
    mail->ID = entry.ID;
    mail->Header = entry.Header;
    mail->Body = entry.Body;
    mail->Link = entry.Link;
    mail->LinkLabel = entry.LinkLabel;
    mail->InboxIcon = entry.InboxIcon;
    mail->MailStrategy = entry.MailStrategy;
    mail->IsRead = isRead;
    mail->Sent = entry.StartTime;
    mail->Expires = entry.EndTime;
    mail->Attachments = entry.Attachments;
    mail->MailSourceType = MailSourceType::Local;
    // `HasImageReferences` looks only at the pointer, so an empty reference would count as a
    // picture.
    if (!entry.BodyImageKey.empty() || !entry.BodyImageUrl.empty()) {
        mail->BodyImageReference = std::make_shared<ImageReference>();
        mail->BodyImageReference->URL = entry.BodyImageUrl;
        mail->BodyImageReference->Key = entry.BodyImageKey;
        mail->BodyImageReference->Width = entry.BodyImageWidth;
        mail->BodyImageReference->Height = entry.BodyImageHeight;
    }
    return mail;
}

int MailBoxManager::SortByDate(const Mail& x, const Mail& y) {
    // False sorts before true: mails without expiration come first, oldest first, then the others,
    // soonest to expire first. Mails sent on day 5 and day 1 and one expiring on day 3 come out as
    // day 1, day 5, day 3.
    const auto rank = [](const Mail& mail) {
        return std::pair(mail.HasExpiration(), mail.HasExpiration() ? mail.Expires : mail.Sent);
    };
    return int{rank(x) > rank(y)} - int{rank(x) < rank(y)};
}

// Reading

int MailBoxManager::GetUnreadCount() const {
    return static_cast<int>(std::ranges::count(_mailbox, false, &Mail::IsRead));
}

MailPtr MailBoxManager::GetFirstUnreadWithIcon() const {
    return FirstUnread(_mailbox, [](const Mail& mail) { return !mail.InboxIcon.empty(); });
}

MailPtr MailBoxManager::GetFirst(MailStrategy strategy) const {
    return FirstUnread(_mailbox, [strategy](const Mail& mail) { return mail.MailStrategy == strategy; });
}

Task<> MailBoxManager::MarkRead(MailPtr mail) {
    // `mail` is taken by value so that it stays alive across the waits.
    co_await NextFrame();
    ShowAsRead(mail);
    co_await RememberAsRead(mail);
}

void MailBoxManager::ShowAsRead(const MailPtr& mail) {
    // Tested before the mail is marked, so reading it again logs nothing.
    if (!mail->IsRead) {
        AppManagers::Analytics().LogEvent(MailReadEvent().Configure(mail->ID, mail->Header, mail->HasAttachments()));
    }
    mail->MarkAsRead();

    // A fetch may have listed the mail anew while a screen held it.
    const auto isSame = [&mail](const MailPtr& listed) {
        return listed->ID == mail->ID && listed->MailSourceType == mail->MailSourceType;
    };
    // `mail` must not refer to an element of `_mailbox`, as erasing moves elements while `isSame`
    // still reads it. `MarkRead` and `Grant` pass their own copies.
    if (!mail->HasExpiration()) {
        std::erase_if(_mailbox, isSame);
    } else if (const auto listed = std::ranges::find_if(_mailbox, isSame); listed != _mailbox.end()) {
        if (!(*listed)->IsRead) (*listed)->MarkAsRead();
    }
    OnMailUpdated();
}

Task<> MailBoxManager::RememberAsRead(MailPtr mail) {
    if (mail->MailSourceType == MailSourceType::Local) {
        CurrentProfile().UISeen().AddSeenLocalMail(mail->ID);
    } else {
        co_await Server().ReadMail(*mail);
    }
}

Task<RewardList> MailBoxManager::ClaimMail(MailPtr mail) {
    co_await NextFrame();
    RewardList rewards;
    if (mail->MailSourceType == MailSourceType::Local) {
        // Having been read is all that a local mail knows of its claim.
        if (WasLocalMailRead(mail->ID)) co_return RewardList();
        rewards = mail->Attachments;
    } else {
        std::optional<RewardList> answered = co_await ClaimRemoteMail(mail);
        // The caller gets the same empty list for a failed claim as for a mail with nothing to
        // give.
        if (!answered) co_return RewardList();
        rewards = std::move(*answered);
    }
    co_await Grant(mail, rewards);
    co_return rewards;
}

Task<std::optional<RewardList>> MailBoxManager::ClaimRemoteMail(MailPtr mail) {
    UISeenModel& seen = CurrentProfile().UISeen();
    const PendingMailClaim* kept = seen.PendingMailClaims.TryGet(mail->ID);
    // An attempt already in `_claims` keeps its key; otherwise the key from the profile is used,
    // and only then a new one. A retry therefore repeats the same claim instead of making another.
    ClaimAttempt& claim =
        _claims.try_emplace(mail->ID, ClaimAttempt{kept ? kept->Key : Guid::NewGuid().ToString()}).first->second;
    if (claim.Paid) co_return std::nullopt;
    // Copied, because another try may erase the entry during the wait and leave `claim` dangling.
    const std::string key = claim.Key;
    // Kept before it is sent: the server may take the claim and the game be closed before its answer arrives.
    if (!kept || kept->Key != key) seen.AddPendingMailClaim(mail->ID, {key, mail});

    const auto response = co_await Server().ClaimMail({mail->ID, key});
    if (!response->IsSuccess) {
        _logger.ErrorFormat(" Error claiming mail. Status Code: {0}", response->StatusCode);
        // The server refuses this claim for good: another claim took the mail, or it is not this player's.
        const int status = response->StatusCode;
        if (status == 403 || status == 404 || status == 409) {
            _claims.erase(mail->ID);
            CurrentProfile().UISeen().RemovePendingMailClaim(mail->ID);
        }
        // After other failures, such as a 500, the key stays in both places for a later try.
        co_return std::nullopt;
    }
    // Two tries under way at once both get the attachments.
    ClaimAttempt& answered = _claims.try_emplace(mail->ID, ClaimAttempt{key}).first->second;
    // If tries A and B are both waiting, A's answer sets `Paid` and B's ends here, so the rewards
    // are granted once.
    if (answered.Paid) co_return std::nullopt;
    answered.Paid = true;
    // The profile is looked up anew, as the current one may have changed during the wait.
    CurrentProfile().UISeen().RemovePendingMailClaim(mail->ID);
    co_return RewardsManager::KeepGrantable(response->Attachments, RewardOrigin::Mailbox);
}

Task<> MailBoxManager::Grant(MailPtr mail, RewardList rewards) {
    // The grant does not wait for the server, which gives a mail's attachments only once.
    const Task<> remembered = RememberAsRead(mail);
    for (const RewardPtr& reward : rewards) AppManagers::Rewards().AddReward(reward, RewardOrigin::Mailbox);
    // Once after all the rewards, rather than once for each.
    if (!rewards.empty()) AppManagers::ScoreMultiplier().ForceMultiplierRecalculate();
    ShowAsRead(mail);
    // Awaited last, so a failure to reach the server surfaces only after the rewards and the list
    // are done.
    co_await remembered;
}

}  // namespace Quarn::Corvane
