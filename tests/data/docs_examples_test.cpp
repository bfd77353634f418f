/*
 * Loads every YAML example of the guides as if it were a resource file. DocsExamples cuts the
 * fenced blocks out of the Markdown files, and the test registers each under a name of its own,
 * loads it and reports a failure by guide and line.
 */
#include <fstream>
#include <sstream>

#include "engine/resources/resources.h"
#include "platform/packaged_files.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

namespace fs = std::filesystem;

struct Example {
    std::string where;  ///< The guide and the line where the example starts.
    std::string text;
};

/// Every fenced YAML block of the guides beside the data folder.
std::vector<Example> DocsExamples() {
    // canonical resolves links and "..", so the parent is the real folder that holds both data and
    // guides.
    const fs::path docs = fs::canonical(PackagedFiles::Root()).parent_path() / "docs";
    std::vector<Example> examples;
    for (const fs::directory_entry& entry : fs::directory_iterator(docs)) {
        if (entry.path().extension() != ".md") continue;
        std::ifstream file(entry.path());
        std::string line;
        std::optional<Example> open;
        for (int number = 1; std::getline(file, line); ++number) {
            if (!open && line == "```yaml") {
                open = Example{fmt::format("{}:{}", entry.path().filename().string(), number + 1), {}};
            } else if (open && line.starts_with("```")) {
                examples.push_back(std::move(*open));
                open.reset();
            } else if (open) {
                open->text += line + '\n';
            }
        }
    }
    return examples;
}

using DocsExamplesTest = EngineTest;

TEST_F(DocsExamplesTest, EveryExampleOfTheGuidesLoads) {
    const std::vector<Example> examples = DocsExamples();
    // Without a lower bound the test would pass when no example is found.
    ASSERT_GE(examples.size(), 10u);
    for (size_t index = 0; index < examples.size(); ++index) {
        // The index keeps the names apart, as the guides' examples have none.
        const std::string name = fmt::format("docs_example_{}.yaml", index);
        Resources::AddFile(name, examples[index].text);
        try {
            Resources::LoadAnything(*Resources::FindFile(name));
        } catch (const std::exception& error) {
            ADD_FAILURE() << examples[index].where << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace Quarn
