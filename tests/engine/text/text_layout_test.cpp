/*
 * Shapes strings with one display font at size 100, places them in boxes and checks where lines
 * break, which glyphs appear and how markup, links and font fitting behave. Line breaks are judged
 * by counting the glyphs on each baseline, so the expected numbers are characters per line and box
 * widths come from measuring sample text. The language of the layout is a static setting: the
 * tests that change it do so before shaping and set it again at the end. The last test checks the
 * locale functions for case, numbers and sorting.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/text/font_face.h"
#include "engine/text/locale.h"
#include "engine/text/utf8.h"

namespace Quarn {
namespace {

FontFace& Display() { return FontFace::Find("League Spartan:black"); }

// The returned layout has its text but no placed glyphs. Place must be called before Glyphs means
// anything.
TextLayout Shape(std::string_view text) {
    TextLayout layout;
    layout.SetText(text, {.face = &Display(), .fallbacks = {}});
    return layout;
}

// Measured on one line at size 100, the size used for nearly every placement here, so the result
// can serve directly as a box width.
float WidthOf(std::string_view text) { return Shape(text).Measure(100).x; }

std::string Encode(std::u32string_view text) {
    std::string encoded;
    for (const char32_t code : text) Utf8::Append(encoded, code);
    return encoded;
}

/// How many characters each line has in a box just as wide as the sample.
std::vector<int> LineLengths(std::string_view text, std::string_view sample) {
    TextLayout layout = Shape(text);
    // The extra unit keeps rounding from pushing out the last character of a line that should just
    // fit.
    layout.Place(100, {.rect = {0, 0, WidthOf(sample) + 1, 1000}});
    // Glyphs of one line share the same pen height, and y grows upwards, so descending order lists
    // the lines from top to bottom. A blank or line break at the end of a line has no glyph to
    // count: "one two three" gives 7 and 5, not 13 in all.
    std::map<float, int, std::greater<>> byBaseline;
    for (const PlacedGlyph& glyph : layout.Glyphs()) ++byBaseline[glyph.pen.y];
    std::vector<int> lengths;
    for (const auto& [baseline, length] : byBaseline) lengths.push_back(length);
    return lengths;
}

TEST(TextLayout, BreaksLinesWhereAReaderExpects) {
    // A no-break space keeps "10 km" together, a word too long for the box is split anywhere, and
    // a Japanese full stop may not begin a line, so it pulls the character before it down. A soft
    // hyphen gives a visible hyphen when the line breaks there, making "Super-" six glyphs, and
    // nothing otherwise.
    const struct {
        std::string_view text, sample;
        std::vector<int> lines;
    } cases[] = {
        {"one two three", "one two", {7, 5}},
        {"a\nbc", "wide enough", {1, 2}},
        {"on 10\u00a0km", "on 10\u00a0k", {2, 5}},
        {"mmmmm", "mm", {2, 2, 1}},
        {"日本語です", "日本語", {3, 2}},
        {"日本語。次", "日本語", {2, 3}},
        {"one two three a", "one two three", {7, 7}},                // no letter alone on the last line
        {"one two three four", "one two three", {7, 10}},            // nor a word that the line before can give
        {"Super\u00adverrassingsdoos", "verrassingsdoos", {6, 15}},  // "Super-"
        {"Super\u00adman", "Superman", {8}},
    };
    for (const auto& test : cases) EXPECT_EQ(LineLengths(test.text, test.sample), test.lines) << test.text;
}

TEST(TextLayout, BreaksJapaneseBetweenPhrasesAndKoreanAndChineseBetweenWords) {
    // Markup and word joiners have no glyphs and are left out of the counts. In the case with the
    // link, ten characters remain and split as 4 and 6.
    const struct {
        std::string_view language, text, sample;
        std::vector<int> lines;
    } cases[] = {
        {"ja", "ボードがここで待っています", "ボードがここ", {4, 3, 6}},
        {"ja-JP", "新しいランナー", "新しいランナ", {3, 4}},
        // The grand prize's tip: the comma stays with the name, and the last line keeps two phrases.
        {"ja", "スイカスライスは、毎日のプレゼントを5個受け取るとゲット！", "毎日のプレゼントを5個", {9, 11, 9}},
        {"zh-HK", "新跑手和新滑板", "新跑手和新", {4, 3}},
        {"ko", "슈퍼 미스터리 박스", "슈퍼 미스터리 박", {2, 7}},
        {"zh-CN", "赢取超级\u2060神秘\u2060宝箱", "赢取超级神秘", {2, 6}},  // a name joined is kept whole
        {"ko", "미스터리박스", "미스터", {3, 3}},
        {"zh-CN", "看视频领免费金币", "看视频领免", {4, 4}},  // 看|视频|领|免费|金币
        {"zh-CN", "接受条款和<link=p>隐私政策</link>。", "接受条款和隐私政", {4, 6}},
        {"zh-CN", "收集今日金币吧", "收集今日金币", {4, 3}},
        {"zh-HK", "連接好友", "連", {1, 1, 1, 1}},  // a word longer than the line still breaks
    };
    for (const auto& test : cases) {
        // Must be set before LineLengths shapes the text, since the same characters break
        // differently in each language.
        TextLayout::SetLanguage(test.language);
        EXPECT_EQ(LineLengths(test.text, test.sample), test.lines) << test.language << " " << test.text;
    }
    // The setting is static and outlives the test, so a later test would otherwise run with the
    // language of the last case.
    TextLayout::SetLanguage("");
}

// At every width that holds the longest phrase, a Japanese line begins only where a phrase does ("|"): the dictionary
// alone splits compound verbs, a noun from its suffix and a verb from what it is conjugated with. A Korean line
// begins at a blank, but not at a dependent noun such as the "수" of "받을 수 있어요", which goes with the word before.
TEST(TextLayout, BeginsJapaneseLinesOnlyWithAPhraseAndKoreanOnesNotWithADependentNoun) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ja", "小さな|ロボットで|巨大な|工房を|駆け抜け、|火花をよけて|ボルトを|全部|集めよう。"},
        {"ja", "線路に|シーズントークンが|落ちています。"},
        {"ja", "{0}で|遊ぶには|パスが|必要だよ。|一度|払えば、|期限内は|何度でも|走れるよ。"},
        {"ja", "上に|スワイプすると、|低い|オレンジの|障害物を|跳び越えられます。"},
        {"ja", "または、|生まれた|月と|年を|選んでください"},
        {"ja", "報酬が|まだ|受け取られていません。|次の|ラウンドが|始まる|前に|受け取ろう！"},
        {"ja", "ランで|コインを|5枚|集めると、|この|ボックスが|開きます。"},
        {"ko", "{0}점에 |도달한 |뒤 |영상을 |보면 |이 |보상을 |받을 수 |있어요."},
        {"ko", "동영상을 |보면 |다음 |세 |번의 |달리기에서 |{0}을(를) |쓸 수 |있어요."},
        {"ko", "시즌 |토큰을 |모은 것을 |잊지 |마세요. |더 |모을 수도 |있어요."},
        {"ko", "이 |보상을 |받을 |때 |기다린 만큼 |더 |받아요."},
    };
    for (const auto& [language, marked] : cases) {
        TextLayout::SetLanguage(language);
        std::u32string text;
        // Offsets in characters, not bytes, at which a phrase begins. For a first phrase of three
        // characters and a second of five, the set starts 0, 3, 8.
        std::set<size_t> starts{0};
        float longest = 0.0f;
        for (size_t from = 0; from < marked.size();) {
            // With no further bar, find returns npos and the minimum turns it into the end of the
            // text. Setting from to one past that then ends the loop.
            const size_t to = std::min(marked.find('|', from), marked.size());
            longest = std::max(longest, WidthOf(marked.substr(from, to - from)));
            // Next moves the position on by one whole character, so the loop header has no step of
            // its own.
            for (size_t at = from; at < to;) text += Utf8::Next(marked, at);
            starts.insert(text.size());
            from = to + 1;
        }
        const std::string plain = Encode(text);
        // Below the longest phrase a break inside a phrase would be unavoidable, and from the full
        // width on there is no break at all. Only the widths in between can show a wrong one.
        for (float width = longest + 1; width < WidthOf(plain); width += 20) {
            TextLayout layout = Shape(plain);
            layout.Place(100, {.rect = {0, 0, width, 1000}});
            std::map<float, int, std::greater<>> byBaseline;
            for (const PlacedGlyph& glyph : layout.Glyphs()) ++byBaseline[glyph.pen.y];
            size_t begin = 0;
            for (const auto& [baseline, length] : byBaseline) {
                // The counts only add up to offsets because each character here yields one glyph.
                // Blanks at a break yield none, so they are skipped after each line, or every
                // later line would seem to begin too early.
                EXPECT_TRUE(starts.contains(begin))
                    << language << " " << marked << " at " << width << ": a line at " << Encode(text.substr(begin, 4));
                begin += length;
                while (begin < text.size() && text[begin] == U' ') ++begin;
            }
        }
    }
    TextLayout::SetLanguage("");
}

// The margin of 3 at size 100 makes sure that the pair is really drawn closer and that the
// difference is not just rounding.
TEST(TextLayout, KernsPairs) { EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 3); }

// The first eleven characters cover Turkish, Latin, Cyrillic, Japanese, Korean and Chinese. The
// twelfth is a private-use code, which must come out as glyph 0 with a width, so that it is seen
// as a box and does not vanish.
TEST(TextLayout, FindsAGlyphForEveryScriptAndABoxForTheRest) {
    TextLayout layout = Shape("İığşœЖяあ漢한们\U0010FFF0");
    layout.Place(100, {.rect = {0, 0, 9000, 200}});
    const auto glyphs = layout.Glyphs();
    // An assertion and not an expectation, as the calls below take the first eleven and the last
    // glyph and need them to exist.
    ASSERT_EQ(glyphs.size(), 12u);
    for (const PlacedGlyph& placed : glyphs.first(11)) EXPECT_NE(placed.glyph->index, 0u);
    EXPECT_EQ(glyphs.back().glyph->index, 0u);
    EXPECT_GT(glyphs.back().glyph->width, 0);
}

// A tag with a bad value or without its end is shown as typed, while a closing tag that closes
// nothing disappears. Each invalid byte or sequence cut short becomes one replacement character,
// so the two bytes at the end give a single one.
TEST(TextLayout, BrokenInputShowsHarmlessly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a<color=#12>b", "a<color=#12>b"},   {"1 < 2 <color=#ff0000>x", "1 < 2 x"},
        {"</color></link>x<", "x<"},          {"<link=a", "<link=a"},
        {"a\xff-\xe2\x82", "a\uFFFD-\uFFFD"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Shape(text).PlainText(), shown);
}

TEST(TextLayout, NestsColoursAndFindsLinks) {
    TextLayout layout = Shape("a<color=#ff0000>b<color=#0000ff00>c</color>d</color><link=\"terms\">e</link>");
    layout.Place(100, {.rect = {0, 0, 1000, 200}});
    const auto glyphs = layout.Glyphs();
    // Closing the inner colour returns to the outer one, so d is red again. Text outside any
    // colour has no value at all, which differs from having a default colour. Eight digits include
    // alpha, here 0.
    const std::optional<Color> expected[] = {{}, Color::Red, Color{0, 0, 1, 0}, Color::Red, {}};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(glyphs[i].color, expected[i]) << i;
    EXPECT_EQ(layout.LinkIds(), std::vector<std::string>{"terms"});
    // LinkAt returns an index into LinkIds, or -1. The offset from the pen lands inside the
    // letter, the second point is far above the line, and the last is on a letter outside the
    // link.
    EXPECT_EQ(layout.LinkAt(glyphs[4].pen + Vector2(10, 20)), 0);
    EXPECT_EQ(layout.LinkAt(glyphs[4].pen + Vector2(10, 200)), -1);
    EXPECT_EQ(layout.LinkAt(glyphs[0].pen + Vector2(10, 20)), -1);
}

// Width grows in step with size, so a box of 0.7 times the width at 100 holds the word at 70. A
// range ending at 50 gives 50, as nothing larger is allowed, and one starting at 90 gives 90
// although the word does not fit.
TEST(TextLayout, ShrinksRatherThanCutAWordAndEndsInAnEllipsis) {
    TextLayout layout = Shape("Unstoppable");
    const Rect box{0, 0, WidthOf("Unstoppable") * 0.7f, 1000};
    EXPECT_NEAR(layout.FitFontSize(40, 100, {.rect = box}), 70, 0.5);
    EXPECT_EQ(layout.FitFontSize(20, 50, {.rect = box}), 50);
    EXPECT_EQ(layout.FitFontSize(90, 100, {.rect = box}), 90);

    layout.Place(100, {.rect = box, .wrap = false, .ellipsis = true});
    const PlacedGlyph& last = layout.Glyphs().back();
    EXPECT_EQ(last.glyph, Display().FindGlyph(U'…'));
    // The advance is per unit of font size, hence the factor of 100. The ellipsis itself has to
    // end inside the box, not merely begin there.
    EXPECT_LE(last.pen.x + last.glyph->advance * 100, box.width);

    // Chinese may break between any two characters, but a word that the line can hold is kept whole.
    TextLayout::SetLanguage("zh-CN");
    TextLayout video = Shape("视频奖励");
    // Splitting the two-character word would avoid shrinking, but the word is to stay whole, so
    // the size drops to 70. In the next box the word fits at 100 and the text breaks after it.
    EXPECT_NEAR(video.FitFontSize(40, 100, {.rect = {0, 0, WidthOf("视频") * 0.7f, 1000}}), 70, 0.5);
    EXPECT_EQ(video.FitFontSize(40, 100, {.rect = {0, 0, WidthOf("视频奖") + 1, 1000}}), 100);
    TextLayout::SetLanguage("");
}

// Turkish gives i a dotted capital. 0.125 lies exactly between two results and goes to the even
// digit, 0,12. German has no short word for thousands here, so 8000 is written in full. An unknown
// culture falls back to a comma for groups and a point for decimals and does not fail. Swedish
// sorts Ä after z, German next to a.
TEST(Locale, FollowsTheCulture) {
    EXPECT_EQ(Locale::ToUpper("istanbul", "tr"), "İSTANBUL");
    EXPECT_EQ(Locale::ToLower("ISTANBUL"), "istanbul");
    EXPECT_EQ(Locale::GroupDigits(-1234567, "en"), "-1,234,567");
    EXPECT_EQ(Locale::GroupDigits(1234, "es"), "1.234");
    EXPECT_EQ(Locale::GroupDigits(1234, "not a culture"), "1,234");
    EXPECT_EQ(Locale::FixedDecimals(1234.5, 2, "en"), "1,234.50");
    EXPECT_EQ(Locale::FixedDecimals(1234.5, 2, "de"), "1.234,50");
    EXPECT_EQ(Locale::FixedDecimals(0.125, 2, "tr"), "0,12");
    EXPECT_EQ(Locale::FixedDecimals(65.2998, 2, "not a culture"), "65.30");
    EXPECT_EQ(Locale::ShortNumber(1234, "en"), "1.234K");
    EXPECT_EQ(Locale::ShortNumber(2'500'000, "pt-BR"), "2,5\u00a0mi");
    // What is left whole is grouped as a whole number is, also before a short word.
    EXPECT_EQ(Locale::ShortNumber(12'000'000, "ja"), "1,200万");
    EXPECT_EQ(Locale::ShortNumber(8000, "de"), "8.000");
    EXPECT_EQ(Locale::ShortNumber(1000, "not a culture"), "1K");
    EXPECT_LT(Locale::Compare("Äpfel", "zebra", "de"), 0);
    EXPECT_GT(Locale::Compare("Äpfel", "zebra", "sv"), 0);
    EXPECT_EQ(Locale::ThreeLetterLanguage("pt-BR"), "por");
}

}  // namespace
}  // namespace Quarn
