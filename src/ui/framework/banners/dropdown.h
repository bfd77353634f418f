#pragma once

#include <algorithm>

#include "engine/reflection/enum.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class UIAnimation;
class ViewConfig;

/// A banner that slides down from the top of the screen and retracts by itself. One instance serves every showing.
class Dropdown : public Component {
    QUARN_OBJECT(Dropdown, Component)

public:
    QUARN_NESTED_ENUM(DropdownType, WordHuntProgressDropdown, WordHuntCompleteRewardDropdown, MissionCompleteDropdown,
                      MissionSetCompleteDropdown, CurrencyDropdown, UserWarningDropdown, AchievementCompleteDropdown,
                      SeasonHuntRewardDropdown, GenericDropdown, GizmoidUnlockDropdown, ChallengeDropdown,
                      MaxDropDownTypes = 12);
    QUARN_NESTED_ENUM(SoundType, Normal, Special);

    /// The clip that slides the banner in, holds it and slides it out.
    static constexpr std::string_view DropDownAnim = "DropDown_Anim_01";

    DropdownType DropDownType() const { return _dropdownType; }
    SoundType Sound() const { return _soundType; }
    void SetSound(SoundType sound) { _soundType = sound; }

    /// The views on which it must not appear.
    std::vector<Ref<ViewConfig>>& Exclusions() { return _exclusions; }
    /// When there are any, the only views on which it may appear.
    std::vector<Ref<ViewConfig>>& ExclusiveShow() { return _exclusiveShow; }
    /// Whether it may appear on the current view.
    bool ShouldShow() const;

    void Configure(std::function<void()> onHideFn) { _onHideFunction = std::move(onHideFn); }
    virtual void Show();
    /// Gone at once, as if it had retracted.
    void Withdraw();
    /// Whether a newer banner of its kind that waits may hurry it away, because only the newest says something.
    bool GivesWay() const { return _givesWay; }
    /// Leaves early, once it has been read: it begins to retract now, or as soon as it has stayed its shortest time.
    void MakeWay();

private:
    void OnDropdownHidden();

    SoundType _soundType = SoundType::Normal;
    DropdownType _dropdownType = DropdownType::GenericDropdown;
    std::vector<Ref<ViewConfig>> _exclusions;
    std::vector<Ref<ViewConfig>> _exclusiveShow;
    Ref<UIAnimation> _animation;
    bool _givesWay = false;
    float _shortestStay = 1.0f;  ///< Seconds into its clip before it may make way.
    float _leavesAt = 2.2f;      ///< Seconds into its clip at which it begins to retract.

    std::function<void()> _onHideFunction;
};

/// Marks a title or a ribbon that banners drop below, as they do below buttons.
class KeepClearOfBanners : public Component {
    QUARN_OBJECT(KeepClearOfBanners, Component)
};

/// Marks a screen, at its root, that no banner may cover: while it shows, banners wait, and the one on screen goes and
/// comes back whole once the screen has gone.
class HoldBackBanners : public Component {
    QUARN_OBJECT(HoldBackBanners, Component)
};

/// Marks a list whose rows are all buttons, right under a view's header, so that no place over it is clear: while a
/// banner rests over its top, the list's top glides down below the banner, and back up once the banner is gone.
class MakeRoomForBanners : public Component {
    QUARN_OBJECT(MakeRoomForBanners, Component)

public:
    /// Where the list's top should be, in units of its canvas below where it was laid out; 0 gives the room back.
    void Want(float room) { _wanted = std::max(room, 0.0f); }
    /// Below where it was laid out, in units of its canvas, now.
    float Room() const { return _room; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void MoveTo(float room);

    float _glideRate = 10.0f;  ///< Per second, the share of the way that the top moves.
    float _wanted = 0.0f;
    float _room = 0.0f;
};

/// Adds a view to one of a banner's two lists for as long as this is enabled.
class DropdownOverrideHelper : public Component {
    QUARN_OBJECT(DropdownOverrideHelper, Component)

public:
    QUARN_NESTED_ENUM(OverrideType, AddToExclusiveShowList, AddToExclusionList);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<ViewConfig>>& TargetList() const;

    Dropdown::DropdownType _type = Dropdown::DropdownType::GenericDropdown;
    Ref<ViewConfig> _viewConfig;
    OverrideType _overrideType = OverrideType::AddToExclusiveShowList;

    Ref<Dropdown> _targetDropdown;
};

}  // namespace Quarn::Corvane
