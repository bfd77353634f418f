/*
 * Loads the texts of one language at a time and answers lookups, filled formats, plural forms and
 * number formats from them. A load sets the culture and plural rule at once, then requests the
 * text table and, for some languages, extra fonts as one group; the table and fonts change only
 * when that group has arrived. A failed load is repeated in English, and the same pending task
 * covers both attempts. Lookups read the installed table, so during a load they still give the
 * earlier language's texts while number formats already follow the new one.
 */
#include "localization/localization_manager.h"

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "assets/asset_loader.h"
#include "assets/asset_types.h"
#include "engine/core/services.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "foundation/text/strings.h"
#include "localization/app_language.h"
#include "localization/korean_particles.h"
#include "platform/platform.h"
#include "serialization/json/wire_json.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LanguagePrefsKey = "QUARN.Components.Localization.LocalizationPrefs.Language";
constexpr char32_t NonBreakingSpaceCodes[] = {255, 160};
constexpr float NonBreakingSpaceAdvance = 15.0f;

constexpr std::array<std::string_view, 12> MonthKeys = {"january",   "february", "march",    "april",
                                                        "may",       "june",     "july",     "august",
                                                        "september", "october",  "november", "december"};

// The names are compared as they stand with the culture's lower-case name, so an entry in mixed
// case would never match.
constexpr std::pair<std::string_view, std::string_view> FallbackFontIds[] = {
    {"ja", "font_jp"},         {"ko", "font_korean"},
    {"ru", "font_ru"},         {"zh-cn", "font_simplifiedchinese"},
    {"id", "font_indonesian"}, {"zh-hk", "font_traditionalchinese"},
    {"tr", "font_indonesian"}};

/// Empty for a language that the default font covers.
std::string_view FallbackFontId(std::string_view language) {
    for (const auto& [name, id] : FallbackFontIds) {
        if (name == language) return id;
    }
    return {};
}

CultureInfo English() { return CultureInfo(AppLanguage::FallbackLanguage); }

// Lists one to three arguments by value and otherwise gives just their count: "5" and "keys"
// become "5 & keys as arguments", while four become "4 arguments". The check for an empty span
// must come first because front() needs an element.
std::string DescribeArguments(std::span<const FormatArgument> arguments) {
    if (arguments.empty() || arguments.size() > 3) return fmt::format("{} arguments", arguments.size());
    std::string list = arguments.front().ToString();
    for (const FormatArgument& argument : arguments.subspan(1)) list += " & " + argument.ToString();
    return list + (arguments.size() == 1 ? " as argument" : " as arguments");
}

}  // namespace

QUARN_DESCRIBE_VALUE(LocalizationSettings) {
    type.Attribute(SettingsAttribute("localization"));
    QUARN_FIELD(DefaultLanguage);
    QUARN_FIELD(PluralizationDelimiter);
}

bool LocalizationPrefs::HasSavedLanguage() { return Platform::Current().KeyValues().HasKey(LanguagePrefsKey); }

// A saved name that is not recognised gives English too, just as a missing one does.
CultureInfo LocalizationPrefs::Language() {
    return CultureInfo::Find(Platform::Current().KeyValues().GetString(LanguagePrefsKey)).value_or(English());
}

void LocalizationPrefs::SetLanguage(const CultureInfo& culture) {
    KeyValueStore& store = Platform::Current().KeyValues();
    store.SetString(LanguagePrefsKey, culture.Name());
    store.Save();
}

LocalizationManager& AppManagers::Localization() { return AppManager<LocalizationManager>(); }

LocalizationManager::LocalizationManager() {
    const std::string delimiter = Settings::Fetch<LocalizationSettings>()->PluralizationDelimiter;
    if (!delimiter.empty()) _pluralDelimiter = delimiter.front();
    for (const char32_t code : NonBreakingSpaceCodes) Font::Default()->AddBlankGlyph(code, NonBreakingSpaceAdvance);
}

// Defined here because the header only forward-declares the loader group, and unique_ptr needs the
// complete type to delete it.
LocalizationManager::~LocalizationManager() = default;

// The device's language counts only while nothing is saved. The choice is stored before loading,
// so later starts keep it even if the device's language changes, and an unavailable saved language
// is overwritten with English.
Task<bool> LocalizationManager::LoadDefault() {
    CultureInfo culture =
        LocalizationPrefs::HasSavedLanguage() ? LocalizationPrefs::Language() : AppCore::Language().DeviceCultureInfo();
    if (!AppLanguage::IsAvailable(culture)) culture = English();
    LocalizationPrefs::SetLanguage(culture);
    return Load(culture);
}

