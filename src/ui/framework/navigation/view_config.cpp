/*
 * Turns a request for a view into a queued navigation. A context is made for the view, filled with
 * state records and handed to the navigation manager by Queue. The context keeps one record per
 * type, so the order of the Set calls decides which one stays.
 */
#include "ui/framework/navigation/view_config.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/transition.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

NavigationContext::NavigationContext(Corvane::ViewConfig* viewConfig) : _viewConfig(viewConfig) {}

const std::string& NavigationContext::ViewName() const { return _viewConfig->Name(); }

void NavigationContext::Set(std::shared_ptr<StateInfo> value) {
    if (!value) return;
    const StateInfo& record = *value;
    // Filed under the type of the record itself and not under StateInfo, so records of different
    // types live side by side and a second of the same type replaces the first.
    _storage[typeid(record)] = std::move(value);
}

void NavigationContext::ApplyDefaults() {
    // Set ignores null, so a default may supply no record. Of two defaults of the same type, the
    // later one stays.
    for (const auto& defaults : _viewConfig->DefaultContexts()) Set(defaults->GetStateInfo());
}

QUARN_DESCRIBE_VALUE(SliceConfig) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_overrideViewShowTransition);
    QUARN_FIELD(_overrideViewHideTransition);
    QUARN_FIELD(_showTransitionConfig);
    QUARN_FIELD(_hideTransitionConfig);
    type.ShortForm([](SliceConfig& config, const Yaml& id, ContentReader& reader) { reader.Read(id, config._slice); });
}

Slice* SliceConfig::Slice() const {
    // Null is still returned after the log entry, so callers have to check, as SliceName does.
    if (!_slice) UILog().Error("Attempted to fetch a null slice, a reference may have been lost.");
    return _slice;
}

void SliceConfig::SetSlice(Corvane::Slice* slice) { _slice = slice; }

std::string SliceConfig::SliceName() const {
    const Corvane::Slice* slice = Slice();
    return slice ? slice->SliceName() : std::string();
}

QUARN_DESCRIBE(DefaultNavigationContextBase) {}

QUARN_DESCRIBE(ViewConfig) {
    QUARN_FIELD(_occlusion);
    QUARN_FIELD(_hidePrevious);
    QUARN_FIELD(_blockInteractionDuringTransition);
    QUARN_FIELD(_showTransitionConfig);
    QUARN_FIELD(_hideTransitionConfig);
    QUARN_FIELD(_sliceConfigList);
    QUARN_FIELD(_defaultContexts);
    // NavigateToHere is overloaded, so the cast is needed to pick the form without arguments.
    type.Method("NavigateToHere", static_cast<void (ViewConfig::*)()>(&ViewConfig::NavigateToHere));
    QUARN_METHOD(NavigateWithDefaults);
}

void ViewConfig::NavigateToHere(bool applyDefaults, bool skipFrameCheck) {
    Queue(std::make_shared<NavigationContext>(this), applyDefaults, skipFrameCheck);
}

void ViewConfig::Queue(NavigationContextPtr context, bool applyDefaults, bool ignoreFrameCheck) {
    // Must come before the context is moved into the queue, and after the caller's own record was
    // set, so that the defaults win.
    if (applyDefaults) context->ApplyDefaults();
    UIManager::Instance()->NavigationManager()->QueueNavigation(std::move(context), ignoreFrameCheck);
}

}  // namespace Quarn::Corvane
