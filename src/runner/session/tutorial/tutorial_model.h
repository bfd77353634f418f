#pragma once

#include "profile/model_base.h"

namespace Quarn::Corvane {

/// How far the player has come in the tutorial. Times are the client's.
class TutorialModel : public ModelBase {
    QUARN_RECORD(TutorialModel, ModelBase)

    std::string_view Identifier() const override { return "tutorial"; }
    std::string_view FileName() const override { return "tutorial.json"; }

    bool IsRunTutorialCompleted() const { return RunTutorialCompleted; }
    bool IsHoverBoardAllowed() const { return HoverboardAllowed; }
    bool IsFinalHoverboardNudgeShown() const { return FinalHoverboardNudgeShown; }

    void MarkTutorialAsCompleted(DateTime time);
    void SetHoverboardAllowed(bool value);
    void SetFinalHoverboardNudgeShown(bool value);
    void SkipTutorialOverride(DateTime time) { Override(time, true); }
    void PlayTutorialOverride(DateTime time) { Override(time, false); }

    /// The present time while it is not completed.
    DateTime GetTutorialCompletionTime() const;
    DateTime GetTutorialStartTime() const { return TutorialCompletionTime; }
    DateTime GetTimeAfterTutorial(TimeSpan duration) const { return TutorialCompletionTime + duration; }

    bool RunTutorialCompleted = false;
    DateTime TutorialCompletionTime;  ///< Of the last completion, skip or restart.
    bool HoverboardAllowed = false;
    bool FinalHoverboardNudgeShown = false;

private:
    void Override(DateTime time, bool done);
};

}  // namespace Quarn::Corvane
