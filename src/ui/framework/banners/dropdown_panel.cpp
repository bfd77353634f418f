/*
 * Queues the banners that events ask for and shows them one at a time, clear of the view's
 * controls where there is room. A request enters through QueueDropdown and waits for the update to
 * take it from the front; Show fills it, starts it and finds its drop, and FollowTheView adjusts
 * that drop while it stays. The hide callback clears the active banner, which lets the next one
 * come. Places are compared in screen pixels, with y growing upwards, while drops are kept in
 * units around the root, and _pixelsPerDrop converts between them.
 */
#include "ui/framework/banners/dropdown_panel.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "meta/events/achievements/achievement.h"
#include "ui/framework/banners/dropdown_kinds.h"
#include "ui/framework/controls/clickable.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(EventChannelUserWarning) {}

QUARN_DESCRIBE(DropdownPanel) {
    QUARN_FIELD(_dropdownRoot, Required);
    QUARN_FIELD(_dropdownAllowedEvent, Required);
    QUARN_FIELD(_genericDropdownShow, Required);
    QUARN_FIELD(_userWarningEvent, Required);
    QUARN_FIELD(_achievementCompleteEvent, Required);
    QUARN_FIELD(_playNormalDropdownSound);
    QUARN_FIELD(_playSpecialDropdownSound);
    QUARN_FIELD(_clearance);
    QUARN_FIELD(_gap);
    QUARN_FIELD(_glideRate);
}

namespace {

// Brings rectangles from different canvases into the same screen pixels, so that they can be
// compared.
Rect OnScreen(Component& component) {
    const Canvas* canvas = component.GetComponentInParent<Canvas>();
    return RectTransform::Of(component.GetNode())->ScreenRect(canvas ? canvas->GetCamera() : nullptr);
}

/// A list that a finger or a fling moves, whose titles do not stay where they are for long.
bool IsMoving(const ScrollRect& list) {
    constexpr float StillSpeed = 20.0f;  // units a second
    return list.IsDragging() || glm::length(list.Velocity()) > StillSpeed;
}

/// A list of the view in front, which moves its rows down below a banner rather than have it rest on them.
bool MakesRoom(const ScrollRect* list, const Slice& slice) {
    return list && list->GetComponent<MakeRoomForBanners>() && slice.IsInCurrentView();
}

}  // namespace

void DropdownPanel::OnEnable() { _dropdownAllowedEvent->AddListener(this, &DropdownPanel::HandleOnDropdownsAllowed); }

void DropdownPanel::OnDisable() {
    _dropdownAllowedEvent->RemoveListener(this, &DropdownPanel::HandleOnDropdownsAllowed);
}

void DropdownPanel::HandleOnDropdownsAllowed(bool allowed) {
    AreDropdownsAllowed = allowed;
    // exchange returns the old value, so the first event hooks up the listeners, whether it allows
    // or forbids banners, and later ones only change the flag.
    if (std::exchange(_isInitialized, true)) return;
    _genericDropdownShow->AddListener(this, &DropdownPanel::HandleGenericDropdown);
    _userWarningEvent->AddListener(this, &DropdownPanel::HandleUserWarning);
    ListenToGame();
}

void DropdownPanel::InitializeWidgets(std::span<const Ref<Dropdown>> widgets) {
    for (const auto& widget : widgets) {
        Dropdown* banner = Instantiate(widget, _dropdownRoot);
        banner->GetNode()->SetActive(false);
        // Runs at the end of each showing, including a withdrawn one. Without it the active banner
        // would stay set and the queue would never advance.
        banner->Configure([this] {
            _activeDropdown = nullptr;
            GiveRoomBack();
        });
        _dropdownInstances[banner->DropDownType()] = banner;
    }
}

void DropdownPanel::DestroyDropdowns() {
    GiveRoomBack();
    // The map is emptied before the first banner is destroyed, so FindDropdown cannot hand out one
    // that is going.
    for (const auto& [type, banner] : std::exchange(_dropdownInstances, {})) Destroy(banner->GetNode());
}

Dropdown* DropdownPanel::FindDropdown(DropdownType type) const {
    const auto found = _dropdownInstances.find(type);
    return found == _dropdownInstances.end() ? nullptr : found->second.Get();
}

Dropdown* DropdownPanel::GetDropdown(DropdownType type) const {
    // Initialized means that the first allowed event has come, not that the widgets exist, so the
    // result can still be null after that.
    if (_isInitialized) return FindDropdown(type);
    EngineLog::Warning("UI", "Trying to get dropdown {0} before panel is initialized. This should not happen!", type);
    return nullptr;
}

