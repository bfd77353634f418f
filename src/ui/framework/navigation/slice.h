#pragma once

#include "engine/reflection/enum.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "ui/framework/navigation/navigation_context.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class AnimationTargets;

/// The root of one panel of a screen. Each showing is a new instance of its template, and hiding destroys it.
/// A subclass overrides the steps of the life cycle, which are declared in their order, and calls the base.
class Slice : public Component {
    QUARN_OBJECT(Slice, Component)

public:
    /// Views that list the same name share one instance. It is the template's name unless another is given.
    const std::string& SliceName() const { return _sliceName.empty() ? Name() : _sliceName; }

    int Identifier() const { return _identifier; }
    void SetIdentifier(int identifier) { _identifier = identifier; }

    /// Of the navigation that showed or last updated the slice.
    const NavigationContextPtr& NavigationContext() const { return _navigationContext; }
    /// Null is refused.
    void SetNavigationContext(NavigationContextPtr context);

    /// For that many real seconds from now its panels stop touches but take none; 0 lets them take touches at once.
    void HoldBackPresses(float seconds);

    /// False while another view lies on top. Every slice that listens gets the back key, also those below.
    bool IsInCurrentView() const;
    /// Also true below a view that leaves the views before it showing, as the details over a reward do.
    bool IsShownWithCurrentView() const;

    /// The context's record of exactly that type, or null.
    template <class T>
    std::shared_ptr<T> TryGetState() const {
        return _navigationContext ? _navigationContext->TryGet<T>() : nullptr;
    }

    /// Those beside the slice unless others are given.
    AnimationTargets* GetAnimationTargets() const;

    /// The cameras are those on the slice's direct children unless they are listed.
    int CameraCount() { return static_cast<int>(Cameras().size()); }
    void SetRenderingDepth(int firstCameraDepth);
    /// The first orthographic camera, or null.
    Camera* GetOrthoCamera();

    virtual std::string ToString() const;

    virtual void Initialize() { OnInitialize.Raise(); }
    /// The context is set and the show transition is about to start.
    virtual void PrepareShow() { OnPrepareShow.Raise(); }
    /// The slice's own show transition has ended.
    virtual void Show() { OnShow.Raise(); }
    /// Instead of the two above, when a navigation or a go-back reuses this instance.
    virtual void UpdateContext() { OnUpdateContext.Raise(); }
    /// All slices of the view are in place, also after a go-back. The navigation is not over yet: queue the next one.
    virtual void ViewFullyShown();
    /// Each frame, until the slice starts to hide.
    virtual void UpdateSlice() { OnUpdateSlice.Raise(); }
    virtual void PrepareHide() { OnPrepareHide.Raise(); }
    /// The hide transition has ended.
    virtual void Hide();
    virtual void Cleanup() { OnCleanup.Raise(); }

    Event<> OnInitialize;
    Event<> OnPrepareShow;
    Event<> OnShow;
    Event<> OnUpdateContext;
    Event<> OnViewFullyShown;
    Event<> OnUpdateSlice;
    Event<> OnPrepareHide;
    Event<> OnHide;
    Event<> OnCleanup;

private:
    const std::vector<Ref<Camera>>& Cameras();
    void SetPanelsTakePresses(bool take);
    Routine ReleasePressesLater(float seconds);

    std::string _sliceName;
    std::vector<Ref<Camera>> _cameraList;
    Ref<AnimationTargets> _animationTargets;

    int _identifier = 0;
    NavigationContextPtr _navigationContext;
    bool _shownOnce = false;
    bool _isHoldingPresses = false;
    RoutineHandle _pressRelease;
};

/// Marks a part of a slice that is animated as one.
class SlicePanel : public Component {
    QUARN_OBJECT(SlicePanel, Component)

public:
    const std::string& GetPanelAnimationAssociationType() const { return _panelAnimationAssociation; }

private:
    std::string _panelAnimationAssociation;
};

QUARN_ENUM(SliceEventTriggerType, OnInitialize, OnPrepareShow, OnShown, OnUpdateContext, OnViewFullyShown,
           OnPrepareHide, OnHidden, OnCleanup);

/// Lets content bind calls to the life cycle of the slice beside it.
class SliceEventTrigger : public Component {
    QUARN_OBJECT(SliceEventTrigger, Component)

public:
    using TriggerEvent = BoundEvent<>;

    struct Entry {
        QUARN_VALUE(Entry)

        SliceEventTriggerType EventID = SliceEventTriggerType::OnInitialize;
        TriggerEvent Callback;
    };

    std::vector<Entry>& Triggers() { return _delegates; }
    void Execute(SliceEventTriggerType id);

protected:
    void OnCreate() override;

private:
    std::vector<Entry> _delegates;
};

}  // namespace Quarn::Corvane
