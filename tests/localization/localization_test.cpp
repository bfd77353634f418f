/*
 * Checks the path from a device's locale to the words on screen: choosing a language, loading its
 * texts, falling back to English, and putting numbers, plurals, times and Korean particles into
 * them. Tests that need known texts replace a language's file through Write and then call Load,
 * which waits for the asynchronous load to end; the others read the texts the game ships. The last
 * tests scan the merged sources of the languages for wording rules and collect the offending
 * texts, so that one run reports them together.
 */
#include <gmock/gmock.h>

#include <functional>
#include <regex>

#include "app/app_managers.h"
#include "content/data/challenge_data.h"
#include "content/data/item_data.h"
#include "content/data/reward_data.h"
#include "engine/canvas/text.h"
#include "engine/resources/resources.h"
#include "engine/text/font.h"
#include "foundation/text/strings.h"
#include "localization/app_language.h"
#include "localization/korean_particles.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "localization/time_formatter.h"
#include "meta/events/mission_types.h"
#include "platform/platform.h"
#include "runner/session/score/score_multiplier_type.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

// Derives from Tracked so that a test can pass itself as the owner of the listeners it adds.
class Localization : public EngineTest, public Tracked {
protected:
    static LocalizationManager& Texts() { return AppManagers::Localization(); }

    /// Takes the place of whatever the game ships for that language.
    static void Write(std::string_view language, std::string json) {
        Resources::AddFile("texts/" + TextFiles::AssetId(language) + ".json", std::move(json));
    }

    // True means that some language was loaded, not that it is the one asked for: a broken file
    // still gives true when English takes its place. Tests that care check the culture or a text
    // afterwards.
    bool Load(std::string_view language) { return Await(Texts().Load(CultureInfo(language))); }
};

TEST_F(Localization, TheDeviceLocalePicksALanguage) {
    // Columns are the locale, the language the device reports and the language chosen. A region
    // with texts of its own wins, as es_MX does, and es_AR falls back to plain es. Portuguese from
    // Angola goes to English, since there is no plain pt to fall back to. "in" is the old code for
    // Indonesian. An empty locale leaves the choice to the reported language, and one that cannot
    // be read ends at English.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"en_US", "en", "en"},    {"es_MX", "es", "es-MX"},      {"es_AR", "es", "es"},
        {"pt_BR", "pt", "pt-BR"}, {"pt_AO", "pt", "en"},         {"in_ID", "in", "id"},
        {"iw_IL", "iw", "en"},    {"zh_Hans_CN", "zh", "zh-CN"}, {"zh-Hant-HK", "zh", "zh-HK"},
        {"zh", "zh", "zh-CN"},    {"zh_SG", "", "zh-CN"},        {"pl_PL", "pl", "en"},
        {"", "tr", "tr"},         {"-_?", "\xff", "en"}};
    for (const auto& [id, language, expected] : cases) {
        // The callbacks refer to this iteration's values, so the device must not outlive the loop
        // body.
        const AppLanguage device({[&] { return id; }, [&] { return language; }, [] { return "DE"; }});
        EXPECT_EQ(device.DeviceCultureInfo().Name(), expected) << id;
        EXPECT_EQ(device.DeviceRegion(), "de");
    }

    // The return type is spelled out because a body that just throws would otherwise be deduced as
    // void. A failing locale leaves the language to decide, a failing region becomes "us", and
    // each of the two failures is logged once.
    const auto broken = []() -> std::string { throw std::runtime_error("no locale"); };
    const AppLanguage device({broken, [] { return "fr"; }, broken});
    EXPECT_EQ(device.DeviceCultureInfo().Name(), "fr");
    EXPECT_EQ(device.DeviceRegion(), "us");
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(Localization, TheSavedLanguageComesBeforeTheDevices) {
    ProvideService(std::make_unique<Platform>(PlatformOptions{.device = {.language = "pt", .region = "BR"}}));
    Write("pt-br", R"({"a": "sim"})");
    Write("de", R"({"a": "ja"})");
    // Nothing is saved yet, so the device's pt and BR decide. The choice is then stored, which the
    // check of the stored value shows.
    EXPECT_TRUE(Await(Texts().LoadDefault()));
    EXPECT_EQ(Texts().GetString("a"), "sim");
    // Saved choices are found under this exact key. Changing it would make players' stored
    // language unreadable.
    EXPECT_EQ(Platform::Current().KeyValues().GetString("QUARN.Components.Localization.LocalizationPrefs.Language"),
              "pt-BR");

    // A saved language that the game has no texts for, here pl, loads English instead of failing.
    for (const auto& [saved, loaded] : {std::pair("de", "de"), std::pair("pl", "en")}) {
        LocalizationPrefs::SetLanguage(CultureInfo(saved));
        EXPECT_TRUE(Await(Texts().LoadDefault()));
        EXPECT_EQ(Texts().CurrentCulture().Name(), loaded);
    }
}