void DropdownPanel::QueueDropdown(DropdownType type, Build build) {
    const Dropdown* banner = FindDropdown(type);
    // A request that fails one of these tests is dropped, not kept for later. Show tests the view
    // again, since it may change while the banner waits.
    if (AreDropdownsAllowed && banner && banner->ShouldShow()) _dropdownQueue.push_back({type, std::move(build)});
}

void DropdownPanel::QueueText(DropdownType type, const std::string& text) {
    Queue<GenericDropdown>(type, [text](GenericDropdown& banner) { banner.Initialize(text); });
}

void DropdownPanel::HandleUserWarning(const UserWarning& info) {
    const auto* shown = dynamic_cast<UserWarningDropdown*>(_activeDropdown.Get());
    if (shown && shown->Equals(info)) return;
    const size_t queued = _dropdownQueue.size();
    Queue<UserWarningDropdown>(DropdownType::UserWarningDropdown,
                               [info](UserWarningDropdown& banner) { banner.Initialize(info); });
    // The request may have been turned down, so only a longer queue proves that the last entry is
    // this warning and may be tagged with it.
    if (_dropdownQueue.size() > queued) _dropdownQueue.back().Warning = info;
}

void DropdownPanel::WithdrawUserWarning(const UserWarning& info) {
    // The tag allows a waiting warning to be found without running its build function. The one on
    // screen is no longer in the queue and is handled below.
    std::erase_if(_dropdownQueue, [&](const QueuedDropdown& queued) {
        return queued.Type == DropdownType::UserWarningDropdown && queued.Warning == info;
    });
    auto* shown = dynamic_cast<UserWarningDropdown*>(_activeDropdown.Get());
    if (shown && shown->Equals(info)) shown->Withdraw();
}

void DropdownPanel::Place(Vector2 offset, float scale) {
    _offset = offset;
    // This leaves out the current drop; with a banner up, FollowTheView adds it again from the
    // stored offset.
    RectTransform::Of(_dropdownRoot)->SetAnchoredPosition(offset);
    _dropdownRoot->SetLocalScale(Vector3(scale));
}

// Refills and returns one shared buffer, so a result is valid only until the next call. It is
// empty while there is no navigation.
const std::vector<Ref<Slice>>& DropdownPanel::SlicesOnScreen() {
    _slicesOnScreen.clear();
    const UIManager* ui = UIManager::Instance();
    const NavigationManager* navigation = ui ? ui->NavigationManager() : nullptr;
    if (navigation && navigation->SliceManager()) navigation->SliceManager()->AddAllActiveSlices(_slicesOnScreen);
    return _slicesOnScreen;
}

bool DropdownPanel::FindFixedControls(bool evenWhileListsMove) {
    _controls.clear();
    bool isListMoving = false;
    for (const Ref<Slice>& slice : SlicesOnScreen()) {
        slice->GetNode()->ForEachInChildren<Clickable>([this](Clickable& control) {
            // Buttons inside a scrolling list are left out, as they move with it and give no fixed
            // place to avoid.
            if (control.Enabled() && !control.GetComponentInParent<ScrollRect>())
                _controls.push_back(OnScreen(control));
        });
        slice->GetNode()->ForEachInChildren<KeepClearOfBanners>([&](KeepClearOfBanners& title) {
            const ScrollRect* list = title.GetComponentInParent<ScrollRect>();
            // Such a list will move down itself, so its titles need not push the banner away.
            if (MakesRoom(list, *slice)) return;
            isListMoving = isListMoving || (list && IsMoving(*list) && !evenWhileListsMove);
            _controls.push_back(OnScreen(title));
        });
        // _controls is incomplete at this point and must not be relied on after false.
        if (isListMoving) return false;
    }
    return true;
}

