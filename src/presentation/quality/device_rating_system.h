#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/enum.h"
#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class DeviceQualityRating;
struct DeviceFacts;

/// Each is the highest rating that it serves.
QUARN_ENUM(DeviceLevels, Unsupported = -1, VeryLow = 5, Low = 25, Medium = 50, High = 75, Fantastic = 100);
QUARN_ENUM(FPSCap, Uncapped, CapTo60, CapTo30, BasedOnRefreshRate);
QUARN_FLAGS(Features, Particles_CharacterEffects = 1, Particles_CharacterTrails = 2, Particles_PickupGlow = 4,
            Shaders_ObjectRimlight = 8, Misc_PickupRotation = 16, WorldMap_VFX = 32, WorldMap_Animations = 64,
            Environment_Effects = 128, Environment_High_Poly = 256);

struct DeviceQualityProfile {
    QUARN_VALUE(DeviceQualityProfile)

    DeviceLevels DeviceLevel() const { return _deviceLevel; }
    Corvane::FPSCap FPSCap() const { return _fpsCap; }
    /// Whether it has any of them.
    bool HasFeature(Features features) const { return (features & _availableFeatures) != Features{}; }

private:
    DeviceLevels _deviceLevel = DeviceLevels::Low;
    Features _availableFeatures{};
    Corvane::FPSCap _fpsCap = Corvane::FPSCap::Uncapped;
};

struct RatingBounds {
    QUARN_VALUE(RatingBounds)

    int Boundary = 0;
    int Rating = 0;
};

struct RatedModel {
    QUARN_VALUE(RatedModel)

    std::string Model;
    int Rating = 0;
};

struct RatedGpu {
    QUARN_VALUE(RatedGpu)

    std::string Name;
    std::vector<RatedModel> RatedModels;
};

/// A device whose rating is fixed.
struct RatedDevice {
    QUARN_VALUE(RatedDevice)

    std::string Name;
    std::string Model;  ///< Any part of the model that the device reports.
    int Rating = 0;
};

class DeviceQualityConfig : public Asset {
    QUARN_OBJECT(DeviceQualityConfig, Asset)

public:
    /// The first whose level reaches the rating; else the first `VeryLow` one; else a default one.
    DeviceQualityProfile ProfileFor(int rating) const;
    /// 0 unless it is a listed Android device.
    int ForcedRatingFor(const DeviceFacts& device) const;

    std::vector<DeviceQualityProfile> DeviceQualityProfiles;
    std::vector<RatedDevice> AndroidDevices;

    // For reference; the rating reads none of these.
    std::vector<RatingBounds> CpuCoresRatings;
    std::vector<RatedGpu> Gpus;
    std::vector<RatingBounds> GpuMemoryRatings;
    std::vector<RatingBounds> SystemMemoryRatings;
    std::vector<RatingBounds> TextureSizeRatings;
    std::vector<RatingBounds> AndroidApiLevels;
};

/// Rates the device once for each version of the game, and sets frame rate and quality by that.
/// The game's is config/device_rating.
class DeviceRatingSystem : public ConfigAssetSystem {
    QUARN_OBJECT(DeviceRatingSystem, ConfigAssetSystem)

public:
    static constexpr std::string_view GameVersionKey = "deviceRating.GameVersion";
    static constexpr std::string_view RatingKey = "deviceRating.Rating";

    void Initialize() override;

    /// From 0 to 100, unless it is fixed for this device.
    int DeviceRating() const { return _deviceRating; }
    /// The parts are not rated by themselves.
    int GpuQualityRating() const { return 0; }
    int CpuQualityRating() const { return 0; }
    /// False when the device was rated at this launch.
    bool HasSetRatingForThisVersion() const { return _hasSetRatingForThisVersion; }
    bool IsSupportedDevice() const { return _deviceRating > 0; }
    DeviceLevels DeviceLevel() const { return _currentProfile.DeviceLevel(); }
    /// Whether the device has any of them.
    bool HasFeature(Features features) const { return _currentProfile.HasFeature(features); }
    /// For diagnostics.
    std::string GetSystemInfo() const;

private:
    int RateDevice();
    void ApplyRating();

    Ref<DeviceQualityConfig> _config;
    Ref<DeviceQualityRating> _deviceQualityRating;

    DeviceQualityProfile _currentProfile;
    int _deviceRating = 0;
    bool _hasSetRatingForThisVersion = false;
};

}  // namespace Quarn::Corvane
