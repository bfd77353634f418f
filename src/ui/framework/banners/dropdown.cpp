/*
 * Runs a banner's showing from start to end, moves lists out from under banners, and lets a screen
 * change where banners may appear or rest. Show wakes the node and starts the clip; the clip's
 * callback or Withdraw leads to OnDropdownHidden, which puts the node to sleep and tells the
 * owner. The list mover only holds a wanted room, set from outside, and its own update glides
 * towards it. The two helpers change a shared dropdown or panel when enabled and undo the change
 * when disabled.
 */
#include "ui/framework/banners/dropdown.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Dropdown) {
    QUARN_FIELD(_soundType);
    QUARN_FIELD(_dropdownType);
    QUARN_FIELD(_exclusions);
    QUARN_FIELD(_exclusiveShow);
    QUARN_FIELD(_animation, Required);
    QUARN_FIELD(_givesWay);
    QUARN_FIELD(_shortestStay);
    QUARN_FIELD(_leavesAt);
}

bool Dropdown::ShouldShow() const {
    ViewConfig* view = UIManager::Instance()->NavigationManager()->CurrentView();
    // A non-empty exclusive list decides alone: a view on both lists gets the banner.
    if (!_exclusiveShow.empty()) return std::ranges::count(_exclusiveShow, view) > 0;
    return std::ranges::count(_exclusions, view) == 0;
}

void Dropdown::Show() {
    GetNode()->SetActive(true);
    _animation->Play(DropDownAnim, [this] { OnDropdownHidden(); });
}

void Dropdown::Withdraw() {
    if (!GetNode()->ActiveSelf()) return;
    _animation->Stop();
    OnDropdownHidden();
}

void Dropdown::MakeWay() {
    if (_animation->ElapsedTime() >= _shortestStay) _animation->SkipTo(_leavesAt);
}

void Dropdown::OnDropdownHidden() {
    // The node goes off before the callback, so the owner finds the banner already gone.
    GetNode()->SetActive(false);
    if (_onHideFunction) _onHideFunction();
}

QUARN_DESCRIBE(KeepClearOfBanners) {}

QUARN_DESCRIBE(HoldBackBanners) {}

QUARN_DESCRIBE(MakeRoomForBanners) { QUARN_FIELD(_glideRate); }

void MakeRoomForBanners::OnUpdate() {
    if (_room == _wanted) return;
    // The share is capped at 1 so that a long frame cannot overshoot. At a rate of 10 and frames
    // of 0.02 s, a room of 0 that wants 100 becomes 20, then 36.
    float room = _room + (_wanted - _room) * std::min(1.0f, Time::UnscaledDeltaTime() * _glideRate);
    if (std::abs(_wanted - room) < 1.0f) room = _wanted;
    MoveTo(room);
}

void MakeRoomForBanners::OnDisable() {
    _wanted = 0.0f;
    MoveTo(0.0f);
}

void MakeRoomForBanners::MoveTo(float room) {
    RectTransform* rect = RectTransform::Of(GetNode());
    // Only the difference is applied, so the rest of the offset is kept.
    rect->SetOffsetMax(rect->OffsetMax() - Vector2(0.0f, room - _room));
    _room = room;
}

QUARN_DESCRIBE(DropdownOverrideHelper) {
    QUARN_FIELD(_type);
    QUARN_FIELD(_viewConfig, Required);
    QUARN_FIELD(_overrideType);
}

std::vector<Ref<ViewConfig>>& DropdownOverrideHelper::TargetList() const {
    return _overrideType == OverrideType::AddToExclusionList ? _targetDropdown->Exclusions()
                                                             : _targetDropdown->ExclusiveShow();
}

void DropdownOverrideHelper::OnEnable() {
    if (!_targetDropdown) _targetDropdown = UIManager::Instance()->DropdownPanel()->GetDropdown(_type);
    if (_targetDropdown) TargetList().push_back(_viewConfig);
}

void DropdownOverrideHelper::OnDisable() {
    if (!_targetDropdown) return;
    // One entry is removed, so a second helper that added the same view keeps its own.
    const auto added = std::ranges::find(TargetList(), _viewConfig.Get());
    if (added != TargetList().end()) TargetList().erase(added);
}

/// Keeps the banners off what a screen has along its top edge, for as long as this is enabled.
class DropdownPlacement : public Component {
    QUARN_OBJECT(DropdownPlacement, Component)

    void OnEnable() override {
        _panel = UIManager::Instance()->DropdownPanel();
        _panel->Place(_offset, _scale);
    }

    void OnDisable() override {
        if (_panel) _panel->Place(Vector2(0.0f), 1.0f);
    }

    Vector2 _offset{0.0f};
    float _scale = 1.0f;
    Ref<DropdownPanel> _panel;
};

QUARN_DESCRIBE(DropdownPlacement) {
    QUARN_FIELD(_offset);
    QUARN_FIELD(_scale);
}

}  // namespace Quarn::Corvane
