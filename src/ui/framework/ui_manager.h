/*
 * Gives the rest of the interface one place to reach its shared parts, such as navigation, the
 * input blocker and the tooltip pool. The references are filled from the template, and the
 * accessors hand them out as plain pointers without passing on ownership.
 */
#pragma once

#include "foundation/systems/singletons.h"

namespace Quarn::Corvane {

class DropdownPanel;
class FlyingSpriteController;
class InteractionBlocker;
class NavigationManager;
class SpawnPool;
class UIColorSchemaProvider;
class ViewConfig;

/// The root of the interface. The first use of `Instance` makes it from data/ui/root.yaml.
class UIManager : public SingletonComponent<UIManager> {
    QUARN_OBJECT(UIManager, SingletonComponent<UIManager>)

public:
    // The accessor has the same name as its type and hides it within the class, hence the Corvane
    // qualifier here and on the fields.
    Corvane::NavigationManager* NavigationManager() const { return _navigationManager; }
    Corvane::InteractionBlocker* InteractionBlocker() const { return _interactionBlocker; }
    // This and the accessors below return null when the template leaves the field out, as these
    // are not marked as required.
    Corvane::DropdownPanel* DropdownPanel() const { return _dropdownPanel; }
    FlyingSpriteController* FlyingSprite() const { return _flyingSpriteController; }
    UIColorSchemaProvider* Schemas() const { return _schemas; }
    SpawnPool* TooltipSpawnPool() const { return _tooltipSpawnPool; }

    void StartUISystems(bool startSilent);
    void StartUISystemsWithView(ViewConfig* view);
    void StartUISystemsSilentWithView(ViewConfig* view);
    /// Opens the start view at once.
    void StartNavigation();
    void OnAbsInitialized() { StartNavigation(); }

protected:
    void SubclassInitialize() override { SetIsSavedInHierarchy(true); }

private:
    Ref<ViewConfig> _startView;
    Ref<Corvane::NavigationManager> _navigationManager;
    Ref<Corvane::InteractionBlocker> _interactionBlocker;
    Ref<Corvane::DropdownPanel> _dropdownPanel;
    Ref<FlyingSpriteController> _flyingSpriteController;
    Ref<UIColorSchemaProvider> _schemas;
    Ref<SpawnPool> _tooltipSpawnPool;
};

}  // namespace Quarn::Corvane
