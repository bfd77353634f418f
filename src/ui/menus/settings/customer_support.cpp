/*
 * Gathers what customer support needs to know about the player's device, game, account and
 * consent, in two forms. Build writes a readable report of titled, indented sections through the
 * Report helper, and GetQueryParametersString packs a shorter set of values into a URL query. Both
 * read the live managers and the current profile at the moment of the call and keep nothing
 * between calls. The client manifest may be null, in which case its values come out empty.
 */
#include "ui/menus/settings/customer_support.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/bastion_helper.h"
#include "engine/core/clock.h"
#include "engine/reflection/enum.h"
#include "engine/render/display.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "platform/codecs.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane::CustomerSupportUserInfo {
namespace {

/// Lines indented by tabs. Sections are separated by an empty line.
class Report {
public:
    // The indent is applied once, before the text, so a line break inside the data would start a
    // line with no tabs.
    void Append(std::string_view data) {
        _text.append(_indent, '\t');
        _text.append(data);
        _text += '\n';
    }
    void Breakline() { _text += '\n'; }
    void AddIndent() { ++_indent; }
    // Stops at zero. A negative count would turn into a huge number of tabs when it is passed to
    // append as an unsigned size.
    void RemoveIndent() { _indent = std::max(0, _indent - 1); }
    // Steps out one level for the title and back in for the lines below it, so sections that
    // follow one another stay at the same depth. It expects the previous section to have left the
    // indent one level in.
    void Section(std::string_view title) {
        RemoveIndent();
        Breakline();
        Append(title);
        AddIndent();
    }
    // Moves the text out, so it is meant as the last call on a report.
    std::string Take() { return std::move(_text); }

private:
    std::string _text;
    int _indent = 0;
};

// Gives capitalised words, where fmt would write a bool as "true" or "false".
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

/// The offset of standard time: in either hemisphere the smaller of January's and July's.
TimeSpan BaseUtcOffset(DateTime now) {
    const Clock& clock = Clock::Current();
    const TimeSpan january = clock.UtcOffset(DateTime(now.Year(), 1, 1, 0, 0, 0, DateTimeKind::Utc));
    const TimeSpan july = clock.UtcOffset(DateTime(now.Year(), 7, 1, 0, 0, 0, DateTimeKind::Utc));
    return january < july ? january : july;
}

std::string GpuName() {
    const Display* display = Display::Current();
    return display ? std::string(display->GpuName()) : "None";
}

}  // namespace

std::string FormatUtcOffset(int64_t offsetMinutes) {
    // The sign is split off first because division and remainder of a negative number would both
    // carry it: -210 would give -3 and -30. Here 210 gives 3 and 30, printed as "GMT -3:30". It
    // also keeps the sign of offsets under an hour, whose hour part is 0.
    const int64_t size = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("GMT {}{}:{}", offsetMinutes >= 0 ? "+" : "-", size / 60, size % 60);
}

