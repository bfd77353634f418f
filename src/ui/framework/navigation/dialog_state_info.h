#pragma once

#include <memory>
#include <string>

#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

enum class UIDialogWindowType { Message, Choice };
enum class UIDialogWindowResult { Positive, Negative };

/// What a dialog says, in texts that are localized already. Show it with `ViewConfigLibrary::ShowDialog`.
struct UIDialogWindowStateInfo : StateInfo {
    using ResultCallback = std::function<void(UIDialogWindowResult)>;

    /// With one button.
    static std::shared_ptr<UIDialogWindowStateInfo> AsMessage(std::string title, std::string message, std::string label,
                                                              bool showCornerButton,
                                                              UIDialogWindowResult cornerButtonResult,
                                                              ResultCallback callback = {});

    /// With a positive and a negative button.
    static std::shared_ptr<UIDialogWindowStateInfo> AsChoice(std::string title, std::string message, std::string label,
                                                             std::string cancelLabel, bool showCornerButton,
                                                             UIDialogWindowResult cornerButtonResult,
                                                             ResultCallback callback = {});

    UIDialogWindowType DialogWindowType = UIDialogWindowType::Message;
    bool ShowCornerCloseButton = false;
    UIDialogWindowResult CornerCloseButtonResult = UIDialogWindowResult::Positive;
    std::string HeaderText;
    std::string ContentText;
    std::string PositiveButtonText;
    std::string NegativeButtonText;
    /// Called at most once, when the dialog has started to close. The back key closes it without an answer.
    ResultCallback OnResultCallback;
};

/// The usual labels of a dialog's buttons, in the current language.
namespace UIDialogWindowHelper {

inline constexpr const char* OkKey = "ui.common.ok";
inline constexpr const char* CancelKey = "ui.common.cancel";
inline constexpr const char* YesKey = "ui.common.yes";
inline constexpr const char* NoKey = "ui.common.no";
inline constexpr const char* LeaveKey = "ui.common.leave";
inline constexpr const char* StayKey = "ui.common.stay";
inline constexpr const char* QuitKey = "ui.common.quit";

std::string DefaultOKText();
std::string DefaultCancelText();
std::string DefaultYesText();
std::string DefaultNoText();
std::string DefaultLeaveText();
std::string DefaultStayText();

}  // namespace UIDialogWindowHelper

}  // namespace Quarn::Corvane
