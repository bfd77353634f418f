/*
 * Rates a device by adding up weighted hardware facts and the points that configured rules give to
 * its graphics and processor names. DeviceFacts gathers the input, and CalculateScore cleans up
 * each name, extracts a version number from it and sums the rules that match. On iOS the processor
 * frequency comes from a table keyed by model instead of from the device. The sum is scaled by a
 * platform weight and, if an interval is configured, also expressed as a percentage of it.
 */
#include "presentation/quality/device_quality_rating.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include "engine/reflection/describe.h"
#include "engine/render/display.h"
#include "engine/text/parsing.h"
#include "foundation/text/strings.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

// These bring facts of very different size to comparable points. A shader level of 35 gives 1.4,
// graphics memory of 2048 gives 2.5 with the thread weight, system memory of 4096 gives 8, eight
// cores give 6 and a frequency of 2400 gives 4.
constexpr float ShaderLevelMultiplier = 0.04f;
constexpr float GraphicsMemoryMultiplier = 1.0f / 1024.0f;
constexpr float MultiThreadWeight = 1.25f;
constexpr float SystemMemoryMultiplier = 1.0f / 512.0f;
constexpr float ProcessorCoresMultiplier = 0.75f;
constexpr float ProcessorFrequencyMultiplier = 1.0f / 600.0f;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

/// The number that all digits of the text form, or 0 when it is too large.
int NumberIn(std::string text) {
    // Digits from separate places run together, so "x78 mp14" becomes 7814. A text without digits
    // gives 0.
    std::erase_if(text, [](char letter) { return letter < '0' || letter > '9'; });
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

float ReadVersionSlice(std::string_view digits) {
    // The first digit counts as units and the next one that isn't zero as tenths: "65" reads as
    // 6.5, "605" also as 6.5, and "600" as 6. Further digits are ignored. The slice must not be
    // empty.
    const size_t decimal = digits.find_first_not_of('0', 1);
    const int tenths = decimal == std::string_view::npos ? 0 : digits[decimal] - '0';
    return static_cast<float>(digits.front() - '0') + static_cast<float>(tenths) / 10.0f;
}

}  // namespace

DeviceFacts DeviceFacts::Current() {
    const DeviceInfo& device = Platform::Current().Device();
    DeviceFacts facts;
    facts.model = device.model;
    facts.processorType = device.processorType;
    facts.processorCount = device.processorCount;
    facts.processorFrequency = device.processorFrequency;
    facts.systemMemorySize = device.systemMemorySize;
    // Without a display the graphics facts keep their defaults.
    if (const Display* display = Display::Current()) {
        facts.graphicsDeviceName = display->GpuName();
        facts.graphicsDeviceVendor = display->GpuVendor();
        facts.graphicsDeviceVersion = display->GpuVersion();
        facts.graphicsShaderLevel = 35;  // What OpenGL ES 3.0 guarantees.
    }
    return facts;
}

QUARN_DESCRIBE_VALUE(SubRuleSimpleMatch) {
    QUARN_FIELD(Name);
    QUARN_FIELD(Val);
}

QUARN_DESCRIBE_VALUE(SubRuleRegexCountMatch) {
    QUARN_FIELD(Name);
    QUARN_FIELD(RegexLength);
    QUARN_FIELD(Val);
}

QUARN_DESCRIBE_VALUE(RuleData) {
    QUARN_FIELD(Name);
    QUARN_FIELD(RuleType);
    QUARN_FIELD(RuleMatchElementVersionMatchStartIndex);
    QUARN_FIELD(RuleMatchElementVersionMatchLength);
    QUARN_FIELD(RuleMatchElementVersionLength);
    QUARN_FIELD(Val);
    QUARN_FIELD(SkipRuleFor);
    QUARN_FIELD(SimpleSubRules);
    QUARN_FIELD(RegexCountSubRules);
}

bool RuleData::MatchesName(std::string_view text) const {
    const auto occurs = [text](const std::string& part) { return Contains(text, part); };
    // An excluded part wins over a matching name.
    if (std::ranges::any_of(SkipRuleFor, occurs)) return false;
    if (RuleType == RuleMatchType::RuleNameContained) return occurs(Name);
    // The parts may occur anywhere and in any order, so "abc.7" matches "x7 abc". The text arrives
    // in lower case while rule names are used as written, so a capital letter in a rule never
    // matches.
    return std::ranges::all_of(StringUtility::Split(Name, '.'), occurs);
}

float RuleData::Match(std::string_view text, int version) const {
    if (!MatchesName(text)) return 0.0f;
    float score = Val;
    if (const int length = RuleMatchElementVersionMatchLength; length >= 1) {
        const std::string digits = std::to_string(version);
        const int start = RuleMatchElementVersionMatchStartIndex;
        const int count = static_cast<int>(digits.size());
        // A version with another number of digits scores nothing at all, sub-rules included. The
        // last test is written as a subtraction and makes sure the slice lies within the digits.
        if (count != RuleMatchElementVersionLength || start < 0 || length > count - start) return 0.0f;
        // With a Val of 2, a start of 0, a match length of 2 and a version length of 3, version
        // 650 reads "65" as 6.5 and scores 13. The sub-rules below add their points unscaled.
        score *= ReadVersionSlice(digits.substr(start, length));
    }
    for (const SubRuleSimpleMatch& rule : SimpleSubRules) {
        if (Contains(text, rule.Name)) score += rule.Val;
    }
    for (const SubRuleRegexCountMatch& rule : RegexCountSubRules) {
        // The name is the inside of a character class, and what remains is the characters that
        // belong to it. With "0-9" and a length of 3, "x650" leaves "650" and matches.
        const std::string kept = std::regex_replace(std::string(text), std::regex("[^" + rule.Name + "]"), "");
        if (std::ssize(kept) == rule.RegexLength) score += rule.Val;
    }
    return score;
}

