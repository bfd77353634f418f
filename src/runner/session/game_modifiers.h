#pragma once

#include <map>

namespace Quarn::Corvane {

enum class ModifierSubType : int32_t;
struct ActiveModifierEntry;
class UpgradesModel;

/// The sum of the player's modifiers of one kind. The input counts only through multipliers: with adders alone, the
/// result is their sum.
class GameModifier {
public:
    void AddFrom(const ActiveModifierEntry& entry);
    /// `global` takes in the modifiers that also hold outside a run.
    float GetModifiedValue(float input, bool global) const;

private:
    float _runAddition = 0.0f;
    float _runMultiplication = 0.0f;
    float _globalAddition = 0.0f;
    float _globalMultiplication = 0.0f;
};

/// The player's active modifiers, combined by kind.
class ActiveGameModifiers {
public:
    void FillWith(const UpgradesModel& upgrades);
    void AddModifier(const ActiveModifierEntry& entry);

    /// The input itself when there is no modifier of that kind.
    float GetModifiedValue(ModifierSubType subType, float input, bool global) const;
    /// Drops the fraction.
    int GetModifiedValue(ModifierSubType subType, int input, bool global) const;

private:
    std::map<ModifierSubType, GameModifier> _activeModifiers;
};

}  // namespace Quarn::Corvane
