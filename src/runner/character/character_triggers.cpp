/*
 * Turns physics overlaps with the runner into enter and exit events for pieces of the track.
 * CharacterTrigger and ProximityTrigger receive the overlaps and filter them by looking for a
 * CharacterMotor on the other collider. ThemedAssetCharacterTrigger has no volume of its own and
 * repeats the entries of a trigger above its asset, while SpeedTrigger listens to a
 * CharacterTrigger and boosts the motor it is handed.
 */
#include "runner/character/character_triggers.h"

#include "engine/reflection/describe.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TriggerBase) {
    QUARN_FIELD(OnCharacterEnter);
    QUARN_FIELD(OnCharacterExit);
}

QUARN_DESCRIBE(CharacterTrigger) {
    QUARN_FIELD(_colliderType);
    QUARN_FIELD(_triggerOnce);
    QUARN_FIELD(_forceComplete);
    QUARN_FIELD(DetectCollisions);
}

BoxCollider* CharacterTrigger::MakeBoxCollider(Node& node, Vector3 size, Vector3 center) {
    node.SetLayer(Layers::CharacterTrigger.Value());
    auto* box = node.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(true);
    return box;
}

void CharacterTrigger::OnCreate() {
    switch (_colliderType) {
        case ColliderType::Custom:
            CheckCustomCollider();
            break;
        case ColliderType::LowCell:
            // The box stands on the node's origin, because MakeCellCollider centres it at half its
            // height. For a cell of height h this one is h/3 tall, centred at h/6.
            MakeCellCollider(WorldConstants::CellHeight / 3.0f);
            break;
        case ColliderType::Default:
            EngineLog::Warning("Runner",
                               "CharacterTrigger {} is puttin a weird collider on itself because it has collider type "
                               "default. Are you SURE you want to do that??",
                               Name());
            MakeCellCollider(WorldConstants::CellHeight);
            break;
    }
}

void CharacterTrigger::MakeCellCollider(float height) {
    MakeBoxCollider(*GetNode(), {WorldConstants::CellWidth, height, WorldConstants::CellDepth},
                    {0.0f, height / 2.0f, WorldConstants::HalfCellDepth});
}

void CharacterTrigger::CheckCustomCollider() {
    // A collider set up by hand may be on another layer, so the layer is corrected here with a
    // warning. A missing collider is only logged, and the trigger then stays without one.
    if (GetNode()->Layer() != Layers::CharacterTrigger.Value()) {
        EngineLog::Warning("Runner", "Changing layer on Character Trigger from {} to CharacterTrigger. GO Name: {}",
                           GetNode()->Layer(), Name());
        GetNode()->SetLayer(Layers::CharacterTrigger.Value());
    }
    if (!GetComponent<Collider>()) EngineLog::Error("Runner", "Missing collider on CharacterTrigger {}", Name());
}

void CharacterTrigger::OnDisable() {
    // Goes through the normal exit path, which raises only while the state is Entered. A runner
    // that has already left causes no second exit.
    if (_forceComplete && _lastCollider) OnTriggerExit(*_lastCollider);
}

void CharacterTrigger::OnTriggerEnter(Collider& other) {
    // The sensors that ride on the runner come in too, and must not take its place as the last collider.
    auto* motor = other.GetComponent<CharacterMotor>();
    if (!motor) return;
    if (_forceComplete) _lastCollider = &other;
    // With `_triggerOnce`, an entry counts only from Ready, and after the exit the state stays
    // Exited until OnEnable resets it.
    if (!DetectCollisions || (_triggerOnce && _state != TriggerState::Ready)) return;
    // Set before the event, so that if a listener disables the trigger, the forced exit in
    // OnDisable still finds it entered.
    _state = TriggerState::Entered;
    OnCharacterEnter.Raise(motor);
}

void CharacterTrigger::OnTriggerExit(Collider& other) {
    auto* motor = other.GetComponent<CharacterMotor>();
    // Requiring Entered means an exit is reported only after a reported entry.
    if (!motor || !DetectCollisions || _state != TriggerState::Entered) return;
    // Leaving Entered before raising keeps a listener that disables the trigger from causing the
    // same exit again through OnDisable.
    _state = _triggerOnce ? TriggerState::Exited : TriggerState::Ready;
    OnCharacterExit.Raise(motor);
}

QUARN_DESCRIBE(ProximityTrigger) { QUARN_FIELD(_distance); }

void ProximityTrigger::OnCreate() {
    // A thin slab centred `_distance` behind the node. With the default of 40 and a depth of 1 it
    // spans 39.5 to 40.5 units back, 200 to either side and 210 up and down.
    CharacterTrigger::MakeBoxCollider(*GetNode(), {kTriggerWidth, kTriggerHeight, kTriggerDepth},
                                      Math::Back * _distance);
}

void ProximityTrigger::OnTriggerEnter(Collider& other) {
    if (auto* motor = other.GetComponent<CharacterMotor>()) OnCharacterEnter.Raise(motor);
}

QUARN_DESCRIBE(ThemedAssetCharacterTrigger) { QUARN_FIELD(_asset); }

void ThemedAssetCharacterTrigger::OnCreate() {
    if (!_asset) {
        EngineLog::Error("Runner", "Missing ThemedAsset reference");
        return;
    }
    _asset->OnAssetSpawned.AddListener(this, &ThemedAssetCharacterTrigger::OnAssetSpawned);
    _asset->OnAssetDespawned.AddListener(this, &ThemedAssetCharacterTrigger::OnAssetDespawned);
}

void ThemedAssetCharacterTrigger::OnAssetSpawned() {
    // The search starts at the asset's parent, so a trigger on the asset's own node is never
    // picked. An asset without a parent gives null and ends in the error below.
    const Node* above = _asset->GetNode()->Parent();
    _trigger = above ? above->GetComponentInParent<TriggerBase>() : nullptr;
    if (_trigger) {
        _trigger->OnCharacterEnter.AddListener(this, &ThemedAssetCharacterTrigger::Relay);
        return;
    }
    const Node* parent = GetNode()->Parent();
    EngineLog::Error("Runner", "ThemedAsset {} is spawned on in a hiearchy that does not have a TriggerBase: Parent={}",
                     Name(), parent ? parent->Name() : "");
}

void ThemedAssetCharacterTrigger::OnAssetDespawned() {
    // Without this, an asset spawned again under another piece would keep repeating the entries of
    // the old trigger. The null check covers a spawn that found none.
    if (_trigger) _trigger->OnCharacterEnter.RemoveListeners(this);
    _trigger = nullptr;
}

void ThemedAssetCharacterTrigger::Relay(CharacterMotor* motor) {
    // The subscription lasts as long as the asset is spawned, even while this node is inactive, so
    // activity is tested at each entry.
    if (GetNode()->ActiveInHierarchy()) OnCharacterEnter.Raise(motor);
}

QUARN_DESCRIBE(SpeedTrigger) {
    QUARN_FIELD(_trigger, Required);
    QUARN_FIELD(_additiveAmount);
    QUARN_FIELD(_multiplerAmount);
}

// How often the boost is given depends on `_trigger`: by default once each time that trigger is
// enabled.
void SpeedTrigger::OnCreate() { _trigger->OnCharacterEnter.AddListener(this, &SpeedTrigger::OnCharacterEnter); }

void SpeedTrigger::OnCharacterEnter(CharacterMotor* motor) { motor->AddSpeedBoost(_additiveAmount, _multiplerAmount); }

}  // namespace Quarn::Corvane
