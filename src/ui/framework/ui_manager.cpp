/*
 * Starts the interface by sending the navigation manager to a start view. The entry points differ
 * in whether they set that view and whether they open it now; the silent ones leave the opening to
 * a later StartNavigation or OnAbsInitialized.
 */
#include "ui/framework/ui_manager.h"

#include "engine/reflection/describe.h"
#include "foundation/pooling/spawn_pool.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/flying/flying_sprite_controller.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(UIManager) {
    type.Attribute(TemplatePathAttribute("ui/root"));
    QUARN_FIELD(_startView);
    QUARN_FIELD(_navigationManager, Required);
    QUARN_FIELD(_interactionBlocker, Required);
    QUARN_FIELD(_dropdownPanel);
    QUARN_FIELD(_flyingSpriteController);
    QUARN_FIELD(_schemas);
    QUARN_FIELD(_tooltipSpawnPool);
    QUARN_METHOD(StartUISystems);
    QUARN_METHOD(StartUISystemsWithView);
    QUARN_METHOD(StartUISystemsSilentWithView);
    QUARN_METHOD(StartNavigation);
    QUARN_METHOD(OnAbsInitialized);
}

void UIManager::StartUISystems(bool startSilent) {
    // A silent start does nothing here.
    if (!startSilent) StartNavigation();
}

void UIManager::StartUISystemsWithView(ViewConfig* view) {
    // Replaces the view from the template for good, so a later StartNavigation opens this one
    // again.
    _startView = view;
    StartNavigation();
}

void UIManager::StartUISystemsSilentWithView(ViewConfig* view) { _startView = view; }

void UIManager::StartNavigation() {
    // Without a start view the error is logged and the navigation stays untouched.
    if (_startView) {
        _navigationManager->NavigateTo(_startView);
    } else {
        UILog().Error("The UI systems were started, but no start view was selected on the UI root.");
    }
}

}  // namespace Quarn::Corvane
