/*
 * Starts a routine for each capture, which waits for the end of the frame and then writes the
 * screen as an image below the data folder. The interval timer and the manual key both go through
 * the same call, so they behave alike.
 */
#include "debug/capture/screenshot_taker.h"

#include <fmt/format.h>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/bitmap.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ScreenshotTaker) {
    QUARN_FIELD(_screenshotPath);
    QUARN_FIELD(_supersizeFactor);
    QUARN_FIELD(_captureInterval);
    QUARN_METHOD(TakeScreenshot);
}

std::string ScreenshotTaker::FileName(int supersizeFactor, const DateTime& localTime) {
    return fmt::format("Screenshot - @{0}x - {1}{2}", supersizeFactor, localTime.ToString(SCREENSHOT_TIME_FORMAT),
                       SCREENSHOT_EXTENSION);
}

std::filesystem::path ScreenshotTaker::Folder() const {
    return Platform::Current().DataFolder() / std::filesystem::path(_screenshotPath);
}

void ScreenshotTaker::OnUpdate() {
    if (_captureInterval > 0) {
        // The test comes before the addition, so a capture falls in the update after the one that
        // filled the interval. Subtracting the interval keeps the remainder: with an interval of 1
        // and steps of 0.4 the timer reaches 1.2, captures, drops to 0.2 and ends that update at
        // 0.6.
        if (_captureTimer >= _captureInterval) {
            TakeScreenshot();
            _captureTimer -= _captureInterval;
        }
        _captureTimer += Time::DeltaTime();
    }
    if (Input::KeyDown(_manualCaptureKey)) TakeScreenshot();
}

void ScreenshotTaker::TakeScreenshot() { StartRoutine(CaptureAtEndOfFrame()); }

Routine ScreenshotTaker::CaptureAtEndOfFrame() {
    co_await EndOfFrame();
    // A game played without graphics, as by a script, draws nothing until it first opens a display.
    if (!Display::Current()) {
        EngineLog::Warning("ScreenshotTaker", "Nothing is drawn yet, so no screenshot was saved");
        co_return;
    }
    // The folder has to exist before the image is written into it.
    const std::filesystem::path folder = Folder();
    Files::CreateFolder(folder);
    Graphics::Capture(_supersizeFactor).SavePng(folder / FileName(_supersizeFactor, DateTime::Now()));
}

}  // namespace Quarn::Corvane
