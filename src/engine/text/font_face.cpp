/*
 * Finds installed fonts with fontconfig, opens them with FreeType and measures their glyphs for a
 * shared atlas. Find maps a pattern to a face, and FindGlyph measures a character on first use,
 * reserving an atlas slot if it has an outline. DistanceField later loads the outline again and
 * draws it into the box that Measure fixed. Faces, glyphs and slots belong to one process-wide
 * FontLibrary, and its containers keep addresses stable, since plain pointers to faces and glyphs
 * are handed out.
 */
#include "engine/text/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/text/distance_field.h"

namespace Quarn {
namespace {

/// Outlines are loaded at twice the atlas's resolution, in FreeType's 64ths of a pixel.
constexpr int Oversampling = 2;
constexpr int UnitsPerTexel = 64 * Oversampling;
// 128 units per texel times 64 texels make 8192 units per em.
constexpr float UnitsPerEm = UnitsPerTexel * FontFace::TexelsPerEm;
// Hinting would bend the outline to the pixel grid of this one size, and an embedded bitmap has no
// outline to measure.
constexpr FT_Int32 LoadOutline = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

constexpr const char* InstalledFallbacks[] = {"Noto Sans:bold", "Noto Sans CJK JP:bold", "DejaVu Sans:bold"};

struct FontLibrary {
    FontLibrary() : config(FcInitLoadConfigAndFonts()) {
        if (!config || FT_Init_FreeType(&freeType) != 0) throw std::runtime_error("Cannot start the font libraries");
    }
    ~FontLibrary() {
        // The faces must be closed while FreeType still runs. Left to the member destructors, they
        // would be closed after it had shut down.
        byFile.clear();
        FT_Done_FreeType(freeType);
        FcConfigDestroy(config);
    }

    FcConfig* config;
    FT_Library freeType = nullptr;
    // A map never moves its elements, so byPattern and the glyphs can point at the faces.
    std::map<std::pair<std::string, int>, FontFace> byFile;
    std::map<std::string, FontFace*, std::less<>> byPattern;
    ShelfPacker packer{FontFace::AtlasSize};
    std::vector<const Glyph*> atlasGlyphs;
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

/// The file and the index of the face in it.
std::pair<std::string, int> Locate(const std::string& name) {
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())), FcPatternDestroy);
    if (!wanted) throw std::runtime_error("'" + name + "' is not a font pattern");
    // Fontconfig expects both substitutions before a match: the first applies the user's
    // configuration, the second fills in what is still unset.
    FcConfigSubstitute(Library().config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(Library().config, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    // Fontconfig returns the closest font rather than none, so an unknown family normally yields
    // another font and not this error.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error("No installed font matches '" + name + "'");
    }
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The file name belongs to the match, so it is copied into the result before the match is
    // freed.
    return {reinterpret_cast<const char*>(file), index};
}

std::vector<uint8_t> ReadPositioningTable(FT_Face face) {
    FT_ULong length = 0;
    // Without a buffer the call only reports the length. A font that lacks the table gives an
    // empty vector, and so no kerning.
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0) return {};
    std::vector<uint8_t> table(length);
    FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length);
    return table;
}

// Rounds towards minus infinity, as a cast alone would shrink boxes left of or below the pen: -1
// unit gives texel -1. TexelsUp mirrors it, so 129 units give 2.
int TexelsDown(FT_Pos units) { return static_cast<int>(std::floor(static_cast<double>(units) / UnitsPerTexel)); }
int TexelsUp(FT_Pos units) { return -TexelsDown(-units); }

}  // namespace

FontFace& FontFace::Find(std::string_view pattern) {
    FontLibrary& library = Library();
    if (auto known = library.byPattern.find(pattern); known != library.byPattern.end()) return *known->second;
    const auto location = Locate(std::string(pattern));
    // Different patterns may lead to the same file and index; they then share one face with its
    // glyphs. The face is built in place, because it cannot be copied.
    FontFace& face = library.byFile.try_emplace(location, location.first, location.second).first->second;
    library.byPattern.emplace(pattern, &face);
    return face;
}

const Glyph& FontFace::InstalledGlyph(char32_t character) {
    for (const char* pattern : InstalledFallbacks) {
        if (const Glyph* glyph = Find(pattern).FindGlyph(character)) return *glyph;
    }
    // Display fonts often leave their own box empty.
    return Find(InstalledFallbacks[0]).MissingGlyph();
}

const std::vector<const Glyph*>& FontFace::AtlasGlyphs() { return Library().atlasGlyphs; }

