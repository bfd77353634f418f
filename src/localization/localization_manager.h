#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/reflection/reflected.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/text/composite_format.h"
#include "localization/culture_info.h"
#include "localization/plural_rules.h"
#include "localization/text_files.h"

namespace Quarn::Corvane {

class AbstractAssetLoaderGroup;
class FontAssetConfiguration;

struct LocalizationSettings {
    QUARN_VALUE(LocalizationSettings)

    std::string DefaultLanguage = "en";
    std::string PluralizationDelimiter = ";";  ///< Its first character counts; a comma when it is empty.
};

/// The language that the player chose, in the key-value store.
class LocalizationPrefs {
public:
    static bool HasSavedLanguage();
    /// English when there is none.
    static CultureInfo Language();
    static void SetLanguage(const CultureInfo& culture);
};

/// A service through which tests and tools hear of keys that were asked for in vain. Players just see a blank.
struct MissingTexts {
    Event<std::string_view> OnMissingKey;
};

/// The source of every text that the player reads, in one language at a time. Keys are "namespace.entry.field".
class LocalizationManager : public Tracked {
public:
    static constexpr std::string_view Separator = ".";

    LocalizationManager();
    ~LocalizationManager();

    /// Loads the saved language, or else the device's, and saves that choice.
    Task<bool> LoadDefault();
    /// A language that cannot be loaded gives way to English. False only when English fails too.
    Task<bool> Load(CultureInfo cultureInfo);

    /// Whether any language has been installed yet.
    bool IsLoaded() const { return _isLoaded; }
    /// Changes when a load starts, as do number formats and plural rules.
    const CultureInfo& CurrentCulture() const { return _currentCulture; }
    const TextTable& Locales() const { return _locales; }

    bool HasKey(std::string_view key) const { return _locales.contains(key); }
    /// Empty for a missing key.
    std::string GetString(std::string_view key) const;
    std::string GetString(std::string_view localizationNamespace, std::string_view entry, std::string_view field) const;
    std::string GetOrDefault(std::string_view key, std::string_view defaultValue) const;

    /// Fills the key's text as `CompositeFormat` does; pass numbers through `FormatNumber` for the player's
    /// separators. A text that does not fit the arguments is logged, and the message takes its place.
    template <std::convertible_to<FormatArgument>... Args>
    std::string FormatString(std::string_view key, const Args&... arguments) const {
        const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(arguments)...};
        return FormatString(key, std::span<const FormatArgument>(list));
    }
    std::string FormatString(std::string_view key, std::span<const FormatArgument> arguments) const;
    /// Fills a text that was looked up already, such as a plural form, as `FormatString` fills a key's: every text
    /// that puts a word in comes through here, because the words around it may depend on it.
    template <std::convertible_to<FormatArgument>... Args>
    std::string FormatText(std::string_view format, const Args&... arguments) const {
        const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(arguments)...};
        return FormatText(format, std::span<const FormatArgument>(list));
    }
    std::string FormatText(std::string_view format, std::span<const FormatArgument> arguments) const;
    /// The part of the key's text, split at the delimiter, that goes with the number. It is not filled in.
    std::string GetPluralForm(std::string_view key, int number) const;
    /// Separates the plural forms inside one text.
    char PluralDelimiter() const { return _pluralDelimiter; }

    /// With group separators and no decimals; halves round away from zero.
    std::string FormatNumber(std::integral auto number) const { return _currentCulture.FormatNumber(number); }
    std::string FormatNumber(double number) const;
    /// With that many decimals after the language's decimal mark: "65.30" in English, "65,30" in German.
    std::string FormatNumber(double number, int decimals) const {
        return _currentCulture.FormatNumber(number, decimals);
    }
    /// "March 5".
    std::string FormatDateSimplified(DateTime time) const;
    /// The month is 1 to 12.
    std::string GetMonthText(int month) const;

    /// The texts of a language have been installed.
    Event<> OnLocalizationLoaded;
    /// Before English is tried instead.
    Event<CultureInfo> OnLocalizationFailed;

private:
    void TryToLoad(CultureInfo cultureInfo);
    void OnAssetsLoaded();
    void OnAssetsFailed();
    void InstallFallbackFonts(FontAssetConfiguration* fonts);
    /// `source` names the format in the message that takes the place of a format that does not fit.
    std::string Fill(std::string_view format, std::span<const FormatArgument> arguments, std::string_view source) const;

    Log _logger{LogChannels::Engine("LocalizationManager", LogLevel::Error | LogLevel::Warning)};
    char _pluralDelimiter = ',';
    TextTable _locales;
    CultureInfo _currentCulture;
    std::optional<PluralRule> _plural;
    bool _isLoaded = false;
    std::unique_ptr<AbstractAssetLoaderGroup> _nextLoader;
    std::unique_ptr<AbstractAssetLoaderGroup> _prevLoader;  ///< Holds the installed language's assets.
    Ref<FontAssetConfiguration> _currentFallbackFont;
    TaskSource<bool> _assetsCompletionTask;
};

/// Number formats of the current language.
namespace LocalizationExtensions {

std::string ToFormattedNumber(int64_t value);
std::string ToFormattedNumber(double value);
std::string ToFormattedNumber(std::integral auto value) { return ToFormattedNumber(static_cast<int64_t>(value)); }
/// As the language writes a number in little room: "999", "1.5K", "2.5M" in English, "1,5 mil" in Spanish, "1万" in
/// Chinese.
std::string ToShortenNumber(int value);

}  // namespace LocalizationExtensions

using LocalizationExtensions::ToFormattedNumber;
using LocalizationExtensions::ToShortenNumber;

}  // namespace Quarn::Corvane
