/*
 * Turns YAML text into a tree of values by walking libyaml's event stream with a recursive parser
 * that looks at one current event at a time. Each value takes its file name and line from its
 * first event, and the accessors start their errors with them. Scalars are kept as text, and an
 * accessor decides on request whether one is a number or a boolean.
 */
#include "engine/resources/yaml.h"

#include <fmt/format.h>
#include <yaml.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/errors.h"
#include "engine/text/parsing.h"

namespace Quarn {
namespace {

// Bounds the recursion of ParseValue, so that deep nesting ends in an error with a line and not in
// a stack overflow. The root has depth 0, so depth 200 still passes and 201 fails.
constexpr int MaximumDepth = 200;

template <class Number, class... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base) {
    return TryParseNumber<Number>(WithoutPlusSign(text), base...);
}

}  // namespace

class YamlParser {
public:
    YamlParser(std::string_view text, std::string fileName)
        : _file(std::make_shared<const std::string>(std::move(fileName))) {
        yaml_parser_initialize(&_parser);
        // libyaml needs a pointer that is not null, and an empty view may hold a null one.
        yaml_parser_set_input_string(&_parser, reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data()),
                                     text.size());
    }
    ~YamlParser() {
        yaml_event_delete(&_event);
        yaml_parser_delete(&_parser);
    }

    // The calls to Next follow the order of events: stream start, document start, the root,
    // document end, stream end. An empty file goes straight to stream end and gives a null value.
    Yaml ParseDocument() {
        Next();
        if (Next() == YAML_STREAM_END_EVENT) return Here();
        Next();
        Yaml root = ParseValue(0);
        Next();
        if (Next() != YAML_STREAM_END_EVENT) Here().Fail("a file holds one document");
        return root;
    }

private:
    // Frees the previous event first, so anchor names and scalar text must be copied out of it
    // before the next call.
    yaml_event_type_t Next() {
        yaml_event_delete(&_event);
        if (!yaml_parser_parse(&_parser, &_event)) {
            throw ContentError(fmt::format("{}:{}: {}", *_file, _parser.problem_mark.line + 1,
                                           _parser.problem ? _parser.problem : "broken YAML"));
        }
        return _event.type;
    }

    Yaml Here() const {
        Yaml value;
        value._file = _file;
        value._line = static_cast<int>(_event.start_mark.line) + 1;
        return value;
    }

    static std::string Text(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

    // Expects the first event of the value to be current and leaves its last one current, so the
    // caller must call Next before another value.
    Yaml ParseValue(int depth) {
        Yaml value = Here();
        if (depth > MaximumDepth) value.Fail("nested too deeply");
        std::string anchor;
        switch (_event.type) {
            case YAML_ALIAS_EVENT: {
                const auto found = _anchors.find(Text(_event.data.alias.anchor));
                if (found == _anchors.end()) value.Fail("unknown anchor");
                // This copy keeps the line of the anchored value, not of the alias, so later
                // errors point there.
                return found->second;
            }
            case YAML_SEQUENCE_START_EVENT:
                anchor = Text(_event.data.sequence_start.anchor);
                value._kind = Yaml::Kind::List;
                while (Next() != YAML_SEQUENCE_END_EVENT) value._items.push_back(ParseValue(depth + 1));
                break;
            case YAML_MAPPING_START_EVENT:
                anchor = Text(_event.data.mapping_start.anchor);
                ParseMap(value, depth);
                break;
            default:
                anchor = Text(_event.data.scalar.anchor);
                ParseScalar(value);
        }
        // Stored only once the value is complete, so an alias cannot refer to the value that it
        // stands in. A name used again replaces the earlier value for later aliases.
        if (!anchor.empty()) _anchors[anchor] = value;
        return value;
    }

    void ParseMap(Yaml& map, int depth) {
        map._kind = Yaml::Kind::Map;
        while (Next() != YAML_MAPPING_END_EVENT) {
            Yaml key = ParseValue(depth + 1);
            if (map.Find(key.AsString())) key.Fail(fmt::format("{} is given twice", key.AsString()));
            Next();
            map._entries.push_back({std::move(key), ParseValue(depth + 1)});
        }
    }

    void ParseScalar(Yaml& value) const {
        const auto& scalar = _event.data.scalar;
        const std::string_view text(reinterpret_cast<const char*>(scalar.value), scalar.length);
        value._quoted = scalar.style != YAML_PLAIN_SCALAR_STYLE;
        // Only plain text can be null; "null" in quotes stays a scalar.
        if (!value._quoted && (text.empty() || text == "~" || text == "null")) return;
        value._kind = Yaml::Kind::Scalar;
        value._text = text;
    }

    std::shared_ptr<const std::string> _file;
    yaml_parser_t _parser{};
    yaml_event_t _event{};
    std::map<std::string, Yaml> _anchors;
};

Yaml Yaml::Parse(std::string_view text, std::string fileName) {
    return YamlParser(text, std::move(fileName)).ParseDocument();
}

// A quoted "12" is no number to this test, yet AsInt and AsDouble still read it as 12.
bool Yaml::IsNumber() const { return IsScalar() && !_quoted && ParseNumber<double>(_text); }

const std::string& Yaml::AsString() const {
    if (IsList() || IsMap()) Fail("expected a single value");
    return _text;
}

bool Yaml::AsBool() const {
    if (AsString() != "true" && _text != "false") Fail(fmt::format("expected true or false, not \"{}\"", _text));
    return _text == "true";
}

int64_t Yaml::AsInt64() const {
    const std::string_view text = AsString();
    // "0x1F" loses its prefix and is read in base 16 as 31.
    const auto number = text.starts_with("0x") ? ParseNumber<int64_t>(text.substr(2), 16) : ParseNumber<int64_t>(text);
    if (!number) Fail(fmt::format("expected a whole number, not \"{}\"", _text));
    return *number;
}

int Yaml::AsInt() const {
    const int64_t number = AsInt64();
    if (!std::in_range<int>(number)) Fail("the number is out of range");
    return static_cast<int>(number);
}

double Yaml::AsDouble() const {
    const auto number = ParseNumber<double>(AsString());
    if (!number) Fail(fmt::format("expected a number, not \"{}\"", _text));
    return *number;
}

const std::vector<Yaml>& Yaml::Items() const {
    if (!IsList() && !IsNull()) Fail("expected a list");
    return _items;
}

const std::vector<Yaml::Entry>& Yaml::Entries() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return _entries;
}

// A key written without a value still yields a pointer, to a null value, so At fails only when the
// key itself is absent.
const Yaml* Yaml::Find(std::string_view key) const {
    const auto found = std::ranges::find(_entries, key, &Entry::Name);
    return found == _entries.end() ? nullptr : &found->value;
}

const Yaml& Yaml::At(std::string_view key) const {
    const Yaml* value = Find(key);
    if (!value) Fail(fmt::format("{} is missing", key));
    return *value;
}

// The result counts as unquoted, so IsNumber may hold for it, and it stays a scalar even when the
// text is empty or "null".
Yaml Yaml::WithText(std::string text) const {
    Yaml scalar;
    scalar._kind = Kind::Scalar;
    scalar._file = _file;
    scalar._line = _line;
    scalar._text = std::move(text);
    return scalar;
}

std::string Yaml::Location() const { return fmt::format("{}:{}", _file ? *_file : "", _line); }

void Yaml::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", Location(), message)); }

}  // namespace Quarn
