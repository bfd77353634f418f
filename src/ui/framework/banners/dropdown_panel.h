#pragma once

#include <deque>
#include <map>
#include <span>

#include "ui/framework/banners/dropdown.h"
#include "ui/framework/banners/user_warning.h"

namespace Quarn::Corvane {

class EventChannelAchievement;

/// Owns one banner of each type, turns the game's events into banners, and shows them one at a time, in order.
class DropdownPanel : public Component {
    QUARN_OBJECT(DropdownPanel, Component)

public:
    using DropdownType = Dropdown::DropdownType;
    using Build = std::function<void(Dropdown&)>;

    /// Makes the banners from their templates.
    void InitializeWidgets(std::span<const Ref<Dropdown>> widgets);
    void DestroyDropdowns();
    /// Null for a type without a banner, and before banners were first allowed or forbidden.
    Dropdown* GetDropdown(DropdownType type) const;
    /// Null between banners.
    Dropdown* ActiveDropdown() const { return _activeDropdown; }

    /// `build` fills the banner when its turn comes. The request is dropped when banners are not allowed, or this one
    /// may not appear on the view that is current now or then.
    void QueueDropdown(DropdownType type, Build build);

    /// The same for a banner that must be a `Kind`.
    template <class Kind, class BuildKind>
    void Queue(DropdownType type, BuildKind build) {
        if (!dynamic_cast<Kind*>(FindDropdown(type))) return;
        QueueDropdown(type, [build](Dropdown& banner) { build(dynamic_cast<Kind&>(banner)); });
    }

    void HandleGenericDropdown(const std::string& text) { QueueText(DropdownType::GenericDropdown, text); }
    /// Ignores the warning that is on screen.
    void HandleUserWarning(const UserWarning& info);
    /// Past the queue.
    void Show(DropdownType type, const Build& build);

    /// Moves all banners away from the top of the screen, in canvas units, and scales them.
    void Place(Vector2 offset, float scale);

    bool AreDropdownsAllowed = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct QueuedDropdown {
        DropdownType Type;
        Build InitializeDropdown;
    };

    Dropdown* FindDropdown(DropdownType type) const;
    void HandleOnDropdownsAllowed(bool allowed);
    void QueueText(DropdownType type, const std::string& text);

    // In dropdown_triggers.cpp.
    void ListenToGame();
    void ListenToHunts();
    void ListenToProgress();
    void ListenToEconomy();
    void ListenToWallet();
    void ListenToServices();

    Ref<Node> _dropdownRoot;
    Ref<EventChannelBool> _dropdownAllowedEvent;
    Ref<EventChannelString> _genericDropdownShow;
    Ref<EventChannelUserWarning> _userWarningEvent;
    Ref<EventChannelAchievement> _achievementCompleteEvent;
    Ref<EventChannel> _playNormalDropdownSound;
    Ref<EventChannel> _playSpecialDropdownSound;

    std::map<DropdownType, Ref<Dropdown>> _dropdownInstances;
    std::deque<QueuedDropdown> _dropdownQueue;
    Ref<Dropdown> _activeDropdown;
    bool _isInitialized = false;
    Scope _walletListener;
};

}  // namespace Quarn::Corvane
