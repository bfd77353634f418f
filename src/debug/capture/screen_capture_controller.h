#pragma once

#include <memory>
#include <optional>
#include <string>

#include "debug/previewer/previewer_settings.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace Quarn {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace Quarn

namespace Quarn::Corvane {

class AnimPreviewerPlayer;
class FileStorage;

/// Renders the preview camera into a picture of a chosen size, shows it in the previewer, and saves one PNG for each
/// frame that it captures: a single snapshot, or every frame of the clip on show.
class ScreenCaptureController : public Component {
    QUARN_OBJECT(ScreenCaptureController, Component)

public:
    ScreenCaptureController();
    ~ScreenCaptureController() override;

    void TakeScreenShot();
    /// Restarts the clip and captures each of its frames.
    void CaptureAnimation();
    /// Square pictures of `resolution` pixels named `name`, in `path`, with the camera set up by `preset`.
    void OverwriteSetting(const std::string& name, const std::string& path, int resolution,
                          const AnimationPreviewerCameraPreset& preset);
    /// The camera keeps the preset's set-up.
    void ClearOverrideSettings();
    /// Writes in the background; a failure is logged and does not stop the capture.
    void SaveFile(const std::string& filePath, std::string bytes);

    bool IsCapturing() const { return _capturing; }
    int FramesLeftToCapture() const { return _framesLeftToCapture; }
    /// The folder of the next pictures.
    std::string OutputFolder() const;
    RenderTexture* LastRenderTexture() const { return _lastRenderTexture; }

    /// At the end of each capture run; the last file may still be being written.
    Event<> OnCaptureReady;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void FetchSettings();
    void SetUp();
    Routine CaptureAfterDrawing();
    void CaptureFrame();
    void EndRun();

    Ref<Camera> _camera;
    Ref<AnimPreviewerPlayer> _animPreviewerPlayer;
    Ref<RawImage> _previewRender;
    Ref<RenderTexture> _lastRenderTexture;
    std::string _captureName;
    bool _useScreenResolution = false;
    int _resolutionWidth = 1920;
    int _resolutionHeight = 1090;
    int _framesLeftToCapture = 0;
    int _framesCaptured = 0;
    bool _capturing = false;
    std::shared_ptr<AnimationPreviewerSettings> _overrideSettings;
    std::optional<AnimationPreviewerCameraPreset> _overridePreset;
    std::shared_ptr<AnimationPreviewerSettings> _settings;
    std::shared_ptr<FileStorage> _storage;
};

}  // namespace Quarn::Corvane
