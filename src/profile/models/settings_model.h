#pragma once

#include <optional>
#include <string>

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

    bool MusicEnabled = true;
    std::optional<std::string> SelectedMusic;  ///< Absent until the player chooses; empty for the default music.
    std::string SelectedMusicVersion;          ///< The music release in which the choice was made.
    bool SoundEnabled = true;
    bool RemindersEnabled = true;
    bool TopRunFriendsVisible = true;
};

}  // namespace Quarn::Corvane
