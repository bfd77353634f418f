#pragma once

#include <string_view>

#include "platform/platform.h"

namespace Quarn::Corvane {

/// What the player is told when the game cannot start for its data folder: why, and which folder. In the device's
/// language when the game's texts can be read, which needs nothing of the game to be running; in English otherwise.
Alert DataFolderAlert(const DataFolderException& error, std::string_view culture);

/// Shows that alert, for a game that was perhaps started from a desktop entry and has no terminal to write to.
void SayWhyTheGameCannotStart(const DataFolderException& error, SystemUi& ui, std::string_view culture);

}  // namespace Quarn::Corvane
