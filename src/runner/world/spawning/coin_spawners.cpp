/*
 * Places coins for running, flying and pogo jumps. A curve turns t into an offset; its spawner
 * spreads coins over it and can give them a repositioner, which asks the curve again when the
 * speed channel is raised. The jetpack spawner takes two calls, one to set the start and one to
 * start a routine that lays coins over many frames, so its stored positions have to move whenever
 * the world does. The pogo spawner lays its whole jump in one call and keeps a list of what it
 * laid.
 */
#include "runner/world/spawning/coin_spawners.h"

#include <unordered_set>

#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/random.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/pickups/pickups.h"
#include "runner/world/game_links.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/spawning/spawn_controller.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Spawning";

// Without a main motor the modifier is 1, which leaves curves at their normal length.
float RunnerSpeedModifier() {
    const CharacterMotor* motor = GameLinks::MainMotor();
    return motor ? motor->SpeedModifier() : 1.0f;
}

}  // namespace

QUARN_DESCRIBE(Curve) {
    QUARN_FIELD(_animationCurve);
    QUARN_FIELD(_zScale);
    QUARN_FIELD(_yScale);
    QUARN_FIELD(_fixedLengthOffset);
}

Vector3 Curve::SpeedScaledPosition(float t, float scaleT, float speedModifier) const {
    const float pivot = CurveScaleStartZ(scaleT);
    // At modifier 1 the pivot cancels out and the result equals the unscaled position. With a
    // z-scale of 40, a fixed length of 10 and the pivot in the middle, the far end lies at 5 + 20
    // = 25; at modifier 1.5 it lies at 5 + 30 = 35, as the fixed part is not multiplied.
    return {0.0f, GetHeighAt(t), pivot + GetZAt(t, _fixedLengthOffset) + (GetZAt(t, _zScale) - pivot) * speedModifier};
}

void Curve::CheckValues() const {
    if (_animationCurve.keys.empty()) EngineLog::Warning(LogTag, "Curve {} has no animation curve set", Name());
    for (const auto& [axis, scale] : {std::pair('y', _yScale), std::pair('z', _zScale)}) {
        if (scale > 0.0f) continue;
        EngineLog::Warning(LogTag, "Curve {} has a {}-scale of zero or less [{}]. That's silly.", Name(), axis, scale);
    }
}

QUARN_DESCRIBE(CurveSpawner) {
    QUARN_FIELD(_curve, Required);
    QUARN_FIELD(_baseNumItems);
    QUARN_FIELD(_scaleWithSpeed);
    QUARN_FIELD(_repositionWithSpeed);
    QUARN_FIELD(_scaleT);
    QUARN_FIELD(_isInAir);
}

int CurveSpawner::NumberOfItems() const {
    if (!_scaleWithSpeed) return _baseNumItems;
    // The half keeps modifier 1 in the middle of a step, so a tiny error in the float cannot cost
    // a coin. With 5 base items, modifier 1 gives floor(4.5) + 1 = 5 and 1.5 gives floor(6.75) + 1
    // = 7.
    return Math::FloorToInt((static_cast<float>(_baseNumItems) - 0.5f) * RunnerSpeedModifier()) + 1;
}

Vector3 CurveSpawner::GetCurvePositionAt(float t) const {
    return _scaleWithSpeed ? _curve->SpeedScaledPosition(t, _scaleT, RunnerSpeedModifier())
                           : _curve->GetRelativePositionAt(t);
}

void CurveSpawner::Spawn(Vector3 position, Node* parent, Component*) {
    const int count = NumberOfItems();
    for (int i = 0; i < count; ++i) {
        // Both ends get a coin: five items take t 0, 0.25, 0.5, 0.75 and 1. A single one goes to
        // the middle, where the division would otherwise be by zero.
        const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        const Node* coin = SpawnItem(position + GetCurvePositionAt(t), parent, i > 0 && _isInAir);
        // A failed spawn ends the whole curve; coins laid before it stay.
        if (!coin) return;
        auto* repositioner =
            _scaleWithSpeed && _repositionWithSpeed ? coin->GetComponent<CurveItemRepositioner>() : nullptr;
        if (repositioner) repositioner->Initialize(this, t);
    }
}

QUARN_DESCRIBE(CurveItemRepositioner) { QUARN_FIELD(_speedChangeEventChannel, Required); }

