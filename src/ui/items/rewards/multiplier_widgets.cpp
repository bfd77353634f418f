/*
 * Shows score multipliers as a summed badge, as stars, and as a list with one row for each
 * multiplier. AddedMultiplierWidget keeps the multipliers it was given, so that its tooltip can
 * later pass them to StackedMultiplierListWidget. The list picks a row template by the
 * multiplier's type, and the rows show their value through a badge of their own.
 */
#include "ui/items/rewards/multiplier_widgets.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/text/composite_format.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AddedMultiplierWidget) {
    QUARN_FIELD(_visualRoot);
    QUARN_FIELD(_multiplierText, Required);
    QUARN_FIELD(_multiplierFormat);
    QUARN_FIELD(_minValueForDisplay);
    QUARN_FIELD(_tooltipObject);
    QUARN_FIELD(_tooltipParent);
    QUARN_FIELD(_instantiateTooltip);
    QUARN_METHOD(ShowToolTip);
}

// An item without multipliers gets an empty set, which sums to 0 and also clears what the tooltip
// would list.
void AddedMultiplierWidget::SetItemMultipliers(std::string_view itemId, TemporaryMultiplierType multiplierType) {
    const ScoreMultipliers* multipliers = AppManagers::ScoreMultiplier().GetItemMultipliers(itemId, multiplierType);
    SetMultipliers(multipliers ? *multipliers : ScoreMultipliers());
}

// With values 2 and 3 the badge gets 5, while the tooltip still has both entries.
void AddedMultiplierWidget::SetMultipliers(const ScoreMultipliers& multipliers) {
    _multipliers = multipliers;
    int sum = 0;
    for (const auto& multiplier : multipliers) sum += multiplier->Value;
    SetMultiplier(sum);
}

// With the default minimum of 1, a value of 0 hides the badge and 5 shows "+5". The stored
// multipliers are not touched, so the tooltip goes on listing those of the last SetMultipliers.
void AddedMultiplierWidget::SetMultiplier(int value) {
    if (value < _minValueForDisplay) return Hide();
    if (_visualRoot) _visualRoot->SetActive(true);
    _multiplierText->SetText(AppManagers::Localization().FormatText(_multiplierFormat, ToFormattedNumber(value)));
}

void AddedMultiplierWidget::Hide() {
    if (_visualRoot) _visualRoot->SetActive(false);
}

void AddedMultiplierWidget::ShowToolTip() {
    if (!_tooltipObject) return;
    StackedMultiplierListWidget* list = _tooltipObject;
    // A template is copied anew for each showing, and the previous copy is destroyed first so that
    // copies do not pile up. Otherwise the tooltip object itself is filled and shown.
    if (_instantiateTooltip) {
        if (_tooltipInstance) Destroy(_tooltipInstance->GetNode());
        _tooltipInstance = list = Instantiate(_tooltipObject, _tooltipParent ? _tooltipParent.Get() : GetNode());
    }
    list->SetData(_multipliers);
    // Comes after SetData, which may have switched the list off for an empty set, so the tooltip
    // opens in either case.
    list->GetNode()->SetActive(true);
}

void AddedMultiplierWidget::OnDisable() {
    // Affects only a copy made here; a tooltip object that is used directly keeps its state.
    if (_instantiateTooltip && _tooltipInstance) _tooltipInstance->GetNode()->SetActive(false);
}

QUARN_DESCRIBE(CrewMultiplierWidget) { QUARN_FIELD(_stars); }

void CrewMultiplierWidget::ShowStars(int numStars) {
    // With five stars, 3 lights the first three, 0 or less lights none, and 5 or more lights them
    // all.
    for (int i = 0; i < std::ssize(_stars); ++i) _stars[i]->SetActive(i < numStars);
}

QUARN_DESCRIBE(ScoreMultiplierInfoWidget) { QUARN_FIELD(_multiplier, Required); }

void ScoreMultiplierInfoWidget::SetData(const AddedScoreMultiplier& multiplierObject) {
    _multiplier->SetMultiplier(multiplierObject.Value);
}

QUARN_DESCRIBE(EventScoreMultiplierWidget) {
    QUARN_FIELD(_eventNameLabel, Required);
    QUARN_FIELD(_timeIndicator, Required);
}

void EventScoreMultiplierWidget::SetData(const AddedScoreMultiplier& multiplierObject) {
    ScoreMultiplierInfoWidget::SetData(multiplierObject);
    // The cast to a reference throws for any other type. StackedMultiplierListWidget tests the
    // type before it uses the event template, so the two must stay in step.
    const auto& multiplier = dynamic_cast<const EventScoreMultiplier&>(multiplierObject);
    // The function holds its own copy of the multiplier, so the label can call it after the
    // argument is gone.
    _eventNameLabel->SetText([multiplier] { return multiplier.GetEventName(); });
    _timeIndicator->SetTargetTime(multiplier.GetExpiryDate());
}

QUARN_DESCRIBE(StackedMultiplierListWidget) {
    QUARN_FIELD(_spawner, Required);
    QUARN_FIELD(_baseTemplate);
    QUARN_FIELD(_eventMultiplierTemplate);
    QUARN_FIELD(_deactivateOnEmpty);
}

// Returns the old rows before it adds new ones, so repeated calls do not stack up. A multiplier
// whose template is not set is logged and left out, and the rest still get their rows.
void StackedMultiplierListWidget::SetData(const ScoreMultipliers& multipliers) {
    Cleanup();
    if (_deactivateOnEmpty) GetNode()->SetActive(!multipliers.empty());
    for (const auto& multiplier : multipliers) {
        const bool isOfEvent = dynamic_cast<const EventScoreMultiplier*>(multiplier.get()) != nullptr;
        ScoreMultiplierInfoWidget* original = isOfEvent ? _eventMultiplierTemplate : _baseTemplate;
        if (!original) {
            UILog().ErrorFormat("{0} has no template for a multiplier of the type {1}.", Name(),
                                isOfEvent ? "EventScoreMultiplier" : "AddedScoreMultiplier");
            continue;
        }
        ScoreMultiplierInfoWidget* row = _spawner->Spawn(original);
        row->SetData(*multiplier);
        _instantiatedMultipliers.emplace_back(row->GetNode());
    }
}

void StackedMultiplierListWidget::Cleanup() {
    // The list is emptied before the loop starts, so a second Cleanup finds nothing to return.
    // Rows that no longer exist are skipped.
    for (const Ref<Node>& row : std::exchange(_instantiatedMultipliers, {})) {
        if (row) _spawner->Despawn(row);
    }
}

}  // namespace Quarn::Corvane
