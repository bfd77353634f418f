#pragma once

#include <deque>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui/framework/controls/clickable.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

class SliceManager;

/// A panel over the whole screen that swallows touches while anyone holds it. There is one. It counts its holders as
/// the busy layer does, so a purchase, a navigation and the ad button each keep input blocked until they let go;
/// `BusyGuard` pairs each hold with its release.
class InteractionBlocker : public Component {
    QUARN_OBJECT(InteractionBlocker, Component)

public:
    /// Null before the blocker exists.
    static InteractionBlocker* Instance() { return _instance; }
    static bool IsBlocking();

    bool ActiveState() const { return GetNode()->ActiveSelf(); }
    int HolderCount() const { return _holderCount; }
    /// Returns the hold's number, which its release gives back.
    int Hold();
    void Release(int hold);
    /// Keeps those who hold it now out of the way of a question that their wait depends on; a hold that comes later,
    /// such as that of the question's own navigation, still blocks, also once one of the earlier ones has let go.
    void SetSuspended(bool suspended);

protected:
    void OnCreate() override;

private:
    void Apply();

    static inline Ref<InteractionBlocker> _instance;
    int _holderCount = 0;
    int _nextHold = 0;
    /// Holds numbered below this one were there when the suspension began; none while there is no suspension.
    int _firstUnsuspendedHold = 0;
    int _suspendedCount = 0;  ///< Of those, the ones still held.
};

/// Moves the player between views, one navigation at a time, and keeps the history. A request that cannot be served is
/// dropped with a warning. A navigation whose transitions are all instant finishes inside the call that starts it.
class NavigationManager : public Component {
    QUARN_OBJECT(NavigationManager, Component)

public:
    Corvane::SliceManager* SliceManager() const { return _sliceManager; }

    /// Whether a navigation or a go-back is under way.
    bool IsNavigating() const { return !_isReadyForNavigation; }
    /// None is under way, and none was started or queued in this frame.
    bool IsReadyForNavigation() const;
    /// Whether a tap led another view to the front, or the front view away, so lately that a press now belongs to
    /// that tap: within the frames that one press spans.
    bool HasTapJustChangedFront() const { return _tapChangedFront.Spans(); }
    bool HasNavigationQueued() const { return !_navigationQueue.empty(); }

    bool HasCurrentView() const { return !_historyStack.empty(); }
    /// Null, with a warning, before the first navigation.
    ViewConfig* CurrentView() const;
    /// Null before the first navigation.
    NavigationContextPtr CurrentViewContext() const;
    /// Newest first; all of them when `n` is 0 or less.
    std::vector<ViewConfig*> GetLastVisitedScreens(int n) const;
    /// What the views on screen cover together, as `OnOcclusionUpdate` last told it: a popup over a full-screen view
    /// still covers the whole screen, and a view covers only once it is fully shown.
    ViewOcclusion ShownOcclusion() const { return _shownOcclusion; }

    /// Starts in a later frame. Dropped when this frame has had a navigation already, unless `ignoreFrameCheck`.
    void QueueNavigation(ViewConfig* viewConfig, bool ignoreFrameCheck = false);
    void QueueNavigation(NavigationContextPtr navigationContext, bool ignoreFrameCheck = false);

    /// Starts at once, unless a navigation is under way or the view is the current one.
    void NavigateTo(ViewConfig* viewConfig);
    void NavigateTo(NavigationContextPtr navigationContext);
    /// The same, but it waits for a navigation that is under way rather than being dropped.
    void NavigateOrQueue(ViewConfig* viewConfig);
    void NavigateOrQueue(NavigationContextPtr navigationContext);

    /// Leaves the current view, and makes anew the slices that it had hidden.
    void GoBack();
    /// Goes back now, and opens the view when that has finished.
    void QueueAndGoBack(ViewConfig* viewConfig);
    void QueueAndGoBack(NavigationContextPtr navigationContext);

