/*
 * Turns what is known of the hardware into a rating, the rating into a quality profile, and the
 * profile into a target frame rate and a shader keyword. `Initialize` drives this: it reuses the
 * stored rating while the stored game version equals the running one, and otherwise rates the
 * device and stores both. A rating fixed in the config goes before the computed score.
 * `ApplyRating` has to run after `_deviceRating` is set, and until it has run `DeviceLevel` and
 * `HasFeature` answer from a default profile.
 */
#include "presentation/quality/device_rating_system.h"

#include <algorithm>

#include "app/app_core.h"
#include "engine/reflection/describe.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/scene/application.h"
#include "foundation/diagnostics/logging.h"
#include "platform/platform.h"
#include "presentation/quality/device_quality_rating.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view HighQualityKeyword = "SHADER_QUALITY_HIGH";

// Without a current display this is 0, which `FrameRateOf` takes as unknown and replaces with 60.
int RefreshRate() { return Display::Current() ? Display::Current()->RefreshRate() : 0; }

int FrameRateOf(FPSCap cap) {
    switch (cap) {
        case FPSCap::Uncapped:
            return 1000;
        case FPSCap::CapTo60:
            return 60;
        case FPSCap::BasedOnRefreshRate:
            return RefreshRate() < 1 ? 60 : RefreshRate();
        // `CapTo30` has no case of its own and lands here.
        default:
            return 30;
    }
}

}  // namespace

QUARN_DESCRIBE_VALUE(DeviceQualityProfile) {
    QUARN_FIELD(_deviceLevel);
    QUARN_FIELD(_availableFeatures);
    QUARN_FIELD(_fpsCap);
}

QUARN_DESCRIBE_VALUE(RatingBounds) {
    QUARN_FIELD(Boundary);
    QUARN_FIELD(Rating);
}

QUARN_DESCRIBE_VALUE(RatedModel) {
    QUARN_FIELD(Model);
    QUARN_FIELD(Rating);
}

QUARN_DESCRIBE_VALUE(RatedGpu) {
    QUARN_FIELD(Name);
    QUARN_FIELD(RatedModels);
}

QUARN_DESCRIBE_VALUE(RatedDevice) {
    QUARN_FIELD(Name);
    QUARN_FIELD(Model);
    QUARN_FIELD(Rating);
}

QUARN_DESCRIBE(DeviceQualityConfig) {
    QUARN_FIELD(DeviceQualityProfiles);
    QUARN_FIELD(AndroidDevices);
    QUARN_FIELD(CpuCoresRatings);
    QUARN_FIELD(Gpus);
    QUARN_FIELD(GpuMemoryRatings);
    QUARN_FIELD(SystemMemoryRatings);
    QUARN_FIELD(TextureSizeRatings);
    QUARN_FIELD(AndroidApiLevels);
}

// The order of the list matters, because the first level that is high enough wins. With levels 5,
// 25 and 50, a rating of 30 passes over two and gets the 50 profile; with 100 listed first, it
// would get that one.
DeviceQualityProfile DeviceQualityConfig::ProfileFor(int rating) const {
    for (const DeviceQualityProfile& profile : DeviceQualityProfiles) {
        if (static_cast<int>(profile.DeviceLevel()) >= rating) return profile;
    }
    // Reached when no level is as high as the rating, such as 80 in a list that ends at 75, or
    // when the list is empty.
    const auto lowest =
        std::ranges::find(DeviceQualityProfiles, DeviceLevels::VeryLow, &DeviceQualityProfile::DeviceLevel);
    return lowest == DeviceQualityProfiles.end() ? DeviceQualityProfile() : *lowest;
}

int DeviceQualityConfig::ForcedRatingFor(const DeviceFacts& device) const {
    if (device.platform != RuntimePlatform::Android) return 0;
    // The search is case-sensitive and stops at the first hit, so a longer model must be listed
    // before a shorter one that it contains: "AB1" placed ahead of "AB12" would take both.
    for (const RatedDevice& listed : AndroidDevices) {
        if (device.model.find(listed.Model) != std::string::npos) return listed.Rating;
    }
    return 0;
}

// `RateDevice` and `ApplyRating` use these references without a null check, hence `Required`.
QUARN_DESCRIBE(DeviceRatingSystem) {
    QUARN_FIELD(_config, Required);
    QUARN_FIELD(_deviceQualityRating, Required);
}

void DeviceRatingSystem::Initialize() {
    KeyValueStore& store = Platform::Current().KeyValues();
    // Read before the new version is stored below, so the flag stays false for the whole launch
    // that did the rating.
    _hasSetRatingForThisVersion = store.GetString(GameVersionKey) == AppCore::Version();
    _deviceRating = _hasSetRatingForThisVersion ? store.GetInt(RatingKey) : RateDevice();
    ApplyRating();
    if (_hasSetRatingForThisVersion) return;

    store.SetInt(RatingKey, _deviceRating);
    store.SetString(GameVersionKey, AppCore::Version());
    store.Save();
}

int DeviceRatingSystem::RateDevice() {
    const DeviceFacts device = DeviceFacts::Current();
    // 0 means that nothing is fixed. A listed rating below 1 is passed over too, and the device is
    // scored.
    if (const int forced = _config->ForcedRatingFor(device); forced >= 1) return forced;
    _deviceQualityRating->CalculateScore(device);
    return _deviceQualityRating->TotalScoreInInterval;
}

void DeviceRatingSystem::ApplyRating() {
    // The profile must be replaced first, since `DeviceLevel()` below reads it.
    _currentProfile = _config->ProfileFor(_deviceRating);
    Application::Current().SetTargetFrameRate(FrameRateOf(_currentProfile.FPSCap()));
    // The profile's level decides, not the rating: a rating of 30 that was given a `Medium`
    // profile turns the keyword on. `Unsupported` leaves the keyword as it was.
    if (DeviceLevel() >= DeviceLevels::Medium) {
        Shader::EnableKeyword(HighQualityKeyword);
    } else if (DeviceLevel() != DeviceLevels::Unsupported) {
        Shader::DisableKeyword(HighQualityKeyword);
    }
}

std::string DeviceRatingSystem::GetSystemInfo() const {
    // The hardware is read afresh, while the level and rating printed are those in use, which may
    // come from the store.
    const DeviceFacts device = DeviceFacts::Current();
    return fmt::format(
        "Current Device Level: {}[{}]\n\nModel: {}\nGPU Name: {}\nGPU Vendor: {}\nGPU Version: {}\nGPU RAM: {}\n"
        "GPU Shader Level: {}\nMax Texture Size: {}\nOS: {}\nCPU Type: {}\nCPU Count: {}\nRAM: {}\n"
        "Resolution: {} x {} @ {}Hz",
        EnumName(DeviceLevel()), _deviceRating, device.model, device.graphicsDeviceName, device.graphicsDeviceVendor,
        device.graphicsDeviceVersion, device.graphicsMemorySize, device.graphicsShaderLevel,
        Display::Current() ? Display::Current()->MaxTextureSize() : 0, Platform::Current().Device().operatingSystem,
        device.processorType, device.processorCount, device.systemMemorySize, Screen::Width(), Screen::Height(),
        RefreshRate());
}

}  // namespace Quarn::Corvane