TEST_F(Localization, EveryLanguageHasItsNumbersPluralsAndFonts) {
    struct Case {
        const char* language;
        const char* number;
        // Each letter is the plural form chosen for one count. Russian "cabcca" reads: 0 takes the
        // third form, 1 the first, 2 the second, 5 and 11 the third, and -21 the first, as 21
        // would, so the sign does not matter.
        const char* forms;  ///< For 0, 1, 2, 5, 11 and -21.
        size_t fonts;
        const char* shortened;  ///< 25,000 shortened.
    };
    // German and Italian have no short word for thousands; Hong Kong writes K as English does.
    const Case cases[] = {{"en", "1,234,568", "babbbb", 0, "25K"},
                          {"es", "1.234.568", "babbbb", 0, "25\u00a0mil"},
                          {"es-mx", "1,234,568", "babbbb", 0, "25\u00a0k"},
                          {"pt-br", "1.234.568", "aabbbb", 0, "25\u00a0mil"},
                          {"pt-pt", "1\u00a0234\u00a0568", "babbbb", 0, "25\u00a0mil"},
                          {"fr", "1\u00a0234\u00a0568", "aabbbb", 0, "25\u00a0k"},
                          {"ja", "1,234,568", "aaaaaa", 1, "2.5万"},
                          {"de", "1.234.568", "babbbb", 0, "25.000"},
                          {"it", "1.234.568", "babbbb", 0, "25.000"},
                          {"nl", "1.234.568", "babbbb", 0, "25K"},
                          {"id", "1.234.568", "babbbb", 1, "25\u00a0rb"},
                          {"tr", "1.234.568", "aaaaaa", 1, "25\u00a0B"},
                          {"ru", "1\u00a0234\u00a0568", "cabcca", 1, "25\u00a0тыс."},
                          {"ko", "1,234,568", "aaaaaa", 1, "2.5만"},
                          {"zh-cn", "1,234,568", "aaaaaa", 1, "2.5万"},
                          {"zh-hk", "1,234,568", "aaaaaa", 1, "25K"}};
    // Writes a text with exactly as many forms as the language uses, because a wrong number is
    // reported as an error. The highest letter gives the number: "cabcca" reaches c, so 3 forms,
    // and 3 * 2 - 1 = 5 characters of "a;b;c" are kept. With 2 forms it is "a;b", with 1 just "a".
    for (const Case& expected : cases) {
        const int formCount = std::ranges::max(std::string_view(expected.forms)) - 'a' + 1;
        Write(expected.language, fmt::format(R"({{"n": "{}"}})", std::string("a;b;c", formCount * 2 - 1)));
    }
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.language);
        ASSERT_TRUE(Load(expected.language));
        std::string forms;
        // Joins the chosen forms into one string, so a mismatch shows the whole row at once.
        for (const int count : {0, 1, 2, 5, 11, -21}) forms += Texts().GetPluralForm("n", count);
        EXPECT_EQ(forms, expected.forms);
        // The fraction is rounded away before grouping, which turns 567.5 at the end into 568.
        EXPECT_EQ(ToFormattedNumber(1234567.5), expected.number);
        EXPECT_EQ(ToShortenNumber(25000), expected.shortened);
        // A number that the language does not shorten is grouped as a whole one is.
        for (const int number : {8000, 999'999}) {
            const std::string shortened = ToShortenNumber(number);
            // French and Russian group digits with a no-break space. It is two bytes in UTF-8,
            // which the search below would take for letters, so it is removed first.
            const std::string digits = StringUtility::ReplaceAll(shortened, "\u00a0", "");
            if (digits.find_first_not_of("0123456789,.") == std::string::npos) {
                EXPECT_EQ(shortened, ToFormattedNumber(number)) << number;
            }
        }
        // The languages are loaded one after another in the same game, so a 0 after a language
        // with 1, as German after Japanese, shows that the earlier fallback face was taken out
        // again.
        EXPECT_EQ(Service<FallbackFonts>().Faces().size(), expected.fonts);
        // Russian headings draw wholly in a face with Cyrillic; the next language has the game's own again.
        const bool standsIn = &Service<FallbackFonts>().FaceOf(*Font::Default()) != &Font::Default()->Face();
        EXPECT_EQ(standsIn, std::string_view(expected.language) == "ru");
    }
}