    /// Keeps only the current view.
    void ClearNavigationHistory();
    void ClearQueuedNavigations() { _navigationQueue.clear(); }
    void ClearSliceCache();
    void ClearAll();

    /// These two are also raised for a request that is then refused.
    Event<> OnGoBack;
    Event<NavigationContextPtr> OnNavigationStarted;
    /// These two are raised once for each slice of the new view, the last time after the navigation has finished, and
    /// once for a go-back. For a reused slice and for a go-back the context has no state records. The occlusion is
    /// `ShownOcclusion`; it is also raised as a navigation or go-back starts, when what stays on screen covers less, so
    /// that the world is back before the view that covered it begins to leave.
    Event<ViewOcclusion> OnOcclusionUpdate;
    Event<NavigationContextPtr> OnNavigationDone;

protected:
    void OnUpdate() override;

private:
    struct SliceGoBackInfo {
        Ref<Corvane::Slice> Slice;
        NavigationContextPtr Context;
    };

    /// A transition that waits for its config's offset.
    struct OffsetSliceTransitionData {
        Ref<Corvane::Slice> Slice;
        Ref<Corvane::TransitionConfig> TransitionConfig;
        NavigationContextPtr Context;  ///< Null for a hide.
        float TimeWaited = 0.0f;
    };

    bool CheckNotNavigating() const;
    bool CanOpen(const ViewConfig& view) const;
    void BeginNavigation(const ViewConfig& animatedView);
    void EndNavigation();
    void Announce(const NavigationContextPtr& context);
    /// The most that any view covers from the newest one that hides those before it.
    ViewOcclusion HistoryOcclusion() const;
    void Uncover();
    void UpdateDelayedTransitions();

    void OpenSlice(const SliceConfig& sliceConfig, const NavigationContextPtr& context);
    void NavigateToShowSlice(Slice* slice, const TransitionConfig& config, const NavigationContextPtr& context);
    void HandleFinishNavigateTo(const NavigationContextPtr& context);

    /// The oldest entry of the history that shows through the newer ones.
    size_t BaseHistoryIndex() const;
    std::vector<SliceGoBackInfo> SlicesToRestore(size_t baseIndex) const;
    void RestoreSlice(const SliceGoBackInfo& item);
    void CloseSlice(const SliceConfig& sliceConfig, const ViewConfig& view);
    void GoBackHideSlice(const Slice* slice, const TransitionConfig* config);
    void HandleFinishGoBack();

    static bool Lists(std::span<const SliceGoBackInfo> items, std::string_view sliceName);
    void SendActiveSlicesInViewToFront(const ViewConfig& view, std::span<const SliceGoBackInfo> exceptions = {});
    /// Notes a navigation that a tap asks for.
    void NoteTap();

    Ref<Corvane::SliceManager> _sliceManager;
    Ref<InteractionBlocker> _interactionBlocker;
    BusyGuard _navigationBlock;  ///< Held while a navigation whose view asks for it runs.

    std::vector<NavigationContextPtr> _historyStack;  ///< Oldest first.
    std::deque<NavigationContextPtr> _navigationQueue;
    std::vector<Ref<Slice>> _slicesRegisteredForHiding;
    std::vector<OffsetSliceTransitionData> _delayedTransitions;
    int _expectedSliceAnimationCount = 0;
    int _lastNavigationFrame = -1;
    PressMoment _tapChangedFront;
    bool _isReadyForNavigation = true;
    ViewOcclusion _shownOcclusion = ViewOcclusion::None;
};

/// That of the interface's root.
NavigationManager& Navigator();

/// Lets a button open a view or go back without code.
class Navigation : public Component {
    QUARN_OBJECT(Navigation, Component)

public:
    void ExecuteNavigation();

private:
    Ref<ViewConfig> _navigationTarget;
    bool _goBack = false;
};

}  // namespace Quarn::Corvane
