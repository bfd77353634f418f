#pragma once

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// `Local` never asks the content service for a manifest.
QUARN_ENUM(GameDataType, Remote, Local);

struct DebugInGameSettings : Record {
    QUARN_RECORD(DebugInGameSettings, Record)

    Corvane::GameDataType GameDataType = Corvane::GameDataType::Remote;
    /// A run goes on while the window is in the background, for watching it beside other work.
    bool DisablePauseOnFocusLoss = false;
};

}  // namespace Quarn::Corvane
