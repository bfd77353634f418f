#pragma once

#include <vector>

#include "engine/reflection/enum.h"
#include "engine/scene/object.h"
#include "ui/framework/navigation/navigation_context.h"

namespace Quarn::Corvane {

class Slice;
class TransitionConfig;

/// How much of the screen a view covers. The world is not drawn below a `FullScreen` one.
QUARN_ENUM(ViewOcclusion, None, Popup, FullScreen);

/// One slice of a view. In content, the id of the slice's template is short for one without overrides.
struct SliceConfig {
    QUARN_VALUE(SliceConfig)

    /// The template. A missing one is logged.
    Corvane::Slice* Slice() const;
    void SetSlice(Corvane::Slice* slice);
    /// Empty without a template.
    std::string SliceName() const;

    bool OverrideViewShowTransition() const { return _overrideViewShowTransition; }
    bool OverrideViewHideTransition() const { return _overrideViewHideTransition; }
    TransitionConfig* ShowTransitionConfig() const { return _showTransitionConfig; }
    TransitionConfig* HideTransitionConfig() const { return _hideTransitionConfig; }

private:
    Ref<Corvane::Slice> _slice;
    bool _overrideViewShowTransition = false;
    bool _overrideViewHideTransition = false;
    Ref<TransitionConfig> _showTransitionConfig;
    Ref<TransitionConfig> _hideTransitionConfig;
};

/// Makes a state record that a view gets when a navigation asks for its defaults.
class DefaultNavigationContextBase : public Asset {
    QUARN_OBJECT(DefaultNavigationContextBase, Asset)

public:
    /// A new record at each call.
    virtual std::shared_ptr<StateInfo> GetStateInfo() const = 0;
};

/// A screen: the slices that it is made of, how it covers what lies below, and how it comes and goes.
class ViewConfig : public Asset {
    QUARN_OBJECT(ViewConfig, Asset)

public:
    ViewOcclusion Occlusion() const { return _occlusion; }
    /// Whether the slices below are destroyed once this view is fully shown.
    bool HidePrevious() const { return _hidePrevious; }
    bool BlockInteractionDuringTransition() const { return _blockInteractionDuringTransition; }
    TransitionConfig* ShowTransitionConfig() const { return _showTransitionConfig; }
    TransitionConfig* HideTransitionConfig() const { return _hideTransitionConfig; }
    /// Bottom first.
    const std::vector<SliceConfig>& SliceConfigList() const { return _sliceConfigList; }
    const std::vector<Ref<DefaultNavigationContextBase>>& DefaultContexts() const { return _defaultContexts; }

    /// Queues a navigation, which starts in a later frame. A second request within one frame is dropped, unless it
    /// skips the frame check.
    void NavigateToHere() { NavigateToHere(false); }
    void NavigateToHere(bool applyDefaults, bool skipFrameCheck = false);
    /// For buttons: with the view's own default state.
    void NavigateWithDefaults() { NavigateToHere(true); }

    /// The same with a state record. A default of the same type replaces it.
    template <std::derived_from<StateInfo> T>
    void NavigateToHere(std::shared_ptr<T> data, bool applyDefaults = false, bool ignoreFrameCheck = false) {
        auto context = std::make_shared<NavigationContext>(this);
        context->Set<T>(std::move(data));
        Queue(std::move(context), applyDefaults, ignoreFrameCheck);
    }

private:
    static void Queue(NavigationContextPtr context, bool applyDefaults, bool ignoreFrameCheck);

    ViewOcclusion _occlusion = ViewOcclusion::None;
    bool _hidePrevious = true;
    bool _blockInteractionDuringTransition = true;
    Ref<TransitionConfig> _showTransitionConfig;
    Ref<TransitionConfig> _hideTransitionConfig;
    std::vector<SliceConfig> _sliceConfigList;
    std::vector<Ref<DefaultNavigationContextBase>> _defaultContexts;
};

}  // namespace Quarn::Corvane
