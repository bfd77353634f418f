/*
 * Switches the app's language by tapping through the settings, the language list and the question
 * that follows, then checks the stored choice, the check marks, the labels and the flag pictures
 * against each other. Rows are named by lower-case codes such as "pt-br", while the stored culture
 * reports itself as "pt-BR", so the two forms are not interchangeable in the expectations.
 * Cancelling, closing and a broken text file must all leave English in force.
 */
#include <gmock/gmock.h>

#include "app/app_managers.h"
#include "engine/canvas/image.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "localization/app_language.h"
#include "localization/localization_manager.h"
#include "localization/text_files.h"
#include "ui/menus/settings/settings_button_widget.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAreArray;

class LanguageScreens : public PageTest {
protected:
    // Goes by way of the settings, so that escape leads back to them from the list.
    void OpenLanguages() {
        Play("open-view ui/views/910_Settings\nwait 1\ntap Language\nwait-for 913_ChangeLanguage\nwait 0.5");
    }

    /// The codes of the checked rows.
    static std::vector<std::string> Checked() {
        std::vector<std::string> codes;
        // Looks at the row of every available language instead of stopping at the first check, so
        // a mark left on the old language shows up as a second code.
        for (const std::string_view code : AppLanguage::AvailableLanguages) {
            if (Find("List").FindDescendant(code)->FindDescendant("Check")->ActiveSelf()) codes.emplace_back(code);
        }
        return codes;
    }

    // Reads the saved preference, which is a separate thing from the culture that the localization
    // manager is using.
    static std::string Stored() { return LocalizationPrefs::Language().Name(); }

    /// A node of a slice that is on screen.
    static Node& In(std::string_view slice, std::string_view name) {
        // Starts from one slice because the popup and the list beneath it both have nodes with
        // names such as Flag.
        return *Ref(Ref(Navigator().SliceManager()->GetActiveSlice(slice))->GetNode()->FindDescendant(name));
    }

    /// The id of the picture that it shows.
    static std::string Picture(Node& node) { return Ref(Ref(node.GetComponent<Image>())->GetSprite())->AssetId(); }
};

TEST_F(LanguageScreens, ListEveryLanguageInItsOwnWordsWithItsFlag) {
    OpenLanguages();
    std::vector<std::string> rows;
    std::vector<std::string> flags;
    for (Node* row : Find("Rows").Children()) {
        const auto* button = row->GetComponent<SettingsButtonWidget>();
        // Children without a button, or switched off, are not languages on offer and would upset
        // the comparison.
        if (!button || !row->ActiveSelf()) continue;
        rows.push_back(row->Name());
        flags.push_back(Picture(*row->FindDescendant("Flag")));
    }
    // Compares the order as well as the contents.
    EXPECT_THAT(rows, ElementsAreArray(AppLanguage::AvailableLanguages));
    EXPECT_EQ(flags.front(), "ui/languages/lang_en_lc");
    EXPECT_EQ(flags.at(3), "ui/languages/lang_pt-br_lc");
    EXPECT_EQ(TextOf("ja"), "日本語");
    EXPECT_EQ(TextOf("Current"), "English");
    EXPECT_THAT(Checked(), ElementsAreArray({"en"}));
}

TEST_F(LanguageScreens, AskBeforeSwitchingAndKeepTheLanguageWhenCancelled) {
    OpenLanguages();
    // Tapping the language already in use asks nothing and stays on the list.
    Play("tap en\nwait 0.5\nexpect view == 913_ChangeLanguage");

    Play("tap es\nwait-for 914_ChangeLanguagePopup\nwait 0.5");
    EXPECT_EQ(Picture(In("slice_ChangeLanguagePopup", "Flag")), "ui/languages/lang_es_cm");
    EXPECT_EQ(Ref(In("slice_ChangeLanguagePopup", "Title").GetComponentInChildren<Text>())->GetText(),
              "Change language?");
    Play("tap Cancel\nwait-until view == 913_ChangeLanguage 1\nwait 1");
    EXPECT_EQ(Stored(), "en");
    EXPECT_THAT(Checked(), ElementsAreArray({"en"}));

    // Closing the popup counts as cancelling, just like the button for it.
    Play("tap pt-br\nwait-for 914_ChangeLanguagePopup\nwait 0.5\ntap Close\nwait-until view == 913_ChangeLanguage 1");
    EXPECT_EQ(Stored(), "en");
}

TEST_F(LanguageScreens, SwitchEveryLabelAtOnceAndRememberTheChoice) {
    OpenLanguages();
    Play("tap pt-br\nwait-for 914_ChangeLanguagePopup\nwait 0.5");
    // The question names the culture as it reports itself, which finds the same picture.
    EXPECT_EQ(Picture(In("slice_ChangeLanguagePopup", "Flag")), "ui/languages/lang_pt-br_cm");
    Play("tap OK\nwait-until view == 913_ChangeLanguage 1\nwait 0.5");

    EXPECT_EQ(Stored(), "pt-BR");
    EXPECT_EQ(AppManagers::Localization().CurrentCulture().Name(), "pt-BR");
    EXPECT_THAT(Checked(), ElementsAreArray({"pt-br"}));
    // The list was open during the switch, so its labels must change in place without being opened
    // again.
    EXPECT_EQ(TextOf("Title"), "Idioma");
    EXPECT_EQ(TextOf("Current"), "Português (Brasil)");

    // The settings underneath were built in English and have to show the new language too.
    Play("key escape\nwait-until view == 910_Settings 1\nwait 0.5");
    EXPECT_EQ(TextOf("Title"), "Configurações");
    // Searches within one row, since names such as Value and Status say nothing about which
    // setting they belong to.
    const auto below = [](std::string_view row, std::string_view name) {
        return Ref(Ref(Find(row).FindDescendant(name))->GetComponent<Text>())->GetText();
    };
    EXPECT_EQ(below("Language", "Value"), "Português (Brasil)");
    EXPECT_EQ(below("Music", "Status"), "Ligado");
}

TEST_F(LanguageScreens, FallBackToEnglishWithAWarningInTheChosenLanguage) {
    // The text breaks off after a key, so it cannot be parsed as JSON and loading this language
    // fails.
    Resources::AddFile("texts/" + TextFiles::AssetId("pt-pt") + ".json", "{\"ui.settings.language\": ");
    OpenLanguages();
    // The messages that the failure will log are allowed before the tap that causes them.
    Play(
        "allow \"Fallback to english\"\nallow JSON\n"
        "tap pt-pt\nwait-for 914_ChangeLanguagePopup\nwait 0.5\ntap OK\nwait 1");
    std::vector<std::string> warnings;
    for (const Image* image : Scenes::FindAll<Image>()) {
        // Images without a sprite are skipped. The suffix finds a warning for any language, so a
        // wrong or a second one would be noticed.
        if (image->GetSprite() && image->GetSprite()->AssetId().ends_with("_warning")) {
            warnings.push_back(image->GetSprite()->AssetId());
        }
    }
    // The picture belongs to the language that was chosen, while the preference, the check mark
    // and the labels are all back to English.
    EXPECT_THAT(warnings, ElementsAreArray({"ui/languages/pt-pt_warning"}));
    EXPECT_EQ(Stored(), "en");
    EXPECT_THAT(Checked(), ElementsAreArray({"en"}));
    EXPECT_EQ(TextOf("Title"), "Language");
}

}  // namespace
}  // namespace Quarn::Corvane