// Has to run each time the coin is laid, since disabling the coin undoes it. Only t is kept, so a
// speed change alters the spacing of the coins and not their number.
void CurveItemRepositioner::Initialize(CurveSpawner* curveSpawner, float t) {
    _curveSpawner = curveSpawner;
    _t = t;
    _speedChangeEventChannel->AddListener(this, &CurveItemRepositioner::Reposition);
}

void CurveItemRepositioner::OnDisable() {
    // Clearing the spawner first makes a repeated disable, or that of a coin never initialized, do
    // nothing. The listener must go too, or the next speed change would reach for a spawner that
    // is no longer there.
    if (std::exchange(_curveSpawner, nullptr)) _speedChangeEventChannel->RemoveListeners(this);
}

// The offset is measured from the coin's parent.
void CurveItemRepositioner::Reposition() { GetNode()->SetLocalPosition(_curveSpawner->GetCurvePositionAt(_t)); }

QUARN_DESCRIBE(JetpackCoinSpawner) {
    QUARN_FIELD(_spawner, Required);
    QUARN_FIELD(_coinYOffset);
    QUARN_FIELD(_distanceBetweenCoins);
    QUARN_FIELD(_coinsBetweenPathNodes);
    QUARN_FIELD(_debug);
}

void JetpackCoinSpawner::Spawn(Vector3 position, Node*, Component* routineRunner) {
    if (_debug) EngineLog::Info(LogTag, "JetpackCoinSpawner.Spawn");
    // This drops the flight path as well, so a caller has to set the path after this call, not
    // before it.
    Reset();
    _routineRunner = routineRunner;
    _position = position.z;
    _track = 0;
}

void JetpackCoinSpawner::SetTarget(float target, Node* parent) {
    if (_debug) EngineLog::Info(LogTag, "Jetpack coin spawner - SetTarget (spawning coins), target {}", target);
    _coinParent = parent;
    _target = target;
    // A further call replaces the running routine but keeps position and lane, so the path goes on
    // from where it had got to. Whether a parent was given is settled here, because a parent lost
    // later must end the laying and not pass for none wanted.
    _routine.Stop();
    _routine = _routineRunner ? _routineRunner->StartRoutine(LayCoins(parent != nullptr))
                              : StartRoutine(this, LayCoins(parent != nullptr));
}

void JetpackCoinSpawner::Reset() {
    _routine.Stop();
    _spawnedTransforms.clear();
    FlightPath = nullptr;
}

Routine JetpackCoinSpawner::LayCoins(bool needsParent) {
    if (_debug) EngineLog::Info(LogTag, "Spawn internal _position {} target {}", _position, _target);
    const auto hasParent = [this] { return _coinParent && !_coinParent->IsDoomed(); };
    // The target itself gets no coin. The test is made once a round, so the extra coin of a lane
    // change may still land on or beyond the target. The distance between coins must be above zero
    // for the loop to end by itself.
    for (int nodesLeft = _coinsBetweenPathNodes; _position < _target && (!needsParent || hasParent());) {
        LayCoin(static_cast<float>(_track));
        if (--nodesLeft == 0) {
            // With 2 coins between nodes, 30 apart from z 0, coins lie at 0 and 30; a change to
            // lane 1 then adds one at z 60 and x 10, and the next lies at z 90 and x 20.
            ChangeLane();
            nodesLeft = _coinsBetweenPathNodes;
        }
        _position += _distanceBetweenCoins;
        co_await NextFrame();
    }
}

void JetpackCoinSpawner::ChangeLane() {
    const int step = (QuarnRandom ? *QuarnRandom : EngineRandomGen::DefaultRandom()).Range(-1, 2);
    // A step outwards from an outer lane is clamped back to it, and then neither a coin nor
    // distance is added.
    const int lane = Math::Clamp(_track + step, -1, 1);
    if (lane == _track) return;
    _position += _distanceBetweenCoins;
    LayCoin(static_cast<float>(_track + lane) / 2.0f);
    _track = lane;
}

void JetpackCoinSpawner::LayCoin(float lane) {
    const float x = lane * WorldConstants::CellWidth;
    const std::optional<float> height = FlightPath ? FlightPath(x, _position) : FlightHeight;
    // No height leaves a gap here; the callers move on along z all the same.
    if (!height) return;
    _spawner->Spawn({x, *height + _coinYOffset, _position}, _coinParent);
    if (Node* coin = _spawner->SpawnedTransform()) _spawnedTransforms.emplace_back(coin);
}

