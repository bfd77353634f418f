#include "drive/english_texts.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/services.h"
#include "engine/text/locale.h"
#include "foundation/text/strings.h"
#include "localization/korean_particles.h"
#include "localization/localization_manager.h"
#include "localization/plural_rules.h"
#include "localization/text_files.h"

namespace Quarn::Corvane {
namespace {

/// How deep texts are put into texts: a sentence, a sentence in it, a list of three in that, and the amounts in the
/// list.
constexpr int Nesting = 6;
/// Readings of one text beyond these are dropped: only a text that many texts fit alike has so many.
constexpr size_t MostReadings = 16;
/// Which counts choose a plural form is learnt from these.
constexpr int64_t CountsTried = 200;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

/// A text as a label shows it: without tags, and with its line breaks as blanks.
std::string Plain(std::string_view text) {
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        const size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
        if (close != std::string_view::npos) {
            at = close;
        } else if (text.substr(at, 2) == "\\n") {
            plain += ' ';
            ++at;
        } else {
            plain += text[at] == '\n' ? ' ' : text[at];
        }
    }
    return plain;
}

/// The end of the whole number that starts at `at`, grouped in threes as any of the game's languages groups it, with
/// its digits. A separator counts only before a group of three digits that ends there: "8 550" but not "3 12".
size_t NumberEnd(std::string_view text, size_t at, std::string& digits) {
    while (at < text.size() && IsDigit(text[at])) digits += text[at++];
    for (bool grouped = !digits.empty(); grouped;) {
        grouped = false;
        for (const std::string_view separator : GroupSeparators) {
            const size_t group = at + separator.size();
            if (text.substr(at, separator.size()) != separator || group + 3 > text.size()) continue;
            const std::string_view three = text.substr(group, 3);
            if (std::ranges::all_of(three, IsDigit) && (group + 3 == text.size() || !IsDigit(text[group + 3]))) {
                digits += three;
                at = group + 3;
                grouped = true;
                break;
            }
        }
    }
    return at;
}

/// Every whole number written in `text`.
std::vector<int64_t> NumbersIn(std::string_view text) {
    std::vector<int64_t> numbers;
    for (size_t at = 0; at < text.size();) {
        std::string digits;
        at = NumberEnd(text, at, digits);
        if (digits.empty()) {
            ++at;
        } else if (digits.size() <= 18) {
            numbers.push_back(std::stoll(digits));
        }
    }
    return numbers;
}

/// The number that is the whole text, grouped or not.
std::optional<int64_t> NumberOf(std::string_view text) {
    std::string digits;
    if (NumberEnd(text, 0, digits) != text.size() || digits.empty() || digits.size() > 18) return std::nullopt;
    return std::stoll(digits);
}

/// Which plural form of a text a count takes, in the current language and in English.
struct PluralForms {
    PluralRule language = PluralRule::Of(CultureInfo("en"));
    PluralRule english = PluralRule::Of(CultureInfo("en"));

    /// A text whose forms are not as many as the rule takes only ever shows its first.
    static int FormOf(const PluralRule& rule, int forms, int64_t count) {
        return forms == rule.PluralForms ? rule.GetPluralFormIndex(count) : 0;
    }

    /// Whether the count shows the form `form` of `forms` in the language and `englishForm` of `englishForms` in
    /// English.
    bool Agree(int form, int forms, int englishForm, int englishForms, int64_t count) const {
        return FormOf(language, forms, count) == form && FormOf(english, englishForms, count) == englishForm;
    }
    bool MayAgree(int form, int forms, int englishForm, int englishForms) const {
        for (int64_t count = 0; count < CountsTried; ++count) {
            if (Agree(form, forms, englishForm, englishForms, count)) return true;
        }
        return false;
    }
};

/// A placeholder of the game's formatter, "{0}", "{1,-8}" or "{0:N0}", which shows its argument.
struct Placeholder {
    int argument = 0;
    size_t close = 0;  ///< Where its closing brace is.
};

/// The placeholder that starts at `at`, if one does.
std::optional<Placeholder> PlaceholderAt(std::string_view text, size_t at) {
    if (text[at] != '{' || at + 1 >= text.size() || !IsDigit(text[at + 1])) return std::nullopt;
    const size_t close = text.find('}', at);
    if (close == std::string_view::npos) return std::nullopt;
    Placeholder placeholder{.close = close};
    for (size_t digit = at + 1; digit < close && IsDigit(text[digit]) && placeholder.argument < 1000; ++digit) {
        placeholder.argument = placeholder.argument * 10 + (text[digit] - '0');
    }
    return placeholder;
}

/// Whether a brace at `at` is written twice, as the formatter writes a brace that shows.
bool IsEscapedBrace(std::string_view text, size_t at) {
    return (text[at] == '{' || text[at] == '}') && at + 1 < text.size() && text[at + 1] == text[at];
}

/// One plural form of a text in the language, beside one in English. A text without forms has one.
struct Form {
    int index = 0;
    int forms = 1;
    int englishIndex = 0;
    int englishForms = 1;
};

/// A text with placeholders: the words between them, and the number in each.
struct Format {
    std::vector<std::string> words;  ///< One more than the placeholders.
    std::vector<int> slots;          ///< The argument that each placeholder shows.
    std::string english;
    Form form;

