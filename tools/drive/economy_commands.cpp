#include "drive/command.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "platform/command_line.h"
#include "platform/standins/stand_in_store.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

// Null both when there is no ProfileManager service and when it has no current profile, so callers
// test the result before they use it.
const ProfileModel* Profile() {
    const ProfileManager* profiles = FindService<ProfileManager>();
    return profiles ? profiles->Current() : nullptr;
}

// The default JsonValue keeps "no profile yet" apart from a real balance of 0.
JsonValue Balance(CurrencyType type) {
    return Profile() ? JsonValue(Profile()->Wallet().GetCurrency(type)) : JsonValue();
}

const DriveValue walletCoins("walletCoins", [] { return Balance(CurrencyType::Coins); });
const DriveValue walletKeys("walletKeys", [] { return Balance(CurrencyType::Keys); });
const DriveValue walletHoverboards("walletHoverboards", [] { return Balance(CurrencyType::Hoverboards); });
const DriveValue magnetLevel("magnetLevel", []() -> JsonValue {
    return Profile() ? JsonValue(Profile()->Upgrades().GetPowerupLevel("magnet")) : JsonValue();
});
const DriveValue ownsBramble("ownsBramble", []() -> JsonValue {
    return Profile() ? JsonValue(AppManagers::Characters().IsOwned("bramble")) : JsonValue();
});
const DriveValue character("character", []() -> JsonValue {
    if (!Profile()) return {};
    const CharacterOutfitIdentifier selected = AppManagers::Characters().SelectedCharacter();
    return selected.Character + '.' + selected.Outfit;
});
const DriveValue board("board",
                       [] { return Profile() ? JsonValue(AppManagers::Boards().SelectedBoard()) : JsonValue(); });

// Needs at least the type and the ID in `words`, which are read without a check of the count.
// "Currency Coins 500" gives an amount of 500, and "Currency Coins" gives 1. The upper bound of
// 1e9 still fits an int.
RewardPtr MakeReward(const DriveArguments& words) {
    const std::optional<RewardType> type = ParseEnum<RewardType>(words[0]);
    if (!type) throw std::invalid_argument("Unknown type of reward: " + words[0]);
    const int amount = words.size() > 2 ? static_cast<int>(ParseNumber(words[2], 1, 1e9)) : 1;
    return std::make_shared<RewardItemData>(*type, words[1], amount);
}

RewardPtr Grant(const DriveArguments& words) {
    RewardPtr reward = MakeReward(words);
    AppManagers::Rewards().AddReward(reward, RewardOrigin::Default);
    return reward;
}

const DriveCommand grant("grant TYPE ID [AMOUNT]", "gives a reward, such as: grant Currency Coins 500",
                         [](Driver&, const DriveArguments& words) { Grant(words); });

// Some rewards are only shown, such as the crew's multiplier, which follows from what the player owns: the game has
// nothing to give for them.
const DriveCommand present("present TYPE ID [AMOUNT]", "gives a reward and queues its screen",
                           [](Driver& driver, const DriveArguments& words) {
                               // Set before the screen is queued, so that the view it opens does
                               // not count as reached by play.
                               driver.MarkAssisted();
                               const RewardPtr reward = MakeReward(words);
                               if (RewardsManager::NamesSomethingOfTheGame(*reward)) {
                                   AppManagers::Rewards().AddReward(reward, RewardOrigin::Default);
                               }
                               // Runs for a reward that was only built as well as for one that was
                               // given.
                               EconomyScreens::ShowRewards({reward});
                           });

const DriveCommand store("store fail|defer", "says how the stand-in store ends the next purchase",
                         [](Driver&, const DriveArguments& words) {
                             // Checked before the store is touched, so a wrong word leaves its
                             // next outcome as it was, and the choice below has only two cases
                             // left.
                             if (words[0] != "fail" && words[0] != "defer")
                                 throw std::invalid_argument("Expected fail or defer.");
                             dynamic_cast<StandInStore&>(Store::Current()).nextOutcome =
                                 words[0] == "fail" ? StoreOutcome::Failed : StoreOutcome::Deferred;
                         });

}  // namespace
}  // namespace Quarn::Corvane
