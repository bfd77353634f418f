#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ordered_map.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

/// What the player chose on the settings screen.
class SettingsModel : public ModelBase {
    QUARN_RECORD(SettingsModel, ModelBase)

    std::string_view Identifier() const override { return "settings"; }
    std::string_view FileName() const override { return "user_settings.json"; }

    void SetMusicEnabled(bool enabled);
    void SetSelectedMusic(std::optional<std::string> key);
    void SetSoundEnabled(bool enabled);
    void SetRemindersEnabled(bool enabled);
    void SetTopRunFriendsVisible(bool visible);

    Event<> OnSelectedMusicChanged;

    /// The keys of `ChangeTimes`.
    static constexpr std::string_view Music = "music", Tune = "selectedMusic", Sound = "sound", Reminders = "reminders",
                                      FriendsVisible = "topRunFriendsVisible";

    bool MusicEnabled = true;
    std::optional<std::string> SelectedMusic;  ///< Absent until the player chooses; empty for the default music.
    std::string SelectedMusicVersion;          ///< The music release in which the choice was made.
    bool SoundEnabled = true;
    bool RemindersEnabled = true;
    bool TopRunFriendsVisible = true;
    /// When the player last changed each setting, in unix milliseconds of the server's time but after every change
    /// known here, so that of two devices the later change holds. A setting never changed has none.
    OrderedMap<std::string, int64_t> ChangeTimes;
    /// The end of the year 9999: a later change time came from no device.
    static constexpr int64_t LatestChangeTime = 253'402'300'799'999;
    /// How far ahead of the server's time a change time may be, in milliseconds: more came from a clock that is wrong,
    /// or from no device, and is held to it.
    static constexpr int64_t FurthestAhead = 24LL * 60 * 60 * 1000;

private:
    void Stamp(std::string_view setting);
};

}  // namespace Quarn::Corvane
