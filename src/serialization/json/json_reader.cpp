/*
 * Parses JSON text into a JsonValue tree by recursive descent, in one pass and without a separate
 * token list. A fault inside a container turns that container into null and parsing goes on behind
 * it, while an exception gives up the whole document. Reader remembers the byte of the first
 * fault; DeserializeDom turns it into the thread's error index and snippet after the pass.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/text/parsing.h"
#include "engine/text/utf8.h"
#include "foundation/diagnostics/logging.h"
#include "serialization/json/json_exceptions.h"
#include "serialization/json/json_parser.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane {
namespace {

enum class Token {
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null
};

// Kept per thread, so parses running at the same time do not overwrite each other's result. A
// thread that has parsed nothing yet reports success.
thread_local int lastErrorIndex = -1;
thread_local std::string lastErrorSnippet;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

/// -1 when it is no hex digit.
int HexValue(char character) {
    if (IsDigit(character)) return character - '0';
    // Setting bit 0x20 folds capitals to small letters: 'B' (0x42) becomes 'b' (0x62), which gives
    // 11.
    const int lower = character | 0x20;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Wide on purpose: it admits hex digits, the exponent letter and the hex prefix, so the run is
// collected first and judged afterwards by ParseWhole.
bool BelongsToNumber(char character) {
    return HexValue(character) >= 0 || character == '.' || character == '-' || character == '+' || character == 'x' ||
           character == 'X';
}

template <class Number, class... Base>
Number ParseWhole(std::string_view run, Base... base) {
    const std::optional<Number> number = TryParseNumber<Number>(run, base...);
    // Quotes at most 40 bytes, so a huge run of digits does not flood the log.
    if (!number) throw std::invalid_argument(fmt::format("\"{}\" is not a number that fits.", run.substr(0, 40)));
    return *number;
}

/// One pass over one text. Bad numbers, bad hex digits and deep nesting throw; other faults are noted.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    /// The byte at which the first fault was met.
    std::optional<size_t> FaultPosition() const { return _faultPosition; }

    JsonValue NoteFault() {
        // Later faults are often only consequences of the first. In `[{"a" 1}, 2]` the object
        // faults at byte 7 with its `}` unread; the array then trips over that `}` and becomes
        // null as well, but 7 stays recorded.
        if (!_faultPosition) _faultPosition = _position;
        return {};
    }

    JsonValue ReadDocument() {
        JsonValue value;
        if (ReadValue(value)) return value;
        // Nothing in the text starts a value, so the fault is reported at index 0, not behind the
        // leading white space.
        _position = 0;
        return NoteFault();
    }

private:
    /// Skips white space and tells what comes next, without taking it.
    Token LookAhead() {
        const char* const text = _text.data();
        for (; _position < _text.size(); ++_position) {
            switch (const char character = text[_position]) {
                case ' ':
                case '\t':
                case '\n':
                case '\r':
                    continue;
                case '{':
                    return Token::CurlyOpen;
                case '}':
                    return Token::CurlyClose;
                case '[':
                    return Token::SquaredOpen;
                case ']':
                    return Token::SquaredClose;
                case ':':
                    return Token::Colon;
                case ',':
                    return Token::Comma;
                case '"':
                    return Token::String;
                default:
                    return character == '-' || IsDigit(character) ? Token::Number : WordAhead();
            }
        }
        return Token::None;
    }

    // Compares prefixes only, with case: "nullable" counts as null and leaves "able" for the next
    // look.
    Token WordAhead() const {
        const std::string_view rest = _text.substr(_position);
        if (rest.starts_with("false")) return Token::False;
        if (rest.starts_with("true")) return Token::True;
        return rest.starts_with("null") ? Token::Null : Token::None;
    }

    /// Of a string or number this takes only the first character.
    Token NextToken() {
        const Token token = LookAhead();
        if (token == Token::False) {
            _position += 5;
        } else if (token == Token::True || token == Token::Null) {
            _position += 4;
        } else if (token != Token::None) {
            ++_position;
        }
        return token;
    }

    /// False when no value starts here.
    bool ReadValue(JsonValue& value) {
        switch (const Token token = LookAhead()) {
            case Token::CurlyOpen:
            case Token::SquaredOpen:
                // Each level of nesting is a level of recursion, so the counter bounds the use of
                // the stack: 256 open containers pass, the 257th throws. The throw skips the
                // decrement, which does no harm because the reader is not used again.
                if (++_depth > JsonParser::MaximumDepth)
                    throw JsonSerializationException("The text is nested too deeply.");
                // The opening bracket is taken here; ReadObject and ReadArray start behind it and
                // take the closing one themselves.
                ++_position;
                value = token == Token::CurlyOpen ? ReadObject() : ReadArray();
                --_depth;
                return true;
            case Token::String: {
                std::string text;
                // An unterminated string becomes null but still counts as a value. An enclosing
                // container then meets the end of the text and faults in turn.
                value = ReadString(text) ? JsonValue(std::move(text)) : NoteFault();
                return true;
            }
            case Token::Number:
                value = ReadNumber();
                return true;
            case Token::True:
            case Token::False:
                value = NextToken() == Token::True;
                return true;
            case Token::Null:
                NextToken();
                // `value` is left alone, so callers have to pass one that is still null.
                return true;
            default:
                return false;
        }
    }

    /// The next token that is no comma.
    Token SkipCommas() {
        // Commas separate nothing by themselves: `[,1,,2,]` and `[1 2]` both give two elements.
        Token token = LookAhead();
        for (; token == Token::Comma; token = LookAhead()) ++_position;
        return token;
    }

    JsonValue ReadObject() {
        JsonDictPtr dict = std::make_shared<JsonDict>(4);
        for (Token token = SkipCommas(); token != Token::CurlyClose; token = SkipCommas()) {
            std::string key;
            JsonValue value;
            // The tests run left to right and each moves the position on: key, colon, value. The
            // end of the text must be ruled out first, since ReadString steps over one character
            // without checking the size. A fault discards the members already read.
            if (token == Token::None || !ReadString(key) || NextToken() != Token::Colon || !ReadValue(value)) {
                return NoteFault();
            }
            dict->Set(std::move(key), std::move(value));
        }
        ++_position;
        return dict;
    }

    JsonValue ReadArray() {
        JsonListPtr list = std::make_shared<JsonList>();
        while (SkipCommas() != Token::SquaredClose) {
            // Reserving is put off until there is an element, so an empty array allocates no
            // storage for elements.
            if (list->empty()) list->reserve(4);
            // The element is added as null and filled in place. The reference stays valid
            // meanwhile, because nested arrays grow lists of their own.
            if (!ReadValue(list->emplace_back())) return NoteFault();
        }
        ++_position;
        return list;
    }

    /// Takes whatever character it stands on as the opening quote. False when the text ends first.
    bool ReadString(std::string& result) {
        const char* const text = _text.data();
        const size_t size = _text.size();
        ++_position;
        while (true) {
            // Everything up to the next quote or backslash is copied in one append. Searching by
            // bytes is enough for UTF-8, as the bytes of a multi-byte character are all 0x80 or
            // above.
            const size_t start = _position;
            while (_position < size && text[_position] != '"' && text[_position] != '\\') ++_position;
            result.append(text + start, _position - start);
            if (_position == size) return false;
            if (text[_position++] == '"') return true;
            if (_position == size || !ReadEscape(result)) return false;
        }
    }

    bool ReadEscape(std::string& result) {
        // The two strings run in parallel: 'n' is at index 5 of Letters, and index 5 of Meanings
        // is the line feed.
        constexpr std::string_view Letters = "\"\\/bfnrt";
        constexpr std::string_view Meanings = "\"\\/\b\f\n\r\t";
        // Decodes a whole character, so dropping an unknown escape leaves no part of a multi-byte
        // one behind. Only ASCII is looked up below, since narrowing U+0162 to a char would give
        // 'b'.
        const char32_t letter = Utf8::Next(_text, _position);
        if (letter == 'u') return ReadUnicodeEscape(result);
        // An unknown escape is dropped.
        const size_t known = letter < 0x80 ? Letters.find(static_cast<char>(letter)) : Letters.npos;
        if (known != Letters.npos) result += Meanings[known];
        return true;
    }

    bool ReadUnicodeEscape(std::string& result) {
        if (_text.size() - _position < 4) return false;
        char32_t character = ReadHexUnit();
        const bool isHighHalf = character >= 0xD800 && character < 0xDC00;
        if (isHighHalf && _text.size() - _position >= 6 && _text.substr(_position, 2) == "\\u") {
            _position += 2;
            const char32_t low = ReadHexUnit();
            if (low >= 0xDC00 && low < 0xE000) {
                character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
            } else {
                _position -= 6;
            }
        }
        Utf8::Append(result, character);
        return true;
    }

    // Needs four bytes ahead, which both calls check beforehand. A byte that passes the digit test
    // is ASCII, so four digits move the position by exactly four; the decoded character serves
    // only the message.
    char32_t ReadHexUnit() {
        char32_t unit = 0;
        for (int count = 0; count < 4; ++count) {
            const size_t start = _position;
            const char32_t digit = Utf8::Next(_text, _position);
            if (HexValue(_text[start]) < 0) {
                throw std::invalid_argument(fmt::format(
                    "Invalid Hex char {} ({})", _text.substr(start, _position - start), static_cast<uint32_t>(digit)));
            }
            unit = unit << 4 | static_cast<char32_t>(HexValue(_text[start]));
        }
        return unit;
    }

    JsonValue ReadNumber() {
        const size_t start = _position;
        bool isReal = false;
        for (; _position < _text.size() && BelongsToNumber(_text[_position]); ++_position) {
            isReal |= _text[_position] == '.' || _text[_position] == 'e' || _text[_position] == 'E';
        }
        const std::string_view run = _text.substr(start, _position - start);
        // Tested before `isReal`, because the 'e' in a run such as "0x1e" has set that flag too.
        if (run.size() > 2 && (run.starts_with("0x") || run.starts_with("0X"))) {
            const auto bits = ParseWhole<uint64_t>(run.substr(2), 16);
            // The number of digits picks the width, and the top bit becomes the sign. "0xFFFFFFFF"
            // has 10 characters and gives the 32-bit -1; "0x0FFFFFFFF" has 11 and gives
            // 4294967295.
            if (run.size() <= 10) return static_cast<int32_t>(bits);
            return static_cast<int64_t>(bits);
        }
        // A point or an exponent makes a double even of a whole value, so "1e3" is 1000.0. Without
        // either, the run has to fit int64_t; it does not fall back to double.
        if (isReal) return ParseWhole<double>(run);
        return ParseWhole<int64_t>(run);
    }

    std::string_view _text;
    size_t _position = 0;
    int _depth = 0;
    std::optional<size_t> _faultPosition;
};

void ReportFailure(std::string_view text, size_t position) {
    // Faults are found by byte but reported in UTF-16 units: a two-byte "é" in front of the fault
    // counts as one.
    const size_t index = JsonText::Utf16Length(text.substr(0, position));
    const auto around = [&](size_t before, size_t after) {
        // Clamped, as unsigned subtraction would wrap near the start. With index 3 and 5 units
        // wanted before it, the slice starts at 0.
        const size_t start = index - std::min(index, before);
        return JsonText::Utf16Slice(text, start, index - start + after);
    };
    lastErrorIndex = static_cast<int>(index);
    lastErrorSnippet = around(5, 16);
    AppLegacyLoggers::Instance().Json.ErrorFormat(
        "Failed to parse Json at index {0} / {1} \n\"{2}\" --> \"{3}\" <-- \"{4}\"", index, JsonText::Utf16Length(text),
        around(40, 0), around(0, 1), JsonText::Utf16Slice(text, index + 1, 40));
}

}  // namespace

JsonValue JsonParser::DeserializeDom(std::string_view text) {
    if (text.empty()) return {};
    Reader reader(text);
    JsonValue document;
    try {
        document = reader.ReadDocument();
    } catch (const std::exception& error) {
        AppLegacyLoggers::Instance().Json.Exception(error);
        // Marks where the exception stopped the reader, unless an earlier fault is already on
        // record. `document` is still null here.
        reader.NoteFault();
    }
    lastErrorIndex = -1;
    if (reader.FaultPosition()) ReportFailure(text, *reader.FaultPosition());
    return document;
}

int JsonParser::GetLastErrorIndex() { return lastErrorIndex; }
// A success resets only the index and leaves the old snippet in place, so the index decides
// whether it is shown.
std::string JsonParser::GetLastErrorSnippet() { return LastDecodeSuccessful() ? "" : lastErrorSnippet; }

}  // namespace Quarn::Corvane
