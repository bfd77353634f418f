/*
 * Checks the texts of the available languages against the English ones and against the way the
 * game writes numbers. ProblemOf compares one pair of texts by plural forms, placeholders and
 * tags, and the first test tries it on fixed samples. The tests on the real files mostly gather
 * their problems in a list and fail once with the whole of it; the last one tries each text as a
 * format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>

#include "engine/resources/resources.h"
#include "foundation/text/composite_format.h"
#include "foundation/text/strings.h"
#include "localization/app_language.h"
#include "localization/culture_info.h"
#include "localization/localization_manager.h"
#include "localization/plural_rules.h"
#include "localization/text_files.h"
#include "serialization/settings/settings.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view English = "en";

// Only the first character of the setting counts, and an empty setting means a comma.
char PluralDelimiter() {
    const std::string delimiter = Settings::Fetch<LocalizationSettings>()->PluralizationDelimiter;
    return delimiter.empty() ? ',' : delimiter.front();
}

std::vector<std::string> AllMatches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        found.push_back(match->str());
    }
    // Sorted because a translation may put placeholders and tags in another order than English;
    // comparing the lists then ignores order.
    std::ranges::sort(found);
    return found;
}

/// Placeholders such as {0} or {1:n0}, each once.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+[^{}]*\})");
    std::vector<std::string> found = AllMatches(text, placeholder);
    // unique drops only equal neighbours, so it relies on the sorting in AllMatches. Repeats must
    // not count, as a language with three plural forms may write {0} three times where English
    // writes it once.
    found.erase(std::ranges::unique(found).begin(), found.end());
    return found;
}

/// Rich-text tags, as often as they occur.
std::vector<std::string> Tags(const std::string& text) {
    static const std::regex tag(R"(<[^<>]+>)");
    return AllMatches(text, tag);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator = " ") {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : std::string(separator)) + part;
    return parts.empty() ? "none" : joined;
}

/// What is wrong with one text of a language beside its English original; empty when nothing is.
std::string ProblemOf(const std::string& english, const std::string& text, const PluralRule& rule, char delimiter) {
    // The first check that fails is returned, so a text with several mistakes shows them one at a
    // time.
    const std::vector<std::string> englishForms = StringUtility::Split(english, delimiter);
    const std::vector<std::string> forms = StringUtility::Split(text, delimiter);
    if (englishForms.size() == 1 && forms.size() > 1) {
        return fmt::format("has plural forms (parted by \"{}\") where English has none", delimiter);
    }
    // The count comes from the language's rule, not from English: beside "One coin;{0} coins"
    // Russian needs three forms and Japanese one, which then holds no delimiter.
    if (englishForms.size() > 1 && std::ssize(forms) != rule.PluralForms) {
        return fmt::format("has {} plural forms where the language takes {}", forms.size(), rule.PluralForms);
    }
    // Compared over the whole text and not form by form, since English may spell out a number in
    // one form: "One coin;{0} coins" agrees with "{0}枚".
    if (Placeholders(english) != Placeholders(text)) {
        return fmt::format("has the placeholders {} where English has {}", Join(Placeholders(text)),
                           Join(Placeholders(english)));
    }
    // A form may follow any of the English forms, which can differ in their tags.
    for (const std::string& form : forms) {
        if (std::ranges::none_of(englishForms, [&](const std::string& e) { return Tags(e) == Tags(form); })) {
            return fmt::format("has the tags {} where English has {}", Join(Tags(form)), Join(Tags(englishForms[0])));
        }
    }
    return {};
}

TEST(TranslationChecks, CatchWhatATranslationGetsWrong) {
    const PluralRule two = PluralRule::Of(CultureInfo("de"));
    const PluralRule three = PluralRule::Of(CultureInfo("ru"));
    const PluralRule one = PluralRule::Of(CultureInfo("ja"));
    // An empty last column means that the pair has no problem. The lists in the messages are
    // sorted, so "</b>" comes before "<b>".
    const std::tuple<const char*, const char*, const PluralRule*, const char*> cases[] = {
        {"{0} coins", "{0} Münzen", &two, ""},
        {"One coin;{0} coins", "{0} монета;{0} монеты;{0} монет", &three, ""},
        {"One coin;{0} coins", "{0}枚", &one, ""},
        {"<b>{0}</b> left", "Noch <b>{0}</b>", &two, ""},
        {"One coin;{0} coins", "Eine Münze;{0} Münzen;x", &two, "has 3 plural forms where the language takes 2"},
        {"One coin;{0} coins", "{0} монета;{0} монет", &three, "has 2 plural forms where the language takes 3"},
        {"Coins", "Münzen;Münze", &two, "has plural forms (parted by \";\") where English has none"},
        {"{0} of {1}", "{0} von {2}", &two, "has the placeholders {0} {2} where English has {0} {1}"},
        {"{0} coins", "Münzen", &two, "has the placeholders none where English has {0}"},
        {"{0:n0} coins", "{0} Münzen", &two, "has the placeholders {0} where English has {0:n0}"},
        {"<color=#1470d0>Terms</color>", "<color=#1470D0>AGB</color>", &two,
         "has the tags </color> <color=#1470D0> where English has </color> <color=#1470d0>"},
        {"<b>Go</b>", "<b>Los", &two, "has the tags <b> where English has </b> <b>"},
    };
    for (const auto& [english, text, rule, problem] : cases) {
        EXPECT_EQ(ProblemOf(english, text, *rule, ';'), problem) << text;
    }
}

using Languages = EngineTest;

/// Every language holds, file by file, exactly the keys of English, with the same placeholders and tags, and with
/// the plural forms of its own rule.
TEST_F(Languages, TranslateEveryEnglishTextAndNothingElse) {
    const char delimiter = PluralDelimiter();
    const std::string englishFolder = "texts/en/";
    std::vector<std::string> problems;
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        const PluralRule rule = PluralRule::Of(CultureInfo(language));
        const std::string folder = fmt::format("texts/{}/", language);
        // Each file that has an English counterpart is struck from this list; what is left at the
        // end has no original.
        std::vector<std::string> ids = TextFiles::SourceIds(language);

        for (const std::string& englishId : TextFiles::SourceIds(English)) {
            // The English folder is cut off and the language's put in its place: "texts/en/shop"
            // becomes "texts/de/shop".
            const std::string id = folder + englishId.substr(englishFolder.size());
            TextTable englishTexts;
            TextTable texts;
            TextFiles::AddSource(englishId, englishTexts);
            // erase returns how many ids it removed, so zero means that the language lacks the
            // file. Its keys are then skipped rather than reported one by one.
            if (std::erase(ids, id) == 0) {
                problems.push_back(fmt::format("{}.yaml is missing: translate {}.yaml", id, englishId));
                continue;
            }
            TextFiles::AddSource(id, texts);
            for (const auto& [key, english] : englishTexts) {
                const auto found = texts.find(key);
                if (found == texts.end()) {
                    problems.push_back(fmt::format("{}.yaml: {} is missing (English: \"{}\")", id, key, english));
                } else if (const std::string problem = ProblemOf(english, found->second, rule, delimiter);
                           !problem.empty()) {
                    problems.push_back(fmt::format("{}.yaml: {} {}", id, key, problem));
                }
            }
            for (const auto& [key, text] : texts) {
                if (!englishTexts.contains(key)) {
                    problems.push_back(fmt::format("{}.yaml: {} is not in {}.yaml", id, key, englishId));
                }
            }
        }
        for (const std::string& id : ids) {
            problems.push_back(fmt::format("{}.yaml has no English original in {}", id, englishFolder));
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Join(problems, "\n");
}

/// A number written out in a text, such as 15,000, reads as the game writes numbers in that language: the same
/// group separator, and a space that never breaks the number over two lines.
TEST_F(Languages, WriteNumbersAsTheGameDoes) {
    // Group 2 is the number: one to three digits, then separators each followed by three digits.
    // Group 1 takes the character before it, as this regex dialect has no lookbehind, and so keeps
    // a match from starting inside a longer number. The separators are alternatives and not a
    // bracket class because the last two take several bytes in UTF-8.
    static const std::regex grouped(R"((^|[^\d.,])(\d{1,3}(?:(?: |\.|,|\xC2\xA0|\xE2\x80\xAF)\d{3})+)(?!\d))");
    std::vector<std::string> problems;
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        const CultureInfo culture(language);
        for (const auto& [key, text] : TextFiles::MergeSources(language)) {
            for (auto match = std::sregex_iterator(text.begin(), text.end(), grouped); match != std::sregex_iterator();
                 ++match) {
                const std::string written = (*match)[2].str();
                std::string digits;
                std::ranges::copy_if(written, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
                // An English text with "15.000" gives the digits 15000, which the game writes as
                // "15,000", so the text is reported.
                const std::string expected = culture.FormatNumber(std::stoll(digits));
                if (written != expected) {
                    problems.push_back(
                        fmt::format("{}: {} writes {} where the game writes {}", language, key, written, expected));
                }
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Join(problems, "\n");
}

/// A Korean count and the counter or noun that it leads to, as "한 번만" or "이번 주", are one thing to read, which a
/// line never ends between: a space that does not break joins them.
TEST_F(Languages, KeepAKoreanCountWithItsCounter) {
    // The number word must start the text or follow an ASCII character. Bytes of Korean letters in
    // UTF-8 lie above 7f, so a longer word that merely ends in "한" does not match. A no-break
    // space has other bytes than the plain one here, so joined pairs pass.
    static const std::regex count(
        "(^|[\\x01-\\x7f])(한|두|세|네|다섯|몇|여러|첫|이번|지난|다음) (번|개|명|세트|주|단계|주머니|시간|판|장|가지)");
    std::vector<std::string> problems;
    for (const auto& [key, text] : TextFiles::MergeSources("ko")) {
        std::smatch match;
        // Finds just the first place in each text; a second one shows once the first is joined.
        if (std::regex_search(text, match, count)) {
            // The character before the number word is part of the match, so it is cut from the
            // message.
            problems.push_back(
                fmt::format("{}: \"{}\" wants a no-break space", key, match.str().substr(match[1].length())));
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Join(problems, "\n");
}

TEST_F(Languages, AreWellFormedFormats) {
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        for (const auto& [key, text] : TextFiles::MergeSources(language)) {
            // Six arguments fill the placeholders {0} to {5}.
            EXPECT_NO_THROW(CompositeFormat(text, 0, 1, 2, 3, 4, 5)) << language << ": " << key;
        }
    }
}

}  // namespace
}  // namespace Quarn::Corvane
