/*
 * Fills a dialog's widgets from the state record in its navigation context and turns a button
 * press into a single answer. The record is built by `AsMessage` or `AsChoice`, travels with the
 * context, and is read when the slice is prepared or its context changes. An answer goes back in
 * the navigation history first and reaches the record's callback after that. A dialog without a
 * record marks itself for closing, and the per-frame update closes it once navigation is idle.
 */
#include "ui/framework/navigation/dialog_window.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

// Leaves the type at `Message` and the negative label empty, which is what later hides the second
// button.
std::shared_ptr<UIDialogWindowStateInfo> UIDialogWindowStateInfo::AsMessage(std::string title, std::string message,
                                                                            std::string label, bool showCornerButton,
                                                                            UIDialogWindowResult cornerButtonResult,
                                                                            ResultCallback callback) {
    auto info = std::make_shared<UIDialogWindowStateInfo>();
    info->HeaderText = std::move(title);
    info->ContentText = std::move(message);
    info->PositiveButtonText = std::move(label);
    info->ShowCornerCloseButton = showCornerButton;
    info->CornerCloseButtonResult = cornerButtonResult;
    info->OnResultCallback = std::move(callback);
    return info;
}

std::shared_ptr<UIDialogWindowStateInfo> UIDialogWindowStateInfo::AsChoice(std::string title, std::string message,
                                                                           std::string label, std::string cancelLabel,
                                                                           bool showCornerButton,
                                                                           UIDialogWindowResult cornerButtonResult,
                                                                           ResultCallback callback) {
    // The texts and the callback are moved on into `AsMessage`, so only `cancelLabel` may still be
    // read after this call.
    auto info = AsMessage(std::move(title), std::move(message), std::move(label), showCornerButton, cornerButtonResult,
                          std::move(callback));
    info->DialogWindowType = UIDialogWindowType::Choice;
    info->NegativeButtonText = std::move(cancelLabel);
    return info;
}

// Each call looks the key up anew, but a record stores the resulting string, so a dialog built
// earlier keeps the text it was given.
std::string UIDialogWindowHelper::DefaultOKText() { return AppManagers::Localization().GetString(OkKey); }
std::string UIDialogWindowHelper::DefaultCancelText() { return AppManagers::Localization().GetString(CancelKey); }
std::string UIDialogWindowHelper::DefaultYesText() { return AppManagers::Localization().GetString(YesKey); }
std::string UIDialogWindowHelper::DefaultNoText() { return AppManagers::Localization().GetString(NoKey); }
std::string UIDialogWindowHelper::DefaultLeaveText() { return AppManagers::Localization().GetString(LeaveKey); }
std::string UIDialogWindowHelper::DefaultStayText() { return AppManagers::Localization().GetString(StayKey); }

QUARN_DESCRIBE(UIDialogWindow) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_contentText, Required);
    QUARN_FIELD(_cornerCloseButton, Required);
    QUARN_FIELD(_positiveButtonText, Required);
    QUARN_FIELD(_negativeButton, Required);
    QUARN_FIELD(_negativeButtonText, Required);
    QUARN_METHOD(ReportPositiveResult);
    QUARN_METHOD(ReportNegativeResult);
    QUARN_METHOD(HandleOnClickCornerCloseButton);
}

void UIDialogWindow::PrepareShow() {
    Slice::PrepareShow();
    SetDialogContentFromContext();
}

void UIDialogWindow::UpdateContext() {
    Slice::UpdateContext();
    SetDialogContentFromContext();
}

void UIDialogWindow::UpdateSlice() {
    Slice::UpdateSlice();
    if (!_mustClose) return;
    NavigationManager* navigation = UIManager::Instance()->NavigationManager();
    // `GoBack` refuses while a navigation runs, and it removes whatever view is on top. The flag
    // therefore waits until this dialog's own context is the current one.
    if (navigation->IsNavigating() || navigation->CurrentViewContext() != NavigationContext()) return;
    _mustClose = false;
    navigation->GoBack();
}

void UIDialogWindow::SetDialogContentFromContext() {
    const auto info = TryGetState<UIDialogWindowStateInfo>();
    // Set both ways, so a later context that does bring a record cancels a close that is still
    // pending.
    _mustClose = !info;
    if (info) {
        SetDialogContentFromStateInfo(*info);
    } else {
        EngineLog::Warning("UI", "No state info given to DialogWindow. Closing immediately");
    }
}

void UIDialogWindow::SetDialogContentFromStateInfo(const UIDialogWindowStateInfo& info) {
    _cornerCloseButton->SetActive(info.ShowCornerCloseButton);
    _cornerCloseResult = info.CornerCloseButtonResult;
    _headerText->SetText(info.HeaderText);
    _contentText->SetText(info.ContentText);
    _positiveButtonText->SetText(info.PositiveButtonText);
    _negativeButtonText->SetText(info.NegativeButtonText);
    // The label above is set for either type; only a `Choice` shows the button that carries it.
    _negativeButton->SetActive(info.DialogWindowType == UIDialogWindowType::Choice);
    _onResultCallback = info.OnResultCallback;
}

void UIDialogWindow::ReportResultAndClose(UIDialogWindowResult result) {
    if (std::exchange(_reportedResult, true)) return;
    // Going back may hand this instance another dialog's content.
    const auto callback = _onResultCallback;
    UIManager::Instance()->NavigationManager()->GoBack();
    // Called after `GoBack`: if the callback opened a view first, going back could act on that
    // view instead of the dialog.
    if (callback) callback(result);
}

}  // namespace Quarn::Corvane
