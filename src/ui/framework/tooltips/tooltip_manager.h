#pragma once

#include <map>
#include <span>

#include "engine/scene/component.h"
#include "ui/framework/tooltips/tooltip_types.h"

namespace Quarn {
class RectTransform;
}

namespace Quarn::Corvane {

class QUARNButton;
class SpawnPool;
class TooltipTemplate;
struct TooltipData;
struct TooltipEntry;

struct TooltipMapping {
    QUARN_VALUE(TooltipMapping)

    TooltipIdentifier ID = TooltipIdentifier::None;
    Ref<TooltipTemplate> Tooltip;
};

/// The place of a screen at which the scheduled tooltips of one location point. A tap on its button dismisses them and
/// starts their cooldown.
class TooltipBehavior : public Component {
    QUARN_OBJECT(TooltipBehavior, Component)

public:
    Node* AnchorPoint() const { return GetNode(); }
    /// Where the tooltips are drawn; the anchor point unless another was given.
    Node* Container() const { return _tooltipContainer ? _tooltipContainer.Get() : AnchorPoint(); }
    void SetContainer(Node* container) { _tooltipContainer = container; }
    /// Dismisses and records the tooltips shown here, as a tap on the linked button does; for another way into the
    /// place that they point at.
    void Acknowledge();

    Corvane::TooltipLocation TooltipLocation = Corvane::TooltipLocation::Other;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Node> _tooltipContainer;
    Ref<QUARNButton> _linkedButton;
};

/// Shows speech bubbles: those that the game data schedules for a screen, and those that widgets ask for.
class TooltipManager : public Tracked {
public:
    void Initialize();
    /// Adds or replaces templates.
    void SetMapping(std::span<const TooltipMapping> mappingList);

    /// Shows what is scheduled for the slice of that name, at most one tooltip for each location.
    void TryShowTooltips(const std::string& contextName);
    void HideTooltips(std::string_view contextName);
    /// Whether the entry's cooldown is over and its requirements hold.
    bool CanShow(const TooltipEntry& entry) const;

    /// Points a tooltip at the anchor, drawn inside the container. Does nothing for an identifier without a template.
    void ForceShowTooltip(TooltipIdentifier identifier, Node* anchorPoint, Node* container,
                          std::shared_ptr<TooltipData> data);
    void HideMe(TooltipTemplate* tooltip);
    /// Starts the cooldown of the tooltips at the host's location.
    void MarkAsSeen(const TooltipBehavior& tooltip, bool remove);

    /// The last host of a location counts.
    void RegisterMe(TooltipBehavior* behavior);
    void UnregisterMe(const TooltipBehavior* behavior);

private:
    Ref<SpawnPool> _pool;
    std::map<TooltipLocation, Ref<TooltipBehavior>> _activeBehaviors;
    std::map<TooltipIdentifier, Ref<TooltipTemplate>> _mappings;
    std::vector<Ref<TooltipTemplate>> _activeTooltips;
};

}  // namespace Quarn::Corvane
