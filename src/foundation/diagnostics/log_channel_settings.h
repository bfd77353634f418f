#pragma once

#include <optional>

#include "engine/core/ordered_map.h"
#include "foundation/diagnostics/logging.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

/// Level masks by channel name, which replace those given in code: {"Levels": {"ShopManager": 7}}.
struct LogChannelSettings : Record, ISettingsMergable<LogChannelSettings> {
    QUARN_RECORD(LogChannelSettings, Record)

    std::optional<LogLevel> TryGetLevel(std::string_view channelName) const;
    /// Entry by entry; the other's win.
    void MergeSettings(const LogChannelSettings& other) override;

    OrderedMap<std::string, LogLevel> Levels;
};

}  // namespace Quarn::Corvane
