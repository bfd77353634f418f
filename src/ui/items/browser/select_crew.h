#pragma once

#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

struct ChallengeRequirements;
struct ChallengeUIData;

/// What the view ui/views/210_SelectCrew is opened with: the items with which a challenge may be played.
struct SelectCrewStateInfo : StateInfo {
    std::vector<std::string> Characters;
    std::vector<std::string> Boards;     ///< Offered only when there are no characters.
    std::function<void()> HandleTravel;  ///< Called once the player has chosen one and it is selected.
    std::string ChallengeId;
    std::shared_ptr<Corvane::ChallengeRequirements> ChallengeRequirements;  ///< Null for no cooldowns.
    std::shared_ptr<ChallengeUIData> UIData;
};

}  // namespace Quarn::Corvane
