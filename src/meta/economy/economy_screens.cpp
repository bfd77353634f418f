/*
 * Forwards requests from the economy rules to the UI, looking up the system, library or panel at
 * each call and dropping the request quietly when it is not there.
 */
#include "meta/economy/economy_screens.h"

#include "meta/economy/not_enough_currency_system.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

void EconomyScreens::ShowNotEnoughCurrency(const Currency& missing, const ProductPtr& product, bool unpauseAfterwards) {
    const Ref<NotEnoughCurrencySystem> system = SystemProvider::GetSystem<NotEnoughCurrencySystem>();
    if (!system) return;
    // The callback copies the system reference and the flag, since it may run after this function
    // has returned and its locals are gone.
    system->Show(missing.CurrencyType, missing.Value, product,
                 [system, unpauseAfterwards](bool) { system->Dismiss(unpauseAfterwards); });
}

void EconomyScreens::ShowMessage(std::string title, std::string message) {
    const ViewConfigLibrary* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    if (!library) return;
    library->ShowDialog(UIDialogWindowStateInfo::AsMessage(std::move(title), std::move(message),
                                                           UIDialogWindowHelper::DefaultOKText(), false,
                                                           UIDialogWindowResult::Positive));
}

void EconomyScreens::ShowWarning(std::string header, std::string description) {
    // Either the manager or its panel may be absent, and both cases end in a null panel.
    const UIManager* ui = UIManager::Instance();
    DropdownPanel* panel = ui ? ui->DropdownPanel() : nullptr;
    if (panel) panel->HandleUserWarning({std::move(header), std::move(description), {}});
}

// Builds its value from the two texts just as ShowWarning does, so pass the same header and
// description that were shown.
void EconomyScreens::WithdrawWarning(std::string header, std::string description) {
    const UIManager* ui = UIManager::Instance();
    DropdownPanel* panel = ui ? ui->DropdownPanel() : nullptr;
    if (panel) panel->WithdrawUserWarning({std::move(header), std::move(description), {}});
}

}  // namespace Quarn::Corvane
