#pragma once

namespace Quarn {
class CommandLine;
}

namespace Quarn::Corvane::DebugLaunch {

/// --debug and --mock-services.
void AddOptions(CommandLine& commandLine);
/// What the options and the debug settings ask for, once the platform is there and before the first scene.
void Install();

}  // namespace Quarn::Corvane::DebugLaunch