void JetpackCoinSpawner::WorldReposition(float amount) {
    if (_debug) {
        EngineLog::Info(LogTag, "Jetpack coin spawner world repositions. Number of controlled transforms: {}",
                        _spawnedTransforms.size());
    }
    // Start and target shift together, so a routine under way keeps its remaining length: 1030 to
    // 1200 becomes 30 to 200 after a shift of 1000.
    _position -= amount;
    _target -= amount;
    // A coin that was collected may lie in a chunk by now, and has moved with that; or here again, and is listed twice.
    std::unordered_set<Node*> coins(_spawnedTransforms.begin(), _spawnedTransforms.end());
    for (Node* coin : coins) {
        // With a parent set, only coins still below it are moved; without one, every listed coin
        // that still exists is.
        const bool isOurs = coin && (!_coinParent || coin->Parent() == _coinParent);
        if (isOurs) coin->SetPosition(coin->Position() + Math::Back * amount);
    }
}

QUARN_DESCRIBE(PogostickCoinSpawner) {
    QUARN_FIELD(_coinSpawner, Required);
    QUARN_FIELD(_config, Required);
    QUARN_FIELD(_coinYOffset);
    QUARN_FIELD(_coinZStartOffset);
    QUARN_FIELD(_coinZEndOffset);
    QUARN_FIELD(_coinRows);
    QUARN_FIELD(_powerupZOffset);
}

void PogostickCoinSpawner::Spawn(Vector3 position, Node* parent, Component*) {
    Spawn(position, parent, _config->JumpHeight);
}

void PogostickCoinSpawner::Spawn(Vector3 position, Node* parent, float jumpHeight) {
    // Both steps below append to this list, so it is emptied once, before them.
    _spawnedTransforms.clear();
    LayRows(position.z, parent, jumpHeight);
    LayPowerup(position.z, parent, jumpHeight);
}

Vector3 PogostickCoinSpawner::PositionOnJump(int lane, float t, float z, float jumpHeight) const {
    const float height = _config->JumpHeightCurve.Evaluate(t) * jumpHeight;
    return {static_cast<float>(lane) * WorldConstants::CellWidth, _coinYOffset + height, z};
}

void PogostickCoinSpawner::LayRows(float startZ, Node* parent, float jumpHeight) {
    const float distance = _config->JumpDistance;
    for (int row = 0; row < _coinRows; ++row) {
        // The share never reaches 1, so the last row stops a step short of the end. A distance of
        // 100 with offsets of 10 and four rows gives 10, 30, 50 and 70.
        const float share = static_cast<float>(row) / static_cast<float>(_coinRows);
        const float along = Math::Lerp(_coinZStartOffset, distance - _coinZEndOffset, share);
        for (const int lane : {-1, 0, 1}) {
            // The same distance gives both z and the point on the height curve, which keeps coins
            // on the arc. The jump distance must not be zero.
            _coinSpawner->Spawn(PositionOnJump(lane, along / distance, startZ + along, jumpHeight), parent);
            _spawnedTransforms.emplace_back(_coinSpawner->SpawnedTransform());
        }
    }
}

void PogostickCoinSpawner::LayPowerup(float startZ, Node* parent, float jumpHeight) {
    // Drawn before it is known whether a power-up will be laid, so the random sequence advances by
    // this draw either way.
    const int lane = QuarnRandomContainer::Instance().RandomLaneNumber();
    auto* controller = SystemProvider::GetSystem<SpawnController>();
    const auto spawnData = GameDataManager::Instance().SpawnData();
    const SpawnID* powerup =
        controller && spawnData ? controller->PickSpawnIDFromEntries(spawnData->PogostickSpawnEntries) : nullptr;
    // A power-up can only come from a controller, so past this point the controller is not null
    // either.
    if (!powerup) return;

    const float z = startZ + _config->JumpDistance + _powerupZOffset;
    // The height is that of the jump's end, t 1, even where the offset moves z away from it.
    powerup->Spawner()->Spawn(PositionOnJump(lane, 1.0f, z, jumpHeight), parent);
    _spawnedTransforms.emplace_back(powerup->Spawner()->SpawnedTransform());
    controller->NotifySpawnIDUsed(powerup, z);
}

}  // namespace Quarn::Corvane
