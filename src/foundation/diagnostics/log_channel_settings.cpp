/*
 * Looks up and merges the log levels that settings assign to channel names.
 */
#include "foundation/diagnostics/log_channel_settings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(LogChannelSettings) {
    type.Attribute(SettingsAttribute("quarn.logging.channels"));
    QUARN_FIELD(Levels);
}

std::optional<LogLevel> LogChannelSettings::TryGetLevel(std::string_view channelName) const {
    const LogLevel* level = Levels.TryGet(channelName);
    return level ? std::optional(*level) : std::nullopt;
}

// Names that the other lacks keep their level here, and new names are added.
void LogChannelSettings::MergeSettings(const LogChannelSettings& other) {
    for (const auto& [name, level] : other.Levels) Levels[name] = level;
}

}  // namespace Quarn::Corvane
