/*
 * Stores the player's answer to the rating prompt and the run count from which it may appear;
 * either flag blocks the prompt whatever the count.
 */
#pragma once

#include "profile/model_base.h"

namespace Quarn::Corvane {

/// When the player may be asked to rate the game.
class RateAppModel : public ModelBase {
    QUARN_RECORD(RateAppModel, ModelBase)

    static constexpr int RunsDelayWhenPostponing = 10;

    std::string_view Identifier() const override { return "rateApp"; }
    std::string_view FileName() const override { return "rate_app.json"; }

    bool ShouldAskForRating(int totalRuns) const {
        return totalRuns >= AskAfterRunNumber && !HasRated && !NeverAskForRating;
    }

    void SetHasRated();
    void SetNeverAskAgain();
    void SetAskAfterRunNumber(int value);

    // With the default of 10, a total of 9 runs is too early and 10 qualifies.
    int AskAfterRunNumber = RunsDelayWhenPostponing;
    bool HasRated = false;
    bool NeverAskForRating = false;
};

}  // namespace Quarn::Corvane
