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
    if (other.StartDate > now || other.LastClaimedStartDate > now || !isRunScore(other.CurrentScore) ||
        !isRunScore(other.PreviousScore)) {
        return;
    }
    if (HasStartDate() && !other.HasStartDate()) return;
    const bool isSameWeek = HasStartDate() ? StartDate == other.StartDate : !other.HasStartDate();
    if (isSameWeek && CurrentScore > other.CurrentScore) return;
    if (HasStartDate() && other.StartDate < StartDate && CurrentScore > 0) {
        UnsubmittedScore = {CurrentScore, now, CurrentTopScoreMetadata};
    }

    StartDate = other.StartDate;
    CurrentScore = other.CurrentScore;
    CurrentCountry = other.CurrentCountry;
    PreviousBracket = other.PreviousBracket;
    PreviousScore = other.PreviousScore;
    const bool isCountry = std::ranges::find(limits.TopRunCountries, other.NextCountry) != limits.TopRunCountries.end();
    NextCountry = isCountry ? other.NextCountry : "";
    CurrentTopScoreMetadata = KnownMetadata(other.CurrentTopScoreMetadata);
    // A copy from before the last collection must not offer that reward again.
    const bool hasCollectedSince = LastClaimedStartDate.Year() > 1 && LastClaimedStartDate > other.LastClaimedStartDate;
    if (hasCollectedSince) return;
    HasUnclaimedReward = other.HasUnclaimedReward;
    LastClaimedStartDate = other.LastClaimedStartDate;
}

}  // namespace Quarn::Corvane
