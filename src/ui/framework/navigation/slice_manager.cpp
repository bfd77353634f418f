/*
 * Runs slices through showing, stacking, updating and hiding. `ShowSlice` and `HideSlice` both
 * hand the rest of their work to `DoSliceTransition` as a callback, which runs at once without a
 * transition and otherwise when the transition is done. The order of `_activeSlices` is the
 * drawing order: moves within the stack go through `PutInSpot`, which then has `UpdateRendering`
 * derive positions and camera depths from it. A slice leaves that list as its hiding starts, so
 * lookups and updates no longer reach it while it animates away.
 */
#include "ui/framework/navigation/slice_manager.h"

#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {
namespace {

/// A screen that fails must not leave the navigation unfinished, with the input blocked for good.
void RunStep(Slice& slice, void (Slice::*step)()) {
    // The pointer names a virtual method, so a subclass's override runs. Its exception ends this
    // step alone, and the caller goes on to the next one.
    try {
        (slice.*step)();
    } catch (const std::exception& exception) {
        UILog().Exception(exception);
        NonFatalErrors::Report(CorvaneException(std::current_exception()));
    }
}

}  // namespace

QUARN_DESCRIBE(SliceManager) {
    QUARN_FIELD(_sliceRoot, Required);
    QUARN_FIELD(_renderingDepthStartAt);
    QUARN_FIELD(_offsetBetweenSlices);
}

Slice* SliceManager::GetSlice(const Slice* original) {
    const auto cached = std::ranges::find(_sliceCache, original->SliceName(), &Slice::SliceName);
    if (cached != _sliceCache.end()) {
        Slice* instance = *cached;
        _sliceCache.erase(cached);
        instance->GetNode()->SetParent(_sliceRoot, false);
        instance->GetNode()->SetActive(true);
        return instance;
    }
    Slice* instance = Instantiate(original, _sliceRoot);
    instance->SetIdentifier(_sliceIdentifier++);
    RunStep(*instance, &Slice::Initialize);
    return instance;
}

void SliceManager::ClearSliceCache() {
    for (const auto& slice : std::exchange(_sliceCache, {})) Destroy(slice->GetNode());
}

void SliceManager::ShowSlice(Slice* slice, TransitionPtr transition, NavigationContextPtr navigationContext,
                             std::function<void()> onTransitionDone) {
    const Ref instance = GetSlice(slice);
    // The slice joins the stack before `PrepareShow`, so that the step can already look it up, and
    // because `SendToFront` refuses a slice that is not active.
    _activeSlices.push_back(instance);
    // Worked out before the context is moved into the instance, which leaves the parameter empty.
    const bool isUnaskedPopup = navigationContext && !navigationContext->IsAsked() && navigationContext->ViewConfig() &&
                                navigationContext->ViewConfig()->Occlusion() == ViewOcclusion::Popup;
    instance->SetNavigationContext(std::move(navigationContext));
    RunStep(*instance, &Slice::PrepareShow);
    SendToFront(instance);
    instance->HoldBackPresses(isUnaskedPopup ? UnaskedPopupPressDelay : 0.0f);
    DoSliceTransition(instance, std::move(transition), [instance, onTransitionDone] {
        if (onTransitionDone) onTransitionDone();
        RunStep(*instance, &Slice::Show);
    });
}

void SliceManager::HideSlice(Slice* slice, TransitionPtr transition, std::function<void()> onClosed) {
    if (!slice) {
        UILog().Warning("Trying to close null slice");
        if (onClosed) onClosed();
        return;
    }
    RunStep(*slice, &Slice::PrepareHide);
    // Taken out after `PrepareHide`, which still finds the slice active, and before the
    // transition, so that `OnUpdate` stops calling it.
    std::erase(_activeSlices, slice);
    DoSliceTransition(slice, std::move(transition), [instance = Ref(slice), onClosed] {
        RunStep(*instance, &Slice::Hide);
        RunStep(*instance, &Slice::Cleanup);
        // Destruction comes after this frame is drawn.
        instance->GetNode()->SetActive(false);
        Destroy(instance->GetNode());
        // Told last, so whoever waits for the close finds the slice's own steps finished and its
        // node inactive.
        if (onClosed) onClosed();
    });
}

void SliceManager::DoSliceTransition(Slice* slice, TransitionPtr transition, std::function<void()> onDone) {
    const int id = slice->Identifier();
    // A slice has at most one transition: hiding it halfway through its showing stops the show.
    // The entry is taken out first, so the identifier is free for the new transition.
    if (auto running = _activeTransitions.extract(id)) running.mapped()->StopTransition();
    if (!transition) {
        onDone();
        return;
    }
    const Ref targets = slice->GetAnimationTargets();
    // The entry and the listener are in place before the start, since a transition may finish
    // inside `StartTransition`. Stored afterwards, the entry would stay behind for a transition
    // that is already over.
    _activeTransitions[id] = transition;
    transition->OnDone.AddListener(this, [this, id, targets, onDone] {
        _activeTransitions.erase(id);
        if (targets) targets->ResetAnimationTargets();
        onDone();
    });
    transition->Initialize(targets);
    transition->StartTransition();
}

