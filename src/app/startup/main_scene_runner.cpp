/*
 * Runs the start-up steps of the main scene after handing the scene's widgets, sprites, colour
 * schemas and tooltips to the UI managers. Progress goes to the state object that the current view
 * carries, if there is one. When the steps are complete, one analytics event is logged and that
 * state is let go.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/startup/bootstrap_runners.h"
#include "app/startup/startup_states.h"
#include "engine/core/guid.h"
#include "engine/reflection/describe.h"
#include "online/connectivity/app_network.h"
#include "platform/codecs.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/flying/flying_sprite_controller.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

// The 16 bytes of a GUID become 24 Base64 characters, the last two of them padding, so the id has
// 22 characters.
std::string NewSequenceId() {
    const Guid guid = Guid::NewGuid();
    std::string id = Base64::Encode(std::string(guid.Bytes().begin(), guid.Bytes().end()));
    std::erase(id, '=');
    return id;
}

}  // namespace

/// The second half of the start-up. It sits in the scene "Main", and so starts when that is activated.
class BootstrapStartAsync : public BootstrapRunner {
    QUARN_OBJECT(BootstrapStartAsync, BootstrapRunner)

    void OnStart() override {
        _logger = Log(LogChannels::Engine("BootstrapStartAsync", LogLevel::All));
        // Progress runs from 0 to 1 over both lists of steps, so this second list begins in the
        // middle.
        _startProgress = 0.5f;

        const UIManager& ui = *UIManager::Instance();
        ui.DropdownPanel()->InitializeWidgets(_dropdownsWidgets);
        ui.FlyingSprite()->Initialize(_flyingSpritesSetups);
        ui.Schemas()->SetSchemas(_uiSchemas);
        AppManagers::Tooltips().SetMapping(_tooltipMapping);
        InitializeSteps();

        const NavigationContextPtr view = ui.NavigationManager()->CurrentViewContext();
        // Without a view, or with a view that lacks this state, the steps still run, but no
        // progress is reported and no completion event is logged.
        _loadingSliceContext = view ? view->TryGet<BootstrapItemStateInfoAsync>() : nullptr;
        if (_loadingSliceContext) {
            ReportTo(*_loadingSliceContext);
            BootstrapComplete.AddListener(this, &BootstrapStartAsync::OnFirstBootStrapComplete);
        }
        // Comes last, so that the listener is in place even if the steps complete during this
        // call.
        Refresh();
    }

    void OnFirstBootStrapComplete() {
        // Taken off at the first completion, so a later one does not log the event again.
        BootstrapComplete.RemoveListeners(this);
        _loadingSliceContext = nullptr;
        AppManagers::Analytics().LogEvent(BootstrapCompletedEvent().Configure(
            NewSequenceId(), AppCore::Network().IsAvailable(), AppCore::Time().GetAppElapsedTime()));
    }

    std::vector<Ref<Dropdown>> _dropdownsWidgets;
    std::vector<FlyingSpriteSetup> _flyingSpritesSetups;
    std::vector<TooltipMapping> _tooltipMapping;
    Ref<UIColorSchemaCollection> _uiSchemas;
    std::shared_ptr<BootstrapItemStateInfoAsync> _loadingSliceContext;
};

QUARN_DESCRIBE(BootstrapStartAsync) {
    QUARN_FIELD(_dropdownsWidgets);
    QUARN_FIELD(_flyingSpritesSetups);
    QUARN_FIELD(_tooltipMapping);
    QUARN_FIELD(_uiSchemas, Required);
}

}  // namespace Quarn::Corvane
