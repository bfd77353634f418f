#pragma once

#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

/// Shows a `UIDialogWindowStateInfo`, and reports the first answer only.
class UIDialogWindow : public Slice {
    QUARN_OBJECT(UIDialogWindow, Slice)

public:
    void PrepareShow() override;
    void UpdateContext() override;
    void UpdateSlice() override;

    void SetDialogContentFromStateInfo(const UIDialogWindowStateInfo& info);

    void ReportPositiveResult() { ReportResultAndClose(UIDialogWindowResult::Positive); }
    void ReportNegativeResult() { ReportResultAndClose(UIDialogWindowResult::Negative); }
    void HandleOnClickCornerCloseButton() { ReportResultAndClose(_cornerCloseResult); }
    void ReportResultAndClose(UIDialogWindowResult result);

protected:
    /// Without a record the dialog closes itself as soon as it has opened.
    virtual void SetDialogContentFromContext();
    /// Goes back as soon as the dialog is the view on screen.
    void CloseWhenShown() { _mustClose = true; }

private:
    Ref<Text> _headerText;
    Ref<Text> _contentText;
    Ref<Node> _cornerCloseButton;
    Ref<Text> _positiveButtonText;
    Ref<Node> _negativeButton;
    Ref<Text> _negativeButtonText;

    UIDialogWindowResult _cornerCloseResult = UIDialogWindowResult::Positive;
    UIDialogWindowStateInfo::ResultCallback _onResultCallback;
    bool _reportedResult = false;
    bool _mustClose = false;
};

}  // namespace Quarn::Corvane
