#pragma once

#include <deque>
#include <map>
#include <optional>
#include <span>

#include "ui/framework/banners/dropdown.h"
#include "ui/framework/banners/user_warning.h"

namespace Quarn::Corvane {

class EventChannelAchievement;
class Slice;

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
    /// Takes the warning off the screen and out of the queue, once it no longer holds.
    void WithdrawUserWarning(const UserWarning& info);
    /// Past the queue.
    void Show(DropdownType type, const Build& build);

    /// Moves all banners away from the top of the screen, in canvas units, and scales them. A banner drops further
    /// when a control or a title of the current view lies there (see `DropClearOfControls`).
    void Place(Vector2 offset, float scale);
    /// How far below its place a banner comes to rest, in units of the panel's canvas, so that it covers no button
    /// outside a scrolling list and nothing marked `KeepClearOfBanners` on the current view, in a list or not; 0 when
    /// nothing is in the way or the view leaves no room. None while a list with marked titles moves, unless
    /// `evenWhileListsMove`: the banner waits where it is rather than chase the list's rows.
    std::optional<float> DropClearOfControls(Dropdown& banner, bool evenWhileListsMove);

    bool AreDropdownsAllowed = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct QueuedDropdown {
        DropdownType Type;
        Build InitializeDropdown;
        std::optional<UserWarning> Warning;  ///< What a user warning will say, so that it can be withdrawn.
    };

    Dropdown* FindDropdown(DropdownType type) const;
    void HandleOnDropdownsAllowed(bool allowed);
    void QueueText(DropdownType type, const std::string& text);
    void FollowTheView();
    /// A screen on show holds banners back (see `HoldBackBanners`).
    bool IsHeldBack();
    /// Takes the banner off the screen and puts it first in the queue, to be shown whole later.
    void PutBackTheOneShown();
    /// Moves the top of each list marked `MakeRoomForBanners` that the banner would cover, resting `drop` below its
    /// place, down below it.
    void MakeRoomUnder(Dropdown& banner, float drop);
    void GiveRoomBack();
    /// The current view's slices, and those of the views that a dialog leaves showing beneath it.
    const std::vector<Ref<Slice>>& SlicesOnScreen();
    /// Fills `_controls` with the buttons that stay where they are, and the marked titles (also those of the rows of a
    /// list that does not make room), of the slices on screen. False while a list that holds such titles moves, unless
    /// `evenWhileListsMove`.
    bool FindFixedControls(bool evenWhileListsMove);
    /// Whether the banner, moving from one drop to another, passes over any of `_controls` of the last look.
    bool CrossesControls(float from, float to) const;

    // In dropdown_triggers.cpp.
    void ListenToGame();
    void ListenToHunts();
    void ListenToProgress();
    void ListenToEconomy();
    void ListenToWallet();
    void ListenToServices();
    /// Free up some space, or lose progress.
    static UserWarning StorageWarning();

    Ref<Node> _dropdownRoot;
    Ref<EventChannelBool> _dropdownAllowedEvent;
    Ref<EventChannelString> _genericDropdownShow;
    Ref<EventChannelUserWarning> _userWarningEvent;
    Ref<EventChannelAchievement> _achievementCompleteEvent;
    Ref<EventChannel> _playNormalDropdownSound;
    Ref<EventChannel> _playSpecialDropdownSound;

    /// How far below the banner's rectangle its card comes to rest, in canvas units.
    float _clearance = 24.0f;
    /// Between a control and a banner that rests below it, in canvas units.
    float _gap = 12.0f;

    float _glideRate = 10.0f;  ///< Per second, the share of the way that a banner moves to its new rest.

    Vector2 _offset{0.0f};
    static constexpr int LookEveryFrames = 6;
    float _drop = 0.0f;  ///< Of the banner on screen, below `_offset`.
    float _wantedDrop = 0.0f;
    int _framesToLook = 0;
    int _framesOfChange = 0;      ///< Left of those in which the banner looks at the screens on show in every frame.
    Rect _restingAtTop;           ///< Where the banner's card rests with no drop, in pixels, at the last look.
    float _pixelsPerDrop = 0.0f;  ///< In a canvas unit of drop, at the last look.
    std::map<DropdownType, Ref<Dropdown>> _dropdownInstances;
    std::deque<QueuedDropdown> _dropdownQueue;
    Ref<Dropdown> _activeDropdown;
    std::optional<QueuedDropdown> _shown;  ///< What made the banner on screen, so that it can wait and come back.
    std::vector<Ref<MakeRoomForBanners>> _roomMade;  ///< The lists that moved down for the banner on screen.
    // Kept from one look to the next, so that the frames of a banner, shown or held back, allocate nothing.
    std::vector<Ref<Slice>> _slicesOnScreen;
    std::vector<Ref<Slice>> _slicesLookedAt;
    std::vector<Rect> _controls;
    std::vector<float> _drops;
    bool _isInitialized = false;
    Scope _walletListener;
};

}  // namespace Quarn::Corvane
