// The screens that the start-up shows by itself. Only their templates name them.

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/native_services.h"
#include "app/startup/bootstrap_runners.h"
#include "app/startup/startup_states.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "profile/profile_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/widgets/progress_bar.h"

namespace Quarn::Corvane {

/// The version, the start-up's progress and a tip. It is shown before there are any texts.
class LoadingScreen : public Slice {
    QUARN_OBJECT(LoadingScreen, Slice)
    static constexpr const char* LoadingKey = "ui.common.loading";
    // Shown when ShowRandomTip draws no text, which is the case while no loaded entry counts as a
    // loading tip.
    static constexpr const char* FallbackTip = "Ride the trains as far as you can\nand set a new high score!";

    void PrepareShow() override {
        Base::PrepareShow();
        LocalizationManager& localization = AppManagers::Localization();
        _gameVersionLabel->SetText(AppCore::Version());
        // The label gets a function rather than a fixed text, because the texts may not be loaded
        // yet; until then it has "Loading..." to fall back on.
        _loadingText->SetText([&localization] { return localization.GetOrDefault(LoadingKey, "Loading..."); });
        ShowRandomTip();

        // The state is optional: without it the bar gets no value here and there is no event to
        // follow.
        _bootstrapItemStateInfo = TryGetState<BootstrapItemStateInfoAsync>();
        if (_bootstrapItemStateInfo) {
            _bootstrapItemStateInfo->OnBootstrapItemChanged.AddListener(this, &LoadingScreen::ShowProgress);
            // The event reports only later changes, so the progress already made has to be put in
            // by hand.
            _progressBar->Set(_bootstrapItemStateInfo->Progress, true);
        }
        // If the texts were loaded before this screen opened, the event may not come again, so the
        // handler is called directly. It then draws a second tip in place of the one above.
        localization.OnLocalizationLoaded.AddListener(this, &LoadingScreen::OnLocalizationLoaded);
        if (localization.IsLoaded()) OnLocalizationLoaded();
    }

    void PrepareHide() override {
        Base::PrepareHide();
        if (_bootstrapItemStateInfo) _bootstrapItemStateInfo->OnBootstrapItemChanged.RemoveListeners(this);
        AppManagers::Localization().OnLocalizationLoaded.RemoveListeners(this);
    }

    // While the start-up runs, nothing here needs a steady pace, and its steps wait for frames.
    void UpdateSlice() override {
        Base::UpdateSlice();
        if (IsInCurrentView() && !BootstrapRunner::HasFailed()) Application::Current().HurryNextFrame();
    }

    // Runs only as a listener that PrepareShow adds when there is a state, hence no null check.
    void ShowProgress() { _progressBar->SetValue(_bootstrapItemStateInfo->Progress); }

    // Reveals what makes sense only with texts, and replaces the tip chosen before they were
    // there. Nothing in this class hides the items again.
    void OnLocalizationLoaded() {
        ShowRandomTip();
        for (const Ref<Node>& item : _localizedItems) item->SetActive(true);
    }

    void ShowRandomTip() {
        const auto count = std::ranges::count_if(AppManagers::Localization().Locales(), [](const auto& entry) {
            return LocalizationHelper::IsLoadingTip(entry.first);
        });
        std::string tip, author;
        // Tips are numbered from 1, so a draw of 0 asks for tip 1. With no tips nothing is asked
        // for and both strings stay empty, which the two labels below handle.
        if (count > 0) std::tie(tip, author) = LocalizationHelper::GetLoadingTip(Random::Range(0, int(count)) + 1);
        // The strings are captured by copy, since the label may call the function after this
        // method has returned.
        _playerTipText->SetText([tip] { return tip.empty() ? FallbackTip : tip; });
        // A tip without an author leaves the line empty instead of showing bare dashes; an author
        // "Ann" gives "- Ann -".
        _playerTipName->SetText(
            [author] { return author.empty() ? author : AppManagers::Localization().FormatText("- {0} -", author); });
    }

    std::vector<Ref<Node>> _localizedItems;
    Ref<RichTextLocalized> _playerTipText;
    Ref<RichTextLocalized> _playerTipName;
    Ref<RichTextLocalized> _loadingText;
    Ref<Progress> _progressBar;
    Ref<Text> _gameVersionLabel;
    // Kept from PrepareShow so that PrepareHide takes the listener off the same object it was
    // added to. Null when the screen was opened without a state.
    std::shared_ptr<BootstrapItemStateInfoAsync> _bootstrapItemStateInfo;
};

QUARN_DESCRIBE(LoadingScreen) {
    QUARN_FIELD(_localizedItems);
    QUARN_FIELD(_playerTipText, Required);
    QUARN_FIELD(_playerTipName, Required);
    QUARN_FIELD(_loadingText, Required);
    QUARN_FIELD(_progressBar, Required);
    QUARN_FIELD(_gameVersionLabel, Required);
}

/// Sends the player to the store for a newer version.
class UpdateTheAppSlice : public Slice {
    QUARN_OBJECT(UpdateTheAppSlice, Slice)

    void PrepareShow() override {
        Base::PrepareShow();
        // Without a state the button stays as it was, and the message below follows the button's
        // actual state either way.
        if (const auto info = TryGetState<UpdateAppViewInfo>()) _closeButton->SetActive(info->ShowCloseButton);
        // With a way out this release still plays, and the text says so; without one it is no longer served.
        _message->SetKey(_closeButton->ActiveSelf() ? "ui.updateApp.available" : "ui.updateApp.body");
    }

    void ButtonAction() { AppCore::NativeStoreManager().OpenStore(); }

    void RecordViewSeen() {
        // Before a profile is there, the view is not recorded as seen.
        if (ProfileModel* profile = AppManagers::Profiles().Current()) profile->UISeen().UpdateAppUpdatedViewLastSeen();
    }

    Ref<Node> _closeButton;
    Ref<RichTextLocalized> _message;
};

QUARN_DESCRIBE(UpdateTheAppSlice) {
    QUARN_FIELD(_closeButton, Required);
    QUARN_FIELD(_message, Required);
    QUARN_METHOD(ButtonAction);
    QUARN_METHOD(RecordViewSeen);
}

}  // namespace Quarn::Corvane