    static std::optional<Format> Of(const std::string& text, std::string english, Form form) {
        Format format{.words = {""}, .english = std::move(english), .form = form};
        for (size_t at = 0; at < text.size(); ++at) {
            if (const std::optional<Placeholder> placeholder = PlaceholderAt(text, at)) {
                format.slots.push_back(placeholder->argument);
                format.words.emplace_back();
                at = placeholder->close;
            } else {
                format.words.back() += text[at];
                at += IsEscapedBrace(text, at);
            }
        }
        if (format.slots.empty()) return std::nullopt;
        size_t letters = 0;
        for (const std::string& words : format.words) letters += words.size();
        // Between two placeholders there must be words to tell them apart, and a format of hardly any words would
        // match every number; a pair in brackets, "{0}({1})", still has enough.
        const bool separated = std::ranges::all_of(format.words.begin() + 1, format.words.end() - 1,
                                                   [](const std::string& words) { return !words.empty(); });
        if (!separated || letters < (format.slots.size() > 1 ? 2u : 3u)) return std::nullopt;
        return format;
    }

    /// The values that `shown` puts into this text, each way its words can part them (in "{0} und {1}" a value may
    /// be a list of its own), or none when `shown` is not this text.
    std::vector<std::vector<std::string_view>> Values(std::string_view shown) const {
        std::vector<std::vector<std::string_view>> ways;
        if (shown.size() < words.front().size() + words.back().size() || !shown.starts_with(words.front()) ||
            !shown.ends_with(words.back())) {
            return ways;
        }
        const std::string_view between =
            shown.substr(words.front().size(), shown.size() - words.front().size() - words.back().size());
        std::vector<std::string_view> values;
        const auto part = [&](const auto& self, size_t at, size_t index) -> void {
            if (ways.size() >= MostReadings) return;
            if (index + 1 == words.size()) {
                values.push_back(between.substr(at));
                ways.push_back(values);
                values.pop_back();
                return;
            }
            for (size_t found = between.find(words[index], at); found != std::string_view::npos;
                 found = between.find(words[index], found + 1)) {
                values.push_back(between.substr(at, found - at));
                self(self, found + words[index].size(), index + 1);
                values.pop_back();
            }
        };
        part(part, 0, 1);
        return ways;
    }

    /// Whether the English form goes with the language's for the counts among `values`: one of them chose both.
    /// Without any, any count may have chosen them.
    bool FitsCounts(const std::vector<std::string_view>& values, const PluralForms& plurals) const {
        if (form.forms == 1 && form.englishForms == 1) return true;
        bool counted = false;
        for (const std::string_view value : values) {
            for (const int64_t count : NumbersIn(value)) {
                if (plurals.Agree(form.index, form.forms, form.englishIndex, form.englishForms, count)) return true;
                counted = true;
            }
        }
        return !counted;
    }

    /// The English text with each of the values read in English.
    std::string English(const std::vector<std::string>& values) const {
        std::string text;
        for (size_t at = 0; at < english.size(); ++at) {
            const std::optional<Placeholder> placeholder = PlaceholderAt(english, at);
            const auto slot = placeholder ? std::ranges::find(slots, placeholder->argument) : slots.end();
            if (slot == slots.end()) {
                text += english[at];
                at += IsEscapedBrace(english, at);
                continue;
            }
            text += values[slot - slots.begin()];
            at = placeholder->close;
        }
        return text;
    }
};

void AddReading(std::vector<std::string>& readings, std::string reading) {
    if (readings.size() < MostReadings && std::ranges::find(readings, reading) == readings.end()) {
        readings.push_back(std::move(reading));
    }
}

/// The installed language's texts beside their English ones.
class Readings {
public:
    Readings(const LocalizationManager& texts, const TextTable& englishTexts) {
        _plurals.language = PluralRule::Of(texts.CurrentCulture());
        // Korean texts show one form of each particle, chosen by the word put in before it.
        const bool korean = texts.CurrentCulture().LowerCaseName() == "ko";
        for (const auto& [key, text] : texts.Locales()) {
            const auto found = englishTexts.find(key);
            if (found == englishTexts.end()) continue;
            // A label shows one plural form, which goes with those English forms that some count takes too.
            const std::vector<std::string> englishForms = StringUtility::Split(found->second, texts.PluralDelimiter());
            const std::vector<std::string> forms =
                englishForms.size() < 2 ? std::vector{text} : StringUtility::Split(text, texts.PluralDelimiter());
            for (size_t index = 0; index < forms.size(); ++index) {
                for (size_t englishIndex = 0; englishIndex < englishForms.size(); ++englishIndex) {
                    const Form form{static_cast<int>(index), static_cast<int>(forms.size()),
                                    static_cast<int>(englishIndex), static_cast<int>(englishForms.size())};
                    if (!_plurals.MayAgree(form.index, form.forms, form.englishIndex, form.englishForms)) continue;
                    const std::string english = Plain(englishForms[englishIndex]);
                    for (const std::string& written :
                         korean ? KoreanParticleSpellings(Plain(forms[index])) : std::vector{Plain(forms[index])}) {
                        Add(written, english, form);
                    }
                }
            }
        }
    }

