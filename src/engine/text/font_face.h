#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/kerning_table.h"
#include "engine/text/shelf_packer.h"

struct FT_FaceRec_;

namespace Quarn {

class FontFace;

/// The measurements of one character in one face.
struct Glyph {
    FontFace* face = nullptr;
    uint32_t index = 0;
    float advance = 0.0f;  ///< In em.
    int left = 0;          ///< The distance field's corner from the pen, in texels with y up.
    int bottom = 0;
    int width = 0;  ///< 0 for a blank.
    int height = 0;
    AtlasSlot slot;
};

/// An installed font. Faces are opened once and kept for the life of the process. Main thread only.
///
/// Looking a glyph up only measures it and reserves its place in the atlas. Its picture is made when something is
/// about to draw it, so a game that draws nothing pays nothing.
class FontFace {
public:
    static constexpr int TexelsPerEm = 64;
    /// How far the distance field reaches from the outline, in texels; it limits outlines and blur to a quarter em.
    static constexpr int Spread = 16;
    static constexpr int AtlasSize = 2048;

    /// The installed font that best matches a fontconfig pattern, such as "Noto Sans:bold". Throws when there is none.
    static FontFace& Find(std::string_view pattern);
    /// The glyph from the first of the installed Noto and DejaVu fonts that has it, or else a box.
    static const Glyph& InstalledGlyph(char32_t character);
    /// Every glyph that has a place in the atlas, oldest first. The list only grows.
    static const std::vector<const Glyph*>& AtlasGlyphs();

    FontFace(const std::string& file, int index);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    /// Null when the face lacks the character.
    const Glyph* FindGlyph(char32_t character);
    /// Makes a character that the face lacks show as empty space, `advance` em wide.
    void AddBlankGlyph(char32_t character, float advance);
    /// In em.
    float Kerning(const Glyph& left, const Glyph& right);
    /// The height of a capital letter, in em.
    float CapHeight() const { return _capHeight; }
    /// The glyph's distance field, bottom row first.
    std::vector<uint8_t> DistanceField(const Glyph& glyph);

private:
    const Glyph& MissingGlyph();
    const Glyph& Measure(uint32_t index);

    FT_FaceRec_* _face = nullptr;
    float _capHeight = 0.7f;
    KerningTable _kerningTable;
    std::deque<Glyph> _glyphs;
    std::unordered_map<char32_t, const Glyph*> _byCharacter;
    std::unordered_map<uint64_t, float> _kerningByPair;
    const Glyph* _missing = nullptr;
};

}  // namespace Quarn
