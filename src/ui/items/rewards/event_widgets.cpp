/*
 * Fills two reward labels: the name of the live event behind a board or character, and the header
 * that tells which hunt name was completed. The board and character calls end in ShowEventName,
 * which stores the event id and whether the event raises the score multiplier. The text is worked
 * out when the label calls back into GetLocalizedEventName, so it follows the stored fields and
 * the state of the event at that moment.
 */
#include "ui/items/rewards/event_widgets.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/live_events_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/reward_states.h"

namespace Quarn::Corvane {
namespace {

std::string IdOf(const LiveEventPtr& event) { return event ? event->EventId : std::string(); }

}  // namespace

QUARN_DESCRIBE(EventNameWidget) {
    QUARN_FIELD(_label, Required);
    QUARN_FIELD(_defaultScoreBonusEventKey);
    QUARN_FIELD(_eventNameRoot);
    QUARN_FIELD(_nameVisibility);
}

// Null, or an item of neither type, fails both casts, and the label then keeps what it showed
// before.
void EventNameWidget::ShowItemEventName(const INonConsumableItem* item) {
    if (const auto* board = dynamic_cast<const AvailableBoard*>(item)) ShowBoardEventName(*board);
    if (const auto* character = dynamic_cast<const AvailableCharacter*>(item)) ShowCharacterEventName(*character);
}

void EventNameWidget::ShowBoardEventName(const AvailableBoard& board) {
    const std::string eventId = IdOf(AppManagers::LiveEvents().GetMainEventForBoard(board));
    ShowEventName(eventId, AppManagers::ScoreMultiplier().GetBoardEventMultiplierValue(board.ID(), eventId));
}

// Goes through the overload that accepts null, so a lookup that yields no board needs no check
// here.
void EventNameWidget::ShowBoardEventName(std::string_view boardId) {
    ShowItemEventName(AppManagers::Boards().GetBoard(boardId).get());
}

void EventNameWidget::ShowCharacterEventName(const AvailableCharacter& character) {
    const std::string eventId = IdOf(AppManagers::LiveEvents().GetMainEventForCharacter(character));
    ShowEventName(eventId, AppManagers::ScoreMultiplier().GetCharacterEventMultiplierValue(character.ID(), eventId));
}

void EventNameWidget::ShowCharacterEventName(std::string_view characterId) {
    ShowItemEventName(AppManagers::Characters().GetCharacter(characterId).get());
}

// A multiplier above zero marks a score bonus event. The fields are set before the label gets its
// function, because that function reads them through this widget, which must therefore outlive the
// label's use of it.
void EventNameWidget::ShowEventName(std::string eventId, int grantedMultiplier) {
    _eventId = std::move(eventId);
    _isScoreBonusEvent = grantedMultiplier > 0;
    _label->SetText([this] { return GetLocalizedEventName(); });
    UpdateVisibility();
}

void EventNameWidget::UpdateVisibility() {
    // With ShowIfNotScoreBonusEvent, a granted multiplier of 2 hides the root and 0 shows it;
    // Default shows it in both cases.
    if (_eventNameRoot) _eventNameRoot->SetActive(_nameVisibility == NameVisibility::Default || !_isScoreBonusEvent);
}

std::string EventNameWidget::GetLocalizedEventName() const {
    // A label can outlive its event when the clock moves on; it then says nothing.
    if (_eventId.empty() || !AppManagers::LiveEvents().IsHappening(_eventId)) return {};
    if (std::string name = AppManagers::LiveEvents().GetEventDisplayName(_eventId); !name.empty()) return name;
    // A bonus event without a name of its own falls back on a general text, so only an event
    // without a bonus reaches the error below.
    if (_isScoreBonusEvent) return AppManagers::Localization().GetString(_defaultScoreBonusEventKey);
    UILog().Error("No event name found for " + _eventId + ".");
    return {};
}

QUARN_DESCRIBE(CharacterEventRewardInfoWidget) {
    QUARN_FIELD(_fallbackTitle, Required);
    QUARN_FIELD(_formattedIndexText, Required);
    QUARN_FIELD(_indexFormat);
    QUARN_FIELD(_rewardIndexColor);
    QUARN_FIELD(_nameText, Required);
}

// Sets the three active flags whether or not there is a name, so a reused widget can change from
// one form to the other.
void CharacterEventRewardInfoWidget::Populate(const CharacterHuntRewardStateInfo& stateInfo) {
    const bool hasName = !stateInfo.CharacterName.empty();
    _fallbackTitle->SetActive(!hasName);
    _formattedIndexText->GetNode()->SetActive(hasName);
    _nameText->GetNode()->SetActive(hasName);
    if (!hasName) return;
    // NameIndex counts from zero: index 0 with the format "#{0}" gives "#1", which is coloured
    // first and then placed in the localized sentence.
    const std::string index = UIHelper::ColorText(
        AppManagers::Localization().FormatText(_indexFormat, ToFormattedNumber(stateInfo.NameIndex + 1)),
        _rewardIndexColor);
    _formattedIndexText->SetText(AppManagers::Localization().FormatString("ui.rewardDetails.nameCompleted", index));
    _nameText->SetText(stateInfo.CharacterName);
}

}  // namespace Quarn::Corvane
