#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

struct TextFileContent {
    std::string Filename;  ///< Without folder or extension.
    std::string Text;
};

/// Text files among the game's data, by id.
class IResources {
public:
    virtual ~IResources() = default;

    /// Both texts are empty when there is no such file.
    virtual TextFileContent ReadAllText(std::string_view id) const = 0;
    /// All below the folder, in order of id.
    virtual std::vector<TextFileContent> ReadAllTextForAllTextAssets(std::string_view folder) const = 0;
    /// Frees the loaded assets that nothing refers to; returns how many.
    virtual int UnloadUnusedAssets() = 0;
};

class ResourcesWrapper final : public IResources {
public:
    TextFileContent ReadAllText(std::string_view id) const override;
    std::vector<TextFileContent> ReadAllTextForAllTextAssets(std::string_view folder) const override;
    int UnloadUnusedAssets() override;
};

}  // namespace Quarn::Corvane