// The task must be taken before the load starts: a load that finished at once would already have
// swapped in a fresh source, and the caller would then wait on the wrong one.
Task<bool> LocalizationManager::Load(CultureInfo cultureInfo) {
    // A load that is overtaken ends with the one that overtook it.
    const Task<bool> completion = _assetsCompletionTask.GetTask();
    TryToLoad(std::move(cultureInfo));
    return completion;
}

void LocalizationManager::TryToLoad(CultureInfo cultureInfo) {
    // The name and the plural rule are both taken from the culture before it is moved into the
    // member below.
    const std::string language = cultureInfo.LowerCaseName();
    FirebaseCrashlyticsWrapper::SetLanguage(language);
    TextLayout::SetLanguage(cultureInfo.Name());
    _plural = PluralRule::Of(cultureInfo);
    _currentCulture = std::move(cultureInfo);
    Guarded([&] { TextFiles::Build(language); });

    // Replaces the group of a load that is still under way, so the callbacks below read the newest
    // request.
    _nextLoader = std::make_unique<AbstractAssetLoaderGroup>(this);
    _nextLoader->OnRequestsSuccess.AddListener(this, &LocalizationManager::OnAssetsLoaded);
    _nextLoader->OnRequestsError.AddListener(this, &LocalizationManager::OnAssetsFailed);
    _nextLoader->Register<TextAsset>(TextFiles::AssetId(language));
    // The font joins the same group as the text, so a language is not installed before the glyphs
    // it needs have arrived.
    if (const std::string_view fontId = FallbackFontId(language); !fontId.empty()) {
        _nextLoader->Register<FontAssetConfiguration>(fontId);
    }
    _nextLoader->Load();
}

void LocalizationManager::OnAssetsLoaded() {
    const std::string language = _currentCulture.LowerCaseName();
    try {
        // If parsing throws, the assignment does not happen and the earlier table stays in use
        // until English arrives.
        _locales =
            LocalizationJson::Deserialize(_nextLoader->GetAsset<TextAsset>(TextFiles::AssetId(language))->Text());
    } catch (const JsonParsingException& error) {
        _logger.Exception(error);
        OnAssetsFailed();
        return;
    }
    const std::string_view fontId = FallbackFontId(language);
    InstallFallbackFonts(fontId.empty() ? nullptr : _nextLoader->GetAsset<FontAssetConfiguration>(fontId));
    // Only now is the previous group released: its fonts had to stay loaded while
    // InstallFallbackFonts took them out of the service.
    _prevLoader = std::move(_nextLoader);
    _isLoaded = true;

    // The source is swapped for a new one before listeners run. A listener that starts another
    // load then gets a task of its own instead of one completed below. Listeners refresh before
    // the waiting caller is told of success.
    const TaskSource<bool> completion = std::exchange(_assetsCompletionTask, {});
    OnLocalizationLoaded.RaiseGuarded();
    completion.TrySetResult(true);
}

void LocalizationManager::OnAssetsFailed() {
    _logger.Error("Failed to load assets - Fallback to english");
    OnLocalizationFailed.RaiseGuarded(_currentCulture);
    // Ends the retries: English has nothing to fall back to, so the pending task gives false. For
    // another language the task stays open, and its caller gets true once English is installed.
    if (_currentCulture == English()) {
        _logger.Error("Failed to load the fallback language - Game not bootable");
        std::exchange(_assetsCompletionTask, {}).TrySetResult(false);
        return;
    }
    // Saved so that the next start does not try the failed language again.
    LocalizationPrefs::SetLanguage(English());
    TryToLoad(English());
}

void LocalizationManager::InstallFallbackFonts(FontAssetConfiguration* fonts) {
    auto& fallbacks = Service<FallbackFonts>();
    if (_currentFallbackFont) {
        for (const Font* font : _currentFallbackFont->RichText_FontAssets) fallbacks.Remove(font);
        for (const FontStandIn& standIn : _currentFallbackFont->StandIns) fallbacks.SetStandIn(*standIn.Font, nullptr);
    }
    _currentFallbackFont = fonts;
    if (!fonts) return;
    for (const Font* font : fonts->RichText_FontAssets) fallbacks.Add(font);
    for (const FontStandIn& standIn : fonts->StandIns) fallbacks.SetStandIn(*standIn.Font, standIn.StandIn.Get());
}

