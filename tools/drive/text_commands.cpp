#include <nlohmann/json.hpp>

#include "drive/command.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

/// The last address handed to the browser, the clipboard, or a file of the data folder; empty when there is none.
std::string ReadSource(const std::string& source) {
    auto* ui = dynamic_cast<RecordingSystemUi*>(&Platform::Current().Ui());
    if (source == "url") return ui && !ui->openedUrls.empty() ? ui->openedUrls.back() : "";
    if (source == "clipboard") return Platform::Current().Ui().Clipboard();
    const std::filesystem::path file = Platform::Current().DataFolder() / source;
    if (!Files::Exists(file)) return "";
    // A profile file holds its model as text, which is easier to test unescaped.
    std::string text = Files::ReadAll(file);
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object() && document.contains("data") && document["data"].is_string()) return document["data"];
    return text;
}

void ExpectText(Driver& driver, const DriveArguments& words) {
    if (words[1] != "has" && words[1] != "lacks") throw std::invalid_argument("expected has or lacks");
    const bool wanted = words[1] == "has";
    const double seconds = words.size() > 3 ? ParseNumber(words[3], 0, 3600) : 2.0;
    const auto holds = [&] { return (ReadSource(words[0]).find(words[2]) != std::string::npos) == wanted; };
    if (!driver.WaitUntil(holds, seconds)) {
        throw DriveError(fmt::format("{} {} \"{}\": it is \"{}\"", words[0], wanted ? "lacks" : "has", words[2],
                                     ReadSource(words[0])));
    }
}

const DriveCommand commands[] = {
    {"expect-text SOURCE has|lacks TEXT [SECONDS]",
     "runs frames until url (the last opened), clipboard or a file of the data folder holds the text, or not",
     ExpectText},
};

}  // namespace
}  // namespace Quarn::Corvane
