#include "meta/competitions/top_run/top_run_model.h"

#include <algorithm>

#include "meta/events/timed_event_limits.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// Weeks since the calendar's first day, which was a Monday. Unlike week numbers, these go on rising at New Year.
int64_t WeekOf(DateTime date) { return date.Ticks() / (7 * TimeSpan::TicksPerDay); }

/// What a run sends with its score: the first entry of each key that the game writes, in the game's order.
PlayerMetaDataList KnownMetadata(const PlayerMetaDataList& metadata) {
    PlayerMetaDataList kept;
    for (const std::string_view key : {MetaPlayer::MultiplierKey, MetaPlayer::CharacterKey, MetaPlayer::BoardKey}) {
        const auto found = std::ranges::find(metadata, key, &PlayerMetaData::key);
        if (found != metadata.end()) kept.push_back(*found);
    }
    return kept;
}

/// A date that was never set may come back from the file shifted by the time zone, so its year decides.
DateTime SetOrMin(DateTime date) { return date.Year() > 1 ? date : DateTime::MinValue(); }

/// Metadata in an order that does not depend on which device holds it.
std::vector<std::pair<std::string, std::string>> Ordered(const PlayerMetaDataList& metadata) {
    std::vector<std::pair<std::string, std::string>> ordered;
    for (const auto& [key, value] : metadata) ordered.emplace_back(key, value);
    return ordered;
}

}  // namespace

TopRunModel& ProfileModel::TopRun() const { return Get<TopRunModel>(); }

QUARN_DESCRIBE_VALUE(UnsubmittedScore) {
    QUARN_FIELD(Score, SerializedAs("score"));
    QUARN_FIELD(ScoreDate, SerializedAs("scoreDate"));
    QUARN_FIELD(Metadata, SerializedAs("metadata"));
}

QUARN_DESCRIBE(TopRunModel) {
    QUARN_FIELD(HasUnclaimedReward, SerializedAs("hasUnclaimedReward"));
    QUARN_FIELD(CurrentCountry, SerializedAs("currentCountry"));
    QUARN_FIELD(NextCountry, SerializedAs("nextCountry"));
    QUARN_FIELD(CurrentScore, SerializedAs("currentScore"));
    QUARN_FIELD(UnsubmittedScore, SerializedAs("unsubmittedScore"));
    QUARN_FIELD(PreviousScore, SerializedAs("previousScore"));
    QUARN_FIELD(PreviousBracket, SerializedAs("previousBracket"));
    QUARN_FIELD(StartDate, SerializedAs("startDate"));
    QUARN_FIELD(LastClaimedStartDate, SerializedAs("lastClaimedTournamentStart"));
    QUARN_FIELD(FriendRuns, SerializedAs("friendRuns"));
    QUARN_FIELD(CurrentTopScoreMetadata, SerializedAs("currentTopScoreMetadata"));
}

void TopRunModel::Reset() {
    PreviousScore = std::exchange(CurrentScore, 0);
    StartDate = DateTime::MinValue();
    CurrentTopScoreMetadata.clear();
    NotifyChanges();
}

void TopRunModel::SwapCountry() {
    if (!NextCountry.empty()) CurrentCountry = std::exchange(NextCountry, {});
    NotifyChanges();
}

void TopRunModel::SetNextCountry(const std::string& country) {
    NextCountry = NextCountry == country ? "" : country;
    NotifyChanges();
}

void TopRunModel::ReplaceCountry(std::string country) {
    CurrentCountry = std::move(country);
    NextCountry.clear();
    NotifyChanges();
}

void TopRunModel::SetScore(int64_t score) {
    if (score <= CurrentScore) return;
    CurrentScore = score;
    NotifyChanges();
}

void TopRunModel::SetStartDate(DateTime date) {
    StartDate = date;
    NotifyChanges();
}

void TopRunModel::SetLastClaimedTournamentStartDate(DateTime date) {
    LastClaimedStartDate = date;
    NotifyChanges();
}

void TopRunModel::SetPreviousBracket(std::string bracket) {
    PreviousBracket = std::move(bracket);
    NotifyChanges();
}

void TopRunModel::SetCurrentTopScoreMetadata(PlayerMetaDataList metadata) {
    CurrentTopScoreMetadata = std::move(metadata);
    NotifyChanges();
}

