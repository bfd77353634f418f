/*
 * Keeps a history of visited views and shows or hides their slices as that history grows and
 * shrinks. A navigation begins by counting the slices of the view that opens or closes; each slice
 * then reports once, at once or after its animation, and the last report ends the navigation.
 * Requests that cannot run yet wait in a queue, which the frame update empties one at a time.
 * Transitions with an offset wait in a second list until their time has come. Blocking of input is
 * counted by holds, so that several holders can overlap.
 */
#include "ui/framework/navigation/navigation_manager.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "ui/framework/controls/clickable.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

NavigationContextPtr EmptyContext(ViewConfig* view) { return std::make_shared<NavigationContext>(view); }

}  // namespace

QUARN_DESCRIBE(InteractionBlocker) {}

bool InteractionBlocker::IsBlocking() { return _instance && _instance->ActiveState(); }

// Hold numbers rise with each call, which lets `Release` tell holds taken before a suspension from
// those taken after it.
int InteractionBlocker::Hold() {
    ++_holderCount;
    Apply();
    return _nextHold++;
}

void InteractionBlocker::Release(int hold) {
    if (_holderCount == 0) {
        UILog().Error("Trying to release the InteractionBlocker when nothing holds it.");
        return;
    }
    --_holderCount;
    // Only a hold from before the suspension lowers the suspended count. With holds 5 and 6
    // suspended the counts are 2 and 2; a new hold 7 makes them 3 and 2, which blocks. Releasing 5
    // gives 2 and 1, still blocking because of 7, and releasing 7 gives 1 and 1, which does not.
    if (hold < _firstUnsuspendedHold && _suspendedCount > 0) --_suspendedCount;
    Apply();
}

// Covers the holds that exist now; one taken later blocks even during the suspension. Lifting it
// makes every remaining hold count again.
void InteractionBlocker::SetSuspended(bool suspended) {
    _suspendedCount = suspended ? _holderCount : 0;
    _firstUnsuspendedHold = suspended ? _nextHold : 0;
    Apply();
}

void InteractionBlocker::Apply() { GetNode()->SetActive(_holderCount > _suspendedCount); }

// A hold that came before this, through the navigation manager's reference, is kept.
void InteractionBlocker::OnCreate() {
    if (_instance) {
        EngineLog::Error("UI",
                         "There are multiple instances of InteractionBlocker in the scene! This should never happen.");
        return;
    }
    _instance = this;
    Apply();
}

// Dereferences without a check, so the UI manager and its navigation manager must exist by the
// time it is called.
NavigationManager& Navigator() { return *UIManager::Instance()->NavigationManager(); }

QUARN_DESCRIBE(NavigationManager) {
    QUARN_FIELD(_sliceManager, Required);
    QUARN_FIELD(_interactionBlocker, Required);
}

// Stays false for the rest of a frame in which a view was queued or opened, even if the opening
// finished instantly.
bool NavigationManager::IsReadyForNavigation() const {
    return _isReadyForNavigation && _lastNavigationFrame != Time::FrameCount();
}

ViewConfig* NavigationManager::CurrentView() const {
    if (HasCurrentView()) return _historyStack.back()->ViewConfig();
    UILog().Warning(
        "CurrentView was requested at a time where no views are available in history. Will return null. You may want "
        "to check if a current view is available before trying to fetch it.");
    return nullptr;
}

NavigationContextPtr NavigationManager::CurrentViewContext() const {
    return HasCurrentView() ? _historyStack.back() : nullptr;
}

// Newest first: a history of A, B, C with `n` = 2 gives C, B. The size is compared after each
// push, so an `n` of 0 or less never matches and the whole history comes back.
std::vector<ViewConfig*> NavigationManager::GetLastVisitedScreens(int n) const {
    std::vector<ViewConfig*> views;
    for (auto entry = _historyStack.rbegin(); entry != _historyStack.rend(); ++entry) {
        views.push_back((*entry)->ViewConfig());
        if (std::ssize(views) == n) break;
    }
    return views;
}

void NavigationManager::ClearNavigationHistory() {
    // The top entry stays because it is the view on screen; afterwards `GoBack` has nowhere to go
    // until another view opens.
    if (HasCurrentView()) _historyStack.erase(_historyStack.begin(), _historyStack.end() - 1);
}

