#pragma once

#include "engine/scene/component.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn {
class Text;
}

// Badges for what a character or a board adds to the score multiplier.
namespace Quarn::Corvane {

class RichTextLocalized;
class StackedMultiplierListWidget;
class UIElementSpawner;
class UITimeIndicator;

/// The sum of an item's multipliers, such as ui/widgets/added_multiplier. It hides while that is too small.
class AddedMultiplierWidget : public Component {
    QUARN_OBJECT(AddedMultiplierWidget, Component)

public:
    void SetItemMultipliers(std::string_view itemId, TemporaryMultiplierType multiplierType);
    void SetMultipliers(const ScoreMultipliers& multipliers);
    void SetMultiplier(int value);
    void Hide();
    /// Lists the multipliers one by one.
    void ShowToolTip();

protected:
    /// The list goes with its badge, also from the layer in front that it may have moved to.
    void OnDisable() override;

private:
    Ref<Node> _visualRoot;
    Ref<Text> _multiplierText;
    std::string _multiplierFormat = "+{0}";
    int _minValueForDisplay = 1;
    Ref<StackedMultiplierListWidget> _tooltipObject;
    Ref<Node> _tooltipParent;         ///< This widget when it is empty.
    bool _instantiateTooltip = true;  ///< Whether the tooltip object is a template.

    ScoreMultipliers _multipliers;
    Ref<StackedMultiplierListWidget> _tooltipInstance;
};

/// A crew level in stars.
class CrewMultiplierWidget : public Component {
    QUARN_OBJECT(CrewMultiplierWidget, Component)

public:
    void ShowStars(int numStars);

private:
    std::vector<Ref<Node>> _stars;
};

/// A row of the list.
class ScoreMultiplierInfoWidget : public Component {
    QUARN_OBJECT(ScoreMultiplierInfoWidget, Component)

public:
    virtual void SetData(const AddedScoreMultiplier& multiplierObject);

private:
    Ref<AddedMultiplierWidget> _multiplier;
};

/// A row that also names the event behind the multiplier, and the time that is left of it.
class EventScoreMultiplierWidget : public ScoreMultiplierInfoWidget {
    QUARN_OBJECT(EventScoreMultiplierWidget, ScoreMultiplierInfoWidget)

public:
    void SetData(const AddedScoreMultiplier& multiplierObject) override;

private:
    Ref<RichTextLocalized> _eventNameLabel;
    Ref<UITimeIndicator> _timeIndicator;
};

class StackedMultiplierListWidget : public Component {
    QUARN_OBJECT(StackedMultiplierListWidget, Component)

public:
    void SetData(const ScoreMultipliers& multipliers);
    void Cleanup();

private:
    Ref<UIElementSpawner> _spawner;
    Ref<ScoreMultiplierInfoWidget> _baseTemplate;
    Ref<ScoreMultiplierInfoWidget> _eventMultiplierTemplate;
    bool _deactivateOnEmpty = false;

    std::vector<Ref<Node>> _instantiatedMultipliers;
};

}  // namespace Quarn::Corvane
