#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localization/culture_info.h"

namespace Quarn::Corvane {

/// The questions that a device answers about its locale. Each may throw.
struct DeviceLocale {
    static DeviceLocale OfThisDevice();

    std::function<std::string()> languageId;  ///< Such as "en_US".
    std::function<std::string()> language;
    std::function<std::string()> region;
};

/// Which of the game's languages the device speaks, and where it is. Asked once, at start.
class AppLanguage {
public:
    /// In the order of the language screen.
    static constexpr std::array<std::string_view, 16> AvailableLanguages = {
        "en", "es", "es-mx", "pt-br", "pt-pt", "fr", "de", "it", "nl", "id", "ru", "tr", "ja", "ko", "zh-cn", "zh-hk"};
    static constexpr std::string_view FallbackLanguage = "en";
    static constexpr std::string_view FallbackRegion = "us";

    explicit AppLanguage(const DeviceLocale& locale = DeviceLocale::OfThisDevice());

    /// English when the game lacks the device's language.
    const CultureInfo& DeviceCultureInfo() const { return _deviceCultureInfo; }
    /// In lower case.
    const std::string& DeviceRegion() const { return _deviceRegion; }

    static bool IsAvailable(const CultureInfo& culture);
    /// The available culture of that name, or else its parent if that is available.
    static std::optional<CultureInfo> GetCultureInfo(std::string_view language);
    /// Turns a device's code into the name of a culture.
    static std::string Sanitize(std::string_view baseValue);
    /// Drops the script: "zh_hans_cn" becomes "zh_cn".
    static std::string SanitizeChinese(std::string_view baseValue);

private:
    static CultureInfo GetLanguageFromDevice(const DeviceLocale& locale);

    CultureInfo _deviceCultureInfo;
    std::string _deviceRegion;
};

}  // namespace Quarn::Corvane