void NavigationManager::ClearAll() {
    ClearNavigationHistory();
    ClearQueuedNavigations();
    ClearSliceCache();
}

void NavigationManager::ClearSliceCache() { _sliceManager->ClearSliceCache(); }

void NavigationManager::QueueNavigation(ViewConfig* viewConfig, bool ignoreFrameCheck) {
    QueueNavigation(EmptyContext(viewConfig), ignoreFrameCheck);
}

// Without `ignoreFrameCheck`, a second request in the same frame is dropped with a warning, not
// kept for later.
void NavigationManager::QueueNavigation(NavigationContextPtr navigationContext, bool ignoreFrameCheck) {
    if (!ignoreFrameCheck && _lastNavigationFrame == Time::FrameCount()) {
        UILog().WarningFormat(
            "NavigationManager will not navigate to {0} because a navigation already happened in this frame.",
            navigationContext->ViewName());
        return;
    }
    _lastNavigationFrame = Time::FrameCount();
    // Clicks are known only for the current frame, and the view opens in a later one, so whether
    // the player asked for it is recorded now. The same holds for `NoteTap`.
    navigationContext->SetAsked(Clickable::WasClickedThisFrame());
    NoteTap();
    _navigationQueue.push_back(std::move(navigationContext));
}

void NavigationManager::NoteTap() {
    // A finger on the screen in this frame, or a control that took a tap or a key standing for one.
    if (Input::TouchCount() > 0 || Clickable::WasClickedThisFrame()) _tapChangedFront = PressMoment::Now();
}

void NavigationManager::QueueAndGoBack(ViewConfig* viewConfig) { QueueAndGoBack(EmptyContext(viewConfig)); }

// Queued without the frame check and without touching the asked flag, which keeps its default of
// true. The view opens once going back has finished, and also when `GoBack` refuses.
void NavigationManager::QueueAndGoBack(NavigationContextPtr navigationContext) {
    _navigationQueue.push_back(std::move(navigationContext));
    GoBack();
}

void NavigationManager::OnUpdate() {
    if (HasNavigationQueued() && IsReadyForNavigation()) {
        // Taken off the queue before it opens, so handlers that queue more views cannot disturb
        // it. A view that `CanOpen` then refuses is not put back.
        NavigationContextPtr next = std::move(_navigationQueue.front());
        _navigationQueue.pop_front();
        NavigateTo(std::move(next));
    }
    UpdateDelayedTransitions();
}

void NavigationManager::UpdateDelayedTransitions() {
    // The last one to finish may start the next navigation, which appends to the list: hence indices, from the end.
    for (auto i = std::ssize(_delayedTransitions) - 1; i >= 0; --i) {
        // The wait is checked before time is added, so the transition starts on the update after
        // the offset is reached. With an offset of 0.5 and frames of 0.25, two updates count and
        // the third starts it.
        if (_delayedTransitions[i].TimeWaited < _delayedTransitions[i].TransitionConfig->Offset()) {
            _delayedTransitions[i].TimeWaited += Time::UnscaledDeltaTime();
            continue;
        }
        // Copied because the entry is erased before it runs; starting it can append to the list
        // and move its elements.
        const OffsetSliceTransitionData due = _delayedTransitions[i];
        _delayedTransitions.erase(_delayedTransitions.begin() + i);
        // Opening entries carry their context and closing ones carry null, which is how the two
        // are told apart.
        if (due.Context) {
            NavigateToShowSlice(due.Slice, *due.TransitionConfig, due.Context);
            // The whole view is raised again, in the order of its slice list, so a slice that
            // arrives late does not end up above those listed after it.
            SendActiveSlicesInViewToFront(*due.Context->ViewConfig());
        } else {
            GoBackHideSlice(due.Slice, due.TransitionConfig);
        }
    }
}

bool NavigationManager::CheckNotNavigating() const {
    if (IsNavigating()) {
        UILog().Warning("NavigationManager is not ready for navigation, a navigation is currently in progress.");
    }
    return !IsNavigating();
}

