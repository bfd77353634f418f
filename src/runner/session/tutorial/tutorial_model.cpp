/*
 * Keeps the tutorial's progress as a record of the profile, with a fixed JSON name for each field.
 * Every method that changes it writes all its fields before NotifyChanges, so they are announced
 * together.
 */
#include "runner/session/tutorial/tutorial_model.h"

#include "app/app_core.h"
#include "app/app_time.h"
#include "engine/reflection/describe.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TutorialModel) {
    QUARN_FIELD(RunTutorialCompleted, SerializedAs("runTutorialCompleted"));
    QUARN_FIELD(TutorialCompletionTime, SerializedAs("tutorialCompletionTime"));
    QUARN_FIELD(HoverboardAllowed, SerializedAs("hoverboardAllowed"));
    QUARN_FIELD(FinalHoverboardNudgeShown, SerializedAs("finalHoverboardNudgeShown"));
}

TutorialModel& ProfileModel::Tutorial() const { return Get<TutorialModel>(); }

// Leaves the hoverboard flags as they are, whereas Override moves them along with the completion.
void TutorialModel::MarkTutorialAsCompleted(DateTime time) {
    TutorialCompletionTime = time;
    RunTutorialCompleted = true;
    NotifyChanges();
}

void TutorialModel::SetHoverboardAllowed(bool value) {
    HoverboardAllowed = value;
    NotifyChanges();
}

void TutorialModel::SetFinalHoverboardNudgeShown(bool value) {
    FinalHoverboardNudgeShown = value;
    NotifyChanges();
}

// A skip passes true and a restart false. After a restart the stored time is the one
// GetTutorialStartTime returns.
void TutorialModel::Override(DateTime time, bool done) {
    TutorialCompletionTime = time;
    RunTutorialCompleted = done;
    HoverboardAllowed = done;
    FinalHoverboardNudgeShown = done;
    NotifyChanges();
}

DateTime TutorialModel::GetTutorialCompletionTime() const {
    // Until completion the stored time is no completion time: it is that of a restart, or the
    // default.
    return RunTutorialCompleted ? TutorialCompletionTime : AppCore::Time().ClientTime();
}

}  // namespace Quarn::Corvane
