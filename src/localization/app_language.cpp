/*
 * Settles two facts about the device at construction: which of the game's languages it speaks and
 * which region it is in. Each answer of the device goes through `Ask`, which turns a failure into
 * an empty string, so that the next source or the fallback takes over. A language code is first
 * rewritten by `Sanitize`, then matched against `AvailableLanguages` by `GetCultureInfo`. The
 * region is only put in lower case and is not matched against a list.
 */
#include "localization/app_language.h"

#include <algorithm>

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "content/debug_settings.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/text/locale.h"
#include "platform/platform.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view ChineseSpeaking = "zh";
constexpr std::string_view ChineseFallback = "zh_CN";

/// Codes that some phones still report, and their successors.
constexpr std::pair<std::string_view, std::string_view> JavaDeprecatedCodes[] = {
    {"iw", "he"}, {"in", "id"}, {"ji", "yi"}};

/// Empty when the device fails to answer.
std::string Ask(const std::function<std::string()>& query, std::string_view subject) {
    // Only exceptions derived from std::exception end here; another thrown type passes on to the
    // caller.
    try {
        return query();
    } catch (const std::exception& error) {
        FirebaseCrashlyticsWrapper::LogException(CorvaneException(std::current_exception()));
        EngineLog::Error("AppLanguage", "Error when trying to fetch {}: {}", subject, error.what());
        return {};
    }
}

}  // namespace

AppLanguage& AppCore::Language() { return Service<AppLanguage>(); }

DeviceLocale DeviceLocale::OfThisDevice() {
    // The lambdas put off each platform call until `Ask` runs it, so that a throw lands inside its
    // try block.
    return {[] { return Platform::Current().Device().LanguageId(); },
            [] { return Platform::Current().Device().language; }, [] { return Platform::Current().Device().region; }};
}

AppLanguage::AppLanguage(const DeviceLocale& locale)
    : _deviceCultureInfo(GetLanguageFromDevice(locale)), _deviceRegion(Locale::ToLower(Ask(locale.region, "locale"))) {
    // A region from the debug settings replaces the device's answer but leaves the language as it
    // was detected.
    if (const std::string& enforced = Settings::Fetch<DebugInGameSettings>()->EnforcedRegion; !enforced.empty())
        _deviceRegion = Locale::ToLower(enforced);
    if (_deviceRegion.empty()) _deviceRegion = FallbackRegion;
}

CultureInfo AppLanguage::GetLanguageFromDevice(const DeviceLocale& locale) {
    // The full ID goes first because it can tell "pt-BR" from "pt-PT". A failed query gives "",
    // for which `CultureInfo::Find` has no culture, so the plain language is tried next.
    if (auto culture = GetCultureInfo(Sanitize(Ask(locale.languageId, "language ID")))) return *culture;
    if (auto culture = GetCultureInfo(Sanitize(Ask(locale.language, "language")))) return *culture;
    return CultureInfo(FallbackLanguage);
}

bool AppLanguage::IsAvailable(const CultureInfo& culture) {
    return std::ranges::find(AvailableLanguages, culture.LowerCaseName()) != AvailableLanguages.end();
}

std::optional<CultureInfo> AppLanguage::GetCultureInfo(std::string_view language) {
    std::optional<CultureInfo> culture = CultureInfo::Find(language);
    if (!culture || IsAvailable(*culture)) return culture;
    // "fr-CA" is not in the list, but its parent "fr" is. "zh-TW" has the parent "zh", which is
    // not listed either, so it becomes "zh-CN".
    const CultureInfo parent = culture->Parent();
    if (IsAvailable(parent)) return parent;
    if (parent.Name() == ChineseSpeaking) return CultureInfo(ChineseFallback);
    return std::nullopt;
}

std::string AppLanguage::Sanitize(std::string_view baseValue) {
    const std::string lowerCase = Locale::ToLower(baseValue);
    std::string code = lowerCase.starts_with(ChineseSpeaking) ? SanitizeChinese(lowerCase) : std::string(baseValue);
    // A bare "zh" has to be settled here: its parent is the invariant culture, so `GetCultureInfo`
    // would find nothing for it.
    if (code == ChineseSpeaking) return std::string(ChineseFallback);

    std::ranges::replace(code, '_', '-');
    // The whole code has to match: "in" becomes "id".
    for (const auto& [deprecated, successor] : JavaDeprecatedCodes) {
        if (code == deprecated) return std::string(successor);
    }
    return code;
}

std::string AppLanguage::SanitizeChinese(std::string_view baseValue) {
    const char separator = baseValue.find('_') != std::string_view::npos ? '_' : '-';
    const size_t first = baseValue.find(separator);
    if (first == std::string_view::npos) return std::string(baseValue);
    // Keeps what stands before the first separator and after the last, so a code of two parts only
    // has its separator changed: "zh-hk" becomes "zh_hk".
    return fmt::format("{0}_{1}", baseValue.substr(0, first), baseValue.substr(baseValue.rfind(separator) + 1));
}

}  // namespace Quarn::Corvane