TEST_F(Localization, KoreanParticlesFitTheWordPutBeforeThem) {
    // The particle depends on the last sound of the word. "열쇠" ends in a vowel and takes 가, 를, 와
    // and 로; "코인" ends in a consonant and takes 이, 을, 과 and 으로. Closing tags and quotes are passed
    // over, and digits go by their Korean reading: 2 is "이", with a vowel, and 30 is "삼십", with a
    // consonant.
    const std::pair<const char*, const char*> cases[] = {
        {"열쇠", "열쇠가 부족해요! 열쇠를 열쇠와 열쇠로"},
        {"코인", "코인이 부족해요! 코인을 코인과 코인으로"},
        {"수박 조각", "수박 조각이 부족해요! 수박 조각을 수박 조각과 수박 조각으로"},
        {"서울", "서울이 부족해요! 서울을 서울과 서울로"},  // ㄹ takes 로, not 으로
        {"<color=#ffcc00>Odo</color>",
         "<color=#ffcc00>Odo</color>가 부족해요! <color=#ffcc00>Odo</color>를 "
         "<color=#ffcc00>Odo</color>와 <color=#ffcc00>Odo</color>로"},
        {"Kestin", "Kestin이 부족해요! Kestin을 Kestin과 Kestin으로"},
        {"x2", "x2가 부족해요! x2를 x2와 x2로"},
        {"30", "30이 부족해요! 30을 30과 30으로"},
        {"'3일차'", "'3일차'가 부족해요! '3일차'를 '3일차'와 '3일차'로"},
    };
    // The raw strings need the ~ delimiter because the texts contain a closing bracket followed by
    // a quote, which would end a plain raw string early.
    Write("ko", R"~({"t": "{0}이(가) 부족해요! {0}을(를) {0}와(과) {0}(으)로", "plain": "이(가)"})~");
    Write("en", R"~({"t": "{0}이(가)"})~");
    ASSERT_TRUE(Load("ko"));
    for (const auto& [word, expected] : cases) EXPECT_EQ(Texts().FormatString("t", word), expected) << word;
    EXPECT_EQ(Texts().GetString("plain"), "이(가)") << "a text with nothing put in is written as it stands";
    // Two particles with two spellings each give four texts, with the last particle changing
    // fastest.
    EXPECT_THAT(KoreanParticleSpellings("{0}은(는) {1}와(과)"),
                ElementsAre("{0}은 {1}과", "{0}은 {1}와", "{0}는 {1}과", "{0}는 {1}와"));
    ASSERT_TRUE(Load("en"));
    EXPECT_EQ(Texts().FormatString("t", "Odo"), "Odo이(가)") << "only Korean chooses";
}

TEST_F(Localization, EveryLanguageCountsWhatIsGainedAndWhatIsShort) {
    // Uses the shipped texts, so a translation with a missing plural form fails here under the
    // name of its language.
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Load(language));
        for (const CurrencyType type :
             {CurrencyType::Coins, CurrencyType::Keys, CurrencyType::Hoverboards, CurrencyType::HeadStarts,
              CurrencyType::ScoreBoosters, CurrencyType::EventCoins}) {
            // These counts reach different forms in languages such as Russian, where 1 and 21
            // share one, 2 has another and 5 a third.
            for (const int count : {1, 2, 5, 21}) {
                EXPECT_THAT(LocalizationHelper::GetCurrencyGainedText(type, count),
                            testing::HasSubstr(std::to_string(count)));
            }
        }
        EXPECT_FALSE(Texts().GetString("ui.noCurrency.notEnoughCoins").empty());
        EXPECT_FALSE(Texts().GetString("ui.noCurrency.notEnoughKeys").empty());
        // Taking the errors inside the loop ties them to the language that caused them.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "every text has its language's number of plural forms";
    }
    ASSERT_TRUE(Load("ru"));
    std::vector<std::string> keys;
    // 11 takes the form of 5 although it ends in 1, and 104 the form of 2, because Russian looks
    // at the last two digits before the last one.
    for (const int count : {1, 2, 5, 11, 21, 104})
        keys.push_back(LocalizationHelper::GetCurrencyGainedText(CurrencyType::Keys, count));
    EXPECT_THAT(keys, ElementsAre("+1 ключ", "+2 ключа", "+5 ключей", "+11 ключей", "+21 ключ", "+104 ключа"));
    ASSERT_TRUE(Load("en"));
    EXPECT_EQ(LocalizationHelper::GetCurrencyGainedText(CurrencyType::Coins, 1), "+1 Coin");
    EXPECT_EQ(LocalizationHelper::GetCurrencyGainedText(CurrencyType::Coins, 1500), "+1,500 Coins");
    // Guitars are written as a name and a count, without the plus sign of the coins above.
    EXPECT_EQ(LocalizationHelper::GetCurrencyGainedText(CurrencyType::Guitar, 25), "Guitars x25");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Every number that a helper puts into a text is grouped as the language groups it, as the progress beside it is.
