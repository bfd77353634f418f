/*
 * Builds and shows the alert for a data folder that cannot be used. The words come straight from
 * the packaged text files, tried from the exact culture down to English and at last from a
 * built-in copy, so no localization manager has to be running. The folder's path is added to the
 * message.
 */
#include "app/startup/data_folder_alert.h"

#include <optional>

#include "engine/resources/yaml.h"
#include "engine/text/locale.h"
#include "platform/packaged_files.h"

namespace Quarn::Corvane {
namespace {

struct Words {
    std::string title;
    std::string cannotWrite;
    std::string inUse;
    std::string quit;
};

// The last resort, when not even the packaged English file can be read.
const Words English = {
    .title = "The game cannot start",
    .cannotWrite =
        "The game cannot save your progress in its data folder. Make sure that the folder can be written "
        "to, then start the game again.",
    .inUse = "The game is already running with this data folder. Close the other game first.",
    .quit = "Quit",
};

/// The language's own file of these texts, read as it ships; nothing when it is missing or damaged.
std::optional<Words> ReadWords(std::string_view language) {
    const std::string path = "texts/" + std::string(language) + "/common.yaml";
    try {
        if (!PackagedFiles::Exists(path)) return std::nullopt;
        const Yaml texts = Yaml::Parse(PackagedFiles::ReadAll(path), path);
        const Yaml& folder = texts.At("ui").At("dataFolder");
        // All four texts or none: one that throws gives up the whole file, so the alert never
        // mixes two languages.
        return Words{.title = folder.At("title").AsString(),
                     .cannotWrite = folder.At("cannotWrite").AsString(),
                     .inUse = folder.At("inUse").AsString(),
                     .quit = texts.At("ui").At("common").At("quit").AsString()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Such as pt-br for pt-BR, then pt, then English.
Words WordsFor(std::string_view culture) {
    const std::string name = Locale::ToLower(culture);
    // For "de" there is no hyphen, find gives npos and substr returns the whole name, so the same
    // file is merely tried twice.
    for (const std::string& language : {name, name.substr(0, name.find('-'))}) {
        if (auto words = ReadWords(language)) return *std::move(words);
    }
    return ReadWords("en").value_or(English);
}

}  // namespace

Alert DataFolderAlert(const DataFolderException& error, std::string_view culture) {
    const Words words = WordsFor(culture);
    const bool isInUse = error.Why() == DataFolderException::Reason::InUse;
    // A folder in use has its own text; any other reason is told as a folder that cannot be
    // written to.
    std::string message = isInUse ? words.inUse : words.cannotWrite;
    message += "\n\n" + error.Folder().string();
    // The system's own words, which say what exactly failed.
    if (!isInUse) message += "\n" + std::string(error.what());
    return {words.title, std::move(message), words.quit};
}

void SayWhyTheGameCannotStart(const DataFolderException& error, SystemUi& ui, std::string_view culture) {
    ui.ShowAlert(DataFolderAlert(error, culture));
}

}  // namespace Quarn::Corvane