bool NavigationManager::CanOpen(const ViewConfig& view) const {
    if (!CheckNotNavigating()) return false;
    if (HasCurrentView() && CurrentView() == &view) {
        UILog().WarningFormat("Not opening {0} because it's already open and current.", view.Name());
        return false;
    }
    // Only slice reports lead to `EndNavigation`, so a view without slices would start a
    // navigation that never ends.
    if (view.SliceConfigList().empty()) {
        UILog().WarningFormat("NavigationManager will not navigate to {0} because the view has no associated slices.",
                              view.Name());
        return false;
    }
    return true;
}

void NavigationManager::BeginNavigation(const ViewConfig& animatedView) {
    _isReadyForNavigation = false;
    // Each slice of this view must report exactly once, including those with nothing to animate. A
    // missing report leaves navigation and any input block in place; an extra one ends it too
    // early.
    _expectedSliceAnimationCount = static_cast<int>(animatedView.SliceConfigList().size());
    if (animatedView.BlockInteractionDuringTransition()) _navigationBlock = BusyGuard::InputOn(*_interactionBlocker);
}

// Needs a history that is not empty: `NavigateTo` has pushed an entry by then, and `GoBack` leaves
// at least one.
void NavigationManager::EndNavigation() {
    const NavigationContextPtr current = _historyStack.back();
    for (const SliceConfig& sliceConfig : current->ViewConfig()->SliceConfigList()) {
        _sliceManager->ViewFullyShown(sliceConfig.SliceName(), current);
    }
    _navigationBlock.Release();
    _isReadyForNavigation = true;
}

void NavigationManager::Announce(const NavigationContextPtr& context) {
    // A view's first slices may be shown while the others still fade in: it covers once all are there.
    if (!IsNavigating()) _shownOcclusion = HistoryOcclusion();
    OnOcclusionUpdate.RaiseGuarded(_shownOcclusion);
    OnNavigationDone.RaiseGuarded(context);
}

// Takes the strongest occlusion among the views that are visible together, from the base view up
// to the top.
ViewOcclusion NavigationManager::HistoryOcclusion() const {
    if (!HasCurrentView()) return ViewOcclusion::None;
    ViewOcclusion occlusion = ViewOcclusion::None;
    for (const NavigationContextPtr& entry : std::span(_historyStack).subspan(BaseHistoryIndex())) {
        occlusion = std::max(occlusion, entry->ViewConfig()->Occlusion());
    }
    return occlusion;
}

// Only ever lowers the occlusion, at the start of a transition, so what is about to be revealed is
// already uncovered while the animation runs. A rise waits for `Announce`.
void NavigationManager::Uncover() {
    const ViewOcclusion staying = HistoryOcclusion();
    if (staying >= _shownOcclusion) return;
    _shownOcclusion = staying;
    OnOcclusionUpdate.RaiseGuarded(_shownOcclusion);
}

void NavigationManager::NavigateTo(ViewConfig* viewConfig) { NavigateTo(EmptyContext(viewConfig)); }

void NavigationManager::NavigateTo(NavigationContextPtr navigationContext) {
    if (!navigationContext || !navigationContext->ViewConfig()) return;
    const ViewConfig& view = *navigationContext->ViewConfig();
    OnNavigationStarted.RaiseGuarded(navigationContext);
    if (!CanOpen(view)) return;

    _lastNavigationFrame = Time::FrameCount();
    NoteTap();
    BeginNavigation(view);
    _slicesRegisteredForHiding.clear();
    // Everything on screen is listed first; `OpenSlice` then takes off what the new view shares,
    // and the rest may be hidden at the end.
    _sliceManager->AddAllActiveSlices(_slicesRegisteredForHiding);
    // Must come before the slices open, because one may finish at once and `EndNavigation` reads
    // the top of the history.
    _historyStack.push_back(navigationContext);
    Uncover();
    for (const SliceConfig& sliceConfig : view.SliceConfigList()) OpenSlice(sliceConfig, navigationContext);
}

void NavigationManager::NavigateOrQueue(ViewConfig* viewConfig) { NavigateOrQueue(EmptyContext(viewConfig)); }

void NavigationManager::NavigateOrQueue(NavigationContextPtr navigationContext) {
    if (IsNavigating()) {
        // The frame check is skipped since the running navigation may have started in this very
        // frame, and the request would be dropped.
        QueueNavigation(std::move(navigationContext), true);
    } else {
        NavigateTo(std::move(navigationContext));
    }
}

