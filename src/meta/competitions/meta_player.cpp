/*
 * Describes the player records for serialization and implements their lookups, names and scores.
 * Facts such as name, score and multiplier travel as text in the `Metadata` list, and typed
 * getters parse them on reading. `GetName` runs the same steps for each kind of player and leaves
 * the source of the name to the virtual `FetchMyName` and `FetchName`. Social lookups go through
 * the auth manager's integration, so that must be available first.
 */
#include "meta/competitions/meta_player.h"

#include <algorithm>

#include "app/app_managers.h"
#include "localization/localization_manager.h"
#include "online/auth/auth_manager.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane {
namespace {

using AuthProviderExtensions::ToAuthProvider;

AuthSocialIntegration& Social() { return AppManagers::Auth().SocialIntegration(); }

}  // namespace

QUARN_DESCRIBE_VALUE(PlayerMetaData) {
    QUARN_FIELD(key);
    QUARN_FIELD(value);
}

QUARN_DESCRIBE_VALUE(MetricData) {
    QUARN_FIELD(id);
    QUARN_FIELD(value);
}

QUARN_DESCRIBE_VALUE(FriendMetrics) {
    QUARN_FIELD(uid);
    QUARN_FIELD(entries);
}

QUARN_DESCRIBE_VALUE(TournamentScoreSet) {
    QUARN_FIELD(current);
    QUARN_FIELD(past);
}

QUARN_DESCRIBE(BaseMetaPlayer) {
    QUARN_FIELD(SocialIds, SerializedAs("socialIds"));
    QUARN_FIELD(Metadata, SerializedAs("metadata"));
}

// `Name`, `IsMe` and `FallbackProfileImageIndex` are not described, so they have to be set after a
// record is read.
QUARN_DESCRIBE(MetaPlayer) { QUARN_FIELD(uid); }
QUARN_DESCRIBE(LeaderboardMetaPlayer) {}
QUARN_DESCRIBE(FriendMetaPlayer) {}
QUARN_DESCRIBE(DefaultLeaderboardMetaPlayer) {}
QUARN_DESCRIBE(TournamentMetaPlayer) { QUARN_FIELD(scores); }
QUARN_DESCRIBE(ChallengeMetaPlayer) { QUARN_FIELD(MatchmakingValue, SerializedAs("matchmakingValue")); }

QUARN_DESCRIBE(ChallengeScore) {
    QUARN_FIELD(TournamentId, SerializedAs("tournamentId"));
    QUARN_FIELD(MatchmakingValue, SerializedAs("matchmakingValue"));
}

int64_t FriendMetrics::TryGetMetric(Metric metric) const {
    const MetricData* entry = entries.TryGet(metric);
    return entry ? entry->value : 0;
}

const PlayerMetaData* BaseMetaPlayer::FindDataEntry(std::string_view key) const {
    const auto found = std::ranges::find(Metadata, key, &PlayerMetaData::key);
    return found == Metadata.end() ? nullptr : &*found;
}

PlayerMetaData& BaseMetaPlayer::GetOrCreateDataEntry(std::string_view key) {
    const auto found = std::ranges::find(Metadata, key, &PlayerMetaData::key);
    // If a key occurs twice, the first entry is the one changed, which is also the one that
    // `FindDataEntry` reads.
    return found != Metadata.end() ? *found : Metadata.emplace_back(PlayerMetaData{.key = std::string(key)});
}

std::string BaseMetaPlayer::GetData(std::string_view key) const {
    const PlayerMetaData* entry = FindDataEntry(key);
    return entry ? entry->value : "";
}

int64_t BaseMetaPlayer::GetScore() const { return JsonText::ParseInteger(GetData(ScoreKey)).value_or(0); }

Task<std::shared_ptr<MetaPlayer>> MetaPlayer::GetName() {
    // Held across the `co_await` below, so that the record stays alive until its name has arrived,
    // even if the caller lets go of it.
    const std::shared_ptr<MetaPlayer> self = Shared(this);
    if (IsMe) {
        const LocalizationManager& texts = AppManagers::Localization();
        const std::string ownName = FetchMyName();
        // The own name is looked up anew on each call. `ChallengeMetaPlayer` does not override
        // `FetchMyName` and so gets an empty name here, which leads to the plain `MeKey` text.
        Name = ownName.empty() ? texts.GetString(MeKey) : texts.FormatString(MeFormattedKey, ownName);
    } else {
        co_await FetchName();
    }
    co_return self;
}

