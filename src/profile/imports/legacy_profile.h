#pragma once

#include "profile/profile_provider.h"

namespace Quarn::Corvane {

class JsonDict;

/// Reads the one JSON document in which the game's older version kept the profile. It needs the game data.
/// What the document lacks keeps its default.
namespace ProfileLegacyModelMigrator {

/// The file on the device: the state, with the settings and the consent around it.
ProfilePtr FromFile(const JsonDict& file);
/// The state alone, as the server holds it.
ProfilePtr FromState(const JsonDict& state);

}  // namespace ProfileLegacyModelMigrator

/// Sets the game data's coin-doubling modifiers for good.
void GiveDoubleCoins(ProfileModel& profile);

}  // namespace Quarn::Corvane