std::optional<float> DropdownPanel::DropClearOfControls(Dropdown& banner, bool evenWhileListsMove) {
    // The banner has to be measured without any drop, or the old drop would be counted twice. This
    // moves the root, so callers must set its position again afterwards.
    RectTransform::Of(_dropdownRoot)->SetAnchoredPosition(_offset);
    RectTransform* rect = RectTransform::Of(banner.GetNode());
    // Where the card comes to rest: the banner's rectangle, a little lower.
    Rect own = OnScreen(banner);
    // Zero means that nothing could be measured, and CrossesControls then answers false.
    _pixelsPerDrop = 0.0f;
    if (own.height <= 0.0f || rect->GetRect().height <= 0.0f) return 0.0f;
    const float pixelsPerUnit = own.height / rect->GetRect().height;
    own.y -= _clearance * pixelsPerUnit;
    _restingAtTop = own;
    // A drop moves the root in its parent's units, outside the root's own scale, so that scale is
    // divided out: 2 pixels per banner unit at a scale of 0.5 make 4 pixels per unit of drop.
    _pixelsPerDrop = pixelsPerUnit / _dropdownRoot->LocalScale().y;

    if (!FindFixedControls(evenWhileListsMove)) return std::nullopt;
    // A control that reaches from above the banner to the foot of the screen, such as a street tapped to start a run,
    // lies under every place the banner could rest: it is a backdrop, and keeping clear of it would keep the banner
    // over the view's real controls.
    std::vector<Rect>& controls = _controls;
    std::erase_if(controls, [&](const Rect& control) {
        return control.YMin() <= 0.0f && control.YMax() >= own.YMax() && control.XMin() <= own.XMin() &&
               control.XMax() >= own.XMax();
    });
    const auto fitsAt = [&](float drop) {
        Rect moved = own;
        moved.y -= drop;
        // A place that reaches below the foot of the screen does not count as free.
        if (moved.YMin() < 0.0f) return false;
        return std::ranges::none_of(controls, [&](const Rect& control) {
            return control.width > 0.0f && control.height > 0.0f && moved.Overlaps(control);
        });
    };
    if (fitsAt(0.0f)) return 0.0f;
    // A little below one of the controls, the nearest that leaves the banner clear of all.
    _drops.clear();
    for (const Rect& control : controls) {
        // Puts the banner's top one gap under this control. With the top at 1000, the control's
        // foot at 900 and a gap of 10 units at 2 pixels each, the drop is 120 and the top lands at
        // 880. Controls wholly above the banner offer no place.
        if (control.YMin() < own.YMax()) _drops.push_back(own.YMax() - control.YMin() + _gap * pixelsPerUnit);
    }
    std::ranges::sort(_drops);
    for (const float drop : _drops) {
        // The drops are sorted, so the first that fits is the nearest. If none fits, the banner
        // stays at its usual place, over the controls.
        if (fitsAt(drop)) return drop / _pixelsPerDrop;
    }
    return 0.0f;
}

bool DropdownPanel::CrossesControls(float from, float to) const {
    if (_pixelsPerDrop <= 0.0f) return false;
    Rect way = _restingAtTop;
    // Builds the strip covered on the way, from the lower place up to the higher. For a banner
    // from 900 to 1000, going from a drop of 50 to 10 at 2 pixels each, it runs from 800 to 980.
    way.y -= std::max(from, to) * _pixelsPerDrop;
    way.height += std::abs(to - from) * _pixelsPerDrop;
    return std::ranges::any_of(_controls, [&](const Rect& control) {
        return control.width > 0.0f && control.height > 0.0f && way.Overlaps(control);
    });
}

void DropdownPanel::MakeRoomUnder(Dropdown& banner, float drop) {
    RectTransform::Of(_dropdownRoot)->SetAnchoredPosition(_offset - Vector2(0.0f, drop));
    Rect resting = OnScreen(banner);
    const float units = RectTransform::Of(banner.GetNode())->GetRect().height;
    if (resting.height <= 0.0f || units <= 0.0f) return;
    const float pixelsPerUnit = resting.height / units;
    resting.y -= _clearance * pixelsPerUnit;
    // This only sets the wanted room to 0, and lists move in their own update. A list still under
    // the banner gets its new room below before it moves, so it does not jump, while the others
    // glide back.
    GiveRoomBack();
    for (const Ref<Slice>& slice : SlicesOnScreen()) {
        // A list beneath a dialog is not being read: it stays where it is.
        if (!slice->IsInCurrentView()) continue;
        slice->GetNode()->ForEachInChildren<MakeRoomForBanners>([&](MakeRoomForBanners& list) {
            const Rect shown = OnScreen(list);
            const float listUnits = RectTransform::Of(list.GetNode())->GetRect().height;
            if (shown.height <= 0.0f || listUnits <= 0.0f) return;
            const float listPixelsPerUnit = shown.height / listUnits;
            // The room already given is added back, so the result does not change while the list
            // glides.
            const float top = shown.YMax() + list.Room() * listPixelsPerUnit;  // where it was laid out
            if (resting.XMax() <= shown.XMin() || resting.XMin() >= shown.XMax()) return;
            if (resting.YMin() >= top || resting.YMax() <= shown.YMin()) return;
            // With the list laid out at 800, the banner's foot at 760, a gap of 20 pixels and 2
            // pixels per list unit, the list wants 30 units.
            list.Want((top - resting.YMin() + _gap * pixelsPerUnit) / listPixelsPerUnit);
            _roomMade.emplace_back(&list);
        });
    }
}

void DropdownPanel::GiveRoomBack() {
    for (const Ref<MakeRoomForBanners>& list : _roomMade) {
        if (list) list->Want(0.0f);
    }
    _roomMade.clear();
}