    std::vector<std::string> Of(const std::string& shown) {
        if (const auto found = _english.find(shown); found != _english.end()) return found->second;
        // A label that counts down reads anew every second.
        if (_known.size() > 20'000) _known.clear();
        const auto [known, added] = _known.try_emplace(shown);
        if (added) known->second = Read(shown, Nesting);
        return known->second;
    }

private:
    void Add(const std::string& written, const std::string& english, Form form) {
        AddReading(_english[written], english);
        const auto [at, added] = _lowered.try_emplace(Locale::ToLower(written), english);
        if (!added && at->second != english) at->second.clear();
        if (auto format = Format::Of(written, english, form)) _formats.push_back(std::move(*format));
    }

    /// Every text with placeholders that `shown` fits, each in English; none when it fits none.
    std::vector<std::string> Read(std::string_view shown, int depth) const {
        // Several formats may fit ("必要な{1}：{0}" and "必要なコイン：{0}"), and only one of them may be the text.
        std::vector<std::string> readings;
        for (const Format& format : _formats) {
            for (const std::vector<std::string_view>& values : format.Values(shown)) {
                if (!format.FitsCounts(values, _plurals)) continue;
                std::vector<std::vector<std::string>> each;
                for (const std::string_view value : values) each.push_back(ReadValue(value, depth - 1));
                // Every choice of one reading for each value.
                std::vector<std::string> chosen(values.size());
                const auto choose = [&](const auto& self, size_t index) -> void {
                    if (index == values.size()) return AddReading(readings, format.English(chosen));
                    for (const std::string& reading : each[index]) {
                        chosen[index] = reading;
                        self(self, index + 1);
                    }
                };
                choose(choose, 0);
            }
        }
        return readings;
    }

    /// A value put into a text: itself a text, in any case, a number as the language groups it, or a text with
    /// placeholders in turn. What is none of them, such as a name, stands as it is.
    std::vector<std::string> ReadValue(std::string_view value, int depth) const {
        // "8 550" in "Нужно 8 550 монет" is "8,550" in English, and so is "8550" where a language leaves four
        // digits ungrouped, unless it is a year or a code.
        if (const std::optional<int64_t> number = NumberOf(value)) {
            static const CultureInfo english("en");
            std::vector<std::string> readings{english.FormatNumber(*number)};
            if (std::ranges::all_of(value, IsDigit)) AddReading(readings, std::string(value));
            return readings;
        }
        if (value.empty()) return {""};
        if (const auto found = _english.find(value); found != _english.end()) return found->second;
        if (const auto found = _lowered.find(Locale::ToLower(value));
            found != _lowered.end() && !found->second.empty()) {
            return {found->second};
        }
        if (depth > 0) {
            if (std::vector<std::string> readings = Read(value, depth); !readings.empty()) return readings;
        }
        return {std::string(value)};
    }

    PluralForms _plurals;
    std::map<std::string, std::vector<std::string>, std::less<>> _english;
    std::unordered_map<std::string, std::string> _lowered;  ///< Empty where two texts read alike.
    std::vector<Format> _formats;
    std::unordered_map<std::string, std::vector<std::string>> _known;  ///< What labels read, once they are read.
};

}  // namespace

std::string GroupedDigits(std::string_view text, std::initializer_list<std::string_view> separators) {
    std::string digits;
    for (size_t at = 0; at < text.size();) {
        if (IsDigit(text[at])) {
            digits += text[at++];
            continue;
        }
        const auto separator = std::ranges::find_if(
            separators, [&](std::string_view s) { return !digits.empty() && text.substr(at).starts_with(s); });
        if (separator == separators.end()) return {};
        at += separator->size();
    }
    return digits;
}

std::vector<std::string> InEnglish(const std::string& shown) {
    static std::tuple<std::string, size_t, std::string> installed;
    static std::optional<Readings> readings;
    const auto* texts = FindService<LocalizationManager>();
    if (!texts || shown.empty() || texts->CurrentCulture().Name() == "en") return {};
    // The culture changes when a load starts, the texts when it ends.
    const auto probe = texts->Locales().find("ui.common.cancel");
    auto now = std::tuple(texts->CurrentCulture().Name(), texts->Locales().size(),
                          probe == texts->Locales().end() ? "" : probe->second);
    if (!readings || installed != now) {
        static const TextTable englishTexts = TextFiles::MergeSources("en");
        installed = std::move(now);
        readings.emplace(*texts, englishTexts);
    }
    return readings->Of(shown);
}

}  // namespace Quarn::Corvane
