#include "engine/text/font.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/text/font_face.h"

namespace Quarn {
namespace {

struct DefaultFont {
    Ref<Font> font = Resources::Load<Font>("fonts/default");
};

}  // namespace

QUARN_DESCRIBE(Font) { QUARN_FIELD(_family, Required); }

Font* Font::Default() { return Service<DefaultFont>().font; }

FontFace& Font::Face() const { return FontFace::Find(_family); }

bool Font::HasCharacter(char32_t character) const { return Face().FindGlyph(character) != nullptr; }

void Font::AddBlankGlyph(char32_t character, float advance) {
    // Converts 64ths of an em to em: 32 becomes 0.5.
    Face().AddBlankGlyph(character, advance / FontFace::TexelsPerEm);
    Service<FallbackFonts>().OnChanged.Raise();
}

void FallbackFonts::Add(const Font* font) {
    if (!font) return;
    _faces.push_back(&font->Face());
    OnChanged.Raise();
}

void FallbackFonts::Remove(const Font* font) {
    // A null font searches for a null face, which Add never stores, so nothing is removed. Of a
    // face added twice, only the first entry goes.
    const auto face = std::ranges::find(_faces, font ? &font->Face() : nullptr);
    if (face == _faces.end()) return;
    _faces.erase(face);
    OnChanged.Raise();
}

void FallbackFonts::SetStandIn(const Font& font, const Font* standIn) {
    if (standIn) {
        _standIns[&font.Face()] = &standIn->Face();
    } else if (!_standIns.erase(&font.Face())) {
        return;
    }
    OnChanged.Raise();
}

FontFace& FallbackFonts::FaceOf(const Font& font) const {
    const auto found = _standIns.find(&font.Face());
    return found == _standIns.end() ? font.Face() : *found->second;
}

QUARN_DESCRIBE(TextStyle) {
    QUARN_FIELD(font);
    QUARN_FIELD(size);
    QUARN_FIELD(color);
    QUARN_FIELD(letterSpacing);
    QUARN_FIELD(lineHeight);
    QUARN_FIELD(outline);
    QUARN_FIELD(outlineColor);
    QUARN_FIELD(shadow);
    QUARN_FIELD(shadowBlur);
    QUARN_FIELD(shadowColor);
}

}  // namespace Quarn
