/*
 * Gathers the parameters of an analytics event and turns product, season, profile and navigation
 * data into the values sent with it. Parameters pile up in call order until Clear, and
 * GetParameters completes a copy of them for sending. The static helpers replace missing data with
 * a plain stand-by such as an empty text, 0 or no ID, so callers need no checks of their own.
 */
#include "analytics/analytics_event.h"

#include "assets/current_season.h"
#include "content/data/progression_data.h"
#include "content/data/scheduler_data.h"
#include "runner/world/theme/theme_system.h"

#include "content/data/product_data.h"
#include "engine/core/guid.h"
#include "engine/text/parsing.h"
#include "foundation/text/strings.h"
#include "platform/codecs.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

std::optional<std::string> IdOf(const SeasonHuntData* season) {
    // A season without a time slot counts as no season, since the ID is taken from the slot.
    return season && season->TimeSlot ? std::optional(season->TimeSlot->ID) : std::nullopt;
}

// Characters and hoverboards split in two: the default look counts as the character or board
// itself, another one as an outfit or board ability. Product types not listed give None.
AnalyticsProductType AnalyticsTypeOf(const ProductData& product) {
    using enum AnalyticsProductType;
    switch (product.ProductType) {
        case ProductType::CurrencyPack:
            return Consumable;
        case ProductType::Character:
            return AnalyticsDataEvent::CheckIfCharacterIsDefault(product) ? Character : Outfit;
        case ProductType::Hoverboard:
            return AnalyticsDataEvent::CheckIfHoverboardIsDefault(product) ? Board : BoardAbility;
        case ProductType::LootBox:
            return LootBox;
        case ProductType::City:
            return City;
        case ProductType::Upgrade:
            return Upgrade;
        case ProductType::Bundle:
            return Bundle;
        default:
            return None;
    }
}

}  // namespace

std::vector<AnalyticsParameter> AnalyticsDataEvent::GetParameters() const {
    // The ID goes into a copy, so a second call returns the same parameters with a different ID.
    std::vector<AnalyticsParameter> parameters = _parameters;
    parameters.push_back({"event_id", GenerateEventId()});
    return parameters;
}

AnalyticsDataEvent& AnalyticsDataEvent::Clear() {
    _parameters.clear();
    return *this;
}

AnalyticsDataEvent& AnalyticsDataEvent::Add(std::string key, AnalyticsParameter::Value value) {
    _parameters.push_back({std::move(key), std::move(value)});
    return *this;
}

std::string AnalyticsDataEvent::GenerateEventId() {
    const Guid guid = Guid::NewGuid();
    // A GUID's 16 bytes make 24 characters of Base64, the last two of them padding, which leaves
    // 22.
    std::string id = Base64::Encode(std::string(guid.Bytes().begin(), guid.Bytes().end()));
    std::erase(id, '=');
    return id;
}

std::string AnalyticsDataEvent::GetScreenNumbersBefore(int screens) {
    std::string numbers;
    if (!UIManager::IsInstantiated()) return numbers;
    const std::vector<ViewConfig*> newestFirst =
        UIManager::Instance()->NavigationManager()->GetLastVisitedScreens(screens);
    // Walks backwards to put the oldest first: views numbered 5, 3 and 12 become "12,3,5". A view
    // without a number still takes its place, as 0.
    for (auto view = newestFirst.rbegin(); view != newestFirst.rend(); ++view) {
        if (!numbers.empty()) numbers += ',';
        numbers += std::to_string(SplitViewConfig(*view).first);
    }
    return numbers;
}

std::pair<int, std::string> AnalyticsDataEvent::SplitViewConfig(const ViewConfig* viewConfig) {
    if (!viewConfig) return {};
    const std::vector<std::string> pieces = StringUtility::Split(viewConfig->Name(), '_');
    const std::optional<int> number = TryParseNumber<int>(pieces.front());
    // Both a number in front and a second piece are needed. "12_Shop_Big" gives 12 and "Big",
    // while "12" alone gives 0 and nothing.
    if (pieces.size() < 2 || !number) return {};
    return {*number, pieces.back()};
}

std::string AnalyticsDataEvent::GetAnalyticsProductTypeDescription(const ProductData& product) {
    return EnumName(AnalyticsTypeOf(product));
}

bool AnalyticsDataEvent::CheckIfCharacterIsDefault(const ProductData& product) {
    const auto item = product.GetMainItem();
    // A product without a main item counts as default, and so is reported as a character.
    return !item || item->GetCharacterOutfitId().IsDefault();
}

bool AnalyticsDataEvent::CheckIfHoverboardIsDefault(const ProductData& product) {
    const auto item = product.GetMainItem();
    return !item || item->GetBoardUpgradeId().IsDefault();
}

int AnalyticsDataEvent::TotalRuns() { return CurrentProfile().Stats().TotalRuns; }

std::string AnalyticsDataEvent::SelectedCity() { return ThemeSystem::Instance().CurrentCity(); }

std::optional<std::string> AnalyticsDataEvent::CurrentSeasonId() { return IdOf(CurrentSeasonData().get()); }

std::string AnalyticsDataEvent::GetCurrencyTypeDescription(CurrencyType type) {
    // Asks for the last active season, not the current one that CurrentSeasonId uses. Without an
    // ID the plain currency name is sent.
    const auto seasonId = type == CurrencyType::EventCoins ? IdOf(LastActiveSeasonData().get()) : std::nullopt;
    return seasonId ? fmt::format("{0}.{1}", type, *seasonId) : EnumName(type);
}

}  // namespace Quarn::Corvane
