#include "ads/ad_manager.h"
#include "content/debug_settings.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "serialization/settings/settings.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

QUARN_ENUM(BackHandling, None, FirePauseEvent, QuitApplication, FireAndroidBackEvent);

/// Makes the back key go back, or do what the overrides say for the current view. It lives on the UI root.
class AndroidBackHandler : public Component {
    QUARN_OBJECT(AndroidBackHandler, Component)

public:
    struct ViewHandling {
        QUARN_VALUE(ViewHandling)

        Ref<ViewConfig> View;
        BackHandling Handling = BackHandling::None;
    };

protected:
    void OnUpdate() override;

private:
    void Handle(BackHandling handling);
    void AskToQuit();

    Ref<EventChannel> _playerPausedRunEvent;
    Ref<EventChannel> _backHandlingEvent;
    Ref<ViewConfig> _quitAppView;
    std::vector<ViewHandling> _backHandlingOverrides;
};

QUARN_DESCRIBE_VALUE(AndroidBackHandler::ViewHandling) {
    QUARN_FIELD(View, Required);
    QUARN_FIELD(Handling);
}

QUARN_DESCRIBE(AndroidBackHandler) {
    QUARN_FIELD(_playerPausedRunEvent);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_FIELD(_quitAppView, Required);
    QUARN_FIELD(_backHandlingOverrides);
}

void AndroidBackHandler::OnUpdate() {
    // While an ad shows the key belongs to it: the screen below must not move as well. While the game waits under the
    // busy layer or with input blocked, it does nothing, as on the loading screen: the screen that waits stays to
    // show what the wait brings.
    if (!Input::BackPressed() || AdManager::Instance().IsAdActive() || BusyGuard::IsScreenBusy()) return;
    NavigationManager* navigation = UIManager::Instance()->NavigationManager();
    if (!navigation->IsReadyForNavigation() || !navigation->HasCurrentView()) return;
    // A view that a tap brought to the front a moment ago cannot have been seen yet: a back press with that tap was
    // meant for the view before it, which has had the tap. One press acts on one view.
    if (navigation->HasTapJustChangedFront()) return;

    const ViewConfig* view = navigation->CurrentView();
    bool isHandled = false;
    for (const ViewHandling& entry : _backHandlingOverrides) {
        if (entry.View->Name() != view->Name()) continue;
        isHandled = true;
        Handle(entry.Handling);
    }
    if (Settings::Fetch<DebugInGameSettings>()->DebugAndroidBackButtonInput) {
        EngineLog::Warning("BackKey", "Back pressed on {}: {}", view->Name(),
                           isHandled ? "handled by the view's override" : "going back");
    }
    if (!isHandled) navigation->GoBack();
}

void AndroidBackHandler::Handle(BackHandling handling) {
    switch (handling) {
        case BackHandling::None:
            break;
        case BackHandling::FirePauseEvent:
            _playerPausedRunEvent->Raise();
            break;
        case BackHandling::QuitApplication:
            AskToQuit();
            break;
        case BackHandling::FireAndroidBackEvent:
            _backHandlingEvent->Raise();
            break;
    }
}

void AndroidBackHandler::AskToQuit() {
    const auto quitOnNegative = [](UIDialogWindowResult result) {
        if (result == UIDialogWindowResult::Negative) Application::Current().RequestQuit();
    };
    const std::string quit = LocalizationHelper::GetCommonText("quit");
    _quitAppView->NavigateToHere(UIDialogWindowStateInfo::AsChoice(
        quit, LocalizationHelper::GetShortText("quit"), LocalizationHelper::GetCommonText("stay"), quit, true,
        UIDialogWindowResult::Positive, quitOnNegative));
}

}  // namespace Quarn::Corvane
