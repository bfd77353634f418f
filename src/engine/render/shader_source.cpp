/*
 * Turns shader text into one flat source with its properties and keywords, and later into the GLSL
 * of a single stage and variant. Parse walks the lines once, pasting includes in place and noting
 * uniforms and #if names as it goes. It evaluates no conditions, so a property inside an #if is
 * listed for every variant. A keyword's position in the list is its bit in the mask, which ties
 * MaskOf and StageText to the order of first appearance.
 */
#include "engine/render/shader_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Quarn {
namespace {

constexpr int MaxIncludeDepth = 8;

// A PropertyId is an index into this list, so entries are never removed or reordered. A deque
// keeps the references that Name returns valid while names are added. Index 0 belongs to a
// default-made id.
std::deque<std::string>& PropertyNames() {
    static std::deque<std::string> names{""};
    return names;
}

// Turns everything but letters, digits and underscores into spaces and keeps the words that start
// with a capital: "#if defined(FOG) && QUALITY > 1" gives FOG and QUALITY. VERTEX is left out
// because StageText defines it by stage, not by mask.
void ReadKeywords(std::string line, std::vector<std::string>& keywords) {
    std::ranges::replace_if(line, [](unsigned char c) { return !std::isalnum(c) && c != '_'; }, ' ');
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const bool isName = std::isupper(static_cast<unsigned char>(word[0])) && word != "VERTEX";
        if (isName && std::ranges::find(keywords, word) == keywords.end()) keywords.push_back(word);
    }
}

// From "uniform vec4 _Tint; // = 1 0.5 0 1" it takes the word between the last space and the
// semicolon, _Tint, and the four numbers as default. Numbers that are missing stay 0. Lines whose
// name has no leading underscore are skipped.
void ReadProperty(const std::string& line, std::vector<ShaderProperty>& properties) {
    const size_t end = line.find(';');
    const size_t start = line.rfind(' ', end) + 1;
    if (end == std::string::npos || line[start] != '_') return;

    ShaderProperty property{line.substr(start, end - start)};
    // Searching backwards from the name keeps the name itself and the comment after it from
    // matching.
    property.isTexture = line.rfind("sampler2D", start) != std::string::npos;
    property.isLinearColor = line.rfind("LinearColor", start) != std::string::npos;
    if (const size_t comment = line.find("// ="); comment != std::string::npos) {
        std::istringstream numbers(line.substr(comment + 4));
        for (int i = 0; i < 4; ++i) numbers >> property.defaultValue[i];
    }
    properties.push_back(property);
}

void Append(const std::string& text, const ShaderSource::IncludeReader& readInclude, int depth, ShaderSource& source) {
    // A circle is noticed only by its depth, so a chain of more than eight nested includes fails
    // too, even when its files all differ.
    if (depth > MaxIncludeDepth) throw std::runtime_error("the shader includes itself");
    std::istringstream lines(text);
    int number = 0;
    // Error messages then count lines from the top of each file; 0 before the colon is the shader's own.
    source.text += fmt::format("#line 1 {}\n", depth);
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with("#include \"")) {
            const size_t start = line.find('"') + 1;
            Append(readInclude(line.substr(start, line.find('"', start) - start)), readInclude, depth + 1, source);
            source.text += fmt::format("#line {} {}\n", number + 1, depth);
            continue;
        }
        if (line.starts_with("#if") || line.starts_with("#elif")) {
            // The trailing comment is cut off so that capitalised words in it do not become
            // keywords.
            ReadKeywords(line.substr(0, line.find("//")), source.keywords);
        }
        if (line.starts_with("uniform ")) ReadProperty(line, source.properties);
        // An #if or uniform line is recorded and also kept in the text.
        source.text += line + '\n';
    }
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& names = PropertyNames();
    // For an unknown name the search ends at the list's size, which is the index the name gets
    // when it is added.
    _index = static_cast<int>(std::ranges::find(names, name) - names.begin());
    if (_index == std::ssize(names)) names.emplace_back(name);
}

const std::string& PropertyId::Name() const { return PropertyNames()[_index]; }

ShaderSource ShaderSource::Parse(const std::string& text, const IncludeReader& readInclude) {
    ShaderSource source;
    Append(text, readInclude, 0, source);
    // Every keyword needs a bit of its own, and MaskOf must not shift by the mask's width or more.
    if (source.keywords.size() > std::numeric_limits<KeywordMask>::digits) {
        throw std::runtime_error("the shader tests more than 64 keywords");
    }
    return source;
}

const ShaderProperty* ShaderSource::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(properties, id, &ShaderProperty::id);
    return found == properties.end() ? nullptr : &*found;
}

KeywordMask ShaderSource::MaskOf(std::string_view keyword) const {
    const auto found = std::ranges::find(keywords, keyword);
    // With the keywords FOG and RAIN, RAIN has position 1 and mask 2. The 1 has the mask's type
    // because a plain int is too narrow for later positions.
    return found == keywords.end() ? 0 : KeywordMask{1} << (found - keywords.begin());
}

std::string ShaderSource::StageText(bool vertex, KeywordMask mask) const {
    // Medium precision would be slower, not faster, on the software renderer.
    std::string stage = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
    // The `varying` macro lets one declaration serve both stages, as output of the vertex stage
    // and input of the fragment stage.
    stage += vertex ? "#define VERTEX\n#define varying out\n" : "#define varying in\nout vec4 fragColor;\n";
    for (const std::string& keyword : keywords) {
        if (mask & MaskOf(keyword)) stage += fmt::format("#define {}\n", keyword);
    }
    // GLSL wants #version first, and the defines must precede the #if lines that test them. The
    // text opens with its own #line, so this preamble does not shift line numbers in messages.
    return stage + text;
}

}  // namespace Quarn
