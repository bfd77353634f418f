/*
 * Sums the player's active modifiers by subtype and applies those sums to a value. FillWith
 * rebuilds the map from the upgrades model, and each entry adds to one of four sums in its
 * subtype's GameModifier. The GetModifiedValue calls only read the sums, so an upgrade gained
 * later has no effect until the next FillWith or AddModifier.
 */
#include "runner/session/game_modifiers.h"

#include "content/data/product_data.h"
#include "engine/core/math.h"
#include "meta/economy/models/upgrades_model.h"

namespace Quarn::Corvane {

void GameModifier::AddFrom(const ActiveModifierEntry& entry) {
    switch (entry.Type) {
        case ModifierType::RunMultiplier:
            _runMultiplication += entry.Value;
            break;
        case ModifierType::GlobalMultiplier:
            _globalMultiplication += entry.Value;
            break;
        case ModifierType::RunAdder:
            _runAddition += entry.Value;
            break;
        case ModifierType::GlobalAdder:
            _globalAddition += entry.Value;
            break;
    }
}

// Multipliers are added together before they are applied: run multipliers of 1 and 0.5 with a run
// adder of 10 turn 100 into 10 + 1.5 * 100 = 160.
float GameModifier::GetModifiedValue(float input, bool global) const {
    if (!global) return _runAddition + _runMultiplication * input;
    return _globalAddition + _runAddition + (_runMultiplication + _globalMultiplication) * input;
}

void ActiveGameModifiers::FillWith(const UpgradesModel& upgrades) {
    _activeModifiers.clear();
    for (const auto& [id, modifier] : upgrades.ActiveModifiers) AddModifier(modifier.Value);
}

void ActiveGameModifiers::AddModifier(const ActiveModifierEntry& entry) {
    _activeModifiers[entry.SubType].AddFrom(entry);
}

float ActiveGameModifiers::GetModifiedValue(ModifierSubType subType, float input, bool global) const {
    const auto found = _activeModifiers.find(subType);
    return found == _activeModifiers.end() ? input : found->second.GetModifiedValue(input, global);
}

// Returning early spares an unmodified value the trip through float, which holds whole numbers
// exactly only up to 16777216.
int ActiveGameModifiers::GetModifiedValue(ModifierSubType subType, int input, bool global) const {
    if (!_activeModifiers.contains(subType)) return input;
    return Math::TruncateToInt(GetModifiedValue(subType, static_cast<float>(input), global));
}

}  // namespace Quarn::Corvane
