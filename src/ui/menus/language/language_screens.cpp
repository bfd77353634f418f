// The list of languages and the question before switching to one. Only their templates name these classes.

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "localization/app_language.h"
#include "localization/culture_info.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/dialog_window.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/menus/settings/settings_button_widget.h"

namespace Quarn::Corvane {
namespace {

/// The flag pictures, by a culture's name: round for the list, waving for the question.
constexpr std::string_view ListFlagFormat = "lang_{0}_lc";
constexpr std::string_view QuestionFlagFormat = "lang_{0}_cm";

}  // namespace

/// A language's row: its flag and its name in its own words, which stays up to date through every change of language.
class LanguageSettingsButtonWidget : public SettingsButtonWidget {
    QUARN_OBJECT(LanguageSettingsButtonWidget, SettingsButtonWidget)

public:
    void InitializeButton(const CultureInfo& culture) {
        const std::string name = culture.Name();
        SettingsButtonWidget::InitializeButton(LocalizationHelper::GetLanguage(name), name);
        _languageImageLoader->Request(fmt::format(ListFlagFormat, culture.LowerCaseName()));
        _languageLabel->SetText([name] { return LocalizationHelper::GetLanguage(name); });
    }

private:
    Ref<ImageLoader> _languageImageLoader;
    Ref<RichTextLocalized> _languageLabel;
};
QUARN_DESCRIBE(LanguageSettingsButtonWidget) {
    QUARN_FIELD(_languageImageLoader, Required);
    QUARN_FIELD(_languageLabel, Required);
}

/// Asks before the game switches to `language`.
struct ChangeLanguagePopupStateInfo : UIDialogWindowStateInfo {
    CultureInfo language;
};

/// The question, with the chosen language's flag.
class ChangeLanguagePopupSlice : public UIDialogWindow {
    QUARN_OBJECT(ChangeLanguagePopupSlice, UIDialogWindow)

protected:
    void SetDialogContentFromContext() override {
        const auto info = TryGetState<ChangeLanguagePopupStateInfo>();
        if (!info) {
            EngineLog::Warning("UI", "No state info given to ChangeLanguagePopup. Closing immediately");
            CloseWhenShown();
            return;
        }
        _languageImageLoader->Request(fmt::format(QuestionFlagFormat, info->language.Name()));
        SetDialogContentFromStateInfo(*info);
    }

private:
    Ref<ImageLoader> _languageImageLoader;
};
QUARN_DESCRIBE(ChangeLanguagePopupSlice) { QUARN_FIELD(_languageImageLoader, Required); }

/// Every language the game speaks, the one in use checked; a tap on another asks, then switches every label at once.
class ChangeLanguageSlice : public Slice {
    QUARN_OBJECT(ChangeLanguageSlice, Slice)

    static constexpr const char* ChangeHeaderKey = "ui.settings.change";
    static constexpr const char* ChangeContentKey = "ui.shortTexts.confirmLanguage";

    void PrepareShow() override {
        Base::PrepareShow();
        if (_buttons.empty()) {
            for (const std::string_view code : AppLanguage::AvailableLanguages) {
                LanguageSettingsButtonWidget* row = Instantiate(_buttonTemplate.Get(), _settingsButtonRoot.Get());
                // Named for the language, such as "pt-br", so that a script can find it.
                row->GetNode()->SetName(std::string(code));
                row->GetNode()->SetActive(true);
                row->InitializeButton(CultureInfo(code));
                row->OnClicked.AddListener(this, &ChangeLanguageSlice::HandleOnSelectLanguage);
                _buttons.emplace_back(row);
            }
        }
        ShowCurrentLanguage(LocalizationPrefs::Language().Name());
        // Another language may be installed while the list is open, such as English after a failed load.
        AppManagers::Localization().OnLocalizationLoaded.AddListener(this,
                                                                     &ChangeLanguageSlice::FollowInstalledLanguage);
    }

    void PrepareHide() override {
        Base::PrepareHide();
        AppManagers::Localization().OnLocalizationLoaded.RemoveListener(this,
                                                                        &ChangeLanguageSlice::FollowInstalledLanguage);
    }

    void FollowInstalledLanguage() { ShowCurrentLanguage(AppManagers::Localization().CurrentCulture().Name()); }

    void HandleOnSelectLanguage(const std::string& language) {
        if (language == _currentLanguage) return;
        _wantedLanguage = language;
        auto info = std::make_shared<ChangeLanguagePopupStateInfo>();
        info->DialogWindowType = UIDialogWindowType::Choice;
        info->ShowCornerCloseButton = true;
        info->CornerCloseButtonResult = UIDialogWindowResult::Negative;
        info->HeaderText = AppManagers::Localization().GetString(ChangeHeaderKey);
        info->ContentText = AppManagers::Localization().GetString(ChangeContentKey);
        info->PositiveButtonText = UIDialogWindowHelper::DefaultOKText();
        info->NegativeButtonText = UIDialogWindowHelper::DefaultCancelText();
        Ref<ChangeLanguageSlice> self(this);
        info->OnResultCallback = [self](UIDialogWindowResult result) {
            if (self) self->HandleOnChangeLanguageResult(result);
        };
        info->language = CultureInfo(_wantedLanguage);
        _confirmView->NavigateToHere(std::move(info));
    }

    Task<> HandleOnChangeLanguageResult(UIDialogWindowResult result) {
        if (result != UIDialogWindowResult::Positive) co_return;
        const CultureInfo wanted(_wantedLanguage);
        // Stored first: a language that fails to load is then replaced by English in the store.
        LocalizationPrefs::SetLanguage(wanted);
        const BusyGuard busy = BusyGuard::Layer();
        co_await AppManagers::Localization().Load(wanted);
        ShowCurrentLanguage(AppManagers::Localization().CurrentCulture().Name());
        for (const Ref<LanguageSettingsButtonWidget>& row : _buttons) {
            row->SettingsButtonWidget::InitializeButton(LocalizationHelper::GetLanguage(row->Data()), row->Data());
        }
    }

    /// The label and the check marks.
    void ShowCurrentLanguage(std::string name) {
        _currentLanguage = std::move(name);
        _currentLanguageLabel->SetText(LocalizationHelper::GetLanguage(_currentLanguage));
        for (const Ref<LanguageSettingsButtonWidget>& row : _buttons) row->SetSelected(row->Data() == _currentLanguage);
    }

    Ref<Text> _currentLanguageLabel;
    Ref<LanguageSettingsButtonWidget> _buttonTemplate;
    Ref<Node> _settingsButtonRoot;
    Ref<ViewConfig> _confirmView;
    std::vector<Ref<LanguageSettingsButtonWidget>> _buttons;
    std::string _currentLanguage;
    std::string _wantedLanguage;
};
QUARN_DESCRIBE(ChangeLanguageSlice) {
    QUARN_FIELD(_currentLanguageLabel, Required);
    QUARN_FIELD(_buttonTemplate, Required);
    QUARN_FIELD(_settingsButtonRoot, Required);
    QUARN_FIELD(_confirmView, Required);
}

}  // namespace Quarn::Corvane
