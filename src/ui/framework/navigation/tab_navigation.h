/*
 * Carries the name of an opened tab together with the view that was current, as the value that
 * TabbedSlice::HandleTabSelected raises on the channel declared here.
 */
#pragma once

#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

class ViewConfig;

/// Tells analytics that a tab was opened.
struct TabNavigation {
    QUARN_VALUE(TabNavigation)

    bool Equals(const TabNavigation& other) const { return ViewConfig == other.ViewConfig && Name == other.Name; }

    std::string Name;
    Ref<Corvane::ViewConfig> ViewConfig;
};

class EventChannelTabNavigation : public EventChannelOf<TabNavigation> {
    QUARN_OBJECT(EventChannelTabNavigation, EventChannelOf<TabNavigation>)
};

}  // namespace Quarn::Corvane