TEST_F(Localization, TheHelpersGroupTheNumbersTheyPutIn) {
    using LocalizationHelper::GetMissionDescription;
    const Color white(1, 1, 1, 1);
    const struct {
        const char* language;
        const char* thousands;
    } cases[] = {{"en", "25,000"}, {"de", "25.000"}, {"ru", "25\u00a0000"}, {"ja", "25,000"}};
    for (const auto& language : cases) {
        SCOPED_TRACE(language.language);
        ASSERT_TRUE(Load(language.language));
        const std::string grouped = language.thousands;
        // Each entry takes a different route to its text: a mission, a notification, a score
        // multiplier, and a span of 25,000 days. The words differ by language, so the check looks
        // for the grouped number alone.
        const std::string texts[] = {
            GetMissionDescription(MissionTarget::CollectScore, MissionCondition::SingleRun, 25000, white),
            LocalizationHelper::GetNotificationBodySeasonHuntEnd(25000),
            LocalizationHelper::GetScoreMultiplierDescriptionText(ScoreMultiplierType::BonusCrewMultiplier, 25000),
            TimeFormatter::FormatTimeSimple({25000, 0, 0, 0}, SimpleTimeFormat::DaysHoursMinutes),
        };
        for (const std::string& text : texts) EXPECT_THAT(text, testing::HasSubstr(grouped));
    }
}

TEST_F(Localization, PluralRulesOfOtherLanguages) {
    // Maps a count to the index of its form, and the index is the position that a translation must
    // give that form. The order is not the same everywhere: zero comes first in Latvian and Welsh
    // but last, at 5, in Arabic. The counts are picked where rules tend to slip. In Latvian 111 is
    // not treated like 21, and in Breton 71 and 99 leave the groups of 21 and 9, while 2,000,000
    // has a form of its own.
    const std::pair<const char*, std::map<int, int>> cases[] = {
        {"lv", {{0, 0}, {21, 1}, {111, 2}}},
        {"gd", {{11, 0}, {12, 1}, {19, 2}, {0, 3}}},
        {"ro", {{0, 1}, {101, 1}, {20, 2}}},
        {"lt", {{21, 0}, {30, 1}, {12, 1}, {22, 2}}},
        {"cs", {{4, 1}, {22, 2}}},
        {"pl", {{1, 0}, {21, 2}, {102, 1}, {13, 2}}},
        {"sl", {{101, 0}, {202, 1}, {4, 2}, {5, 3}}},
        {"ga", {{6, 2}, {7, 3}, {11, 4}}},
        {"ar", {{0, 5}, {103, 2}, {99, 3}, {102, 4}}},
        {"mt", {{0, 1}, {101, 1}, {11, 2}, {20, 3}}},
        {"is", {{21, 0}, {111, 1}}},
        {"br", {{21, 0}, {71, 4}, {22, 1}, {9, 2}, {99, 4}, {2'000'000, 3}, {0, 4}}},
        {"cy", {{0, 0}, {6, 4}, {4, 5}}}};
    for (const auto& [language, indices] : cases) {
        const PluralRule rule = PluralRule::Of(CultureInfo(language));
        for (const auto& [count, index] : indices)
            EXPECT_EQ(rule.GetPluralFormIndex(count), index) << language << " " << count;
    }
}

