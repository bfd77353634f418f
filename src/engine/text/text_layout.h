#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/text/alignment.h"

namespace Quarn {

class FontFace;
struct Glyph;

/// How characters become glyphs.
struct TextShaping {
    FontFace* face = nullptr;
    std::span<FontFace* const> fallbacks;  ///< Tried in order, before the installed Noto fonts.
    bool richText = true;                  ///< Whether `<color=#RRGGBB>` and `<link=id>` are tags.
    float letterSpacing = 0.0f;            ///< In em.
    float lineHeight = 1.15f;              ///< In em.
};

/// The room that a text is given.
struct TextBox {
    Rect rect;
    Alignment alignment = Alignment::Center;
    bool wrap = true;
    bool ellipsis = false;  ///< Whether what does not fit is cut off with "…" instead of overflowing.
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vector2 pen{};               ///< On the baseline.
    std::optional<Color> color;  ///< From a colour tag.
    int link = -1;
};

/// Breaks a text into lines and places its glyphs. It keeps its buffers, so a changing number allocates nothing.
class TextLayout {
public:
    /// The language whose rules break the lines of every text from now on, such as "ja" or "pt-BR": Japanese breaks
    /// between phrases, Korean only between words, Chinese between words where a line holds them and between any two
    /// characters where it does not.
    static void SetLanguage(std::string_view languageTag);

    /// Invalid UTF-8 shows as replacement characters, and a broken tag as the text it is.
    void SetText(std::string_view text, const TextShaping& shaping);

    /// The size of the text, wrapped at `width` when one is given.
    Vector2 Measure(float fontSize, std::optional<float> width = std::nullopt);
    /// The largest size in the range at which the text fits the box with no word cut in two, or else the smallest.
    float FitFontSize(float smallest, float largest, const TextBox& box);
    void Place(float fontSize, const TextBox& box);

    /// The results of the latest `Place`, blanks included.
    std::span<const PlacedGlyph> Glyphs() const { return _placed; }
    int LineCount() const { return _placedLines; }
    /// The index of the link at a point of the box, or -1.
    int LinkAt(Vector2 point) const;

    const std::vector<std::string>& LinkIds() const { return _linkIds; }
    /// The text without its tags.
    std::string PlainText() const;

private:
    struct Character {
        char32_t code = 0;
        const Glyph* glyph = nullptr;  ///< Null for a line break or another invisible character.
        float advance = 0.0f;          ///< In em, with kerning and letter spacing.
        std::optional<Color> color;
        int link = -1;
        bool canStartLine = false;
        bool splitsWord = false;  ///< Starting a line here would cut a word or a link of an unspaced script in two.
    };

    /// Trailing spaces are not part of a line.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;   ///< In em, with the hyphen.
        bool hyphen = false;  ///< Whether it ends at a soft hyphen, which then shows.
    };

    /// Applies the tag at the start of the text and returns its length; 0 when there is no valid tag.
    size_t ReadTag(std::string_view text);
    void AddCharacter(char32_t code, const TextShaping& shaping);
    void FindBreakOpportunities();
    /// Fills `_lines`. False when a word was wider than a line and had to be cut.
    bool BreakLines(float emWidth);
    /// The last place in (begin, at] where a line may start, or `begin` for none.
    size_t LastBreak(size_t begin, size_t at, bool keepingWords) const;
    /// Moves the break before a last line that holds one letter or one word back, where the line can hold what then
    /// follows and the line before keeps a word of its own.
    size_t AvoidLoneWord(size_t begin, size_t end, float emWidth);
    void AddLine(size_t begin, size_t end);
    Line MakeLine(size_t begin, size_t end) const;
    Vector2 EmSize() const;
    void PlaceLine(Line line, float baseline, const TextBox& box, bool endsInEllipsis);

    std::vector<Character> _characters;
    std::vector<Color> _openColors;
    std::vector<std::string> _linkIds;
    int _openLink = -1;
    bool _knowsBreaks = false;
    FontFace* _face = nullptr;
    float _lineHeight = 1.0f;
    std::vector<Line> _lines;
    std::vector<PlacedGlyph> _placed;
    int _placedLines = 0;
    float _placedSize = 0.0f;
};

}  // namespace Quarn
