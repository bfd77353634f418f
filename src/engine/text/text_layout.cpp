#include "engine/text/text_layout.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/font_face.h"
#include "engine/text/locale.h"
#include "engine/text/utf8.h"

namespace Quarn {
namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
/// In em. A box made exactly as large as its text must not wrap or shrink it through rounding.
constexpr float FitTolerance = 0.002f;
constexpr int FitSteps = 8;
constexpr char32_t Ellipsis = U'…';
/// Where a long word such as "Super\u00ADverrassingsdoos" may break, with a hyphen shown only there.
constexpr char32_t SoftHyphen = U'\u00AD';

bool IsSpace(char32_t code) { return code == U' ' || code == U'\u3000'; }

bool IsInvisible(char32_t code) {
    const auto character = static_cast<UChar32>(code);
    return u_iscntrl(character) || u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

const Glyph& GlyphFor(char32_t code, FontFace& face, std::span<FontFace* const> fallbacks) {
    if (const Glyph* glyph = face.FindGlyph(code)) return *glyph;
    for (FontFace* fallback : fallbacks) {
        if (const Glyph* glyph = fallback->FindGlyph(code)) return *glyph;
    }
    return FontFace::InstalledGlyph(code);
}

/// The value of a tag such as `link="id"`, without its quotes.
std::optional<std::string_view> TagValue(std::string_view tag, std::string_view prefix) {
    if (!tag.starts_with(prefix)) return std::nullopt;
    std::string_view value = tag.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

struct LineRules {
    std::string language = "und";
    bool keepsJapanesePhrases = false;  ///< Japanese breaks between phrases, which the dictionary finds but too often.
    bool keepsHangulWords = false;      ///< Korean breaks at blanks, not between the syllables of a word.
    bool keepsHanWords = false;  ///< Chinese may break between any two characters, but reads better between words.
    std::unique_ptr<icu::BreakIterator> breaker;
    std::unique_ptr<icu::BreakIterator> words;
};

LineRules& Rules() {
    static LineRules rules;
    return rules;
}

icu::Locale RulesLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(Rules().language, status);
    return U_FAILURE(status) ? icu::Locale::getRoot() : locale;
}

icu::BreakIterator* LineBreaker() {
    LineRules& rules = Rules();
    if (!rules.breaker) {
        UErrorCode status = U_ZERO_ERROR;
        rules.breaker.reset(icu::BreakIterator::createLineInstance(RulesLocale(), status));
        if (U_FAILURE(status)) rules.breaker.reset();
    }
    return rules.breaker.get();
}

/// Finds the words of a script written without blanks from a dictionary; null where words do not matter.
icu::BreakIterator* WordBreaker() {
    LineRules& rules = Rules();
    if (!rules.keepsHanWords) return nullptr;
    if (!rules.words) {
        UErrorCode status = U_ZERO_ERROR;
        rules.words.reset(icu::BreakIterator::createWordInstance(RulesLocale(), status));
        if (U_FAILURE(status)) rules.words.reset();
    }
    return rules.words.get();
}

/// What counts towards a line that holds a single character: letters, ideographs and digits, not signs.
bool IsLetter(char32_t code) {
    const auto character = static_cast<UChar32>(code);
    return u_isUAlphabetic(character) || u_isdigit(character);
}

bool IsHangul(char32_t code) {
    return (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF) ||
           (code >= 0x3130 && code <= 0x318F);
}

bool IsHiragana(char32_t code) { return code >= 0x3041 && code <= 0x309F; }
bool IsKatakana(char32_t code) { return code >= 0x30A0 && code <= 0x30FF; }

bool IsKanji(char32_t code) {
    UErrorCode status = U_ZERO_ERROR;
    return code == U'々' || uscript_getScript(static_cast<UChar32>(code), &status) == USCRIPT_HAN;
}

/// A letter, digit or placeholder of a script with blanks, such as the number before a counter.
bool IsSpacedScriptLetter(char32_t code) { return code < 0x2E80 && (IsLetter(code) || code == U'}'); }

bool IsOneOf(char32_t code, std::u32string_view set) { return set.find(code) != std::u32string_view::npos; }

/// Whether a Japanese phrase goes on across a break that the dictionary offers between `characters[at - 1]` and
/// `characters[at]`. The dictionary splits compound verbs ("駆け|抜け"), a noun from its suffix ("期限|内") and a verb
/// from what it is conjugated with ("落ち|ています"); a phrase is rather a word with the kana that follow it.
template <class Characters>
bool JapanesePhraseGoesOn(const Characters& characters, size_t at) {
    // The particles that follow a noun, as the "は" of "期限内は".
    constexpr std::u32string_view Particles = U"がをにへとはものやかでねよな";
    // What a phrase may end on before a phrase of kana: a particle, or the last kana of a verb's plain form.
    constexpr std::u32string_view EndsPhrase = U"がをにへとはものやかねよならばうくぐすぶむる";
    // The last kana of a verb's stem, which another verb joins, as the "け" of "駆け抜け".
    constexpr std::u32string_view StemEndings = U"きぎしじちびみりいひけげせべめれえ";
    const char32_t before = characters[at - 1].code;
    const char32_t code = characters[at].code;
    if (IsHiragana(code)) {
        if (IsHiragana(before)) return !IsOneOf(before, EndsPhrase);
        return IsKanji(before) || IsKatakana(before) || IsSpacedScriptLetter(before);
    }
    if (!IsKanji(code)) return false;
    if (IsSpacedScriptLetter(before) || before == U'お' || before == U'ご') return true;
    // A suffix or counter of one kanji, as the "内" of "期限内は", against a word of its own, as the "集" of
    // "全部集め".
    if (IsKanji(before)) {
        const bool single = at + 1 == characters.size() || !IsKanji(characters[at + 1].code);
        return single && (at + 1 == characters.size() || !IsHiragana(characters[at + 1].code) ||
                          IsOneOf(characters[at + 1].code, Particles));
    }
    // The kana of a stem after its kanji, as "駆け" or "分かち", before the kanji of the verb that joins it.
    size_t kana = 0;
    while (kana < at && kana < 3 && IsHiragana(characters[at - 1 - kana].code)) ++kana;
    return kana >= 1 && kana <= 2 && kana < at && IsKanji(characters[at - 1 - kana].code) &&
           IsOneOf(before, StemEndings);
}

/// Whether the Korean word at `at` is a dependent noun, with the particle or ending it may take, which cannot stand at
/// the head of a line: the "수" of "받을 수 있어요" belongs with the word before it.
template <class Characters>
bool IsKoreanDependentNoun(const Characters& characters, size_t at) {
    static const std::u32string_view Nouns[] = {
        U"수",     U"수가",       U"수는",   U"수도",     U"수밖에", U"것",   U"것을", U"것이", U"것은",
        U"것도",   U"것이에요",   U"것처럼", U"거",       U"거예요", U"거야", U"거죠", U"데",   U"데에",
        U"데도",   U"만큼",       U"뿐",     U"뿐이에요", U"줄",     U"적이", U"적은", U"적도", U"때문",
        U"때문에", U"때문이에요", U"듯",     U"듯이",     U"듯한",   U"척",   U"채"};
    size_t end = at;
    while (end < characters.size() && IsHangul(characters[end].code)) ++end;
    if (end == at || end - at > 5) return false;
    std::u32string word;
    for (size_t i = at; i < end; ++i) word += characters[i].code;
    return std::ranges::find(Nouns, std::u32string_view(word)) != std::end(Nouns);
}

float WrapWidth(const TextBox& box, float fontSize) { return box.wrap ? box.rect.width / fontSize : Unlimited; }

}  // namespace

void TextLayout::SetLanguage(std::string_view languageTag) {
    const std::string language = Locale::ToLower(languageTag.substr(0, languageTag.find_first_of("-_")));
    LineRules& rules = Rules();
    // Japanese is kept in phrases, which read better than breaks between any two characters.
    rules.language = language == "ja" ? "ja-u-lw-phrase" : languageTag.empty() ? "und" : std::string(languageTag);
    rules.keepsJapanesePhrases = language == "ja";
    rules.keepsHangulWords = language == "ko";
    rules.keepsHanWords = language == "zh";
    rules.breaker.reset();
    rules.words.reset();
}

void TextLayout::SetText(std::string_view text, const TextShaping& shaping) {
    _characters.clear();
    _openColors.clear();
    _linkIds.clear();
    _openLink = -1;
    _knowsBreaks = false;
    _face = shaping.face;
    _lineHeight = shaping.lineHeight;

    for (size_t offset = 0; offset < text.size();) {
        const size_t tagLength = shaping.richText && text[offset] == '<' ? ReadTag(text.substr(offset)) : 0;
        offset += tagLength;
        if (tagLength == 0) AddCharacter(Utf8::Next(text, offset), shaping);
    }
}

size_t TextLayout::ReadTag(std::string_view text) {
    const size_t close = text.find_first_of("<>", 1);
    if (close == std::string_view::npos || text[close] != '>') return 0;
    const std::string_view tag = text.substr(1, close - 1);

    if (tag == "/color") {
        if (!_openColors.empty()) _openColors.pop_back();
    } else if (tag == "/link") {
        _openLink = -1;
    } else if (const auto id = TagValue(tag, "link=")) {
        _openLink = static_cast<int>(_linkIds.size());
        _linkIds.emplace_back(*id);
    } else if (const auto color = Color::Parse(TagValue(tag, "color=").value_or(""))) {
        _openColors.push_back(*color);
    } else {
        return 0;
    }
    return close + 1;
}

void TextLayout::AddCharacter(char32_t code, const TextShaping& shaping) {
    Character character;
    character.code = code == U'\t' ? U' ' : code;
    character.link = _openLink;
    if (!_openColors.empty()) character.color = _openColors.back();
    if (!IsInvisible(character.code)) {
        const Glyph& glyph = GlyphFor(character.code, *_face, shaping.fallbacks);
        character.glyph = &glyph;
        character.advance = glyph.advance + shaping.letterSpacing;
        const Glyph* previous = _characters.empty() ? nullptr : _characters.back().glyph;
        if (previous && previous->face == glyph.face) {
            _characters.back().advance += glyph.face->Kerning(*previous, glyph);
        }
    }
    _characters.push_back(character);
}

void TextLayout::FindBreakOpportunities() {
    _knowsBreaks = true;
    icu::BreakIterator* breaker = LineBreaker();
    if (!breaker) return;
    static icu::UnicodeString text;
    text.remove();
    for (const Character& character : _characters) text.append(static_cast<UChar32>(character.code));
    breaker->setText(text);
    icu::BreakIterator* words = WordBreaker();
    if (words) words->setText(text);

    const LineRules& rules = Rules();
    int32_t offset = 0;
    int32_t boundary = breaker->next();
    int32_t wordBoundary = words ? words->next() : 0;
    for (size_t i = 0; i < _characters.size(); ++i) {
        Character& character = _characters[i];
        const Character* previous = i > 0 ? &_characters[i - 1] : nullptr;
        character.canStartLine = offset == boundary;
        if (character.canStartLine) boundary = breaker->next();
        const bool startsWord = !words || offset == wordBoundary;
        if (words && startsWord) wordBoundary = words->next();

        const bool afterSpace = !previous || IsSpace(previous->code);
        if (rules.keepsHangulWords && !afterSpace && (IsHangul(previous->code) || IsHangul(character.code))) {
            character.canStartLine = false;
        }
        // A link is one thing to read, such as "隐私政策"; in a spaced script its words break as any others.
        const bool insideLink = previous && character.link >= 0 && character.link == previous->link;
        character.splitsWord = character.canStartLine && !afterSpace && (!startsWord || insideLink);
        if (character.canStartLine && !afterSpace && rules.keepsJapanesePhrases) {
            character.splitsWord = character.splitsWord || JapanesePhraseGoesOn(_characters, i);
        }
        if (character.canStartLine && afterSpace && i > 0 && rules.keepsHangulWords) {
            character.splitsWord = character.splitsWord || IsKoreanDependentNoun(_characters, i);
        }
        offset += U16_LENGTH(character.code);
    }
}

bool TextLayout::BreakLines(float emWidth) {
    _lines.clear();
    bool wordsAreWhole = true;
    bool wrapped = false;  ///< Whether the line before `begin` was broken to fit.
    size_t begin = 0;
    float width = 0.0f;
    for (size_t i = 0; i < _characters.size();) {
        const Character& character = _characters[i];
        width += character.advance;
        const bool overflows = width > emWidth + FitTolerance && i > begin && !IsSpace(character.code);
        if (character.code == U'\n') {
            if (wrapped) begin = AvoidLoneWord(begin, i, emWidth);
            AddLine(begin, i);
            begin = ++i;
            width = 0.0f;
            wrapped = false;
        } else if (overflows) {
            if (!_knowsBreaks) FindBreakOpportunities();
            size_t end = LastBreak(begin, i, true);
            // The hyphen of a soft hyphen takes room of its own.
            while (end > begin && MakeLine(begin, end).width > emWidth + FitTolerance) {
                end = LastBreak(begin, end - 1, true);
            }
            if (end == begin) {
                // A word longer than the line: between two of its characters where the script allows it, else
                // wherever the line is full.
                end = LastBreak(begin, i, false);
                if (end == begin) end = i;
                wordsAreWhole = false;
            }
            AddLine(begin, end);
            begin = i = end;
            width = 0.0f;
            wrapped = true;
        } else {
            ++i;
        }
    }
    if (wrapped) begin = AvoidLoneWord(begin, _characters.size(), emWidth);
    if (!_characters.empty()) AddLine(begin, _characters.size());
    return wordsAreWhole;
}

size_t TextLayout::LastBreak(size_t begin, size_t at, bool keepingWords) const {
    while (at > begin && !(_characters[at].canStartLine && !(keepingWords && _characters[at].splitsWord))) --at;
    return at;
}

size_t TextLayout::AvoidLoneWord(size_t begin, size_t end, float emWidth) {
    const auto letters = [&](size_t from, size_t to) {
        return std::count_if(_characters.begin() + from, _characters.begin() + to,
                             [](const Character& character) { return IsLetter(character.code); });
    };
    // A single letter, or a word or phrase that the line cannot be broken in, such as "prix" or "ゲット".
    const bool isLone = letters(begin, end) == 1 || (end > begin + 1 && LastBreak(begin, end - 1, true) == begin);
    if (!isLone) return begin;
    Line& previous = _lines.back();
    for (size_t at = LastBreak(previous.begin, begin - 1, true); at > previous.begin;
         at = LastBreak(previous.begin, at - 1, true)) {
        if (MakeLine(at, end).width > emWidth + FitTolerance) break;
        if (letters(previous.begin, at) < 2) break;
        previous = MakeLine(previous.begin, at);
        return at;
    }
    return begin;
}

void TextLayout::AddLine(size_t begin, size_t end) { _lines.push_back(MakeLine(begin, end)); }

TextLayout::Line TextLayout::MakeLine(size_t begin, size_t end) const {
    while (end > begin && IsSpace(_characters[end - 1].code)) --end;
    Line line{begin, end};
    for (size_t i = begin; i < end; ++i) line.width += _characters[i].advance;
    line.hyphen = end > begin && end < _characters.size() && _characters[end - 1].code == SoftHyphen;
    if (line.hyphen) line.width += GlyphFor(U'-', *_face, {}).advance;
    return line;
}

Vector2 TextLayout::EmSize() const {
    float width = 0.0f;
    for (const Line& line : _lines) width = std::max(width, line.width);
    return {width, static_cast<float>(_lines.size()) * _lineHeight};
}

Vector2 TextLayout::Measure(float fontSize, std::optional<float> width) {
    if (fontSize <= 0.0f) return {};
    BreakLines(width.value_or(Unlimited) / fontSize);
    return EmSize() * fontSize;
}

float TextLayout::FitFontSize(float smallest, float largest, const TextBox& box) {
    const auto fits = [&](float fontSize) {
        if (!BreakLines(WrapWidth(box, fontSize))) return false;
        const Vector2 size = (EmSize() - FitTolerance) * fontSize;
        return size.x <= box.rect.width && size.y <= box.rect.height;
    };
    if (largest <= smallest || fits(largest)) return largest;
    for (int step = 0; step < FitSteps; ++step) {
        const float middle = (smallest + largest) / 2.0f;
        (fits(middle) ? smallest : largest) = middle;
    }
    return smallest;
}

void TextLayout::Place(float fontSize, const TextBox& box) {
    _placed.clear();
    _placedLines = 0;
    _placedSize = fontSize;
    if (fontSize <= 0.0f || _characters.empty()) return;

    BreakLines(WrapWidth(box, fontSize));
    const float lineHeight = _lineHeight * fontSize;
    size_t shown = _lines.size();
    if (box.ellipsis) {
        const float room = std::floor(box.rect.height / lineHeight + FitTolerance);
        shown = static_cast<size_t>(std::clamp(room, 1.0f, static_cast<float>(shown)));
    }
    _placedLines = static_cast<int>(shown);

    const float spareHeight = box.rect.height - static_cast<float>(shown) * lineHeight;
    const float top = box.rect.y + box.rect.height - spareHeight * SpareShares(box.alignment).y;
    // Capitals are centred in their line, whatever ascent the font declares, so that a label looks centred.
    float baseline = top - (lineHeight + _face->CapHeight() * fontSize) / 2.0f;
    for (size_t i = 0; i < shown; ++i, baseline -= lineHeight) {
        const bool tooWide = _lines[i].width > box.rect.width / fontSize + FitTolerance;
        const bool hidesLines = i + 1 == shown && shown < _lines.size();
        PlaceLine(_lines[i], baseline, box, box.ellipsis && (tooWide || hidesLines));
    }
}

void TextLayout::PlaceLine(Line line, float baseline, const TextBox& box, bool endsInEllipsis) {
    const Glyph* ellipsis = endsInEllipsis ? &GlyphFor(Ellipsis, *_face, {}) : nullptr;
    if (ellipsis) {
        line.width += ellipsis->advance;
        while (line.end > line.begin && line.width * _placedSize > box.rect.width) {
            line.width -= _characters[--line.end].advance;
        }
    }
    Vector2 pen(box.rect.x + (box.rect.width - line.width * _placedSize) * SpareShares(box.alignment).x, baseline);
    for (size_t i = line.begin; i < line.end; ++i) {
        const Character& character = _characters[i];
        if (character.glyph) _placed.push_back({character.glyph, pen, character.color, character.link});
        pen.x += character.advance * _placedSize;
    }
    if (line.hyphen && !ellipsis) {
        const Character& last = _characters[line.end - 1];
        _placed.push_back({&GlyphFor(U'-', *_face, {}), pen, last.color, last.link});
    }
    if (ellipsis) _placed.push_back({ellipsis, pen, std::nullopt, -1});
}

int TextLayout::LinkAt(Vector2 point) const {
    for (const PlacedGlyph& placed : _placed) {
        if (placed.link < 0) continue;
        const Vector2 em = (point - placed.pen) / _placedSize;
        const bool onLine = std::abs(em.y - _face->CapHeight() / 2.0f) <= _lineHeight / 2.0f;
        if (onLine && em.x >= 0.0f && em.x <= placed.glyph->advance) return placed.link;
    }
    return -1;
}

std::string TextLayout::PlainText() const {
    std::string text;
    for (const Character& character : _characters) Utf8::Append(text, character.code);
    return text;
}

}  // namespace Quarn