void TopRunModel::SetHasUnclaimedReward(bool value) {
    HasUnclaimedReward = value;
    NotifyChanges();
}

void TopRunModel::TrySetUnsubmittedScore(int64_t score, DateTime date, PlayerMetaDataList metadata) {
    if (score == 0) return;
    const std::pair pending(WeekOf(UnsubmittedScore.ScoreDate), UnsubmittedScore.Score);
    if (UnsubmittedScore.Score > 0 && pending >= std::pair(WeekOf(date), score)) return;
    SetUnsubmittedScore(score, date, std::move(metadata));
}

void TopRunModel::SetUnsubmittedScore(int64_t score, DateTime date, PlayerMetaDataList metadata) {
    UnsubmittedScore = {score, date, std::move(metadata)};
    NotifyChanges();
}

void TopRunModel::ApplyUnsubmittedScore() {
    CurrentScore = UnsubmittedScore.Score;
    CurrentTopScoreMetadata = UnsubmittedScore.Metadata;
    DiscardUnsubmittedScore();
}

void TopRunModel::DiscardUnsubmittedScore() {
    UnsubmittedScore = {};
    NotifyChanges();
}

int TopRunModel::GetFriendRuns(std::string_view userId) const {
    const int* runs = FriendRuns.TryGet(userId);
    return runs ? *runs : 0;
}

void TopRunModel::SetFriendRun(const FriendMetaPlayer& player) {
    FriendRuns[player.uid] = player.Runs;
    NotifyChanges();
}

void TopRunModel::MergeFrom(const TopRunModel& other, DateTime now, const TimedEventLimits& limits) {
    const auto isRunScore = [](int64_t score) { return score >= 0 && score <= UserStatsModel::HighestRecord; };
    // The server names its tournaments and brackets with short ids.
    const auto isId = [](std::string_view id) {
        constexpr size_t longest = 64;
        return id.size() <= longest && std::ranges::none_of(id, [](unsigned char c) { return c < ' ' || c == 127; });
    };
    if (other.StartDate > now || other.LastClaimedStartDate > now || !isRunScore(other.CurrentScore) ||
        !isRunScore(other.PreviousScore) || !isId(other.CurrentCountry) || !isId(other.PreviousBracket)) {
        return;
    }
    const bool isCountry = std::ranges::find(limits.TopRunCountries, other.NextCountry) != limits.TopRunCountries.end();
    const std::string otherNextCountry = isCountry ? other.NextCountry : "";
    PlayerMetaDataList otherMetadata = KnownMetadata(other.CurrentTopScoreMetadata);

    // Whichever device merges first, both end with one state: the later week's, and within one week the best of
    // each, with the week's best score and what it was run with. Ties fall the same way on both devices.
    const DateTime start = SetOrMin(StartDate), otherStart = SetOrMin(other.StartDate);
    if (otherStart > start) {
        StartDate = other.StartDate;
        CurrentScore = other.CurrentScore;
        CurrentTopScoreMetadata = std::move(otherMetadata);
        CurrentCountry = other.CurrentCountry;
        NextCountry = otherNextCountry;
        PreviousScore = other.PreviousScore;
        HasUnclaimedReward = other.HasUnclaimedReward;
    } else if (otherStart == start) {
        if (std::pair(CurrentScore, Ordered(CurrentTopScoreMetadata)) <
            std::pair(other.CurrentScore, Ordered(otherMetadata))) {
            CurrentScore = other.CurrentScore;
            CurrentTopScoreMetadata = std::move(otherMetadata);
        }
        CurrentCountry = std::max(CurrentCountry, other.CurrentCountry);
        NextCountry = std::max(NextCountry, otherNextCountry);
        PreviousScore = std::max(PreviousScore, other.PreviousScore);
        HasUnclaimedReward = HasUnclaimedReward || other.HasUnclaimedReward;
    }

    // The last collection, of whichever device made it, and a reward collected on either is not offered again.
    if (std::pair(SetOrMin(LastClaimedStartDate), PreviousBracket) <
        std::pair(SetOrMin(other.LastClaimedStartDate), other.PreviousBracket)) {
        LastClaimedStartDate = other.LastClaimedStartDate;
        PreviousBracket = other.PreviousBracket;
    }
    if (HasStartDate() && SetOrMin(LastClaimedStartDate) >= StartDate) HasUnclaimedReward = false;
}

}  // namespace Quarn::Corvane