QUARN_DESCRIBE_VALUE(NameValuePair) {
    QUARN_FIELD(Name);
    QUARN_FIELD(Value);
}

QUARN_DESCRIBE_VALUE(IosProcessorFrequencyData) {
    QUARN_FIELD(Cache);
    QUARN_FIELD(_maxIPhoneFrequency);
    QUARN_FIELD(_maxIPodFrequency);
    QUARN_FIELD(_maxIPadFrequency);
    QUARN_FIELD(_maxWatchFrequency);
}

int IosProcessorFrequencyData::TryGetFrequency(std::string_view model) const {
    std::string name = AsciiLower(model);
    std::erase(name, ' ');
    std::ranges::replace(name, '.', ',');
    // Entries must be stored in the same form as the name: "iPhone 12.1" is looked up as
    // "iphone12,1". A listed value of 0 counts as unknown and falls through to the family maximum.
    const auto listed = std::ranges::find(Cache, name, &NameValuePair::Name);
    if (listed != Cache.end() && listed->Value != 0) return listed->Value;

    if (Contains(name, IPhoneDeviceNameId)) return _maxIPhoneFrequency;
    if (Contains(name, IPadDeviceNameId)) return _maxIPadFrequency;
    if (Contains(name, IPodDeviceNameId)) return _maxIPodFrequency;
    return Contains(name, IWatchDeviceNameId) ? _maxWatchFrequency : 0;
}

// Has to run again after the cache changes, because TryGetFrequency reads the stored maxima. A
// family without entries gets 0.
void IosProcessorFrequencyData::FindMaxValues() {
    const auto fastest = [this](std::string_view family) {
        int frequency = 0;
        for (const NameValuePair& entry : Cache) {
            if (Contains(entry.Name, family)) frequency = std::max(frequency, entry.Value);
        }
        return frequency;
    };
    _maxIPhoneFrequency = fastest(IPhoneDeviceNameId);
    _maxIPadFrequency = fastest(IPadDeviceNameId);
    _maxIPodFrequency = fastest(IPodDeviceNameId);
    _maxWatchFrequency = fastest(IWatchDeviceNameId);
}

QUARN_DESCRIBE_VALUE(OSPlatformWeights) {
    QUARN_FIELD(Os);
    QUARN_FIELD(Weight);
}

QUARN_DESCRIBE(DeviceQualityRating) {
    QUARN_FIELD(_osPlatformWeights);
    QUARN_FIELD(GfxRules);
    QUARN_FIELD(ProcRules);
    QUARN_FIELD(IosProcFrequencyData);
    QUARN_FIELD(_intervalMinScoreValue);
    QUARN_FIELD(_intervalMaxScoreValue);
}

float DeviceQualityRating::GetElementRulesScore(std::string_view name, const std::vector<RuleData>& rules) {
    std::string text = AsciiLower(name);
    // Longer marks come first; removing "(tm)" before "(tm)-" would leave a stray hyphen.
    for (const std::string_view mark : {"(tm)-", "(tm)", "tm-", "tm", "(r)"}) {
        text = StringUtility::ReplaceAll(std::move(text), mark, "");
    }
    // Cut before the number is read, or the clock speed would join the version: "cpu 650 @ 2.4ghz"
    // would give 65024 instead of 650.
    text = text.substr(0, text.find('@'));

    const int version = NumberIn(text);
    float score = 0.0f;
    for (const RuleData& rule : rules) score += rule.Match(text, version);
    // Rules may subtract points, but together they can't pull the score of a name below zero.
    return std::max(score, 0.0f);
}

void DeviceQualityRating::CalculateScore(const DeviceFacts& device) {
    const bool isIos = device.platform == RuntimePlatform::IPhonePlayer;
    const std::string graphicsName = device.graphicsDeviceName + (isIos ? device.graphicsDeviceVersion : "");
    const int frequency = isIos ? IosProcFrequencyData.TryGetFrequency(device.model) : device.processorFrequency;

    const float graphics =
        static_cast<float>(device.graphicsShaderLevel) * ShaderLevelMultiplier +
        static_cast<float>(device.graphicsMemorySize) * GraphicsMemoryMultiplier * MultiThreadWeight +
        GetElementRulesScore(graphicsName, GfxRules);
    const float processor = static_cast<float>(frequency) * ProcessorFrequencyMultiplier +
                            static_cast<float>(device.processorCount) * ProcessorCoresMultiplier +
                            GetElementRulesScore(device.processorType, ProcRules) +
                            static_cast<float>(device.systemMemorySize) * SystemMemoryMultiplier;
    const auto weight = std::ranges::find(_osPlatformWeights, device.platform, &OSPlatformWeights::Os);
    // A platform that isn't listed has a weight of 1.
    TotalScore = (weight == _osPlatformWeights.end() ? 1.0f : weight->Weight) * (graphics + processor);

    // A negative minimum means that no interval is set, and TotalScoreInInterval keeps its former
    // value.
    if (_intervalMinScoreValue < 0.0f) return;
    // Between 10 and 20, a total of 12.5 gives 25. Fractions of a percent are cut off, not
    // rounded.
    TotalScoreInInterval =
        Math::TruncateToInt(Math::InverseLerp(_intervalMinScoreValue, _intervalMaxScoreValue, TotalScore) * 100.0f);
}

}  // namespace Quarn::Corvane