void NavigationManager::OpenSlice(const SliceConfig& sliceConfig, const NavigationContextPtr& context) {
    const auto active = std::ranges::find(_slicesRegisteredForHiding, sliceConfig.SliceName(), &Slice::SliceName);
    if (active != _slicesRegisteredForHiding.end()) {
        // Read before the erase, which invalidates the iterator. Off the list, the slice survives
        // the hiding of the previous view; it gets the new context without a transition and
        // reports at once.
        Slice* reused = *active;
        _slicesRegisteredForHiding.erase(active);
        _sliceManager->UpdateSliceNavigationContext(reused, context);
        _sliceManager->SendToFront(reused);
        HandleFinishNavigateTo(EmptyContext(context->ViewConfig()));
        return;
    }

    TransitionConfig* config = context->ViewConfig()->ShowTransitionConfig();
    if (!config) {
        UILog().Error(
            "The show transistion config for the requested view is null. Did you remember to set this on the view "
            "config?");
    }
    // A slice's own transition replaces the view's, even when it is null.
    if (sliceConfig.OverrideViewShowTransition()) config = sliceConfig.ShowTransitionConfig();

    Slice* slice = sliceConfig.Slice();
    // With no transition or no slice there is nothing to wait for, but the report is still due.
    if (!config || !slice) {
        HandleFinishNavigateTo(context);
    } else if (config->Offset() <= 0.0f) {
        NavigateToShowSlice(slice, *config, context);
    } else {
        _delayedTransitions.push_back({slice, config, context});
    }
}

void NavigationManager::NavigateToShowSlice(Slice* slice, const TransitionConfig& config,
                                            const NavigationContextPtr& context) {
    // The callback holds its own reference to the context, so the visit outlives the animation
    // even if the history drops it.
    _sliceManager->ShowSlice(slice, config.GetShowTransition(), context,
                             [this, context] { HandleFinishNavigateTo(context); });
}

void NavigationManager::HandleFinishNavigateTo(const NavigationContextPtr& context) {
    if (--_expectedSliceAnimationCount <= 0) {
        if (context->ViewConfig()->HidePrevious()) {
            // Old slices are hidden only when the last new one is there, so no gap shows between
            // the views. The list is emptied before the loop, so nothing that hiding sets off can
            // change what is being walked.
            for (const auto& slice : std::exchange(_slicesRegisteredForHiding, {})) {
                _sliceManager->HideSlice(slice, std::make_shared<InstantHideTransition>());
            }
        }
        EndNavigation();
    }
    // Runs for each slice, so a view with three slices raises `OnNavigationDone` three times,
    // while the occlusion is recomputed only after the last.
    Announce(context);
}

void NavigationManager::GoBack() {
    // Raised before the checks, so it marks the request, not a completed step back.
    OnGoBack.RaiseGuarded();
    if (!CheckNotNavigating()) return;
    if (_historyStack.size() <= 1) {
        UILog().Warning("Unable to GoBack because the current view is the last recorded one in history.");
        return;
    }

    const ViewConfig& leaving = *CurrentView();
    // Popped first, so the base index, the slices to restore and the occlusion all describe what
    // remains.
    _historyStack.pop_back();
    NoteTap();
    // The count is that of the leaving view; restored slices appear without a callback and are not
    // counted.
    BeginNavigation(leaving);
    const size_t baseIndex = BaseHistoryIndex();
    const std::vector<SliceGoBackInfo> restored = SlicesToRestore(baseIndex);
    OnNavigationStarted.RaiseGuarded(EmptyContext(_historyStack[baseIndex]->ViewConfig()));
    Uncover();

    for (const SliceGoBackInfo& item : restored) RestoreSlice(item);
    // Restoring raises slices to the front, so those that leave are raised above them again and
    // animate out in sight.
    SendActiveSlicesInViewToFront(leaving, restored);
    for (const SliceConfig& sliceConfig : leaving.SliceConfigList()) {
        if (Lists(restored, sliceConfig.SliceName())) {
            // A slice that a remaining view also uses stays on screen, so its report is made here
            // in place of a hide.
            HandleFinishGoBack();
        } else {
            CloseSlice(sliceConfig, leaving);
        }
    }
}

