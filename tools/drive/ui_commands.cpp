#include "drive/command.h"
#include "engine/resources/resources.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

const DriveValue view("view", []() -> JsonValue {
    if (!UIManager::IsInstantiated()) return nullptr;
    const NavigationContextPtr context = UIManager::Instance()->NavigationManager()->CurrentViewContext();
    return context ? JsonValue(context->ViewName()) : JsonValue(nullptr);
});

const DriveCommand openView("open-view ID", "opens a view with its default state, such as ui/views/90_Dialog",
                            [](Driver& driver, const DriveArguments& words) {
                                Resources::Load<ViewConfig>(words[0])->NavigateToHere(true, true);
                                driver.Wait(0.5);
                            });

}  // namespace
}  // namespace Quarn::Corvane
