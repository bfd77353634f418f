#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The text forms that the JSON library shares. None depends on the locale.
namespace Quarn::Corvane::JsonText {

/// Both allow surrounding white space and a sign.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseReal(std::string_view text);
/// The shortest text that reads back the same: "1", "0.5", "1E+21", "1.5E-07".
std::string FormatReal(double value);

/// Positions and size limits count UTF-16 units, as the server and stored files do.
size_t Utf16Length(std::string_view text);
/// Up to `count` units from unit `start`. A character that would be cut in two is left out.
std::string_view Utf16Slice(std::string_view text, size_t start, size_t count);

}  // namespace Quarn::Corvane::JsonText