// Finds the topmost view that hides what came before it, or the first one. For Home and Shop,
// which hide, and two popups, which do not, the result is 1, Shop. The history must not be empty,
// or the subtraction wraps around.
size_t NavigationManager::BaseHistoryIndex() const {
    size_t index = _historyStack.size() - 1;
    while (index > 0 && !_historyStack[index]->ViewConfig()->HidePrevious()) --index;
    return index;
}

std::vector<NavigationManager::SliceGoBackInfo> NavigationManager::SlicesToRestore(size_t baseIndex) const {
    std::vector<SliceGoBackInfo> items;
    for (const NavigationContextPtr& entry : std::span(_historyStack).subspan(baseIndex)) {
        for (const SliceConfig& sliceConfig : entry->ViewConfig()->SliceConfigList()) {
            Slice* slice = sliceConfig.Slice();
            if (!slice) continue;
            // A slice used by several views keeps only its topmost use, in both context and order.
            // If the base lists A, B and a popup lists A, C, the result is B for the base, then A
            // and C for the popup.
            std::erase_if(items, [&](const auto& item) { return item.Slice->SliceName() == slice->SliceName(); });
            items.push_back({slice, entry});
        }
    }
    return items;
}

void NavigationManager::RestoreSlice(const SliceGoBackInfo& item) {
    // Called from the lowest slice to the highest; raising each one in turn rebuilds the stacking
    // order.
    if (Slice* active = _sliceManager->GetActiveSlice(item.Slice->SliceName())) {
        _sliceManager->UpdateSliceNavigationContext(active, item.Context);
        _sliceManager->SendToFront(active);
    } else {
        _sliceManager->ShowSlice(item.Slice, std::make_shared<InstantShowTransition>(), item.Context);
    }
}

void NavigationManager::CloseSlice(const SliceConfig& sliceConfig, const ViewConfig& view) {
    TransitionConfig* config =
        sliceConfig.OverrideViewHideTransition() ? sliceConfig.HideTransitionConfig() : view.HideTransitionConfig();
    if (config && config->Offset() > 0.0f) {
        _delayedTransitions.push_back({sliceConfig.Slice(), config, nullptr});
    } else {
        GoBackHideSlice(sliceConfig.Slice(), config);
    }
}

void NavigationManager::GoBackHideSlice(const Slice* slice, const TransitionConfig* config) {
    // The active instance is looked up by name, and may be null. The report depends on `HideSlice`
    // running the callback in that case as well.
    _sliceManager->HideSlice(slice ? _sliceManager->GetActiveSlice(slice->SliceName()) : nullptr,
                             config ? config->GetHideTransition() : nullptr, [this] { HandleFinishGoBack(); });
}

void NavigationManager::HandleFinishGoBack() {
    if (--_expectedSliceAnimationCount > 0) return;
    // Ends before announcing, since `Announce` refreshes the occlusion only when no navigation is
    // running.
    EndNavigation();
    Announce(EmptyContext(CurrentView()));
}

bool NavigationManager::Lists(std::span<const SliceGoBackInfo> items, std::string_view sliceName) {
    return std::ranges::any_of(items, [&](const auto& item) { return item.Slice->SliceName() == sliceName; });
}

void NavigationManager::SendActiveSlicesInViewToFront(const ViewConfig& view,
                                                      std::span<const SliceGoBackInfo> exceptions) {
    for (const SliceConfig& sliceConfig : view.SliceConfigList()) {
        Slice* active = _sliceManager->GetActiveSlice(sliceConfig.SliceName());
        if (active && !Lists(exceptions, active->SliceName())) _sliceManager->SendToFront(active);
    }
}

QUARN_DESCRIBE(Navigation) {
    QUARN_FIELD(_navigationTarget);
    QUARN_FIELD(_goBack);
    QUARN_METHOD(ExecuteNavigation);
}

void Navigation::ExecuteNavigation() {
    // Going back wins when a target is set as well.
    if (_goBack) {
        UIManager::Instance()->NavigationManager()->GoBack();
    } else if (_navigationTarget) {
        _navigationTarget->NavigateToHere();
    } else {
        UILog().Error(
            "Navigation component unable to execute navigation. Component is not flagged to GoBack, and no selection "
            "for navigation target has been made.");
    }
}

}  // namespace Quarn::Corvane
