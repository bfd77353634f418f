/*
 * Writes a JsonValue tree as JSON text. Writer appends to one string as it walks the tree, with
 * WriteValue choosing the form by kind and calling itself through WriteObject and WriteArray. Open
 * and Close keep the nesting level, which serves both the depth limit and the indentation. A value
 * that JSON cannot express throws, and SerializeDom then returns no partial text.
 */
#include <fmt/format.h>

#include <atomic>
#include <cmath>

#include "engine/text/utf8.h"
#include "serialization/json/json_exceptions.h"
#include "serialization/json/json_parser.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane {
namespace {

// Atomic, because the capacity is shared by the whole process and may be set while another thread
// starts a write.
std::atomic<size_t> builderCapacity = 2000;

class Writer {
public:
    Writer(std::string& text, JsonWriteOptions options) : _text(text), _options(options) {}

    void WriteValue(const JsonValue& value) {
        switch (value.GetKind()) {
            case JsonValue::Kind::Null:
                _text += "null";
                break;
            case JsonValue::Kind::Bool:
                _text += *value.AsBool() ? "true" : "false";
                break;
            case JsonValue::Kind::Int32:
            case JsonValue::Kind::Int64:
                _text += value.ToString();
                break;
            case JsonValue::Kind::Real:
                WriteReal(*value.ToDouble());
                break;
            case JsonValue::Kind::String:
                WriteString(*value.AsString());
                break;
            case JsonValue::Kind::Dict:
                WriteObject(*value.AsDict());
                break;
            case JsonValue::Kind::List:
                WriteArray(*value.AsList());
                break;
        }
    }

private:
    void WriteReal(double value) {
        // Checked before formatting, since FormatReal would return the bare words Infinity and
        // NaN, which are not JSON.
        if (std::isinf(value)) throw JsonSerializationException("Cannot serialize infinity to JSON.");
        if (std::isnan(value)) throw JsonSerializationException("Cannot serialize NaN to JSON.");
        _text += JsonText::FormatReal(value);
    }

    void WriteString(std::string_view text) {
        _text += '"';
        for (size_t offset = 0; offset < text.size();) {
            const char byte = text[offset];
            // Printable ASCII is copied byte by byte. The rest is decoded first, because one
            // character may take several bytes and its escape depends on the whole code point.
            if (byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\') {
                _text += byte;
                ++offset;
            } else {
                WriteSpecial(Utf8::Next(text, offset));
            }
        }
        _text += '"';
    }

    void WriteSpecial(char32_t character) {
        // Both strings must keep the same order: the position found in the first picks the letter
        // from the second, so a line feed at index 2 becomes \n.
        constexpr std::u32string_view Characters = U"\b\t\n\f\r\\\"";
        constexpr std::string_view Letters = "btnfr\\\"";
        if (const size_t known = Characters.find(character); known != Characters.npos) {
            _text += {'\\', Letters[known]};
        } else if (character >= ' ' && !_options.escapeNonAscii) {
            Utf8::Append(_text, character);
        } else if (character > 0xFFFF) {
            WriteUnit(0xD800 + ((character - 0x10000) >> 10));
            WriteUnit(0xDC00 + (character & 0x3FF));
        } else {
            WriteUnit(character);
        }
    }

    void WriteUnit(uint32_t unit) { _text += fmt::format("\\u{:04x}", unit); }

    void WriteObject(const JsonDict& dict) {
        Open('{');
        const char* separator = "";
        for (const auto& [key, value] : dict) {
            // The exchange yields "" for the first member and "," from then on, so no comma trails
            // the last one.
            _text += std::exchange(separator, ",");
            Indent();
            WriteString(key);
            _text += ':';
            WriteValue(value);
        }
        Close('}');
    }

    void WriteArray(const JsonList& list) {
        // An empty array stays on one line. An empty object does not: with white space on, its
        // closing brace goes on a new line.
        if (list.empty()) {
            _text += "[]";
            return;
        }
        Open('[');
        const char* separator = "";
        for (const JsonValue& value : list) {
            _text += std::exchange(separator, ",");
            Indent();
            WriteValue(value);
        }
        Close(']');
    }

    void Open(char bracket) {
        // Also stops a document that contains itself.
        if (++_level > JsonParser::MaximumDepth) throw JsonSerializationException("The document is nested too deeply.");
        _text += bracket;
    }

    void Close(char bracket) {
        // The level drops before the indent, so that the closing bracket lines up with the line
        // that opened it.
        --_level;
        Indent();
        _text += bracket;
    }

    void Indent() {
        if (_options.removeWhitespace) return;
        _text += '\n';
        _text.append(static_cast<size_t>(_level), '\t');
    }

    std::string& _text;
    JsonWriteOptions _options;
    int _level = 0;
};

}  // namespace

std::string JsonParser::SerializeDom(const JsonValue& value, JsonWriteOptions options) {
    std::string text;
    // Only a starting size; a longer document makes the string grow.
    text.reserve(builderCapacity);
    Writer(text, options).WriteValue(value);
    return text;
}

size_t JsonParser::BuilderCapacity() { return builderCapacity; }
void JsonParser::SetBuilderCapacity(size_t capacity) { builderCapacity = capacity; }

}  // namespace Quarn::Corvane
