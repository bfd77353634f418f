/*
 * Builds the rules about currencies, products, gifts, modifiers and the player's selections.
 * AboutEconomy reads the requirement's text and operation once, and the rule it returns asks the
 * shop, the wallet or the profile again at each validation. The selections and the base multiplier
 * have rule classes of their own, whose Validate hands the live value to Compare.
 */
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/requirements/rules.h"
#include "engine/core/log.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {
namespace {

// The product is looked up at each check. An unknown id is logged and fails, whether or not the
// rule is inverted.
bool IsProductOwned(const std::string& id, bool invert) {
    const auto product = GameDataManager::Instance().Products()->GetProduct(id);
    if (!product) {
        EngineLog::Error("GameData", "Product {} not found in requirement RequirementProductOwned", id);
        return false;
    }
    // The inequality flips the answer when `invert` is set: an owned product gives true != false,
    // so true, and with `invert` true != true, so false.
    return AppManagers::Shop().IsProductOwned(*product) != invert;
}

}  // namespace

bool RequirementSelectedCharacter::Validate() const {
    return Compare(CurrentProfile().Characters().SelectedCharacter.Character);
}

bool RequirementSelectedHoverboard::Validate() const { return Compare(CurrentProfile().Boards().SelectedBoard); }

bool RequirementBaseMultiplier::Validate() const { return Compare(AppManagers::ScoreMultiplier().BaseMultiplier()); }

RequirementRules::Rule RequirementRules::AboutEconomy(const RequirementData& data) {
    using Type = RequirementType;
    const std::string id = data.Value;
    // The same text is a product, group or modifier id for other types, so finding no currency
    // here is normal. Only the two currency rules use the result, and they fail without one.
    const std::optional currency = ParseEnum<CurrencyType>(id, false);
    switch (data.Type) {
        case Type::HasCurrency:
            return When([currency] { return currency && CurrentProfile().Wallet().HasCurrency(*currency); });
        case Type::HasExpiredCurrency:
            return When([currency] { return currency && CurrentProfile().Wallet().HasExpired(*currency); });
        case Type::IsProductOwned:
            // Only the operation Not inverts the rule; with another operation it asks for plain
            // ownership.
            return When(
                [id, invert = data.Operation == RequirementOperation::Not] { return IsProductOwned(id, invert); });
        case Type::NoPromotionsInGroup:
            return When([id] { return AppManagers::Shop().AllPromotionsInGroupOwned(id); });
        case Type::NoDailyGift:
            return When([] { return !AppManagers::Shop().IsFreeLootBoxAvailable(); });
        case Type::NoFacebookGift:
            return When([] { return !AppManagers::Shop().IsFacebookWeeklyGiftAvailable(); });
        case Type::ModifierNotActive:
            return When([id] { return !CurrentProfile().Upgrades().HasModifierFor(id); });
        case Type::BaseMultiplier:
            return std::make_shared<RequirementBaseMultiplier>(data);
        case Type::SelectedCharacter:
            return std::make_shared<RequirementSelectedCharacter>(data);
        case Type::SelectedHoverboard:
            return std::make_shared<RequirementSelectedHoverboard>(data);
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane
