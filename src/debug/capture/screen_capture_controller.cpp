/*
 * Captures what a camera draws into an offscreen texture and saves it as PNG files. TakeScreenShot
 * and CaptureAnimation load the settings, set the number of frames and call SetUp, which points
 * the camera at a new texture and raises the capturing flag. A routine that runs from the start
 * looks at this flag at the end of each frame and saves a picture while it is set. When no frames
 * are left, EndRun tells the listeners and gives the camera back. Override settings, while
 * present, replace the name, folder and size.
 */
#include "debug/capture/screen_capture_controller.h"

#include <fmt/format.h>

#include "debug/previewer/previewer_player.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "foundation/diagnostics/logging.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "presentation/quality/shader_constants.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ScreenCaptureController) {
    // The only required field: the player and the preview are checked for null before use, but a
    // capture uses the camera unchecked.
    QUARN_FIELD(_camera, Required);
    QUARN_FIELD(_animPreviewerPlayer);
    QUARN_FIELD(_previewRender);
    QUARN_FIELD(_captureName);
    QUARN_FIELD(_useScreenResolution);
    QUARN_FIELD(_resolutionWidth);
    QUARN_FIELD(_resolutionHeight);
    QUARN_METHOD(TakeScreenShot);
    QUARN_METHOD(CaptureAnimation);
    QUARN_METHOD(ClearOverrideSettings);
}

namespace {

/// The side of the square that the preview of a capture fits into.
constexpr float PreviewBox = 512;

Log CaptureLog() { return Log(LogChannels::Engine("ScreenCaptureController", LogLevel::All)); }

}  // namespace

ScreenCaptureController::ScreenCaptureController() = default;
ScreenCaptureController::~ScreenCaptureController() = default;

// Loaded at once because OutputFolder reads the settings without a null check when there is no
// override.
void ScreenCaptureController::OnCreate() { FetchSettings(); }

void ScreenCaptureController::OnStart() { StartRoutine(CaptureAfterDrawing()); }

void ScreenCaptureController::OnDestroy() {
    // The camera is released only if it still draws into this component's texture, so a target set
    // by others stays.
    if (_camera && _camera->TargetTexture() == _lastRenderTexture.Get()) _camera->SetTargetTexture(nullptr);
    if (_lastRenderTexture) Destroy(_lastRenderTexture);
}

// Replaces the capture fields with the stored settings. It runs before each capture, so a value
// set on those fields by hand does not last.
void ScreenCaptureController::FetchSettings() {
    _settings = AnimationPreviewerSettings::FetchFresh();
    _captureName = _settings->CaptureName;
    _resolutionWidth = _settings->ResolutionWidth;
    _resolutionHeight = _settings->ResolutionHeight;
    _useScreenResolution = _settings->UseScreenResolution;
    if (!_settings->Output.empty()) Files::CreateFolder(_settings->Output);
}

std::string ScreenCaptureController::OutputFolder() const {
    return _overrideSettings ? _overrideSettings->Output : _settings->Output;
}

void ScreenCaptureController::TakeScreenShot() {
    _framesLeftToCapture = 1;
    FetchSettings();
    SetUp();
}

void ScreenCaptureController::CaptureAnimation() {
    if (_animPreviewerPlayer) {
        _animPreviewerPlayer->StopCharacterAnimation();
        _animPreviewerPlayer->PlayCharacterAnimation();
    }
    FetchSettings();
    // Without a player the count is 0, which still gives one picture.
    _framesLeftToCapture = _animPreviewerPlayer ? _animPreviewerPlayer->GetTotalFrames() : 0;
    SetUp();
}

