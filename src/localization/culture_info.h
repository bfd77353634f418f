#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn::Corvane {

/// A language, perhaps with a region. A default one is the invariant culture, whose name is empty.
class CultureInfo {
public:
    CultureInfo() = default;
    /// Throws std::invalid_argument where `Find` gives nothing.
    explicit CultureInfo(std::string_view name);
    /// Takes any case, and "_" for "-". Nothing for a language that is not known.
    static std::optional<CultureInfo> Find(std::string_view name);

    /// In canonical case, as keys and saved values have it: "pt-BR".
    const std::string& Name() const { return _name; }
    /// As asset ids and the list of languages have it: "pt-br".
    std::string LowerCaseName() const;
    /// "pt" for "pt-BR", and the invariant culture for "pt".
    CultureInfo Parent() const;
    std::string ThreeLetterISOLanguageName() const;

    /// With this culture's group separators.
    std::string FormatNumber(int64_t number) const;
    /// With that many decimals after this culture's decimal mark.
    std::string FormatNumber(double number, int decimals) const;
    /// In this culture's short words for thousands, millions or ten thousands, where it has them: "2,5 mil".
    std::string ShortenNumber(double number) const;

    bool operator==(const CultureInfo&) const = default;

private:
    std::string _name;
};

}  // namespace Quarn::Corvane
