/*
 * Builds the events about the app itself: start-up, device, consent, accounts, screens, popups and
 * first-time steps. Each Configure starts with Clear(), adds its parameters and returns the event
 * for the caller to log. Most pass their arguments straight through, but the device event also
 * reads the platform, display and screen at the moment of the call. SendFTUEStepEvent goes further
 * than the rest: it is a component that holds a step, builds the event and logs it through the
 * analytics manager.
 */
#include "analytics/events/app_events.h"

#include "analytics/analytics_manager.h"
#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/text/locale.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/text/strings.h"
#include "online/auth/auth_records.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"

namespace Quarn::Corvane {
namespace {

// Stands in for a device value that is not measured or cannot be read, so a 0 in those parameters
// is not a real reading.
constexpr int Unknown = 0;
// Sent as a constant next to the "OpenGLES3" name; nothing is queried from the device, so the two
// must be changed together.
constexpr int OpenGlEs3ShaderLevel = 35;

// Reduces a GPU name to lower-case ASCII letters and digits, so that spelling variants fall
// together. "Adreno (TM) 640" becomes "adreno640".
std::string TrimmedGpuName(std::string_view gpuName) {
    // Lower-casing comes first so that "(TM)" matches too, and the mark goes before the filter
    // below, which would drop just the brackets and leave "adrenotm640".
    std::string name = StringUtility::ReplaceAll(Locale::ToLower(gpuName), "(tm)", "");
    std::erase_if(name, [](char c) { return (c < 'a' || c > 'z') && (c < '0' || c > '9'); });
    return name;
}

}  // namespace

AnalyticsDataEvent& BootstrapCompletedEvent::Configure(std::string_view sequenceId, bool isOnline,
                                                       int64_t loadingTime) {
    return Clear()
        .AddParameter("sequence_id", sequenceId)
        .AddParameter("online", isOnline)
        .AddParameter("loading_time", loadingTime);
}

// Works without a display: the GPU name is then empty, the largest texture size is 0 and
// gpu_instancing is false. Instanced drawing is a core part of OpenGL ES 3, so having a display is
// what decides that last flag. The ratings are taken as given, and the screen size is read whether
// or not there is a display.
AnalyticsDataEvent& DeviceInfoEvent::Configure(int deviceRating, int gpuRating, int cpuRating) {
    const DeviceInfo& device = Platform::Current().Device();
    const Display* display = Display::Current();
    return Clear()
        .AddParameter("device_rating", deviceRating)
        .AddParameter("gpu_score", gpuRating)
        .AddParameter("cpu_score", cpuRating)
        .AddParameter("screen_height", Screen::Height())
        .AddParameter("screen_width", Screen::Width())
        .AddParameter("screen_ppi", Unknown)
        .AddParameter("gpu", display ? TrimmedGpuName(display->GpuName()) : "")
        .AddParameter("gpu_ram", Unknown)
        .AddParameter("gpu_shader_level", OpenGlEs3ShaderLevel)
        .AddParameter("gpu_api", "OpenGLES3")
        .AddParameter("gpu_max_texture_size", display ? display->MaxTextureSize() : Unknown)
        .AddParameter("cpu", device.processorType)
        .AddParameter("cpu_threads", device.processorCount)
        .AddParameter("cpu_frequency", device.processorFrequency)
        .AddParameter("system_memory", device.systemMemorySize)
        .AddParameter("gpu_instancing", display != nullptr);
}

// Has no parameters; the name of the event is the whole message.
AnalyticsDataEvent& ATTPromptShow::Configure() { return Clear(); }

// Sends the number of the status, not its name, so the numeric values of the enumeration become
// part of the recorded data.
AnalyticsDataEvent& ATTPromptResponse::Configure(ATTrackingManagerAuthorizationStatus status) {
    return Clear().AddParameter("outcome", static_cast<int>(status));
}

AnalyticsDataEvent& AgeDefinedDataEvent::Configure(int age) { return Clear().AddParameter("age", age); }

// An outcome with no entry in the enumeration's description is left out, but the event is still
// returned and can be logged without it.
AnalyticsDataEvent& DataConsentEvent::Configure(ConsentStatus outcome) {
    Clear();
    // Default and NotAsked are reported as one outcome. This has to come before the lookup, which
    // then checks the value that is really sent.
    if (outcome == ConsentStatus::Default) outcome = ConsentStatus::NotAsked;
    if (EnumInfoOf<ConsentStatus>().Find(static_cast<int32_t>(outcome))) AddParameter("outcome", outcome);
    return *this;
}

AnalyticsDataEvent& DataHandlingEvent::Configure(std::string_view action) {
    return Clear().AddParameter("action", action);
}

AnalyticsDataEvent& NewProfileCreatedDataEvent::Configure(std::string_view id) {
    return Clear().AddParameter("user_id", id);
}

AnalyticsDataEvent& SaveGameTransferEvent::Configure(bool isCloudTransfer, TransferStatus status) {
    return Clear().AddParameter("transfer", isCloudTransfer ? "Cloud" : "Local").AddParameter("status", status);
}

AnalyticsDataEvent& SocialProviderLinkEvent::Configure(const AuthProvider& provider, std::string_view status) {
    return Clear().AddParameter("social_provider", provider.ID).AddParameter("status", status);
}

AnalyticsDataEvent& DailyLoginEvent::Configure(int64_t timestamp) {
    return Clear().AddParameter("login_timestamp", timestamp);
}

AnalyticsDataEvent& AssetLoadCompletionDataEvent::Configure(std::string_view id, bool success, int64_t milliseconds) {
    return Clear().AddParameter("asset_id", id).AddParameter("result", success).AddParameter("latency", milliseconds);
}

AnalyticsDataEvent& SelectedMusicChangedDataEvent::Configure(std::string_view id) {
    return Clear().AddParameter("selected_song_id", id);
}

// The arguments come as previous then next, both plain text, so swapping them compiles without
// complaint. The optional data is handed to AddParameter as it is, even when empty.
AnalyticsDataEvent& ScreenShownEvent::Configure(std::string_view previousScreen, std::string_view nextScreen,
                                                int previousScreenTimeMS,
                                                const std::optional<std::string>& nextScreenData) {
    return Clear()
        .AddParameter("next_screen", nextScreen)
        .AddParameter("previous_screen", previousScreen)
        .AddParameter("previous_screen_time_msec", previousScreenTimeMS)
        .AddParameter("next_screen_data", nextScreenData);
}

// Uses just the first part of the split view configuration, the same part that PopupClosedEvent
// sends, so the two events of a popup can be matched by screen.
AnalyticsDataEvent& PopupDisplayedEvent::Configure(std::string_view popupId, const ViewConfig* viewConfig) {
    return Clear().AddParameter("popup_id", popupId).AddParameter("screen_no", SplitViewConfig(viewConfig).first);
}

AnalyticsDataEvent& PopupClosedEvent::Configure(std::string_view popupId, const ViewConfig* viewConfig,
                                                std::string_view action) {
    return Clear()
        .AddParameter("popup_id", popupId)
        .AddParameter("screen_no", SplitViewConfig(viewConfig).first)
        .AddParameter("action", action);
}

AnalyticsDataEvent& FTUEStepEvent::Configure(FTUEStep step) { return Clear().AddParameter("step", step); }

// Makes the step and the send method known to reflection by name. No method here assigns _step, so
// a value other than None has to come from outside these methods.
QUARN_DESCRIBE(SendFTUEStepEvent) {
    QUARN_FIELD(_step);
    QUARN_METHOD(SendAnalyticsEvent);
}

// None means that no step was chosen and sends nothing, silently. The check is here and not in
// FTUEStepEvent::Configure, which accepts any step.
void SendFTUEStepEvent::SendAnalyticsEvent() const {
    if (_step != FTUEStep::None) AppManagers::Analytics().LogEvent(FTUEStepEvent().Configure(_step));
}

// The caller owns the cache and passes the same reference each time, so a component that was found
// is not looked up again.
void SendFTUEStepEvent::SendFor(const Component& screen, Ref<SendFTUEStepEvent>& cached) {
    if (!cached) cached = screen.GetComponent<SendFTUEStepEvent>();
    // The cache stays empty after a failed lookup, so every later call searches and warns again.
    if (!cached) {
        AppLegacyLoggers::Instance().UI.Warning(
            " Missing reference for FTUEStepEvent. Analytics event will not be sent");
        return;
    }
    cached->SendAnalyticsEvent();
}

}  // namespace Quarn::Corvane