void DropdownPanel::OnUpdate() {
    if (!_activeDropdown && _dropdownQueue.empty()) return;
    if (IsHeldBack()) {
        PutBackTheOneShown();
        return;
    }
    if (_activeDropdown) {
        // Only the front of the queue counts: a newer banner of the same kind behind a different
        // one does not hurry this one.
        if (_activeDropdown->GivesWay() && !_dropdownQueue.empty() &&
            _dropdownQueue.front().Type == _activeDropdown->DropDownType()) {
            _activeDropdown->MakeWay();
        }
        FollowTheView();
        return;
    }
    QueuedDropdown next = std::move(_dropdownQueue.front());
    _dropdownQueue.pop_front();
    Show(next.Type, next.InitializeDropdown);
    // Show may have turned the banner down, so this happens only if it is up. The whole entry
    // replaces what Show stored, because it carries the warning tag by which a banner put back in
    // the queue can still be withdrawn.
    if (_activeDropdown) _shown = std::move(next);
}

bool DropdownPanel::IsHeldBack() {
    // The marker is looked for on the slice's own node, not on its children.
    return std::ranges::any_of(SlicesOnScreen(),
                               [](const Ref<Slice>& slice) { return slice->GetComponent<HoldBackBanners>(); });
}

void DropdownPanel::PutBackTheOneShown() {
    if (!_activeDropdown) return;
    // It goes to the front, so it is the next to show when the screen has gone. Withdraw then
    // clears the active banner through the hide callback.
    if (_shown) _dropdownQueue.push_front(std::move(*_shown));
    _shown.reset();
    _activeDropdown->Withdraw();
}

void DropdownPanel::FollowTheView() {
    // The view can change under a banner; it glides to where the new one leaves room, or goes there at once where on
    // its way it would pass over the view's controls or titles, as from below the home's buttons to above a window's
    // ribbon. The view's controls are looked at a few times a second, not in every frame of the banner, but in every
    // frame while a screen that has come or gone opens or closes.
    if (SlicesOnScreen() != _slicesLookedAt) _framesOfChange = LookEveryFrames;
    if (_framesOfChange > 0) {
        --_framesOfChange;
        _framesToLook = 0;
    }
    if (--_framesToLook <= 0) {
        _framesToLook = LookEveryFrames;
        _slicesLookedAt = _slicesOnScreen;
        // No value means that a list is moving; the last wanted drop is then kept until a later
        // look.
        if (const std::optional<float> drop = DropClearOfControls(*_activeDropdown, false)) {
            _wantedDrop = *drop;
            if (CrossesControls(_drop, _wantedDrop)) _drop = _wantedDrop;
        }
        // Lists make room for where the banner is going, not for where it is on its way.
        MakeRoomUnder(*_activeDropdown, _wantedDrop);
    }
    // Covers a share of what is left, at most all of it: at a rate of 10 and 0.02 s a frame, 0 on
    // the way to 100 becomes 20, then 36. The step below ends the approach.
    _drop += (_wantedDrop - _drop) * std::min(1.0f, Time::UnscaledDeltaTime() * _glideRate);
    if (std::abs(_wantedDrop - _drop) < 1.0f) _drop = _wantedDrop;
    // Must come last, since the measuring above leaves the root at other drops.
    RectTransform::Of(_dropdownRoot)->SetAnchoredPosition(_offset - Vector2(0.0f, _drop));
}

void DropdownPanel::Show(DropdownType type, const Build& build) {
    Dropdown* banner = FindDropdown(type);
    if (!banner || !banner->ShouldShow()) return;
    // Runs before the sound is chosen, so a build function can still change the banner's sound.
    if (build) build(*banner);
    const bool isSpecial = banner->Sound() == Dropdown::SoundType::Special;
    if (EventChannel* sound = isSpecial ? _playSpecialDropdownSound : _playNormalDropdownSound) sound->Raise();
    banner->Show();
    // With true, moving lists are accepted and there is always a value to take. Both drops are
    // set, so a new banner starts in its place and does not glide from the last one's.
    _drop = _wantedDrop = *DropClearOfControls(*banner, true);
    MakeRoomUnder(*banner, _drop);
    _framesToLook = LookEveryFrames;
    _framesOfChange = 0;
    // The screens of this moment become the baseline, so only a later change makes FollowTheView
    // look in every frame.
    _slicesLookedAt = SlicesOnScreen();
    RectTransform::Of(_dropdownRoot)->SetAnchoredPosition(_offset - Vector2(0.0f, _drop));
    _activeDropdown = banner;
    _shown = QueuedDropdown{type, build, std::nullopt};
}

}  // namespace Quarn::Corvane
