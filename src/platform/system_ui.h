#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

struct Alert {
    std::string title;
    std::string message;
    std::string button;
};

/// The text broken into lines at spaces, each at most that many columns wide; a character of the wide East Asian
/// scripts takes two, and a word wider than a line is broken where it must be. Line breaks already there stay.
std::string WrapToColumns(std::string_view text, int columns);

/// What the operating system shows or holds for the game. Main thread only.
class SystemUi {
public:
    virtual ~SystemUi() = default;

    /// Shows a modal alert in the system's own fonts, and returns once it is closed.
    virtual void ShowAlert(const Alert& alert) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    /// Keeps the screen from going to sleep.
    virtual void SetNeverSleep(bool neverSleep) = 0;

    /// Hands an http, https or mailto address to the user's browser or mail program; false for any other. A mailto
    /// address goes with its recipient, subject and body only.
    bool OpenUrl(const std::string& url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

/// Serves where there is no window, and remembers what it was asked.
class RecordingSystemUi : public SystemUi {
public:
    void ShowAlert(const Alert& alert) override { alerts.push_back(alert); }
    std::string Clipboard() const override { return clipboard; }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    void SetNeverSleep(bool value) override { neverSleep = value; }

    std::vector<Alert> alerts;
    std::vector<std::string> openedUrls;
    std::string clipboard;
    bool neverSleep = false;

protected:
    bool Launch(const std::string& url) override;
};

}  // namespace Quarn