Task<std::string> MetaPlayer::GetSocialName() const { return Social().GetUserName(MappedSocialIDs()); }

std::map<std::string, std::string> MetaPlayer::MappedSocialIDs() const {
    std::map<std::string, std::string> mapped;
    // Of two ids with the same provider, the later one wins.
    for (const MetaPlayerSocialID& socialId : SocialIds) mapped[ToAuthProvider(socialId.provider).ID] = socialId.id;
    return mapped;
}

void MetaPlayer::RemoveSocialProvider(const AuthProvider& provider) {
    std::erase_if(SocialIds, [&](const MetaPlayerSocialID& id) { return ToAuthProvider(id.provider) == provider; });
}

bool MetaPlayer::IsStillConnectedToAnySocialProvider() const {
    return std::ranges::any_of(Social().GetAllowedProviders(), [this](const SocialProvider* provider) {
        return IsStillConnectedTo(provider->AuthProvider());
    });
}

bool MetaPlayer::IsStillConnectedTo(const AuthProvider& provider) const {
    return AppManagers::Auth().IsConnectedToProvider(provider) && MappedSocialIDs().contains(provider.ID);
}

std::optional<MetaPlayerSocialID> AuthSocialIntegration::GetValidProvider(const MetaPlayer& player) const {
    return player.IsMe ? GetValidLocalProvider() : GetValidProvider(player.SocialIds);
}

// A missing metric overwrites the old value with 0. `LastClaimedRuns` is left alone, as the
// difference counts the runs not yet paid for: 12 runs with 9 claimed leave 3, while a missing
// count gives -9, which is not ready for any positive number of runs needed.
void FriendMetaPlayer::SetMetrics(const FriendMetrics& metrics) {
    Highscore = metrics.TryGetMetric(Metric::Highscore);
    Runs = static_cast<int>(metrics.TryGetMetric(Metric::NumOfRuns));
}

std::string FriendMetaPlayer::FetchMyName() const { return Social().GetLocalProviderName(AuthProvider::Facebook); }

Task<> FriendMetaPlayer::FetchName() {
    // A name that is already there, such as one from `SetDummyName`, prevents the request. If the
    // answer is empty, the next call asks again.
    if (Name.empty()) Name = co_await GetSocialName();
}

PlayerMetaDataList TournamentMetaPlayer::ConvertToMetadataArray(const TopRunScoreMetadata& scoreMetadata) {
    return {{MultiplierKey, std::to_string(scoreMetadata.Multiplier)},
            {CharacterKey, scoreMetadata.Character},
            {BoardKey, scoreMetadata.Board}};
}

int TournamentMetaPlayer::GetMultiplier() const {
    const int64_t multiplier = JsonText::ParseInteger(GetData(MultiplierKey)).value_or(0);
    // A number that does not fit an `int` becomes 0 instead of being cut down to a wrong one: "30"
    // gives 30, "3000000000" gives 0.
    return std::in_range<int>(multiplier) ? static_cast<int>(multiplier) : 0;
}

void TournamentMetaPlayer::SetScoreMetadata(const TopRunScoreMetadata& scoreMetadata) {
    // Replaces just these three entries; the name and score in the metadata stay.
    for (const auto& [key, value] : ConvertToMetadataArray(scoreMetadata)) SetData(key, value);
}

std::string TournamentMetaPlayer::FetchMyName() const { return Social().GetLocalProviderName(AuthProvider::Facebook); }

Task<> TournamentMetaPlayer::FetchName() {
    Name = GetTopRunName();
    return {};
}

// Keeps the text in the metadata and the number in `Score` equal. Writing `Score` alone would
// leave `GetScore` with the old value.
void ChallengeMetaPlayer::SetScore(int64_t score) {
    MetaPlayer::SetScore(score);
    Score = score;
}

Task<> ChallengeMetaPlayer::FetchName() {
    Name = GetChallengeName();
    return {};
}

}  // namespace Quarn::Corvane
