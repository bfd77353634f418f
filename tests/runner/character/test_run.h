#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {

/// The game's runner and camera without a model or a session. Once started, it steps them each frame as a run does.
class TestRun : public Component {
    QUARN_OBJECT(TestRun, Component)

public:
    static TestRun& Create();

    /// From the origin, that many seconds into the speed ramp, and not stumbling.
    void Start(float elapsedRunTime = 0.0f);

    Ref<CharacterInfo> character;
    Ref<CameraController> camera;
    Event<> OnMoved;  ///< Each frame, after the runner and the camera.

protected:
    void OnUpdate() override;

private:
    bool _isStarted = false;
};

/// A runner on an empty floor, at 90 units a second.
class CharacterTest : public EngineTest {
protected:
    CharacterTest();

    /// A box whose origin is the middle of its bottom front edge. Without a type it is a plain wall.
    Node* Obstacle(Vector3 origin, Vector3 size, const std::string& entityType = "Train");
    /// One of the track's own pieces.
    Node* Piece(const std::string& name, Vector3 position);
    /// Takes effect in the second of the two frames that it runs.
    void Swipe(Vector2 pixels);
    void RunTo(float z);
    Vector3 Position() const { return motor.WorldPlacerPosition(); }
    /// Counts the raises of a channel of the run from now on.
    const int& Count(const std::string& channel);

    TestRun& run = TestRun::Create();
    CharacterMotor& motor = *run.character->Motor();
    CharacterStumble& stumble = *run.character->Stumble();
    CharacterMotorConfig& config = *motor.Config();
    std::vector<DeathCause> stumbles;
    std::optional<DeathCause> death;
    Scope scope;
};

}  // namespace Quarn::Corvane
