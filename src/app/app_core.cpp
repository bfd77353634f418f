/*
 * Builds the core services, connects them to the crash reporter, and supplies the store links,
 * alerts and support mails that go through the platform's UI. The boot component drives it: its
 * creation makes AppCore, then starts the network service, then makes the managers, and its update
 * ticks those managers. Links come from the content manifest's metadata together with built-in
 * settings, and are looked up anew on each request. AppEmail collects encoded pieces and turns
 * them into a mailto link only when sent.
 */
#include "app/app_core.h"

#include "analytics/crashlytics.h"
#include "app/app_managers.h"
#include "app/native_services.h"
#include "content/bastion_helper.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "localization/app_language.h"
#include "online/connectivity/app_network.h"
#include "platform/codecs.h"
#include "platform/platform.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

struct LinkSettings {
    QUARN_VALUE(LinkSettings)

    std::string Terms;
    std::string PrivacyPolicy;
    std::string Support;
    std::string Store;
    std::string Review;
    std::string CrossPromotion;
};

// Lists the same six fields as the struct. A new link needs an entry in both places.
QUARN_DESCRIBE_VALUE(LinkSettings) {
    type.Attribute(SettingsAttribute("quarn.links"));
    QUARN_FIELD(Terms);
    QUARN_FIELD(PrivacyPolicy);
    QUARN_FIELD(Support);
    QUARN_FIELD(Store);
    QUARN_FIELD(Review);
    QUARN_FIELD(CrossPromotion);
}

// The member pointer picks which built-in link goes with the key: &LinkSettings::Terms reads Terms
// from the fetched settings. The settings are fetched on every call, even when the manifest has
// the key, so they must be available either way.
std::string Link(std::string_view metadataKey, std::string LinkSettings::* builtIn) {
    return ManifestExtensions::GetMetadata(BastionHelperAsync::Instance().Manifest(), metadataKey,
                                           *Settings::Fetch<LinkSettings>().*builtIn);
}

SystemUi& Ui() { return Platform::Current().Ui(); }

}  // namespace

// The bare calls look idle, but each accessor creates its service on first use, so this list is
// the creation order. The reports follow because they read Time and Language. Platform() is the
// class's own method here and returns the store name.
AppCore::AppCore() {
    StorageSpace();
    Language();
    NativeDialog();
    NativeStoreManager();
    UserAttribution();
    Time();
    Network();
    FirebaseCrashlyticsWrapper::SetPlatform(Platform());
    // Set once at startup, as the local time on a 24-hour clock, such as 18:05:09. It does not
    // advance afterwards.
    FirebaseCrashlyticsWrapper::SetUserGameTime(Time().ClientTime().ToString("HH:mm:ss"));
    FirebaseCrashlyticsWrapper::SetRegion(Language().DeviceRegion());
    FirebaseCrashlyticsWrapper::SetLanguage(Language().DeviceCultureInfo().LowerCaseName());
}

AppCore& AppCore::Instance() { return Service<AppCore>(); }
AppNativeDialog& AppCore::NativeDialog() { return Service<AppNativeDialog>(); }
AppNativeStoreManager& AppCore::NativeStoreManager() { return Service<AppNativeStoreManager>(); }

void AppCore::Initialize() {
    // Called for its side effect: creating the service is what subscribes it to the application's
    // quit, focus and pause events.
    LifeCycle();
    Network().Initialize();
    Network().OnChanged.AddListener(this, &AppCore::ReportNetworkType);
    // The listener hears only changes from now on, so the state reached during
    // Network().Initialize() is reported by hand.
    ReportNetworkType();
}

// Reads the state from the service instead of an event argument, so the listener and the direct
// call share it.
void AppCore::ReportNetworkType() {
    FirebaseCrashlyticsWrapper::SetNetworkType(Network().CurrentNetworkStatus(), Network().IsAvailable());
}

QUARN_DESCRIBE(AppCoreLoader) {}

// The core comes first, so that managers can rely on its services while they are made. This only
// constructs the managers; AppManagers::Initialize is a separate, later step.
void AppCoreLoader::OnCreate() {
    AppCore::Instance().Initialize();
    AppManagers::Instance();
}

void AppCoreLoader::OnUpdate() { AppManagers::Instance().Update(Time::UnscaledDeltaTime()); }

void AppNativeDialog::ShowAlert(std::string title, std::string body, std::string confirmLabel,
                                const std::function<void()>& callback) const {
    Ui().ShowAlert({std::move(title), std::move(body), std::move(confirmLabel)});
    // Runs within this call, once the UI's ShowAlert has returned. The check allows an empty
    // callback, which would otherwise throw std::bad_function_call.
    if (callback) callback();
}

std::string AppNativeStoreManager::GetTermsAndConditionsUrl() const { return Link("terms_url", &LinkSettings::Terms); }

std::string AppNativeStoreManager::GetPrivacyPolicyUrl() const {
    return Link("privacy_policy_url", &LinkSettings::PrivacyPolicy);
}

std::string AppNativeStoreManager::GetSupportUrl() const { return Link("support_url", &LinkSettings::Support); }

std::string AppNativeStoreManager::GetCrossPromotionUrl() const {
    return Link("xpromo_vex_url", &LinkSettings::CrossPromotion);
}
void AppNativeStoreManager::OpenStore() const { Ui().OpenUrl(Link("google_update_app_url", &LinkSettings::Store)); }
void AppNativeStoreManager::OpenForReview() const {
    Ui().OpenUrl(Link("google_review_app_url", &LinkSettings::Review));
}

// Stored already encoded, as are the subject and body, so that Send can join the parts without
// touching them. A second call replaces the address.
AppEmail& AppEmail::SetAddress(std::string_view address) {
    _address = PercentEncoding::Encode(address);
    return *this;
}

AppEmail& AppEmail::SetSubject(std::string_view subject) {
    _subject = PercentEncoding::Encode(subject);
    return *this;
}

// Escaped, so that a "&" in the text cannot add a recipient or another field to the link.
AppEmail& AppEmail::AddToBody(std::string_view text) {
    _body.push_back(PercentEncoding::Encode(text));
    return *this;
}

// The pair is joined before it is encoded, so "Version" and "1.0.0" become the single line
// "Version: 1.0.0".
AppEmail& AppEmail::AddToBody(std::string_view key, std::string_view value) {
    return AddToBody(fmt::format("{}: {}", key, value));
}

// Adds to the break that Send puts after every entry, so this entry yields two breaks, and two
// empty lines between its neighbours.
AppEmail& AppEmail::AddToBreakLineToBody() { return AddToBody("\n"); }

// The "%0A" is a line break in encoded form and must not be encoded again. Sending does not clear
// the fields, so a second call opens the same mail. With nothing set, the link is
// "mailto:?subject=&body=".
void AppEmail::Send() const {
    std::string link = fmt::format("mailto:{}?subject={}&body=", _address, _subject);
    for (const std::string& entry : _body) link += entry + "%0A";
    Ui().OpenUrl(link);
}

}  // namespace Quarn::Corvane
