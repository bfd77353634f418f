/*
 * Builds BSON documents and older save files by hand and checks what the import code makes of
 * them. The helpers at the top write raw bytes: Element and Document frame the values, ToBson
 * turns JSON into them, and Container puts a header in front of the result. The BsonTest cases
 * feed such bytes to the parser, both whole and damaged. The ImportTest cases read saves through
 * the profile code, several of them by Import, which deletes the profiles, writes one file, loads
 * and then migrates, in that order.
 */
#include <gmock/gmock.h>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/progression_data.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/missions/missions_model.h"
#include "platform/codecs.h"
#include "profile/imports/brantel_bson.h"
#include "profile/imports/legacy_profile.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Copies the number's bytes as they lie in memory, so the output has BSON's little-endian order
// only on a little-endian machine. The type sets the width: Bytes(16) gives four bytes and
// Bytes<int64_t>(1500) eight, so a caller must name the type wherever the literal's own is not the
// one that the element needs.
template <class T>
std::string Bytes(T number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

std::string Element(char kind, const std::string& name, const std::string& value) { return kind + name + '\0' + value; }
// The length in front counts itself and the closing zero, hence the five added bytes: an empty
// document is 05 00 00 00 00.
std::string Document(const std::string& elements) { return Bytes<int32_t>(elements.size() + 5) + elements + '\0'; }

// Tries the kinds in turn and takes whatever is no dict, list, string or boolean for a whole
// number, so the JSON must hold no null. Each list item is named "0" and not by its index, so the
// tests rely on a reader that goes by the order of the items.
std::string ToBson(const std::string& name, const JsonValue& value) {
    std::string elements;
    if (const JsonDictPtr dict = value.AsDict()) {
        for (const auto& [key, member] : *dict) elements += ToBson(key, member);
        return Element(0x03, name, Document(elements));
    }
    if (const JsonListPtr list = value.AsList()) {
        for (const JsonValue& item : *list) elements += ToBson("0", item);
        return Element(0x04, name, Document(elements));
    }
    if (const std::string* text = value.AsString()) {
        // The length of a string counts its closing zero, so "x" is written with a length of 2.
        return Element(0x02, name, Bytes<int32_t>(text->size() + 1) + *text + '\0');
    }
    return value.AsBool() ? Element(0x08, name, Bytes(*value.AsBool())) : Element(0x10, name, Bytes(*value.ToInt()));
}

std::string Container(std::string_view json) {
    // Dropping two bytes strips the kind and the zero that ends the empty name, which leaves the
    // bare document behind a header of 4 + 24 bytes.
    return Bytes<int32_t>(20) + std::string(24, 'h') + ToBson("", JsonDict::Deserialize(json)).substr(2);
}

TEST(BsonTest, ReadsEveryKindOfValue) {
    // The first three groups of the GUID are stored with their bytes reversed, so 03 02 01 00
    // reads as 00010203. The s suffix is needed because the literal holds a zero byte, at which a
    // plain one would end.
    const std::string guid = "\x03\x02\x01\x00\x05\x04\x07\x06\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"s;
    // The decimal has its low half first: a coefficient of 25, then the exponent from bit 49 of
    // the high half, biased by 6176, so 6175 stands for -1 and the value is 2.5. Dates are
    // milliseconds, and the smallest int64_t must come out as the first moment of year 1.
    const JsonDictPtr document = BrantelBsonParser::Parse(
        Document(Element(0x01, "real", Bytes(1.5)) + Element(0x0A, "null", "") +
                 Element(0x12, "long", Bytes<int64_t>(-5'000'000'000)) + Element(0x09, "date", Bytes<int64_t>(1500)) +
                 Element(0x09, "early", Bytes<int64_t>(INT64_MIN)) + Element(0x05, "guid", Bytes(16) + '\4' + guid) +
                 Element(0x13, "decimal", Bytes<uint64_t>(25) + Bytes(uint64_t{6175} << 49))));
    EXPECT_EQ(document->Serialize(), R"({"real":1.5,"null":null,"long":-5000000000,"date":"1970-01-01T00:00:01.5Z",)"
                                     R"("early":"0001-01-01T00:00:00Z","guid":"00010203-0405-0607-0809-0a0b0c0d0e0f",)"
                                     R"("decimal":2.5})");

    const std::string json = R"({"a":5,"b":"x","c":[true,{"d":[]}]})";
    const std::string response = Base64::Encode(Gzip::Compress(Container(json)));
    EXPECT_EQ(BrantelBsonApi::DeserializeBase64GZippedResponse(response)->Serialize(), json);
}

TEST(BsonTest, RefusesDamagedDocuments) {
    std::string deep = Document("");
    for (int level = 0; level < 100; ++level) deep = Document(Element(0x03, "", deep));
    // The position in the first message is the one after the key: four bytes of length, the kind,
    // the s and its zero make seven. In the sixth case the declared length of 9 is right, but the
    // name inside has no closing zero.
    const std::pair<std::string, const char*> cases[] = {
        {Document(Element(0x0E, "s", "")), "Deprecated element kind, key=s kind=0xE pos=0x7"},
        {Document(Element(0x7F, "s", "")), "Unsupported element key=s"},
        {Document(Element(0x14, "s", "")), "Unknown element key=s"},
        {Document(Element(0x02, "s", Bytes(-4))), "ends before"},
        {Document(Element(0x05, "s", Bytes(INT32_MAX) + '\0')), "ends before"},
        {Bytes(9) + "\x10name", "ends before"},
        {deep, "nested too deeply"},
    };
    for (const auto& [bytes, message] : cases) {
        EXPECT_THAT([&] { BrantelBsonParser::Parse(bytes); }, ThrowsMessage<std::exception>(HasSubstr(message)));
    }
}

class ImportTest : public GameTest {
protected:
    /// What a first launch makes of a device that holds only this file.
    ProfilePtr Import(const char* file, std::string_view bytes) {
        ProfileManager& profiles = AppManagers::Profiles();
        Step();
        // Deleting comes before the write, so that the load finds this file and no profile left
        // from before, which matters to a test that imports more than once.
        profiles.DeleteAll();
        Files::WriteAtomically(AppCore::PersistentPath() / file, bytes);
        Await(profiles.LoadProfile());
        return Await(profiles.ApplyMigration());
    }

    static constexpr const char* LegacyFile = "Quince/local_storage.json";
    static constexpr const char* BrantelFile = "brantel/Save/cloud";
};

// The currencies are keyed by name or by number, and "2" must come out as Keys. The high score
// does not fit in 32 bits. Of the three achievements only the one of type 21 is to remain; type 26
// and the null drop out without spoiling the rest.
TEST_F(ImportTest, TheOlderVersionsFileBecomesTheLocalProfile) {
    Import(LegacyFile, R"({"MusicEnabled": false, "Region;": "de", "DataConsent": {"birthYear": 2000, "consent": 2},
        "Profile": {"profileID": "old", "highscore": 5000000000, "wallet": {"currencies": {"Coins": 250, "2": 3}},
            "characterState": {"ownedCharacters": [{"id": "odo", "ownedOutfits": ["default", "pitcrew"]}]},
            "boardState": null, "upgradeState": {"doubleCoinsActive": true},
            "achievementsState": {"achievements": [{"type": 21, "tier": 2}, {"type": 26}, null]}}})");
    QuitAndRelaunch();

    EXPECT_EQ(Profile().Identity().ProfileID, "old");
    EXPECT_EQ(Profile().Stats().Highscore, 5'000'000'000);
    EXPECT_EQ(Profile().Wallet().GetCurrency(CurrencyType::Coins), 250);
    EXPECT_EQ(Profile().Wallet().GetCurrency(CurrencyType::Keys), 3);
    EXPECT_TRUE(Profile().Characters().HasOutfit(CharacterOutfitIdentifier("odo", "pitcrew")));
    EXPECT_TRUE(Profile().Characters().OwnsSelectedOutfit());
    // The board state in the file is null, so an owned and selected board has to come from
    // elsewhere than the file.
    EXPECT_TRUE(Profile().Boards().OwnsSelectedBoard());
    EXPECT_TRUE(Profile().Upgrades().HasPermanentModifierFor("doubleCoins"));
    ASSERT_EQ(Profile().Achievements().Achievements.size(), 1u);
    EXPECT_EQ(Profile().Achievements().GetByType("Jackpots")->Tier, 2);
    EXPECT_FALSE(Profile().Settings().MusicEnabled);
    EXPECT_TRUE(Profile().Settings().SoundEnabled);
    EXPECT_EQ(Profile().DataConsent().Region, "de");
    // Only the year of birth is known, so the age may be one off the difference of the years.
    EXPECT_NEAR(Profile().DataConsent().GetAge(), DateTime::Now().Year() - 2000, 1);
}

TEST_F(ImportTest, AnOlderWordIndexBecomesADate) {
    const int today = AppManagers::WordHunt().GetCurrentWordIndex();
    // Each pair is an index relative to today's and the days from today at which the date must
    // lie. An index two days back gives that day, while one two days ahead gives yesterday.
    for (const auto& [offset, days] : {std::pair{0, 0}, {-2, -2}, {2, -1}}) {
        const std::string state = fmt::format(R"({{"wordHuntState": {{"lastCheckedWorkIndex": {}}}}})", today + offset);
        const ProfilePtr profile = AppManagers::Profiles().GenerateRemoteProfile(1, state);
        EXPECT_EQ(profile->WordHunt().LastCheckedDate, AppCore::Time().ClientToday().AddDays(days));
        EXPECT_EQ(profile->CloudSync().LastSync, "legacy_hash_dummy");
    }
}

TEST_F(ImportTest, AnOlderServerCopyThatCannotBeReadIsLoggedAsOneErrorAndReportedOnce) {
    std::vector<std::string> reports;
    NonFatalErrors::SetReporter([&](const CorvaneException& error) { reports.emplace_back(error.what()); });
    for (const int version : {0, 1}) {
        EXPECT_FALSE(AppManagers::Profiles().GenerateRemoteProfile(version, R"({"wallet": {"vers)"));
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_THAT(errors, Contains(testing::StartsWith("[ProfileLegacyRemoteProvider]::Read Profile Failed - ")));
        EXPECT_THAT(errors, testing::Each(testing::Not(HasSubstr("Exception"))));
        // The exchange empties the list as it is read, so the second version has to make a report
        // of its own.
        EXPECT_THAT(std::exchange(reports, {}),
                    ElementsAre(testing::StartsWith("[ProfileLegacyRemoteProvider]::Read Profile Failed\n")));
    }
}

TEST_F(ImportTest, AnOlderCharacterHuntCountsOnTheDaysThatItRuns) {
    std::set<DateTime> starts;
    // A conversion that gave one fixed date, whatever the occurrence and the day, would leave a
    // single start in the set.
    for (int day = 0; day < 7; ++day, clock.Advance(TimeSpan::FromDays(1))) {
        for (int occurrence = 0; occurrence < 400; ++occurrence) {
            const JsonDict state{{"characterHuntState", JsonDict{{"currentOccurrence", occurrence}}}};
            starts.insert(ProfileLegacyModelMigrator::FromState(state)->CharacterHunt().CurrentEventStart);
        }
    }
    EXPECT_GE(starts.size(), 2u);
}

TEST_F(ImportTest, ThePublishersSaveIsMappedOntoOurContent) {
    // What has no counterpart must drop out: the character "nobody" and the award with tier 9
    // leave nothing. The rest is renamed or added up: 100 and 20 coins make 120, marlo is odo, and
    // lark with fire is skylark with phoenix.
    const ProfilePtr profile = Import(BrantelFile, Container(R"({
        "obfuscatedCoins": 100, "obfuscatedUnrewardedCoins": 20, "inAppLegacyPurchaseCount": 1,
        "upgrades": {"coinmagnet": 4}, "collectedCharacterTokens": {"scout": 6},
        "unlockedCharacters": ["marlo", "nobody"], "currentCharacterId": "marlo",
        "unlockedOutfits": {"marlo": [7], "firstPurchaseBonusCharacter01": [-1, 9]}, "selectedOutfits": {"marlo": 1},
        "unlockedBoards": ["lark"], "boardThemeData": {"lark": {"fire": {"isOwned": true, "isActive": true}}},
        "missionSetCompletedCount": 3, "currentMissionProgress": [5, 6, 7], "lastPurchasedBundle": "BundleTier2",
        "awardsProgress": {"WIN_X_JACKPOTS": {"activeTierType": "Gold", "currentActiveAwardState": "Finished"},
                           "PICKUP_POWERUPS": {"activeTierType": 9},
                           "COLLECT_OLD_TROPHY_ITEMS_MB": {"statOffset": {"Diamond": 1, "Goldbar": 1, "LpBlack": 0}}},
        "statValues": [0, 2, 1]})"));

    EXPECT_TRUE(profile->Identity().HasBeenMigratedFromBrantel);
    EXPECT_EQ(profile->Wallet().GetCurrency(CurrencyType::Coins), 120);
    EXPECT_EQ(profile->Wallet().GetCurrency(CurrencyType::Hat), 6);
    EXPECT_THAT(profile->Wallet().OwnedOnlyBuyOnceProducts,
                ElementsAre("quince_value_pack_02", "quince_value_pack_01"));
    EXPECT_EQ(profile->Upgrades().GetPowerupLevel("magnet"), 4);
    EXPECT_THAT(profile->Characters().OwnedCharacters.Keys(), ElementsAre("odo", "nova"));
    EXPECT_EQ(profile->Characters().SelectedCharacter.ToString(), "odo.pitcrew");
    EXPECT_TRUE(profile->Characters().OwnsSelectedOutfit());
    EXPECT_THAT(profile->Boards().GetBoardActiveUpgrades("skylark"), ElementsAre("phoenix"));
    EXPECT_EQ(profile->Missions().CurrentMissionSet, 2);
    EXPECT_EQ(profile->Missions().ActiveMissions.at(0)->Progress, 0);
    EXPECT_EQ(profile->Missions().ActiveMissions.at(1)->Progress, 6);
    const auto jackpots = profile->Achievements().GetByType("Jackpots");
    EXPECT_EQ(jackpots->Tier, 3);
    // A finished Gold tier becomes tier 3, with the progress held at the goal of the third tier,
    // which has index 2.
    EXPECT_EQ(jackpots->Progress, GameData().Achievements()->GetData("Jackpots")->Tiers[2]->Goal);
    EXPECT_FALSE(profile->Achievements().GetByType("PickupPowerups"));
    EXPECT_THAT(profile->Trophies().TrophiesEarned, ElementsAre("trophy.diamond_purple"));
}

TEST_F(ImportTest, ADamagedSaveGivesANewAccountAndIsKept) {
    for (const auto& [file, error] : {std::pair{LegacyFile, "[ProfileLegacyLocalStorage]::Read"},
                                      {BrantelFile, "[ProfileBrantelLocalProvider]::Load"}}) {
        EXPECT_TRUE(Import(file, R"({"Profile": {"wall)")->Identity().IsNewAccount);
        EXPECT_TRUE(TakeError(error));
        // The result is not asserted, since the JSON error need not be logged for both files.
        TakeError("Failed to parse Json");
        EXPECT_TRUE(Files::Exists(AppCore::PersistentPath() / file));
    }
    // An empty save that can be read is no damage: it still counts as migrated.
    EXPECT_TRUE(Import(BrantelFile, Container("{}"))->Identity().HasBeenMigratedFromBrantel);
}

}  // namespace
}  // namespace Quarn::Corvane
