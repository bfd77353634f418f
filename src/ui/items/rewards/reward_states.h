#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/state_info.h"

// What the reward screens are told.
namespace Quarn::Corvane {

class ViewConfig;
struct LootBoxData;

/// The callbacks are read when they are needed, so they may be replaced after the screen has opened.
struct RewardSliceStateInfo : StateInfo {
    RewardPtr RewardData;
    Ref<ViewConfig> NextView;  ///< Without one the screen goes back.
    std::function<void()> RewardDisplayedCallback;
    std::function<void()> CloseCallback;  ///< After the screen has navigated away.
};

struct RewardDetailsStateInfo : StateInfo {
    RewardPtr Reward;
    std::optional<int> Multiplier;  ///< In the place of the reward's own.
};

/// Makes the loot-box screen go on until no box of the same origin waits.
struct OpenLootboxStateInfo : StateInfo {
    bool GoThroughQueue = true;
};

struct LootTableContentPopupStateInfo : StateInfo {
    explicit LootTableContentPopupStateInfo(std::shared_ptr<Corvane::LootBoxData> box) : LootBoxData(std::move(box)) {}

    std::shared_ptr<Corvane::LootBoxData> LootBoxData;
};

/// The reward was won by spelling a name in the character hunt.
struct CharacterHuntRewardStateInfo : StateInfo {
    int NameIndex = 0;
    std::string CharacterName;
};

/// The reward is a tier of the season hunt.
struct SeasonHuntRewardStateInfo : StateInfo {};

}  // namespace Quarn::Corvane
