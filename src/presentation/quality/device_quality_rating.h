#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/enum.h"
#include "engine/scene/object.h"

namespace Quarn::Corvane {

QUARN_ENUM(RuntimePlatform, LinuxPlayer, Android, IPhonePlayer);

/// The hardware that is rated. Sizes are in MiB, the frequency is in MHz, and what is unknown is 0 or empty.
struct DeviceFacts {
    static DeviceFacts Current();

    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string model;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsMemorySize = 0;
    int graphicsShaderLevel = 0;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;
    int systemMemorySize = 0;
};

QUARN_ENUM(RuleMatchType, RuleNameContained, RuleMultipleContained);

/// Counts when the name contains `Name`.
struct SubRuleSimpleMatch {
    QUARN_VALUE(SubRuleSimpleMatch)

    std::string Name;
    float Val = 0.0f;
};

/// Counts when the name has exactly `RegexLength` characters of the class whose body is `Name`, such as "0-9".
struct SubRuleRegexCountMatch {
    QUARN_VALUE(SubRuleRegexCountMatch)

    std::string Name;
    int RegexLength = 0;
    float Val = 0.0f;
};

/// Scores a processor or graphics card by its name.
struct RuleData {
    QUARN_VALUE(RuleData)

    /// `text` is the name in lower case, and `version` the number that its digits form.
    float Match(std::string_view text, int version) const;

    std::string Name;  ///< For `RuleMultipleContained`, several words parted by dots.
    RuleMatchType RuleType = RuleMatchType::RuleNameContained;
    /// With a length, this slice of the version's digits multiplies `Val`: "64" reads as 6.4, and "605" as 6.5.
    int RuleMatchElementVersionMatchStartIndex = 0;
    int RuleMatchElementVersionMatchLength = 0;
    int RuleMatchElementVersionLength = 0;  ///< The digits that the version must then have.
    float Val = 0.0f;
    std::vector<std::string> SkipRuleFor;
    std::vector<SubRuleSimpleMatch> SimpleSubRules;
    std::vector<SubRuleRegexCountMatch> RegexCountSubRules;

private:
    bool MatchesName(std::string_view text) const;
};

struct NameValuePair {
    QUARN_VALUE(NameValuePair)

    std::string Name;
    int Value = 0;
};

/// Processor frequencies by model, for the devices that do not tell theirs.
struct IosProcessorFrequencyData {
    QUARN_VALUE(IosProcessorFrequencyData)

    static constexpr std::string_view IPhoneDeviceNameId = "iphone";
    static constexpr std::string_view IPadDeviceNameId = "ipad";
    static constexpr std::string_view IPodDeviceNameId = "ipod";
    static constexpr std::string_view IWatchDeviceNameId = "watch";

    /// An unlisted model is taken to be as fast as the fastest of its family; 0 for an unknown family.
    int TryGetFrequency(std::string_view model) const;
    /// Sets each family's maximum from `Cache`.
    void FindMaxValues();

    std::vector<NameValuePair> Cache;

private:
    int _maxIPhoneFrequency = 0;
    int _maxIPodFrequency = 0;
    int _maxIPadFrequency = 0;
    int _maxWatchFrequency = 0;
};

struct OSPlatformWeights {
    QUARN_VALUE(OSPlatformWeights)

    RuntimePlatform Os = RuntimePlatform::IPhonePlayer;
    float Weight = 1.0f;
};

/// Scores a device by its hardware.
class DeviceQualityRating : public Asset {
    QUARN_OBJECT(DeviceQualityRating, Asset)

public:
    /// The sum of all rules for the name of a processor or graphics card, and at least 0.
    static float GetElementRulesScore(std::string_view name, const std::vector<RuleData>& rules);

    /// Sets the two scores.
    void CalculateScore(const DeviceFacts& device = DeviceFacts::Current());

    std::vector<RuleData> GfxRules;
    std::vector<RuleData> ProcRules;
    IosProcessorFrequencyData IosProcFrequencyData;

    float TotalScore = 0.0f;
    int TotalScoreInInterval = 0;  ///< From 0 to 100.

private:
    std::vector<OSPlatformWeights> _osPlatformWeights;
    float _intervalMinScoreValue = 6.0f;  ///< Rates 0. When it is negative nothing is rated.
    float _intervalMaxScoreValue = 35.0f;
};

}  // namespace Quarn::Corvane
