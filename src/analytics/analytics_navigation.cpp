/*
 * Reports which tracked screen the player moved to, which one came before and how long that one
 * was shown. Navigation to a view and navigation to a tab arrive through separate handlers, which
 * check the data's switch and the lists of tracked screens before both end in `TrackView`. That
 * method compares the target with `_current`, sends the event and restarts the clock that
 * `OnUpdate` advances. `TabSelectionReporter` listens for its toggle button being switched on.
 */
#include "analytics/analytics_navigation.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/optional_channels.h"
#include "ui/framework/controls/toggle_button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "Analytics";

std::string NameOf(const ViewConfig* view) { return view ? view->Name() : ""; }

}  // namespace

QUARN_DESCRIBE(AnalyticsNavigationController) {
    QUARN_FIELD(_navigationToTabEvent);
    QUARN_FIELD(_trackedViews);
    QUARN_FIELD(_trackedTabNavigations);
    QUARN_FIELD(_debug);
}

void AnalyticsNavigationController::OnCreate() {
    UIManager::Instance()->NavigationManager()->OnNavigationStarted.AddListener(this, &Self::HandleNavigatedToView);
    ListenIfSet(_navigationToTabEvent, this, &Self::HandleNavigationToTab);
}

void AnalyticsNavigationController::OnUpdate() {
    // Unscaled time keeps the measure independent of the game's time scale.
    if (_timerActive) _timeInCurrentView += Time::UnscaledDeltaTime();
}

bool AnalyticsNavigationController::ShouldReportEvent() {
    const auto general = GameDataManager::Instance().General();
    // Asked at each navigation. Without general data nothing is reported.
    return general && general->TrackScreenShownEvent;
}

void AnalyticsNavigationController::HandleNavigatedToView(const NavigationContextPtr& context) {
    if (_debug) EngineLog::Info(LogTag, "HandleNavigatedToView {}", context->ViewName());
    if (!ShouldReportEvent()) return;
    // The view has to be the very object in the list, as pointers are compared and not names. An
    // untracked view stops the clock but leaves `_current` and the time gathered so far: 3 seconds
    // on A, then an untracked view, then B reports A with 3000 ms.
    _timerActive =
        std::ranges::find(_trackedViews, context->ViewConfig(), &Ref<ViewConfig>::Get) != _trackedViews.end();
    if (_timerActive) TrackView(*context, "");
}

void AnalyticsNavigationController::HandleNavigationToTab(const TabNavigation& tabNavigation) {
    if (_debug) {
        EngineLog::Info(LogTag, "HandleNaviationToTab. View: {} Tab: {}", NameOf(tabNavigation.ViewConfig),
                        tabNavigation.Name);
    }
    if (!ShouldReportEvent()) return;
    _timerActive = IsTabNavigationTracked(tabNavigation);
    // A plain context is built just for this call, so an event for a tab carries no tracking data.
    if (_timerActive) TrackView(NavigationContext(tabNavigation.ViewConfig), tabNavigation.Name);
}

bool AnalyticsNavigationController::IsTabNavigationTracked(const TabNavigation& tabNavigation) const {
    return std::ranges::any_of(_trackedTabNavigations,
                               [&](const TabNavigation& tracked) { return tracked.Equals(tabNavigation); });
}

void AnalyticsNavigationController::TrackView(const NavigationContext& context, const std::string& tabName) {
    if (_debug) {
        EngineLog::Info(LogTag, "tracking view {}. {}", context.ViewName(), tabName);
        if (_current.ViewConfig) {
            EngineLog::Info(LogTag, "previous: {} tab {}", NameOf(_current.ViewConfig), _current.Name);
        }
    }

    const TabNavigation next{tabName, context.ViewConfig()};
    // Coming back to the same screen sends nothing and keeps its time. After 3 seconds on A, an
    // untracked view and 2 more seconds on A, the next tracked screen reports 5000 ms for A.
    if (next.Equals(_current)) return;
    // Each exchange hands out the old value while storing the new one, so the event describes the
    // screen being left and the clock starts at zero for the next. A time of 2.5 seconds is sent
    // as 2500.
    const TabNavigation previous = std::exchange(_current, next);
    const int milliseconds = Math::RoundToInt(std::exchange(_timeInCurrentView, 0.0f) * 1000.0f);
    AppManagers::Analytics().LogEvent(ScreenShownEvent().Configure(GetViewName(previous.ViewConfig, previous.Name),
                                                                   GetViewName(next.ViewConfig, next.Name),
                                                                   milliseconds, GetNextViewData(&context)));
}

std::string AnalyticsNavigationController::GetViewName(const ViewConfig* viewConfig, std::string_view tabName) {
    const std::string name = AnalyticsDataEvent::SplitViewConfig(viewConfig).second;
    // A view named Shop gives "Shop" without a tab and "Shop.Offers" with the tab Offers.
    return tabName.empty() ? name : fmt::format("{}.{}", name, tabName);
}

std::optional<std::string> AnalyticsNavigationController::GetNextViewData(const NavigationContext* context) {
    // The cast gives null for a context of another kind, and the event then has no data instead of
    // an empty text. It works because `TrackView` takes the context by reference, which preserves
    // its real type.
    const auto* withData = dynamic_cast<const AnalyticsNavigationContext*>(context);
    return withData ? std::optional(withData->TrackingData) : std::nullopt;
}

QUARN_DESCRIBE(TabSelectionReporter) {
    QUARN_FIELD(_tabName);
    QUARN_FIELD(_toggleButton, Required);
    QUARN_FIELD(_tabNavigationEvent, Required);
    QUARN_FIELD(_viewConfig, Required);
}

void TabSelectionReporter::OnCreate() { _toggleButton->OnToggledOn.AddListener(this, &Self::ToggledOn); }

}  // namespace Quarn::Corvane
