#pragma once

#include "engine/scene/component.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/transition.h"

namespace Quarn::Corvane {

class Slice;

/// Owns the slice instances: keeps them in one stack, runs their transitions and drives their life cycle. Only the
/// navigation manager shows and hides. What a slice throws is logged and reported, and never stops a navigation.
class SliceManager : public Component {
    QUARN_OBJECT(SliceManager, Component)

public:
    /// Real seconds from the start of its showing in which a popup that comes up unasked takes no press: a finger may
    /// be on its way to what it covers, longer than the popup takes to grow.
    static constexpr float UnaskedPopupPressDelay = 0.5f;

    /// Puts a new instance of the template on top. `onTransitionDone` comes before the instance's `Show`.
    void ShowSlice(Slice* slice, TransitionPtr transition, NavigationContextPtr navigationContext,
                   std::function<void()> onTransitionDone = {});
    /// Hides and destroys an instance. `onClosed` is called even for null.
    void HideSlice(Slice* slice, TransitionPtr transition, std::function<void()> onClosed = {});

    void ViewFullyShown(std::string_view sliceName, NavigationContextPtr context);
    void UpdateSliceNavigationContext(Slice* slice, NavigationContextPtr context);

    // A slice is active from its creation until it starts to hide. These give null when there is none.
    Slice* GetActiveSlice(std::string_view sliceName) const;
    /// By a part of the name, in any case.
    Slice* GetActiveSliceIfContains(std::string_view sliceName) const;
    Slice* GetTopMostSlice() const;
    /// Appends them, bottom first.
    void AddAllActiveSlices(std::vector<Ref<Slice>>& list) const;

    void SendToFront(Slice* slice);
    void SendToBack(Slice* slice);
    /// The spot counts from the bottom, and is clamped.
    void PutInSpot(Slice* slice, int spot);
    void PutBehindOf(Slice* slice, Slice* otherSlice);
    void PutInFrontOf(Slice* slice, Slice* otherSlice);

    /// Moves the slices apart, so that no camera sees another slice's models, and numbers their cameras' depths.
    void UpdateRendering();

    /// Destroys the inactive instances that were kept for reuse.
    void ClearSliceCache();

    Event<Slice*> OnSliceViewFullyShown;

protected:
    void OnUpdate() override;

private:
    Slice* GetSlice(const Slice* original);
    void DoSliceTransition(Slice* slice, TransitionPtr transition, std::function<void()> onDone);
    /// -1 for a slice that is not active.
    int IndexOf(const Slice* slice) const;
    bool CheckActive(const Slice* slice, std::string_view operation) const;

    Ref<Node> _sliceRoot;
    int _renderingDepthStartAt = 10;
    float _offsetBetweenSlices = 5000.0f;

    int _sliceIdentifier = 0;
    std::vector<Ref<Slice>> _activeSlices;  ///< Bottom first.
    std::vector<Ref<Slice>> _sliceCache;
    std::vector<Ref<Slice>> _slicesToUpdate;
    std::unordered_map<int, TransitionPtr> _activeTransitions;  ///< By the slice's identifier.
};

}  // namespace Quarn::Corvane