TEST_F(Localization, ALanguageThatCannotBeLoadedGivesWayToEnglish) {
    std::vector<std::string> failed;
    // Collects the culture that was asked for, so the list below holds de, fr and sv and not the
    // English that replaced them.
    Texts().OnLocalizationFailed.AddListener(this,
                                             [&](const CultureInfo& culture) { failed.push_back(culture.Name()); });
    // The three failures differ: a nested object where a text belongs, a file that is not JSON,
    // and, for sv, no file written at all.
    Write("de", R"({"a": {"nested": 1}})");
    Write("fr", "{junk");
    for (const char* language : {"de", "fr", "sv"}) {
        LocalizationPrefs::SetLanguage(CultureInfo(language));
        EXPECT_TRUE(Load(language));
        // The parts are joined with dots into the key "ui.common.ok".
        EXPECT_EQ(Texts().GetString("ui", "common", "ok"), "OK");
        // The saved language is changed to English as well, so that the next start does not ask
        // for the broken one again.
        EXPECT_EQ(LocalizationPrefs::Language().Name(), "en");
        EXPECT_TRUE(TakeError("Fallback to english"));
    }
    EXPECT_THAT(failed, ElementsAre("de", "fr", "sv"));
    TakeErrors();
}

TEST_F(Localization, WithoutEnglishTheLoadStillEnds) {
    // With no Swedish texts and a broken English file, the fallback fails too. The load has to
    // report false at that point; trying English again would go round in circles.
    Write("en", "{junk");
    EXPECT_FALSE(Load("sv"));
    EXPECT_FALSE(Texts().IsLoaded());
    EXPECT_TRUE(TakeError("Game not bootable"));
    TakeErrors();
}

TEST_F(Localization, BadTextsAreReportedAndNeverThrow) {
    std::vector<std::string> missing;
    // Stores a copy of the key, since a string_view may not stay valid after the callback returns.
    Service<MissingTexts>().OnMissingKey.AddListener(this, [&](std::string_view key) { missing.emplace_back(key); });
    Write("en", R"({"two": "{0} of {1}", "open": "{0", "one": "cat"})");
    Load("en");

    EXPECT_EQ(Texts().FormatString("two", 1.5f, "x"), "1.5 of x");
    // One argument for two placeholders: the caller gets a description of the mistake as its text,
    // with the key, the pattern and the arguments, and no exception.
    EXPECT_EQ(Texts().FormatString("two", 7), "Invalid format for key: two - {0} of {1} with 7 as argument.");
    EXPECT_EQ(Texts().FormatString("open", 1, 2), "Invalid format for key: open - {0 with 1 & 2 as arguments.");
    // English needs two forms and this text has one, so that one is used for 3 and the lack is
    // logged. It is the third error counted below, after the two format errors.
    EXPECT_EQ(Texts().GetPluralForm("one", 3), "cat");
    EXPECT_EQ(TakeErrors().size(), 3u);

    EXPECT_EQ(Texts().FormatString("absent", 1), "");
    // Asking with a default, or for the name of no power at all, is not a missing text. The list
    // below therefore holds "absent" alone.
    EXPECT_EQ(Texts().GetOrDefault("optional", "x"), "x");
    EXPECT_EQ(LocalizationHelper::GetBoardPowerName(HoverboardPowerType::None), "");
    EXPECT_THAT(missing, ElementsAre("absent"));
}

TEST_F(Localization, LabelsFollowTheLanguage) {
    // In the raw string the doubled backslash is JSON for a single one, so the text holds a
    // backslash and an n, not a line break. RichTextLocalized turns the two into a line break, and
    // UILocalized shows them as they stand.
    Write("en", R"({"hi": "Hi\\nthere", "bye": "Bye"})");
    Write("de", R"({"hi": "Hallo", "bye": "Ade"})");
    Node* root = Spawn(R"(
children:
  Rich: {Text: {}, RichTextLocalized: {key: hi}}
  Plain: {Text: {}, UILocalized: {key: hi}}
  Bound: {Text: {}, RichTextLocalized: {key: hi}}
  Number: {Text: {}, NumberLocalized: {}}
)");
    // Reads the labels in the order of the children above: Rich, Plain, Bound, Number.
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const Text* text : root->GetComponentsInChildren<Text>(true)) texts.push_back(text->GetText());
        return texts;
    };
    auto* bound = root->Find("Bound")->GetComponent<RichTextLocalized>();
    // The function takes the place of the label's key and is asked again when the language
    // changes, which is how "Bye!" becomes "Ade!". A finished string would have stayed English.
    bound->SetText([] { return Texts().GetString("bye") + "!"; });
    // The value is beyond 32 bits, so a narrower type on the way would show up in the label.
    root->GetComponentInChildren<NumberLocalized>()->SetValue(5'000'000'000, "x{0}");

    Load("en");
    EXPECT_THAT(shown(), ElementsAre("Hi\nthere", "Hi\\nthere", "Bye!", "x5,000,000,000"));
    // The language changes while the labels are inactive. They have to catch up when they are
    // switched on again, or they would still show English.
    root->SetActive(false);
    Load("de");
    root->SetActive(true);
    EXPECT_THAT(shown(), ElementsAre("Hallo", "Hallo", "Ade!", "x5.000.000.000"));
    // Drops the function, after which the label goes back to its own key, "hi".
    bound->Clean();
    bound->UpdateText();
    EXPECT_EQ(shown()[2], "Hallo");
}

