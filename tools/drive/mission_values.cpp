/*
 * Lets a script read the number of the current mission set and the progress of three active
 * missions, or a default JsonValue without a profile.
 */
#include "drive/command.h"
#include "meta/events/missions/missions_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

const MissionsModel* Missions() {
    const ProfileManager* profiles = FindService<ProfileManager>();
    return profiles && profiles->Current() ? &profiles->Current()->Missions() : nullptr;
}

// With two active missions, index 2 gives a default JsonValue too.
JsonValue ProgressOf(size_t index) {
    const MissionsModel* model = Missions();
    return model && index < model->ActiveMissions.size() ? JsonValue(model->ActiveMissions[index]->Progress)
                                                         : JsonValue();
}

// Scripts count from 1: set 0 reads as 1, and mission1 is index 0.
const DriveValue values[] = {
    {"missionSet", [] { return Missions() ? JsonValue(Missions()->CurrentMissionSet + 1) : JsonValue(); }},
    {"mission1", [] { return ProgressOf(0); }},
    {"mission2", [] { return ProgressOf(1); }},
    {"mission3", [] { return ProgressOf(2); }}};

}  // namespace
}  // namespace Quarn::Corvane
