#pragma once

#include "engine/core/color.h"
#include "engine/reflection/enum.h"
#include "engine/scene/component.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class AvailableBoard;
class AvailableCharacter;
class INonConsumableItem;
class RichTextLocalized;
struct CharacterHuntRewardStateInfo;

/// Names the live event that features a character or a board. The label is blank for an item that none features.
class EventNameWidget : public Component {
    QUARN_OBJECT(EventNameWidget, Component)

public:
    QUARN_NESTED_ENUM(NameVisibility, Default, ShowIfNotScoreBonusEvent);

    /// The item may be null.
    void ShowItemEventName(const INonConsumableItem* item);
    void ShowBoardEventName(const AvailableBoard& board);
    void ShowBoardEventName(std::string_view boardId);
    void ShowCharacterEventName(const AvailableCharacter& character);
    void ShowCharacterEventName(std::string_view characterId);

    void UpdateVisibility();
    std::string GetLocalizedEventName() const;

private:
    void ShowEventName(std::string eventId, int grantedMultiplier);

    Ref<RichTextLocalized> _label;
    std::string _defaultScoreBonusEventKey;  ///< For an event without a name that raises the item's multiplier.
    Ref<Node> _eventNameRoot;
    NameVisibility _nameVisibility = NameVisibility::ShowIfNotScoreBonusEvent;

    std::string _eventId;
    bool _isScoreBonusEvent = false;
};

/// The header of a reward of the character hunt: which name was completed.
class CharacterEventRewardInfoWidget : public Component {
    QUARN_OBJECT(CharacterEventRewardInfoWidget, Component)

public:
    void Populate(const CharacterHuntRewardStateInfo& stateInfo);

private:
    Ref<Node> _fallbackTitle;  ///< For a state without a name.
    Ref<Text> _formattedIndexText;
    std::string _indexFormat = "#{0}";
    Color _rewardIndexColor = Color::White;
    Ref<Text> _nameText;
};

}  // namespace Quarn::Corvane
