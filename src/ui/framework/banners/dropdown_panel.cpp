#include "ui/framework/banners/dropdown_panel.h"

#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "meta/events/achievements/achievement.h"
#include "ui/framework/banners/dropdown_kinds.h"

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
}

void DropdownPanel::OnEnable() { _dropdownAllowedEvent->AddListener(this, &DropdownPanel::HandleOnDropdownsAllowed); }

void DropdownPanel::OnDisable() {
    _dropdownAllowedEvent->RemoveListener(this, &DropdownPanel::HandleOnDropdownsAllowed);
}

void DropdownPanel::HandleOnDropdownsAllowed(bool allowed) {
    AreDropdownsAllowed = allowed;
    if (std::exchange(_isInitialized, true)) return;
    _genericDropdownShow->AddListener(this, &DropdownPanel::HandleGenericDropdown);
    _userWarningEvent->AddListener(this, &DropdownPanel::HandleUserWarning);
    ListenToGame();
}

void DropdownPanel::InitializeWidgets(std::span<const Ref<Dropdown>> widgets) {
    for (const auto& widget : widgets) {
        Dropdown* banner = Instantiate(widget, _dropdownRoot);
        banner->GetNode()->SetActive(false);
        banner->Configure([this] { _activeDropdown = nullptr; });
        _dropdownInstances[banner->DropDownType()] = banner;
    }
}

void DropdownPanel::DestroyDropdowns() {
    for (const auto& [type, banner] : std::exchange(_dropdownInstances, {})) Destroy(banner->GetNode());
}

Dropdown* DropdownPanel::FindDropdown(DropdownType type) const {
    const auto found = _dropdownInstances.find(type);
    return found == _dropdownInstances.end() ? nullptr : found->second.Get();
}

Dropdown* DropdownPanel::GetDropdown(DropdownType type) const {
    if (_isInitialized) return FindDropdown(type);
    EngineLog::Warning("UI", "Trying to get dropdown {0} before panel is initialized. This should not happen!", type);
    return nullptr;
}

void DropdownPanel::QueueDropdown(DropdownType type, Build build) {
    const Dropdown* banner = FindDropdown(type);
    if (AreDropdownsAllowed && banner && banner->ShouldShow()) _dropdownQueue.push_back({type, std::move(build)});
}

void DropdownPanel::QueueText(DropdownType type, const std::string& text) {
    Queue<GenericDropdown>(type, [text](GenericDropdown& banner) { banner.Initialize(text); });
}

void DropdownPanel::HandleUserWarning(const UserWarning& info) {
    const auto* shown = dynamic_cast<UserWarningDropdown*>(_activeDropdown.Get());
    if (shown && shown->Equals(info)) return;
    Queue<UserWarningDropdown>(DropdownType::UserWarningDropdown,
                               [info](UserWarningDropdown& banner) { banner.Initialize(info); });
}

void DropdownPanel::Place(Vector2 offset, float scale) {
    RectTransform::Of(_dropdownRoot)->SetAnchoredPosition(offset);
    _dropdownRoot->SetLocalScale(Vector3(scale));
}

void DropdownPanel::OnUpdate() {
    if (_dropdownQueue.empty() || _activeDropdown) return;
    const QueuedDropdown next = std::move(_dropdownQueue.front());
    _dropdownQueue.pop_front();
    Show(next.Type, next.InitializeDropdown);
}

void DropdownPanel::Show(DropdownType type, const Build& build) {
    Dropdown* banner = FindDropdown(type);
    if (!banner || !banner->ShouldShow()) return;
    if (build) build(*banner);
    const bool isSpecial = banner->Sound() == Dropdown::SoundType::Special;
    if (EventChannel* sound = isSpecial ? _playSpecialDropdownSound : _playNormalDropdownSound) sound->Raise();
    banner->Show();
    _activeDropdown = banner;
}

}  // namespace Quarn::Corvane
