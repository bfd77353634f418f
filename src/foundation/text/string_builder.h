#pragma once

#include <cstdint>
#include <string>

/// Writes numbers into a reused string without temporaries, for counters that change every frame.
/// Each function returns the builder. Digits are right-aligned in `padAmount` places; a sign stands before those.
namespace Quarn::Corvane::StringBuilderExtensions {

inline constexpr unsigned DefaultDecimalPlaces = 5;
inline constexpr char DefaultPadChar = '0';

/// `base` lies between 2 and 16.
std::string& Concat(std::string& builder, uint32_t value, unsigned padAmount = 0, char padChar = DefaultPadChar,
                    unsigned base = 10);
std::string& Concat(std::string& builder, int32_t value, unsigned padAmount = 0, char padChar = DefaultPadChar,
                    unsigned base = 10);
std::string& Concat(std::string& builder, int64_t value, unsigned padAmount = 0, char padChar = DefaultPadChar,
                    unsigned base = 10);
/// Rounds halves away from zero. The integer part is limited to the 32-bit range.
std::string& Concat(std::string& builder, float value, unsigned decimalPlaces = DefaultDecimalPlaces,
                    unsigned padAmount = 0, char padChar = DefaultPadChar);

/// Empties the builder first, keeping its storage.
std::string& CleanAndConcat(std::string& builder, int64_t value, unsigned padAmount = 0);

}  // namespace Quarn::Corvane::StringBuilderExtensions