TEST_F(Localization, TimersShowTheirLeadingUnitsWithNoTrailingSpace) {
    using namespace TimeFormatter;
    Load("en");
    const SimpleTimeFormat all = SimpleTimeFormat::DaysHoursMinutes | SimpleTimeFormat::Seconds;
    EXPECT_EQ(FormatTimeSimple({1, 2, 3, 4}, all), "1d 2h 3m 4s");
    EXPECT_EQ(FormatTimeSimple({0, 6, 4}, all), "6m");
    // Days that the format does not show are folded into the hours: 2 * 24 + 3 = 51. The zero
    // minutes are left out, along with the space before them.
    EXPECT_EQ(FormatTimeSimple({2, 3, 0, 0}, SimpleTimeFormat::HoursMinutes), "51h");
    // A negative span gives an empty text.
    EXPECT_EQ(FormatTimeSimple(TimeSpan::MinValue(), all), "");
    // The 2 limits how many units are shown, and a zero unit does not use up a place: no hours, so
    // the minutes come second and the seconds are dropped.
    EXPECT_EQ(FormatTimeShowNumbers({1, 0, 3, 4}, 2), "1d 3m");
    EXPECT_EQ(FormatTimeShowNumbers({0, 0, 45}, 2), "45s");

    std::string text = "old";
    // Compares the text of two moments. Both read "2h 3m", so there is nothing new to show: the
    // result is false and the text is emptied, even of what it held before. One second past the
    // full minute, in the next call, the text does change.
    EXPECT_FALSE(TryFormatTimeShowNumbers({2, 3, 59}, {2, 3, 1}, text, 2));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(TryFormatTimeShowNumbers({2, 3, 0}, {2, 2, 59}, text, 2));
    EXPECT_EQ(text, "2h 2m");
    EXPECT_EQ(Texts().FormatDateSimplified({2027, 3, 5}), "March 5");
}

