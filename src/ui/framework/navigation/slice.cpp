/*
 * Keeps one slice's state while its life cycle steps are driven from outside, and hands those
 * steps on to calls bound in content. Each step raises an event; `SliceEventTrigger` listens from
 * its creation and runs the entries listed under the matching id. The slice's navigation context
 * is compared with the navigation manager's history to tell whether the slice is in front or still
 * showing below.
 */
#include "ui/framework/navigation/slice.h"

#include "app/app_managers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/transition.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Slice) {
    QUARN_FIELD(_sliceName);
    QUARN_FIELD(_cameraList);
    QUARN_FIELD(_animationTargets);
}

void Slice::SetNavigationContext(NavigationContextPtr context) {
    if (!context) {
        UILog().WarningFormat("Slice {0} got a null NavigationContext parsed in.", SliceName());
        return;
    }
    _navigationContext = std::move(context);
}

AnimationTargets* Slice::GetAnimationTargets() const {
    return _animationTargets ? _animationTargets.Get() : GetComponent<AnimationTargets>();
}

// An empty list is filled from the direct children and then kept, so a camera added after that is
// not picked up. While none is found, each call searches again.
const std::vector<Ref<Camera>>& Slice::Cameras() {
    if (_cameraList.empty()) {
        for (const Node* child : GetNode()->Children()) {
            if (Camera* camera = child->GetComponent<Camera>()) _cameraList.emplace_back(camera);
        }
    }
    return _cameraList;
}

void Slice::SetRenderingDepth(int firstCameraDepth) {
    int depth = firstCameraDepth;
    for (const auto& camera : Cameras()) camera->SetDepth(static_cast<float>(depth++));
}

Camera* Slice::GetOrthoCamera() {
    for (const auto& camera : Cameras()) {
        if (camera->Orthographic()) return camera;
    }
    return nullptr;
}

std::string Slice::ToString() const { return fmt::format("[Slice (ID:{0}, Name:{1})]", _identifier, SliceName()); }

void Slice::HoldBackPresses(float seconds) {
    // An earlier release still waiting would end the new hold too soon: with two holds of 0.5
    // seconds, the second begun 0.3 after the first, it would last only 0.2.
    _pressRelease.Stop();
    if (seconds <= 0.0f) {
        // With no hold in force the groups are left alone, so one that was made non-interactable
        // elsewhere is not switched on here.
        if (_isHoldingPresses) SetPanelsTakePresses(true);
        return;
    }
    SetPanelsTakePresses(false);
    _pressRelease = StartRoutine(ReleasePressesLater(seconds));
}

void Slice::SetPanelsTakePresses(bool take) {
    _isHoldingPresses = !take;
    const AnimationTargets* targets = GetAnimationTargets();
    if (!targets) return;
    for (const Ref<RectTransform>& panel : targets->AllTargets()) {
        if (auto* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr) group->SetInteractable(take);
    }
}

Routine Slice::ReleasePressesLater(float seconds) {
    co_await RealSeconds(seconds);
    SetPanelsTakePresses(true);
}

bool Slice::IsInCurrentView() const {
    const NavigationContextPtr current = UIManager::Instance()->NavigationManager()->CurrentViewContext();
    // Views are compared, not contexts, so a slice that has the context of an earlier navigation
    // to the same view still counts.
    return current && _navigationContext && current->ViewConfig() == _navigationContext->ViewConfig();
}

bool Slice::IsShownWithCurrentView() const {
    if (!_navigationContext) return false;
    for (const ViewConfig* view : UIManager::Instance()->NavigationManager()->GetLastVisitedScreens(0)) {
        // The match comes before the `HidePrevious` test, so that a view which hides the others
        // counts itself. With a history of A, B, C where only B hides, slices of C and B give
        // true, and the walk ends at B before it reaches A.
        if (view == _navigationContext->ViewConfig()) return true;
        if (view->HidePrevious()) return false;
    }
    return false;
}

void Slice::ViewFullyShown() {
    // Tooltips are tried once per instance, while the event is raised each time, also when a
    // go-back brings the view to the front again.
    if (!std::exchange(_shownOnce, true)) AppManagers::Tooltips().TryShowTooltips(SliceName());
    OnViewFullyShown.Raise();
}

void Slice::Hide() {
    AppManagers::Tooltips().HideTooltips(SliceName());
    OnHide.Raise();
}

QUARN_DESCRIBE(SlicePanel) { QUARN_FIELD(_panelAnimationAssociation); }

QUARN_DESCRIBE_VALUE(SliceEventTrigger::Entry) {
    QUARN_FIELD(EventID);
    QUARN_FIELD(Callback);
}

QUARN_DESCRIBE(SliceEventTrigger) { QUARN_FIELD(_delegates); }

void SliceEventTrigger::OnCreate() {
    const Ref slice = GetComponent<Slice>();
    const auto relay = [this](Event<>& event, SliceEventTriggerType id) {
        event.AddListener(this, [this, id] { Execute(id); });
    };
    using enum SliceEventTriggerType;
    relay(slice->OnInitialize, OnInitialize);
    relay(slice->OnPrepareShow, OnPrepareShow);
    relay(slice->OnShow, OnShown);
    relay(slice->OnUpdateContext, OnUpdateContext);
    relay(slice->OnViewFullyShown, OnViewFullyShown);
    relay(slice->OnPrepareHide, OnPrepareHide);
    relay(slice->OnHide, OnHidden);
    relay(slice->OnCleanup, OnCleanup);
}

void SliceEventTrigger::Execute(SliceEventTriggerType id) {
    for (const Entry& entry : _delegates) {
        if (entry.EventID == id) entry.Callback.Raise();
    }
}

}  // namespace Quarn::Corvane