// The order of the calls is the layout of the text. The labels are fixed English and not
// localized, so the report reads the same whatever language the player uses.
std::string Build() {
    Platform& platform = Platform::Current();
    const DeviceInfo& device = platform.Device();
    const BastionHelperAsync& content = BastionHelperAsync::Instance();
    const std::shared_ptr<ClientManifest>& manifest = content.Manifest();
    ProfileModel& profile = CurrentProfile();
    const std::string profileJson = AppManagers::Profiles().GenerateRemoteData();

    Report report;
    // The first title is written by hand, since Section would put an empty line at the top of the
    // report.
    report.Append("System Information");
    report.AddIndent();
    report.Append(fmt::format("Engine Version: {}", Platform::AppVersion()));
    report.Append(fmt::format("Native Platform: {}", device.operatingSystemFamily));
    report.Breakline();
    // This line and the next are fixed text, as are the device type and the graphics device type
    // further down. They are not read from the device.
    report.Append("Installer Name: None");
    report.Append("Install Mode: Standalone");
    report.Breakline();
    report.Append(fmt::format("Network Status: {}", TrueOrFalse(AppCore::Network().IsAvailable())));
    report.Append(fmt::format("Network Reachability: {}", EnumName(AppCore::Network().CurrentNetworkStatus())));
    report.Breakline();
    report.Append(
        fmt::format("Device Notifications Status: {}", EnumName(AppManagers::DeviceNotifications().GetState())));

    report.Section("Game Information");
    report.Append(fmt::format("Native Client Version: {}", AppCore::Version()));
    report.Append(fmt::format("Manifest Client Version: {}", manifest ? manifest->Version : ""));
    report.Append(fmt::format("Manifest GameData: {}", manifest ? manifest->Gamedata : ""));
    report.Append(fmt::format("Manifest Platform: {}", manifest ? manifest->Platform : ""));
    // Written only when the client is in an experiment other than the default, so a report without
    // this line means the default one.
    if (content.Experiment() != ClientExperiment::Default())
        report.Append(fmt::format("Experiment: {}", content.Experiment().ToString()));

    report.Section("Device Information");
    report.Append(fmt::format("Device Model: {}", device.model));
    report.Append(fmt::format("Device Name: {}", device.name));
    report.Append("Device Type: Desktop");
    report.Breakline();
    report.Append(fmt::format("Device OS Family: {}", device.operatingSystemFamily));
    report.Append(fmt::format("Device OS: {}", device.operatingSystem));
    report.Breakline();
    report.Append(fmt::format("Graphics Device Name: {}", GpuName()));
    report.Append("Graphics Device Type: OpenGLES3");
    report.Breakline();
    report.Append(fmt::format("Device Locale: {}", device.LanguageId()));
    report.Append(fmt::format("Device Language: {}", device.language));

    AppTime& time = AppCore::Time();
    report.Section("Time Information");
    // This is the offset of standard time, so during summer time it differs from the offset in
    // force on the device. The cast drops any fraction of a minute.
    const auto offsetMinutes = static_cast<int64_t>(BaseUtcOffset(DateTime::UtcNow()).TotalMinutes());
    report.Append(
        fmt::format("Device TimeZone: {}, {}", Clock::Current().TimeZoneName(), FormatUtcOffset(offsetMinutes)));
    report.Append(fmt::format("Device Time: {}", time.ClientTime().ToString()));
    report.Append(fmt::format("Server Time: {}", time.ServerTime().ToString()));

    const AuthManager& auth = AppManagers::Auth();
    report.Section("Auth Information");
    // An empty user ID is taken to mean that the player is not signed in, and the links are then
    // not listed at all.
    if (auth.GetUserId().empty()) {
        report.Append("No Information Available - User is offline");
    } else {
        report.Append(fmt::format("User ID: {}", auth.GetUserId()));
        const std::vector<AuthUserLink> links = auth.GetLinks();
        if (links.empty()) report.Append("No Providers Connected");
        for (const AuthUserLink& link : links) {
            report.Append(fmt::format("{}: {}", link.Provider.ToString(), link.ID));
            report.Breakline();
        }
    }

    const IdentityModel& identity = profile.Identity();
    const DataConsentModel& consent = profile.DataConsent();
    report.Section("User Information");
    report.Append(fmt::format("Install Date: {}", platform.KeyValues().GetString("dateOfInstall")));
    report.Append(fmt::format("Account Creation Date: {}", identity.CreationDate.ToString()));
    report.Append(fmt::format("Migrated: {}", TrueOrFalse(identity.HasBeenMigratedFromBrantel)));
    report.Append(fmt::format("Profile ID: {}", identity.ProfileID));
    report.Append(fmt::format("Region: {}", consent.Region));
    report.Append(fmt::format("Consent: {}", EnumName(consent.Consent)));
    report.Append(fmt::format("Att: {}", EnumName(consent.ATTAuthorizationStatus)));
    report.Append(fmt::format("Age: {}", consent.Age));
    report.Breakline();
    // From here to the next AddIndent the steps match those of Section. With the empty line just
    // above, the block stands two empty lines apart from the user information.
    report.RemoveIndent();
    report.Breakline();

    report.Append("Content Hash");
    report.AddIndent();
    // Despite its title, this is not a digest: it is the whole text from GenerateRemoteData in
    // Base64, which can be decoded back. It therefore grows with the profile.
    report.Append(Base64::Encode(profileJson));
    report.RemoveIndent();
    return report.Take();
}

// Replaces characters that would break up the query: "&" would end the value, "#" would start the
// fragment and "%" would be read as an escape. Spaces become underscores, so "OS 14 & up" turns
// into "OS_14_%26_up". The parameter ID is not escaped and must already be fit for a URL.
void AddParameter(std::string_view parameterId, std::string_view parameterValue, std::vector<std::string>& result) {
    std::string value;
    // A single pass over the input, so the "%" of an escape just written is not escaped again:
    // "a&b" becomes "a%26b" and not "a%2526b".
    for (const char character : parameterValue) {
        switch (character) {
            case ' ':
                value += '_';
                break;
            case '&':
                value += "%26";
                break;
            case '#':
                value += "%23";
                break;
            case '%':
                value += "%25";
                break;
            default:
                value += character;
        }
    }
    result.push_back(fmt::format(ParameterFormat, parameterId, value));
}

// The order here is the order in the final query. A value that is empty, such as the version
// without a manifest, still gets its parameter, so the set of names is the same in each call.
std::vector<std::string> GetQueryParameters() {
    const DeviceInfo& device = Platform::Current().Device();
    const std::shared_ptr<ClientManifest>& manifest = BastionHelperAsync::Instance().Manifest();
    ProfileModel& profile = CurrentProfile();
    std::vector<std::string> result;
    AddParameter("c", profile.DataConsent().IsConsentGiven() ? "true" : "false", result);
    AddParameter("p", AppCore::Platform(), result);
    AddParameter("v", manifest ? manifest->Version : "", result);
    AddParameter("os", device.operatingSystem, result);
    AddParameter("m", device.model, result);
    AddParameter("l", device.language, result);
    AddParameter("r", profile.DataConsent().Region, result);
    AddParameter("pId", profile.Identity().ProfileID, result);
    AddParameter("uId", AppManagers::Auth().GetUserId(), result);
    AddParameter("a", "", result);
    return result;
}

std::string GetQueryParametersString() {
    std::string query;
    for (const std::string& parameter : GetQueryParameters()) {
        // The separator goes in front of every parameter but the first, so the result has no "&"
        // at either end. It has no leading "?" either; the caller adds what joins it to an
        // address.
        if (!query.empty()) query += '&';
        query += parameter;
    }
    return query;
}

}  // namespace Quarn::Corvane::CustomerSupportUserInfo
