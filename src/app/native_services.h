#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

class AppNativeDialog {
public:
    /// The system's own alert, with one button. It needs no font or language of the game.
    void ShowAlert(std::string title, std::string body, std::string confirmLabel,
                   const std::function<void()>& callback = {}) const;
};

/// Store and legal links: those of the client manifest, else those of data/settings/quarn.links.json.
class AppNativeStoreManager {
public:
    std::string GetTermsAndConditionsUrl() const;
    std::string GetPrivacyPolicyUrl() const;
    std::string GetSupportUrl() const;
    /// Of the maker's other game.
    std::string GetCrossPromotionUrl() const;
    void OpenStore() const;
    void OpenForReview() const;
};

/// Builds a mail link and hands it to the mail program.
class AppEmail {
public:
    AppEmail& SetAddress(std::string_view address);
    AppEmail& SetSubject(std::string_view subject);
    AppEmail& AddToBody(std::string_view text);
    AppEmail& AddToBody(std::string_view key, std::string_view value);
    AppEmail& AddToBreakLineToBody();
    void Send() const;

private:
    std::string _address;
    std::string _subject;
    std::vector<std::string> _body;
};

/// The free storage. It has its own warning texts, since the warning comes before any language is loaded.
class AppStorageSpace {
public:
    static constexpr int64_t MinimumStorageSpaceInBytes = 100'000'000;
    static constexpr int64_t MbInBytes = 1024 * 1024;

    virtual ~AppStorageSpace() = default;

    /// Always whole MiB.
    virtual int64_t GetAvailableSpaceInBytes() const;
    bool HasMinimumSpace() const { return CanWrite(0); }
    bool CanWrite(int64_t bytes) const { return GetAvailableSpaceInBytes() - bytes > MinimumStorageSpaceInBytes; }
    std::string GetFormattedAvailableSpace() const { return GetFormattedBytes(GetAvailableSpaceInBytes()); }
    /// Such as "4.77 MB", written the same in every language.
    static std::string GetFormattedBytes(int64_t bytes);
    /// An amount in the largest unit of which it has a whole one: `value` 4.77 of `unit` "MB".
    struct Amount {
        double value = 0.0;
        std::string_view unit;
    };
    static Amount InUnits(int64_t bytes);

    /// By a culture's name such as "pt-BR"; English when exactly that one is not listed.
    std::string GetWarningHeader(std::string_view culture) const;
    std::string GetWarningBody(std::string_view culture) const;
    std::string GetConfirmLabel(std::string_view culture) const;
};

}  // namespace Quarn::Corvane
