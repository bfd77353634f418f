#pragma once

#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "platform/telemetry.h"

namespace Quarn::Corvane {

/// In the boot scene: starts the crash reporter and the remote configuration, and from then on copies the log to the
/// crash reporter. The start goes on when the scene is left.
class FirebaseInitHelper : public Component {
    QUARN_OBJECT(FirebaseInitHelper, Component)

public:
    /// The start has ended, well or not.
    static bool Initialized();
    static DependencyStatus FirebaseStatus();
    /// The experiment and its variant; each is "default" unless the remote configuration sets it.
    static std::pair<std::string, std::string> GetExperimentFromRemoteConfig();

protected:
    void OnStart() override;
};

}  // namespace Quarn::Corvane
