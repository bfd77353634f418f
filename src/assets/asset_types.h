#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace Quarn {
class Font;
}

namespace Quarn::Corvane {

/// The bytes of a .json or .txt file, or of a download.
class TextAsset : public Asset {
    QUARN_OBJECT(TextAsset, Asset)

public:
    explicit TextAsset(std::string text = {}) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

/// A face of a language's own that draws the texts of one of the game's fonts while the language is installed.
struct FontStandIn {
    QUARN_VALUE(FontStandIn)

    Ref<Quarn::Font> Font;
    Ref<Quarn::Font> StandIn;
};

/// The fonts that a language needs beside the default one.
class FontAssetConfiguration : public Asset {
    QUARN_OBJECT(FontAssetConfiguration, Asset)

public:
    std::vector<Ref<Font>> RichText_FontAssets;
    /// For a script that the game's fonts lack, where their digits and Latin letters would look foreign beside it.
    std::vector<FontStandIn> StandIns;
};

}  // namespace Quarn::Corvane
