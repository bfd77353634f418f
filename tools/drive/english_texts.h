#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

/// What a label of the current language says in English, so that a script written against the English texts plays
/// in every language: several texts when their translations are alike, none when the label is not one of the texts
/// or the language is English. A text put into another one is read back too, however deep, as are its plural form
/// and its grouped numbers ("3 Schlüssel" in "3 Schlüssel aus deinem Startgeschenk zählen…" is "3 keys", and the
/// sentence takes the English form of a count of 3), and a word put in may be in any case ("CHAMPION" in "CHAMPION
/// REWARDS").
std::vector<std::string> InEnglish(const std::string& shown);

/// The digits of a whole number that groups them with any of `separators`, or empty when `text` is no such number.
std::string GroupedDigits(std::string_view text, std::initializer_list<std::string_view> separators);

/// The separators that the game's languages group numbers with.
inline constexpr std::initializer_list<std::string_view> GroupSeparators = {",", ".", " ", "'", "\u00a0", "\u202f"};

}  // namespace Quarn::Corvane
