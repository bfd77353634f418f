#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

/// A parsed YAML value that knows where it was written. Whatever does not fit throws a `ContentError` that starts
/// with file and line.
class Yaml {
public:
    struct Entry;

    static Yaml Parse(std::string_view text, std::string fileName);

    /// Nothing, `~` or `null`.
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsScalar() const { return _kind == Kind::Scalar; }
    bool IsList() const { return _kind == Kind::List; }
    bool IsMap() const { return _kind == Kind::Map; }
    bool IsNumber() const;
    /// Whether a scalar was written in quotes or as a block, and so is meant as text.
    bool IsQuoted() const { return _quoted; }

    /// Empty for null.
    const std::string& AsString() const;
    bool AsBool() const;
    int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }

    /// Of a list; none for null.
    const std::vector<Yaml>& Items() const;
    /// Of a map, in the order written; none for null.
    const std::vector<Entry>& Entries() const;
    /// The value under a key, or null when it is absent or this is no map.
    const Yaml* Find(std::string_view key) const;
    /// The value under a key that must be there.
    const Yaml& At(std::string_view key) const;
    /// A scalar with other text at the same place, for a reader that takes a scalar apart.
    Yaml WithText(std::string text) const;

    /// "file:line".
    std::string Location() const;
    [[noreturn]] void Fail(std::string_view message) const;

private:
    friend class YamlParser;
    enum class Kind : uint8_t { Null, Scalar, List, Map };

    Kind _kind = Kind::Null;
    bool _quoted = false;
    int _line = 0;
    std::shared_ptr<const std::string> _file;
    std::string _text;
    std::vector<Yaml> _items;
    std::vector<Entry> _entries;
};

struct Yaml::Entry {
    Yaml key;
    Yaml value;

    const std::string& Name() const { return key.AsString(); }
};

}  // namespace Quarn