FontFace::FontFace(const std::string& file, int index) {
    if (FT_New_Face(Library().freeType, file.c_str(), index, &_face) != 0) {
        throw std::runtime_error("Cannot read the font " + file);
    }
    FT_Set_Pixel_Sizes(_face, 0, TexelsPerEm * Oversampling);
    _kerningTable = KerningTable(ReadPositioningTable(_face));
    // If this fails, the cap height keeps its default from the header.
    if (FT_Load_Char(_face, 'H', LoadOutline) == 0) {
        _capHeight = static_cast<float>(_face->glyph->metrics.horiBearingY) / UnitsPerEm;
    }
}

FontFace::~FontFace() { FT_Done_Face(_face); }

// A missing character is remembered as null, so the font is asked only once for each.
// AddBlankGlyph replaces that null.
const Glyph* FontFace::FindGlyph(char32_t character) {
    const auto [entry, isNew] = _byCharacter.try_emplace(character, nullptr);
    if (isNew) {
        // FreeType returns index 0 for a character that the font lacks.
        if (const FT_UInt index = FT_Get_Char_Index(_face, character)) entry->second = &Measure(index);
    }
    return entry->second;
}

const Glyph& FontFace::MissingGlyph() {
    if (!_missing) _missing = &Measure(0);
    return *_missing;
}

void FontFace::AddBlankGlyph(char32_t character, float advance) {
    // A character that already has a glyph keeps it, so a second call does not change the advance.
    if (FindGlyph(character)) return;
    Glyph& blank = _glyphs.emplace_back();
    blank.face = this;
    blank.advance = advance;
    _byCharacter[character] = &blank;
}

float FontFace::Kerning(const Glyph& left, const Glyph& right) {
    // The left index fills the upper 32 bits, which keeps the pairs AV and VA apart.
    const auto [entry, isNew] = _kerningByPair.try_emplace(uint64_t{left.index} << 32 | right.index, 0.0f);
    if (isNew && _face->units_per_EM > 0) {
        // The table is in font units: -50 in a font of 1000 units per em gives -0.05. Fonts that
        // are not scalable may report 0 units, hence the check above.
        entry->second = static_cast<float>(_kerningTable.Between(left.index, right.index)) / _face->units_per_EM;
    }
    return entry->second;
}

const Glyph& FontFace::Measure(uint32_t index) {
    // A deque that grows at its end leaves its elements where they are, so earlier pointers stay
    // good.
    Glyph& glyph = _glyphs.emplace_back();
    glyph.face = this;
    glyph.index = index;
    // A glyph that fails to load is still returned, with no advance, no size and no place in the
    // atlas.
    if (FT_Load_Glyph(_face, index, LoadOutline) != 0) return glyph;
    glyph.advance = static_cast<float>(_face->glyph->advance.x) / UnitsPerEm;
    // Characters such as the space have an advance but nothing to draw, so they take no atlas
    // room.
    if (_face->glyph->outline.n_points == 0) return glyph;

    FT_BBox box;
    FT_Outline_Get_CBox(&_face->glyph->outline, &box);
    // Leaves room for the field around the outline. With xMin = -100 and xMax = 1000, left is -1 -
    // 16 = -17 and the width 8 + 16 + 17 = 41.
    glyph.left = TexelsDown(box.xMin) - Spread;
    glyph.bottom = TexelsDown(box.yMin) - Spread;
    glyph.width = TexelsUp(box.xMax) + Spread - glyph.left;
    glyph.height = TexelsUp(box.yMax) + Spread - glyph.bottom;
    glyph.slot = Library().packer.Place(glyph.width, glyph.height);
    Library().atlasGlyphs.push_back(&glyph);
    return glyph;
}

std::vector<uint8_t> FontFace::DistanceField(const Glyph& glyph) {
    // Doubling also makes both sides even, as HalfSizeDistanceField requires.
    const int width = glyph.width * Oversampling;
    const int height = glyph.height * Oversampling;
    // Starts out all zero, so a glyph that does not load gives a field that is outside everywhere.
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    if (FT_Load_Glyph(_face, glyph.index, LoadOutline) == 0) {
        FT_Bitmap bitmap{};
        bitmap.width = width;
        bitmap.rows = height;
        bitmap.pitch = -width;  // Bottom row first.
        bitmap.buffer = coverage.data();
        bitmap.num_grays = 256;
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        // Moves the box's corner to the bitmap's origin. A left of -17 shifts the outline by 2176
        // units, which is 34 pixels or 17 texels.
        FT_Outline_Translate(&_face->glyph->outline, -glyph.left * UnitsPerTexel, -glyph.bottom * UnitsPerTexel);
        FT_Outline_Get_Bitmap(Library().freeType, &_face->glyph->outline, &bitmap);
    }
    return HalfSizeDistanceField(coverage, width, height, Spread);
}

}  // namespace Quarn