std::string LocalizationManager::GetString(std::string_view key) const {
    if (const auto found = _locales.find(key); found != _locales.end()) return found->second;
    // A key without its last part is how callers say "no text".
    const bool wasMeant = _isLoaded && !key.empty() && !key.ends_with(Separator);
    if (auto* listeners = FindService<MissingTexts>(); listeners && wasMeant) listeners->OnMissingKey.Raise(key);
    return {};
}

std::string LocalizationManager::GetString(std::string_view localizationNamespace, std::string_view entry,
                                           std::string_view field) const {
    return GetString(fmt::format("{0}.{1}.{2}", localizationNamespace, entry, field));
}

// Unlike GetString, this does not report a missing key, which suits texts that are optional.
std::string LocalizationManager::GetOrDefault(std::string_view key, std::string_view defaultValue) const {
    const auto found = _locales.find(key);
    return found == _locales.end() ? std::string(defaultValue) : found->second;
}

std::string LocalizationManager::FormatString(std::string_view key, std::span<const FormatArgument> arguments) const {
    return Fill(GetString(key), arguments, fmt::format("key: {0}", key));
}

std::string LocalizationManager::FormatText(std::string_view format, std::span<const FormatArgument> arguments) const {
    return Fill(format, arguments, "text");
}

std::string LocalizationManager::Fill(std::string_view format, std::span<const FormatArgument> arguments,
                                      std::string_view source) const {
    try {
        std::string text = CompositeFormat(format, arguments);
        // Only now is the word before a particle known.
        return _currentCulture.LowerCaseName() == "ko" ? ChooseKoreanParticles(text) : text;
    } catch (const FormatException&) {
        // For example, a key "ui.score" given 5 yields "Invalid format for key: ui.score - ...
        // with 5 as argument."
        std::string message =
            fmt::format("Invalid format for {0} - {1} with {2}.", source, format, DescribeArguments(arguments));
        _logger.Error(message);
        return message;
    }
}

// With the delimiter ";" the text "key;keys" splits into two forms, which fits a rule with two.
// The sign is dropped, so -1 takes the same form as 1, and widening to 64 bits first keeps the
// smallest int from overflowing in abs.
std::string LocalizationManager::GetPluralForm(std::string_view key, int number) const {
    if (!_plural) return {};
    const std::vector<std::string> forms = StringUtility::Split(GetString(key), _pluralDelimiter);
    if (std::ssize(forms) == _plural->PluralForms) return forms[_plural->GetPluralFormIndex(std::abs(int64_t{number}))];
    _logger.ErrorFormat("Wrong amount of pluralizations. Expected {0}. Got {1}. Returning first pluralization",
                        _plural->PluralForms, forms.size());
    return forms.front();
}

std::string LocalizationManager::FormatNumber(double number) const {
    constexpr double LargestWhole = 9.2e18;
    // Written as a negated comparison so that NaN lands here along with infinities and values too
    // large for 64 bits, for which llround has no defined result. Others are rounded: 2.5 to 3,
    // -2.5 to -3.
    if (!(std::abs(number) < LargestWhole)) return FormatArgument(number).ToString();
    return FormatNumber(std::llround(number));
}

std::string LocalizationManager::FormatDateSimplified(DateTime time) const {
    return fmt::format("{0} {1}", GetMonthText(time.Month()), time.Day());
}

std::string LocalizationManager::GetMonthText(int month) const {
    // Month 3 reads "ui.months.march". A month outside 1 to 12 makes at() throw; 0 wraps round to
    // a huge index.
    return GetString("ui", "months", MonthKeys.at(month - 1));
}

std::string LocalizationExtensions::ToFormattedNumber(int64_t value) {
    return AppManagers::Localization().FormatNumber(value);
}

std::string LocalizationExtensions::ToFormattedNumber(double value) {
    return AppManagers::Localization().FormatNumber(value);
}

std::string LocalizationExtensions::ToShortenNumber(int value) {
    // Negative numbers also take this branch, so -5000 is written in full.
    if (value < 1000) return ToFormattedNumber(value);
    return AppManagers::Localization().CurrentCulture().ShortenNumber(value);
}

}  // namespace Quarn::Corvane
