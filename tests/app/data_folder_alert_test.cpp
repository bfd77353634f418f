/*
 * Checks what the player is told when the platform cannot use its data folder. Each case starts a
 * platform on a folder that is bound to fail, passes the exception on to a recording user
 * interface and compares the alert with the wording for the culture. The folders lie below a plain
 * file, are held by a running platform or forbid writing.
 */
#include "app/startup/data_folder_alert.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The alert of a game that could not start on the folder, or none when it started.
std::optional<Alert> AlertOfAStartOn(const fs::path& folder, std::string_view culture) {
    try {
        Platform platform({.dataFolder = folder});
        return std::nullopt;
    } catch (const DataFolderException& error) {
        RecordingSystemUi ui;
        SayWhyTheGameCannotStart(error, ui, culture);
        EXPECT_EQ(ui.alerts.size(), 1u);
        // The expectation above does not stop the test, so at() is used: it throws if no alert was
        // recorded.
        return ui.alerts.at(0);
    }
}

TEST(DataFolderAlert, SaysWhyTheGameCannotStartAndNamesTheFolderInThePlayersLanguage) {
    const TemporaryFolder root;
    Files::WriteAtomically(root.Path() / "a file", "");
    struct Case {
        fs::path folder;
        std::string culture;
        std::string title;
        std::string why;
    };
    // The unknown culture xx falls back to English.
    std::vector<Case> cases = {
        {root.Path() / "a file" / "data", "en-US", "The game cannot start", "cannot save your progress"},
        {root.Path() / "a file" / "data", "de-DE", "Das Spiel kann nicht starten", "Fortschritt nicht"},
        {root.Path() / "a file" / "data", "pt-BR", "O jogo não pode ser iniciado", "salvar seu progresso"},
        {root.Path() / "a file" / "data", "xx", "The game cannot start", "cannot save your progress"},
        {root.Path() / "in use", "es-MX", "El juego no puede iniciar", "ya se está ejecutando"},
    };
    // Root writes in a folder that nobody may write in.
    if (geteuid() != 0) {
        Files::CreateFolder(root.Path() / "read-only");
        fs::permissions(root.Path() / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({root.Path() / "read-only", "en", "The game cannot start", "cannot save your progress"});
    }
    // Lives until the end of the test, which keeps its folder taken while the cases run.
    const Platform running({.dataFolder = root.Path() / "in use"});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.folder.string() + " " + test.culture);
        const std::optional<Alert> alert = AlertOfAStartOn(test.folder, test.culture);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, test.title);
        EXPECT_THAT(alert->message, HasSubstr(test.why));
        EXPECT_THAT(alert->message, HasSubstr(test.folder.string()));
        EXPECT_FALSE(alert->button.empty());
    }
    // Run as root, the test never made this folder, so the error of changing it is dropped.
    std::error_code ignored;
    fs::permissions(root.Path() / "read-only", fs::perms::owner_all, ignored);
}

}  // namespace
}  // namespace Quarn::Corvane
