#pragma once

#include <filesystem>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

/// Saves the whole screen, larger than the window, on a key and at an interval of game time.
class ScreenshotTaker : public Component {
    QUARN_OBJECT(ScreenshotTaker, Component)

public:
    static constexpr const char* SCREENSHOT_TIME_FORMAT = "HH.mm.ss";
    static constexpr const char* SCREENSHOT_EXTENSION = ".png";

    /// At the end of this frame.
    void TakeScreenshot();
    /// "Screenshot - @4x - 14.05.09.png": two in one second share a name.
    static std::string FileName(int supersizeFactor, const DateTime& localTime);
    /// Below the data folder, unless the path is absolute.
    std::filesystem::path Folder() const;

protected:
    void OnUpdate() override;

private:
    Routine CaptureAtEndOfFrame();

    std::string _screenshotPath = "Screenshots";
    int _supersizeFactor = 4;
    float _captureInterval = 1;  ///< Seconds of game time; 0 or less takes none on a timer.
    Key _manualCaptureKey = Key::Space;
    float _captureTimer = 0;
};

}  // namespace Quarn::Corvane
