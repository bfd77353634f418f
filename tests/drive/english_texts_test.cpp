#include "drive/english_texts.h"

#include <gmock/gmock.h>

#include <functional>

#include "app/app_managers.h"
#include "content/data/item_data.h"
#include "localization/app_language.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::Contains;
using testing::Not;

class EnglishTexts : public EngineTest {
protected:
    static LocalizationManager& Texts() { return AppManagers::Localization(); }

    bool Load(std::string_view language) { return Await(Texts().Load(CultureInfo(language))); }

    /// The message that a link shows for starting gifts that count once per account: a sentence around a plural
    /// sentence around a list of amounts, each a plural around a number, as the game builds it.
    static std::string GiftsJoined(const std::vector<std::pair<CurrencyType, int>>& gone) {
        std::string list;
        for (const auto& [type, amount] : gone) {
            const std::string item = LocalizationHelper::GetCurrencyAmountText(type, amount);
            list = list.empty() ? item : Texts().FormatString("ui.cloudSave.giftsAnd", list, item);
        }
        const std::string once =
            gone.size() > 1 ? Texts().FormatString("ui.cloudSave.giftsOnceSeveral", list)
                            : Texts().FormatText(Texts().GetPluralForm("ui.cloudSave.giftsOnce", gone[0].second), list);
        return Texts().FormatString("ui.cloudSave.joinedBody", once);
    }
};

// Each text is built by the game's formatter in every language and must read back as the English one, and never as
// the English text of another count.
TEST_F(EnglishTexts, FormattedTextsReadBackInEnglishInEveryLanguage) {
    using Build = std::function<std::string()>;
    const struct {
        const char* what;
        Build text;
        Build otherCount;  ///< What the English must not read as; none when empty.
    } cases[] = {
        {"three keys count", [] { return GiftsJoined({{CurrencyType::Keys, 3}}); },
         [] {
             return Texts().FormatString(
                 "ui.cloudSave.joinedBody",
                 Texts().FormatText(Texts().GetPluralForm("ui.cloudSave.giftsOnce", 1),
                                    LocalizationHelper::GetCurrencyAmountText(CurrencyType::Keys, 3)));
         }},
        // In some languages a gift and several read alike.
        {"one key counts", [] { return GiftsJoined({{CurrencyType::Keys, 1}}); }, {}},
        {"a list of three",
         [] {
             return GiftsJoined({{CurrencyType::Keys, 21}, {CurrencyType::Hoverboards, 1}, {CurrencyType::Keys, 2}});
         },
         [] {
             return GiftsJoined({{CurrencyType::Keys, 21}, {CurrencyType::Hoverboards, 2}, {CurrencyType::Keys, 2}});
         }},
        {"a grouped number", [] { return LocalizationHelper::GetNotificationBodySeasonHuntEnd(25000); }, {}},
        {"a grouped number in a plural",
         [] { return LocalizationHelper::GetCurrencyGainedText(CurrencyType::Coins, 8550); },
         [] { return Texts().FormatText(Texts().GetPluralForm("currencies.Coins.gained", 1), "8,550"); }},
        {"names put in",
         [] { return LocalizationHelper::GetTokenCollectToUnlockText(CurrencyType::Guitar, 1500, "odo", "pitcrew"); },
         {}},
    };
    ASSERT_TRUE(Load("en"));
    std::vector<std::pair<std::string, std::string>> english;
    for (const auto& test : cases) english.emplace_back(test.text(), test.otherCount ? test.otherCount() : "");

    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        if (language == "en") continue;
        SCOPED_TRACE(language);
        ASSERT_TRUE(Load(language));
        for (size_t index = 0; index < std::size(cases); ++index) {
            const std::string shown = cases[index].text();
            const std::vector<std::string> readings = InEnglish(shown);
            EXPECT_THAT(readings, Contains(english[index].first)) << cases[index].what << ": " << shown;
            if (!english[index].second.empty()) {
                EXPECT_THAT(readings, Not(Contains(english[index].second))) << cases[index].what << ": " << shown;
            }
        }
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Quarn::Corvane