TEST_F(Localization, HelpersComposeKeysAndFallBack) {
    using namespace LocalizationHelper;
    // The keys show how the helpers build theirs. The city's name is looked up in lower case and
    // its flavour text as given, and the dot in "a.b" becomes an underscore, since dots separate
    // the parts of a key.
    Write("en", R"({"cities.newyork.name": "NY", "cities.newYork.flavorText": "Busy", "trophies.a_b.name": "Cup",
        "characters.odo.name": "Odo", "characters.odo.pit": "Pit", "ui.rewardDetails.characterOutfitFormat": "{0} in {1}",
        "currencies.Hat.rewardSubtitle": "{0} for {1}", "currencies.Keys.rewardText": "{0} keys", "ui.run.CityDropdown": "",
        "missions.Jump_SingleRun.description": "Jump {0}", "loadingTips.tip_03.tip": "Duck", "loadingTips.tip_04.user": "Odo"})");
    Load("en");
    // Some rows join two results, so that an empty one shows as nothing added: Tickets have no
    // name key, and tip 4 has a user but no tip, which leaves its user out. With an amount of 0
    // the placeholder stays in the text. The city's dropdown key counts as present although its
    // text is empty, while the daily challenge gets its general key.
    const std::pair<std::string, const char*> cases[] = {
        {GetCityName("newYork") + GetCityFlavourText("newYork"), "NYBusy"},
        {GetTrophyName("a.b"), "Cup"},
        {GetTokenCollectToUnlockText(CurrencyType::Hat, 1200, "odo", "pit"), "1,200 for Odo in Pit"},
        {GetReviveBonusName({RewardType::Currency, "Keys", 0}), "{0} keys"},
        {GetShortenCurrencyValue({RewardType::Currency, "Keys", 1234}), "1.234K keys"},
        {ShortenValue(999) + " " + ShortenValue(1000) + " " + ShortenValue(2'500'000), "999 1K 2.5M"},
        {GetMissionDescription(MissionTarget::Jump, MissionCondition::SingleRun, 1000, Color::White),
         "Jump <color=#FFFFFFFF>1,000</color>"},
        {GetChallengeDropdownKey(ChallengeKind::City, "x"), "ui.run.CityDropdown"},
        {GetChallengeDropdownKey(ChallengeKind::Daily, "x"), "ui.run.dropdownDailyChallengeReward"},
        {GetCurrencyNameKey(CurrencyType::HeadStarts) + GetCurrencyNameKey(CurrencyType::Tickets),
         "products.headStarts.name"},
        {GetLoadingTip(3).first + GetLoadingTip(4).second, "Duck"},
        {GetWeekDayEntry(DayOfWeek::Saturday), "glyphyWeekend"}};
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// A number that English keeps on one line with its noun ("5 gifts", with a no-break space) is kept so in every
// language that writes a space there, so that no line ends between the two.
TEST_F(Localization, ANumberKeptWithItsNounInEnglishIsKeptWithItInEveryLanguage) {
    const std::string kept = "}\u00a0";  // The end of a placeholder, and a no-break space.
    const TextTable english = TextFiles::MergeSources("en");
    std::vector<std::string> problems;
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        const TextTable texts = TextFiles::MergeSources(language);
        for (const auto& [key, englishText] : english) {
            const auto found = texts.find(key);
            // A text that this language lacks is passed over here, as this test is about spacing
            // alone.
            if (found == texts.end()) continue;
            // Visits each kept placeholder in the text, with "at" standing on its closing brace.
            for (size_t at = englishText.find(kept); at != std::string::npos; at = englishText.find(kept, at + 1)) {
                const size_t open = englishText.rfind('{', at);
                const std::string placeholder = englishText.substr(open, at + 1 - open);
                // Looks for an ordinary space after the same placeholder. A language that writes
                // no space there, or a no-break one, passes.
                if (found->second.find(placeholder + " ") != std::string::npos) {
                    problems.push_back(
                        fmt::format("{}: {} breaks after {}: {}", language, key, placeholder, found->second));
                }
            }
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
    // Makes sure that English still holds such a pair. Without one the loops above would find
    // nothing to compare and the test would pass empty.
    EXPECT_THAT(english.at("ui.calendar.mega_reward_unclaimed"), testing::HasSubstr("{0}\u00a0gifts"));
}

// Where English names the track's power-ups, the score booster or the single-use boosts, these languages name each by
// a word of its own, and the power-ups' word names nothing else.
TEST_F(Localization, TheKindsOfItemsAreNamedApartAndEachAlwaysAlike) {
    // Returns a check that owns its compiled pattern, so the pattern is built once and not for
    // each text.
    const auto mentions = [](const char* pattern) {
        return [english = std::regex(pattern, std::regex::icase)](const std::string& text) {
            return std::regex_search(text, english);
        };
    };
    const auto powerUps = mentions("power-?ups?");
    const auto scoreBoosters = mentions("score boosters?");
    // Boosts, a boost or boosters, other than a score or token booster.
    const auto boosts = [](const std::string& text) {
        static const std::regex named("(score|token) boosters?", std::regex::icase);
        static const std::regex boost("\\bboost(s|ers?)?\\b", std::regex::icase);
        // The named boosters are cut out before the search. "Score Booster" leaves nothing to
        // find, while "Score boosters and boosts" still leaves "boosts".
        return std::regex_search(std::regex_replace(text, named, ""), boost);
    };
    using Names = std::function<bool(const std::string&)>;
    // "impuls" is a stem, so that different endings of the word count. The power-ups must stay
    // first in each list, because the reverse check below takes its word from the front.
    const std::vector<std::pair<Names, std::string>> spanish = {
        {powerUps, "potenciador"}, {scoreBoosters, "refuerzo"}, {boosts, "impuls"}};
    const std::pair<std::string_view, std::vector<std::pair<Names, std::string>>> glossaries[] = {
        {"es", spanish},
        {"es-mx", spanish},
        {"id", {{powerUps, "power-up"}, {scoreBoosters, "penguat skor"}, {boosts, "penguat"}}},
    };
    const TextTable english = TextFiles::MergeSources("en");
    std::vector<std::string> problems;
    for (const auto& [language, terms] : glossaries) {
        const TextTable texts = TextFiles::MergeSources(language);
        for (const auto& [key, englishText] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) continue;
            std::string text = found->second;
            // Lowers byte by byte, which is enough because the words searched for are plain ASCII.
            // The unsigned parameter matters: std::tolower is undefined for the negative values
            // that bytes of accented letters can have as char.
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
            for (const auto& [names, word] : terms) {
                if (names(englishText) && text.find(word) == std::string::npos) {
                    problems.push_back(fmt::format("{}: {} lacks \"{}\": {}", language, key, word, found->second));
                }
            }
            // The other direction: where English has no power-up, the language's word for it must
            // not appear. The other two terms are checked in one direction alone.
            const std::string& powerUpWord = terms.front().second;
            if (text.find(powerUpWord) != std::string::npos && !powerUps(englishText)) {
                problems.push_back(fmt::format("{}: {} names no power-up: {}", language, key, found->second));
            }
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

// A Japanese text that speaks politely keeps to it to its end, and the notices that ask the player back or explain a
// challenge speak politely as the screens around them do. Calls to action and the crew's own words may be plain.
TEST_F(Localization, JapaneseNoticesKeepOnePoliteRegister) {
    const std::regex polite("です|ます|ました|ません|ください|ましょう");
    // A plain ending at the end of a sentence: "よ", "ね" or a plain "let's", as "受け取ろう", but not the "よ" of a
    // polite "ますよ".
    const std::regex plain("(す)?([おこごそぞとどのぼもよろ]う|よ|ね)(?=。|！|？|$)");
    // One plain ending is enough. The first group is set when a "す" stands before the ending, as
    // in "ますよ", and such a match is polite, so the search goes on to the next sentence.
    const auto speaksPlainly = [&](const std::string& text) {
        for (auto match = std::sregex_iterator(text.begin(), text.end(), plain); match != std::sregex_iterator();
             ++match) {
            if (!(*match)[1].matched) return true;
        }
        return false;
    };
    const TextTable texts = TextFiles::MergeSources("ja");
    std::vector<std::string> problems;
    for (const auto& [key, text] : texts) {
        // Reports a text that mixes the two registers. One that is plain throughout is allowed
        // here.
        if (std::regex_search(text, polite) && speaksPlainly(text)) problems.push_back(key + ": " + text);
    }
    // These notices are held to more: they must contain a polite ending and no plain one. A key
    // that is renamed makes at() throw, so this list has to follow the texts.
    for (const char* key : {"calendars.firstWeek.subtitle", "calendars.regular.subtitle",
                            "ui.popups.offlineEarningsText", "ui.challengeCity.about02", "ui.challengeInfo.body",
                            "ui.expedition.started", "ui.snowfall.started", "ui.expedition.howTo.tripText"}) {
        const std::string& text = texts.at(key);
        if (!std::regex_search(text, polite) || speaksPlainly(text)) problems.push_back(std::string(key) + ": " + text);
    }
    EXPECT_THAT(problems, testing::IsEmpty());
    EXPECT_THAT(texts.at("ui.expedition.howTo.tripText"), testing::Not(testing::HasSubstr("ペルーで走ります")))
        << "says where the challenge is held, not that it runs";
}

TEST_F(Localization, TextSourcesMergeAndMayNotDisagree) {
    // Nested maps and dotted keys end up as the same flat keys. "ui.common.ok" stands in both
    // files with the same words, which is allowed.
    Resources::AddFile("texts/sv/a.yaml", "ui: {common: {ok: Okej}, run.go: Spring}");
    Resources::AddFile("texts/sv/b.yaml", "ui.common: {ok: Okej, no: Nej}");
    EXPECT_EQ(TextFiles::MergeSources("sv"),
              (TextTable{{"ui.common.no", "Nej"}, {"ui.common.ok", "Okej"}, {"ui.run.go", "Spring"}}));
    // Gives "ui.run.go" a second, different text. The error names the file and line of the later
    // source, so a translator can find it.
    Resources::AddFile("texts/sv/c.yaml", "ui.run.go: Kuta");
    TextFiles::MergeSources("sv");
    EXPECT_TRUE(TakeError("texts/sv/c.yaml:1"));
}

}  // namespace
}  // namespace Quarn::Corvane
