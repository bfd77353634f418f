#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace Quarn {

class FontFace;

/// An installed font, named by a fontconfig pattern: `{type: Font, family: "Noto Sans:bold"}`.
class Font : public Asset {
    QUARN_OBJECT(Font, Asset)

public:
    /// The asset fonts/default.
    static Font* Default();

    FontFace& Face() const;
    bool HasCharacter(char32_t character) const;
    /// Makes a character that the font lacks show as empty space. `advance` is in 64ths of an em.
    void AddBlankGlyph(char32_t character, float advance);

private:
    std::string _family;
};

/// The service that lists the fonts to try, in order, for a character that a text's own font lacks. After them come the
/// installed Noto fonts, so the list matters where languages draw one character differently.
class FallbackFonts {
public:
    void Add(const Font* font);
    void Remove(const Font* font);
    std::span<FontFace* const> Faces() const { return _faces; }
    /// A face that texts of `font` draw with in its place, where the font's own letters would stand beside those of
    /// another script in one line; none gives the font back.
    void SetStandIn(const Font& font, const Font* standIn);
    FontFace& FaceOf(const Font& font) const;

    /// Any text may now need other glyphs.
    Event<> OnChanged;

private:
    std::vector<FontFace*> _faces;
    std::map<const FontFace*, FontFace*> _standIns;
};

/// The look that many texts share. Lengths other than the size are in em, so they scale with the text.
class TextStyle : public Asset {
    QUARN_OBJECT(TextStyle, Asset)

public:
    Ref<Font> font;  ///< The default font when empty.
    float size = 56.0f;
    Color color;
    float letterSpacing = 0.0f;
    float lineHeight = 1.15f;
    float outline = 0.0f;  ///< With half the shadow's blur, at most 0.2.
    Color outlineColor = Color::Black;
    Vector2 shadow{0.0f};  ///< Its offset. It has the shape of the outline.
    float shadowBlur = 0.0f;
    Color shadowColor = Color::Black;
};

}  // namespace Quarn
