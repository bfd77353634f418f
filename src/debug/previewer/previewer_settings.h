#pragma once

#include <memory>
#include <string>
#include <vector>

#include "serialization/settings/settings.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

/// The kinds of camera a preset remembers. Only game cameras exist here; the value is kept for the settings file.
QUARN_ENUM(PreviewCameraType, Game = 1);

/// Everything that puts the preview camera back where it was.
struct AnimationPreviewerCameraPreset {
    QUARN_VALUE(AnimationPreviewerCameraPreset)

    /// Position, rotation, projection and clipping of the camera and its node.
    void CloneSettings(const Camera& camera);
    /// A rotation of all zeros, as the file may hold, leaves the camera unturned.
    void ApplySettings(Camera& camera) const;

    std::string Name;
    SerializableVector3 Position;
    SerializableVector4 Rotation;  ///< The quaternion's x, y, z and w.
    float Fov = 60;                ///< Vertical, in degrees.
    float Near = 0.3f;
    float Far = 100;
    PreviewCameraType CameraType = PreviewCameraType::Game;
    bool IsOrthographic = false;
    float OrthographicSize = 1;
};

/// The previewer's local set-up: where captures go, their name and size, and the saved camera presets.
struct AnimationPreviewerSettings : Record {
    QUARN_RECORD(AnimationPreviewerSettings, Record)

    AnimationPreviewerSettings();

    /// Fills what is empty with the defaults, and adds the built-in presets to an empty list.
    void InitializeIfEmpty();
    /// False for an empty name or one that is taken.
    bool AddCameraPreset(const std::string& name, const Camera& camera);
    /// By exact name, or null.
    AnimationPreviewerCameraPreset* GetCameraPreset(const std::string& name);
    void RemovePreset(const std::string& name);

    /// Reads the file anew, but keeps the presets saved and deleted since the previewer started: nothing writes the
    /// file, so they last as long as the process.
    static std::shared_ptr<AnimationPreviewerSettings> FetchFresh();
    /// Forgets those presets, for a new previewer.
    static void ForgetSession();

    std::string Output;  ///< A folder; "recordings" of the data folder unless set.
    std::string CaptureName = "Default-Capture";
    int ResolutionWidth = 1920;
    int ResolutionHeight = 1090;
    bool UseScreenResolution = false;
    std::vector<AnimationPreviewerCameraPreset> Presets;
};

}  // namespace Quarn::Corvane