void SliceManager::ViewFullyShown(std::string_view sliceName, NavigationContextPtr context) {
    Slice* slice = GetActiveSlice(sliceName);
    if (!slice) {
        UILog().Error("Attempting to inform slice is fully shown, but the slice is not active.");
        return;
    }
    slice->SetNavigationContext(std::move(context));
    RunStep(*slice, &Slice::ViewFullyShown);
    OnSliceViewFullyShown.RaiseGuarded(slice);
}

void SliceManager::UpdateSliceNavigationContext(Slice* slice, NavigationContextPtr context) {
    if (IndexOf(slice) < 0) {
        UILog().Error("Attempting to update the context of a non active slice is not allowed.");
        return;
    }
    // A null context is refused with a warning, and `UpdateContext` then runs with the one the
    // slice had.
    slice->SetNavigationContext(std::move(context));
    RunStep(*slice, &Slice::UpdateContext);
}

Slice* SliceManager::GetActiveSlice(std::string_view sliceName) const {
    const auto found = std::ranges::find(_activeSlices, sliceName, &Slice::SliceName);
    return found == _activeSlices.end() ? nullptr : found->Get();
}

Slice* SliceManager::GetActiveSliceIfContains(std::string_view sliceName) const {
    const std::string wanted = Locale::ToLower(sliceName);
    for (const auto& slice : _activeSlices) {
        if (Locale::ToLower(slice->SliceName()).find(wanted) != std::string::npos) return slice;
    }
    return nullptr;
}

Slice* SliceManager::GetTopMostSlice() const { return _activeSlices.empty() ? nullptr : _activeSlices.back().Get(); }

void SliceManager::AddAllActiveSlices(std::vector<Ref<Slice>>& list) const {
    list.insert(list.end(), _activeSlices.begin(), _activeSlices.end());
}

int SliceManager::IndexOf(const Slice* slice) const {
    const auto found = std::find(_activeSlices.begin(), _activeSlices.end(), slice);
    return found == _activeSlices.end() ? -1 : static_cast<int>(found - _activeSlices.begin());
}

bool SliceManager::CheckActive(const Slice* slice, std::string_view operation) const {
    if (IndexOf(slice) >= 0) return true;
    UILog().ErrorFormat("Unable to perform {0} on slice: {1} because the slice is not active.", operation,
                        slice ? slice->SliceName() : std::string());
    return false;
}

void SliceManager::SendToFront(Slice* slice) {
    if (CheckActive(slice, "SendToFront")) PutInSpot(slice, INT32_MAX);
}

void SliceManager::SendToBack(Slice* slice) {
    if (CheckActive(slice, "SendToBack")) PutInSpot(slice, 0);
}

void SliceManager::PutInSpot(Slice* slice, int spot) {
    if (!CheckActive(slice, "PutInSpot")) return;
    std::erase(_activeSlices, slice);
    // The spot is clamped to the size after the removal, which makes it the slice's final index.
    // Of three slices two remain here, so `INT32_MAX` becomes 2, the top.
    _activeSlices.insert(_activeSlices.begin() + std::clamp(spot, 0, static_cast<int>(_activeSlices.size())), slice);
    UpdateRendering();
}

void SliceManager::PutBehindOf(Slice* slice, Slice* otherSlice) {
    if (!CheckActive(slice, "PutBehindOf") || !CheckActive(otherSlice, "PutBehindOf")) return;
    const int own = IndexOf(slice);
    const int other = IndexOf(otherSlice);
    // Taking the slice out moves those above it down by one, hence `other - 1` when it starts
    // below. In A, B, C, putting A behind C gives spot 1 and B, A, C; putting C behind A gives
    // spot 0 and C, A, B.
    if (other != own + 1) PutInSpot(slice, own < other ? other - 1 : other);
}

void SliceManager::PutInFrontOf(Slice* slice, Slice* otherSlice) {
    if (!CheckActive(slice, "PutInFrontOf") || !CheckActive(otherSlice, "PutInFrontOf")) return;
    const int own = IndexOf(slice);
    const int other = IndexOf(otherSlice);
    // In A, B, C, putting A in front of C gives spot 2 and B, C, A; putting C in front of A gives
    // spot 1 and A, C, B. The `<=` keeps a slice in place when it is given as both arguments.
    if (own != other + 1) PutInSpot(slice, own <= other ? other : other + 1);
}

void SliceManager::UpdateRendering() {
    // Depths run on from slice to slice, so each camera of a higher slice has a greater depth than
    // those below. With the default settings, slices of 2, 1 and 1 cameras get depths 10 and 11,
    // 12, and 13, at x positions 0, 5000 and 10000.
    int depth = _renderingDepthStartAt;
    for (size_t i = 0; i < _activeSlices.size(); ++i) {
        Slice& slice = *_activeSlices[i];
        slice.GetNode()->SetLocalPosition({_offsetBetweenSlices * static_cast<float>(i), 0.0f, 0.0f});
        slice.SetRenderingDepth(depth);
        depth += slice.CameraCount();
    }
}

void SliceManager::OnUpdate() {
    // A slice may navigate from its update, which changes the stack.
    _slicesToUpdate.assign(_activeSlices.rbegin(), _activeSlices.rend());
    for (const auto& slice : _slicesToUpdate) {
        // Runs from the top down over the copy; a slice that an earlier update has hidden is
        // skipped, and one shown meanwhile waits for the next frame.
        if (IndexOf(slice) >= 0) Guarded([&] { slice->UpdateSlice(); });
    }
}

}  // namespace Quarn::Corvane
