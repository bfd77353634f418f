#pragma once

#include <string_view>

#include "engine/scene/application.h"
#include "platform/platform.h"

namespace Quarn {

/// One launch of the game, with or without a window. Destroying it without `Quit` is like being killed.
class Launch {
public:
    static constexpr std::string_view BootScene = "scenes/boot";

    /// Throws IOException when the data folder cannot be used.
    explicit Launch(PlatformOptions platform, ApplicationOptions options = {});

    Application& App() { return _application; }

    /// Loads the first scene, which starts everything else.
    void Boot(std::string_view scene = BootScene);
    /// Goes the way a phone ends a game, by way of the background, since that is when the game saves.
    void Quit();

private:
    Application _application;
};

}  // namespace Quarn
