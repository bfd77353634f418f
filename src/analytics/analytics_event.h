#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflection/enum.h"
#include "platform/telemetry.h"

namespace Quarn::Corvane {

struct ProductData;
class ViewConfig;
enum class CurrencyType : int32_t;

QUARN_ENUM(AnalyticsProductType, None, Consumable, LootBox, Character, Outfit, Board, BoardAbility, City, Upgrade,
           Bundle);
QUARN_ENUM(AnalyticsProgressActionType, Default, MissionSkip, Run, SeasonHuntSkip, CooldownSkip);

/// A name and its parameters. The classes in events/ fix the name and fill the parameters anew with each `Configure`:
///
///     AppManagers::Analytics().LogEvent(AgeDefinedDataEvent().Configure(age));
class AnalyticsDataEvent {
public:
    explicit AnalyticsDataEvent(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    /// What is sent: the parameters, and then a fresh "event_id".
    std::vector<AnalyticsParameter> GetParameters() const;

    AnalyticsDataEvent& Clear();
    AnalyticsDataEvent& AddParameter(std::string key, std::string_view text) {
        return Add(std::move(key), std::string(text));
    }
    /// A flag goes as 0 or 1.
    AnalyticsDataEvent& AddParameter(std::string key, std::integral auto number) {
        return Add(std::move(key), static_cast<int64_t>(number));
    }
    AnalyticsDataEvent& AddParameter(std::string key, std::floating_point auto number) {
        return Add(std::move(key), static_cast<double>(number));
    }
    /// Goes as its name.
    AnalyticsDataEvent& AddParameter(std::string key, DescribedEnum auto member) {
        return Add(std::move(key), EnumName(member));
    }
    /// A missing number goes as 0, and a missing text without a value.
    template <class T>
    AnalyticsDataEvent& AddParameter(std::string key, const std::optional<T>& value) {
        if (!value && !std::is_arithmetic_v<T>) return Add(std::move(key), nullptr);
        return AddParameter(std::move(key), value.value_or(T()));
    }

    /// 22 characters of Base64.
    static std::string GenerateEventId();
    /// "True" or "False".
    static std::string_view TextFlag(bool flag) { return flag ? "True" : "False"; }
    /// The numbers of the last screens, oldest first: "12,3,5".
    static std::string GetScreenNumbersBefore(int screens);
    /// 12 and "Shop" for the view "12_Shop"; 0 and nothing for another name or for null.
    static std::pair<int, std::string> SplitViewConfig(const ViewConfig* viewConfig);
    /// The currency's name; event coins also name their season.
    static std::string GetCurrencyTypeDescription(CurrencyType type);
    static std::string GetAnalyticsProductTypeDescription(const ProductData& product);
    static bool CheckIfCharacterIsDefault(const ProductData& product);
    static bool CheckIfHoverboardIsDefault(const ProductData& product);

protected:
    static std::optional<std::string> CurrentSeasonId();
    static std::string SelectedCity();
    /// Of the current profile.
    static int TotalRuns();

private:
    AnalyticsDataEvent& Add(std::string key, AnalyticsParameter::Value value);

    std::string _name;
    std::vector<AnalyticsParameter> _parameters;
};

}  // namespace Quarn::Corvane
