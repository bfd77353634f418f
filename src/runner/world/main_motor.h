#pragma once

namespace Quarn::Corvane {

class CharacterMotor;

/// The motor of the scene's runner; null in a world without one.
CharacterMotor* FindMainMotor();

}  // namespace Quarn::Corvane
