/*
 * Matches scheduled tooltips with the places on screen that can host them, and takes the bubbles
 * from a pool. Each TooltipBehavior registers as the host of its location, and TryShowTooltips
 * goes through the entries of a context and passes those that may show to ForceShowTooltip.
 * Dismissing runs back through MarkAsSeen, which stores the time that CanShow checks next, and
 * HideMe, which returns the bubble to the pool. Initialize and SetMapping must come before the
 * first tooltip, as they supply the pool and the templates.
 */
#include "ui/framework/tooltips/tooltip_manager.h"

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/requirements.h"
#include "engine/reflection/describe.h"
#include "foundation/pooling/spawn_pool.h"
#include "profile/profile_model.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

TooltipManager& AppManagers::Tooltips() { return AppManager<TooltipManager>(); }

std::string TooltipLocalesRaw::GetTranslatedText() const {
    if (_arguments.empty()) return AppManagers::Localization().GetString(_locale);
    // The span below only views this vector, so it has to live until the formatting is done.
    const std::vector<FormatArgument> arguments(_arguments.begin(), _arguments.end());
    return AppManagers::Localization().FormatString(_locale, std::span<const FormatArgument>(arguments));
}

QUARN_DESCRIBE_VALUE(TooltipMapping) {
    QUARN_FIELD(ID);
    QUARN_FIELD(Tooltip, Required);
}

QUARN_DESCRIBE(TooltipBehavior) {
    QUARN_FIELD(TooltipLocation);
    QUARN_FIELD(_tooltipContainer);
    QUARN_FIELD(_linkedButton);
    QUARN_METHOD(Acknowledge);
}

void TooltipBehavior::OnCreate() {
    AppManagers::Tooltips().RegisterMe(this);
    // The button is optional; without one, the tooltips here are dismissed through a direct call
    // of Acknowledge or by hiding them.
    if (_linkedButton) {
        _linkedButton->OnClick.AddListener(this, [this] { Acknowledge(); });
    }
}

void TooltipBehavior::Acknowledge() { AppManagers::Tooltips().MarkAsSeen(*this, true); }

void TooltipBehavior::OnDestroy() { AppManagers::Tooltips().UnregisterMe(this); }

void TooltipManager::Initialize() { _pool = UIManager::Instance()->TooltipSpawnPool(); }

void TooltipManager::SetMapping(std::span<const TooltipMapping> mappingList) {
    for (const TooltipMapping& mapping : mappingList) _mappings[mapping.ID] = mapping.Tooltip;
}

void TooltipManager::RegisterMe(TooltipBehavior* behavior) { _activeBehaviors[behavior->TooltipLocation] = behavior; }

// Searches by host and not by location. When two screens share a location, the map already points
// to the new host, so the old one finds nothing to remove and the new one stays registered.
void TooltipManager::UnregisterMe(const TooltipBehavior* behavior) {
    // The next screen's host is created before the last one's is destroyed.
    std::erase_if(_activeBehaviors, [&](const auto& entry) { return entry.second.Get() == behavior; });
}

void TooltipManager::TryShowTooltips(const std::string& contextName) {
    if (_activeBehaviors.empty()) return;
    const auto communication = GameDataManager::Instance().IngameCommunication();
    if (!communication || !communication->Tooltips.contains(contextName)) return;
    const TooltipContext& context = *communication->Tooltips.at(contextName);

    std::vector<TooltipLocation> used;
    // The order of entries is their priority: the first that can show takes its location, and
    // later ones for that location are skipped.
    for (const auto& entry : context.Entries) {
        const auto host = _activeBehaviors.find(entry->Location);
        if (std::ranges::count(used, entry->Location) > 0 || host == _activeBehaviors.end() || !CanShow(*entry))
            continue;
        const auto data = GenericTooltip::CreateData(std::make_shared<TooltipLocalesRaw>(entry->Locale), entry->Anchor);
        data->ContextName = contextName;
        data->Id = entry->Id;
        data->Location = entry->Location;
        ForceShowTooltip(entry->Identifier, host->second->AnchorPoint(), host->second->Container(), data);
        used.push_back(entry->Location);
        // Counts the tooltips of this call only, as the list is local. With a maximum of 2, the
        // loop ends after the second, whatever entries remain.
        if (std::ssize(used) >= context.MaxTooltipsPerSession) break;
    }
}

bool TooltipManager::CanShow(const TooltipEntry& entry) const {
    const auto& lastSeen = CurrentProfile().UISeen().LastSeenTooltipIds;
    // The cooldown is in hours. With a cooldown of 24, a tooltip seen 23.5 hours ago is refused
    // and one seen 24 hours ago passes; one never seen has no cooldown to wait for.
    if (lastSeen.contains(entry.Id) &&
        (AppCore::Time().ClientTime() - lastSeen.at(entry.Id)).TotalHours() < entry.Cooldown) {
        return false;
    }
    return RequirementsFactory::Validate(entry.Requirements, true);
}

void TooltipManager::ForceShowTooltip(TooltipIdentifier identifier, Node* anchorPoint, Node* container,
                                      std::shared_ptr<TooltipData> data) {
    const auto mapping = _mappings.find(identifier);
    if (mapping == _mappings.end()) return;
    // The tooltip starts as a child of the anchor, and the zero pose puts it exactly there. Only
    // then does it move to the container, so the pose must be reset before the change of parent.
    TooltipTemplate* tooltip = _pool->Spawn(mapping->second, anchorPoint);
    tooltip->GetNode()->SetLocalPose(Vector3(0.0f), Math::Identity, Vector3(1.0f));
    // Drops references that have become null, so that the list does not grow with tooltips that
    // are gone.
    std::erase(_activeTooltips, nullptr);
    _activeTooltips.emplace_back(tooltip);
    tooltip->ReParentTo(container);
    tooltip->Initialize(std::move(data));
}

void TooltipManager::HideMe(TooltipTemplate* tooltip) {
    // Only a tooltip still on the active list is despawned, so hiding the same one twice returns
    // it to the pool once.
    if (tooltip && std::erase(_activeTooltips, tooltip) > 0 && _pool) _pool->Despawn(tooltip->GetNode());
}

void TooltipManager::HideTooltips(std::string_view contextName) {
    // Walks a copy, because HideMe erases from the list during the loop.
    for (const auto& tooltip : std::vector(_activeTooltips)) {
        if (tooltip && tooltip->ContextName() == contextName) HideMe(tooltip);
    }
}

// The cooldown starts only for tooltips that are showing at the host's location; with none there,
// nothing is recorded. Without the removal, the bubble stays visible while its cooldown already
// runs.
void TooltipManager::MarkAsSeen(const TooltipBehavior& tooltip, bool remove) {
    for (const auto& shown : std::vector(_activeTooltips)) {
        if (!shown || shown->Location() != tooltip.TooltipLocation) continue;
        // The id is read before HideMe gives the tooltip back to the pool, where it may be used
        // again for other data.
        CurrentProfile().UISeen().MarkTooltipAsSeen(shown->TooltipId(), AppCore::Time().ClientTime());
        if (remove) HideMe(shown);
    }
}

}  // namespace Quarn::Corvane