void ScreenCaptureController::SetUp() {
    _capturing = true;
    // Made anew for each run, as the output folder may have changed since the last one.
    _storage = std::make_shared<FileStorage>(OutputFolder(), CaptureLog());
    Shader::SetGlobalFloat(ShaderConstants::_BGDistanceFromPlayer, 50000);

    Vector2Int size = _useScreenResolution ? Screen::Size() : Vector2Int(_resolutionWidth, _resolutionHeight);
    if (_overrideSettings) size = {_overrideSettings->ResolutionWidth, _overrideSettings->ResolutionHeight};
    // Both sides are kept at 1 or more, so the texture is never empty and the divisions below
    // never divide by zero.
    size = glm::max(size, 1);

    // The last texture outlives its run, so that the preview can go on showing it, and is freed
    // only when the next one replaces it.
    if (_lastRenderTexture) Destroy(_lastRenderTexture);
    _lastRenderTexture = RenderTexture::Create(size.x, size.y, 8);
    _camera->SetTargetTexture(_lastRenderTexture);
    Graphics::RequestFrame();
    if (_previewRender) {
        _previewRender->GetNode()->SetActive(true);
        _previewRender->SetTexture(_lastRenderTexture);
        const auto width = static_cast<float>(size.x);
        const auto height = static_cast<float>(size.y);
        // The longer side becomes 512 and the other keeps the proportion: 1920 by 1080 is shown as
        // 512 by 288, and 1080 by 1920 as 288 by 512.
        const Vector2 shown = height < width ? Vector2(PreviewBox, height * PreviewBox / width)
                                             : Vector2(width * PreviewBox / height, PreviewBox);
        RectTransform::Of(_previewRender->GetNode())->SetSize(shown);
    }
}

Routine ScreenCaptureController::CaptureAfterDrawing() {
    while (true) {
        // Waits until the frame is drawn, so that the pixels read belong to a finished picture.
        co_await EndOfFrame();
        if (_capturing) CaptureFrame();
    }
}

void ScreenCaptureController::CaptureFrame() {
    if (Display::Current() && _lastRenderTexture) {
        // Frames are numbered from 0 with at least four digits: the eighth frame of "Run" is
        // "Run_Frame_0007".
        const std::string name = _overrideSettings ? _overrideSettings->CaptureName
                                                   : fmt::format("{}_Frame_{:04}", _captureName, _framesCaptured);
        SaveFile(name + ".png", _lastRenderTexture->ReadPixels().EncodePng());
    } else {
        CaptureLog().Error("Nothing was drawn to capture: the previewer needs a display");
    }
    // Both counters move even when nothing could be saved, so a run without a display still comes
    // to its end.
    --_framesLeftToCapture;
    ++_framesCaptured;
    // A clip without frames still gives the one picture.
    if (_framesLeftToCapture <= 0) {
        EndRun();
    } else {
        Graphics::RequestFrame();
    }
}

void ScreenCaptureController::EndRun() {
    // Listeners are called while IsCapturing is still true and the camera still has its target.
    OnCaptureReady.Raise();
    _camera->SetTargetTexture(nullptr);
    _capturing = false;
    _framesCaptured = 0;
}

void ScreenCaptureController::SaveFile(const std::string& filePath, std::string bytes) {
    // Only needed when a file is saved before the first run has made the storage.
    if (!_storage) _storage = std::make_shared<FileStorage>(OutputFolder(), CaptureLog());
    // Dropped: the task runs on, and a failure that nobody awaits is logged.
    static_cast<void>(_storage->Write(filePath, std::make_shared<MemoryStream>(std::move(bytes)), CancellationToken{}));
}

void ScreenCaptureController::OverwriteSetting(const std::string& name, const std::string& path, int resolution,
                                               const AnimationPreviewerCameraPreset& preset) {
    _overrideSettings = std::make_shared<AnimationPreviewerSettings>();
    _overrideSettings->ResolutionWidth = resolution;
    _overrideSettings->ResolutionHeight = resolution;
    _overrideSettings->CaptureName = name;
    _overrideSettings->Output = path;
    _overridePreset = preset;
    // The camera changes at once, while the name, folder and size wait for the next capture.
    preset.ApplySettings(*_camera);
}

void ScreenCaptureController::ClearOverrideSettings() {
    _overrideSettings.reset();
    _overridePreset.reset();
}

}  // namespace Quarn::Corvane
