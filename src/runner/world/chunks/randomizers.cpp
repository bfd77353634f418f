/*
 * Components that vary a chunk or themed piece each time it is used. Initialize comes first and,
 * in the randomizers that show and hide nodes, hides what they control; ApplyRandomizer then
 * decides visibility, lane, mirroring or pose. The child randomizers choose from the list that
 * ChildRandomizer::Initialize captured, so they have nothing to work on before it has run.
 * ThemedAssetRandomizerController drives the randomizers beneath a themed piece whenever its asset
 * spawns, and hands them the engine's random.
 */
#include "runner/world/chunks/randomizers.h"

#include "app/app_managers.h"
#include "app/data_protection.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "foundation/math/random.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

namespace {

// Reaches the components of this one node, not those of its descendants.
void TellMirrored(const Node& node) {
    for (Component* component : node.Components()) {
        if (auto* mirrorable = dynamic_cast<IMirrorableCallback*>(component)) mirrorable->MirrorCallback();
    }
}

void SetLocalX(Node& node, float x) { node.SetLocalPosition({x, node.LocalPosition().y, node.LocalPosition().z}); }

// Each axis lies between minus and plus its range. The numbers come from the global Random, so a
// caller's QuarnRandom does not advance.
Vector3 Jitter(Vector3 range) {
    const float x = Random::Range(-range.x, range.x);
    const float y = Random::Range(-range.y, range.y);
    const float z = Random::Range(-range.z, range.z);
    return {x, y, z};
}

}  // namespace

QUARN_DESCRIBE(ChunkRandomizer) {}

QUARN_DESCRIBE(ActivationRandomizer) { QUARN_FIELD(_activationProbability); }

void ActivationRandomizer::Initialize() { GetNode()->SetActive(false); }

// The comparison is strict, so a probability of 0 keeps the node hidden even on a draw of 0.
void ActivationRandomizer::ApplyRandomizer(QuarnRandom& random) {
    GetNode()->SetActive(random.Value() < _activationProbability);
}

QUARN_DESCRIBE_VALUE(GroupActivationRandomizer::Group) {
    QUARN_FIELD(Weight);
    QUARN_FIELD(SceneObjects);
}

QUARN_DESCRIBE(GroupActivationRandomizer) { QUARN_FIELD(_groups); }

void GroupActivationRandomizer::ApplyRandomizer(QuarnRandom& random) { ShowOnly(random.WeightedIndex(_groups)); }

// Initialize passes -1, which matches no group and hides them all. With three groups and index 1,
// the nodes of groups 0 and 2 go off and those of group 1 go on. A node listed in several groups
// keeps the state set by the last of them.
void GroupActivationRandomizer::ShowOnly(int groupIndex) {
    for (int i = 0; i < std::ssize(_groups); ++i) {
        for (Node* node : _groups[i].SceneObjects) node->SetActive(i == groupIndex);
    }
}

QUARN_DESCRIBE(MirrorRandomizer) {
    QUARN_FIELD(_mirrorProbability);
    QUARN_FIELD(_inheritParentMirroring);
}

// When it inherits, it draws no number and reads the parent's flag as it stands, so the parent has
// to be applied first for both to agree.
void MirrorRandomizer::ApplyRandomizer(QuarnRandom& random) {
    const bool inherits = _inheritParentMirroring && GetNode()->Parent();
    const bool wanted = inherits ? IsParentMirrored() : random.Value() <= _mirrorProbability;
    // Mirroring negates the current positions, so doing it again in the same state would undo it.
    // The flag survives from one use to the next, as the positions do.
    if (wanted == _mirrored) return;

    _mirrored = wanted;
    TellMirrored(*GetNode());
    for (Node* child : GetNode()->Children()) {
        const auto* wide = child->GetComponent<ICellMirrorable>();
        // The origin of a wide child marks one edge, so a negated x alone would land it too far
        // right. Two cells wide at x = 0, it covers lanes 0 and 1; it moves to minus one cell and
        // covers lanes -1 and 0. Mirroring again brings it back to 0.
        const int extraLanes = wide ? wide->MirrorCellWidth() - 1 : 0;
        TellMirrored(*child);
        SetLocalX(*child, -child->LocalPosition().x - extraLanes * WorldConstants::CellWidth);
    }
}

// Needs a parent node, which ApplyRandomizer has checked. The search starts there so that it
// cannot find this randomizer itself.
bool MirrorRandomizer::IsParentMirrored() const {
    if (const auto* parent = GetNode()->Parent()->GetComponentInParent<MirrorRandomizer>()) return parent->_mirrored;
    EngineLog::Warning("MirrorRandomizer",
                       "MirrorRandomizer on {} is set to inherit mirroring from parent, but no parent MirrorRandomizer "
                       "script found! Defaulting to not-mirror",
                       NameInChunk());
    return false;
}

// Climbs until it reaches the chunk's node or the root, whose name comes first. For a randomizer
// on C, below B, below chunk A, the result is "A/B/" followed by Name().
std::string MirrorRandomizer::NameInChunk() const {
    std::string path = Name();
    for (const Node* node = GetNode(); node->Parent() && !node->GetComponent<Chunk>(); node = node->Parent()) {
        path.insert(0, node->Parent()->Name() + "/");
    }
    return path;
}

QUARN_DESCRIBE(ChildRandomizer) {}

void ChildRandomizer::Initialize() {
    // Replaces the list instead of appending, so repeated initialization adds no duplicates.
    // Children added later are left alone until the next one.
    _children.assign(GetNode()->Children().begin(), GetNode()->Children().end());
    for (Node* child : _children) child->SetActive(false);
}

QUARN_DESCRIBE(NonCoppaOnlyChildRandomizer) {}

// Ignores the random source, so the player's age cannot shift what later randomizers draw.
void NonCoppaOnlyChildRandomizer::ApplyRandomizer(QuarnRandom&) {
    for (Node* child : _children) child->SetActive(AppManagers::DataProtection().IsOfSafeAge());
}

QUARN_DESCRIBE(RandomChildRandomizer) { QUARN_FIELD(_activationProbability); }

void RandomChildRandomizer::ApplyRandomizer(QuarnRandom& random) {
    if (_children.empty()) return;
    const bool showsOne = random.Value() <= _activationProbability;
    // Picked even if nothing will be shown, so the draws do not depend on the first result.
    const Node* picked = random.RandomElement(_children);
    for (Node* child : _children) child->SetActive(showsOne && child == picked);
}

QUARN_DESCRIBE_VALUE(WeightedChildRandomizer::WeightedChild) {
    QUARN_FIELD(SceneObject, Required);
    QUARN_FIELD(Weight);
}

QUARN_DESCRIBE(WeightedChildRandomizer) {
    QUARN_FIELD(_activationProbability);
    QUARN_FIELD(_children);
}

void WeightedChildRandomizer::Initialize() {
    // Hides the direct children, listed or not. ApplyRandomizer touches only listed nodes, so an
    // unlisted child stays hidden.
    for (Node* child : GetNode()->Children()) child->SetActive(false);
}

void WeightedChildRandomizer::ApplyRandomizer(QuarnRandom& random) {
    if (_children.empty()) return;
    // Clears the choice of the previous use, which also makes the early return below mean that
    // none is shown.
    for (const WeightedChild& child : _children) child.SceneObject->SetActive(false);
    if (random.Value() > _activationProbability) return;
    if (Node* picked = random.WeightedElement(_children).SceneObject) picked->SetActive(true);
}

QUARN_DESCRIBE(RandomLane) {
    QUARN_FIELD(_left);
    QUARN_FIELD(_middle);
    QUARN_FIELD(_right);
}

// Packs the allowed lanes at the front and picks among the first count entries. Without the middle
// lane the array is {-1, 1, 0} with count 2, so the leftover 0 cannot be chosen. With no lane
// allowed the node stays where it is.
void RandomLane::ApplyRandomizer(QuarnRandom& random) {
    std::array<int, 3> lanes{};
    size_t count = 0;
    if (_left) lanes[count++] = -1;
    if (_middle) lanes[count++] = 0;
    if (_right) lanes[count++] = 1;
    if (count == 0) return;
    SetLocalX(*GetNode(), random.RandomElement(std::span(lanes.data(), count)) * WorldConstants::CellWidth);
}

QUARN_DESCRIBE(TransformRandomizer) {
    QUARN_FIELD(_offsetJitter);
    QUARN_FIELD(_rotationJitter);
}

void TransformRandomizer::Initialize() {
    // A piece is initialized at every placement, which gives only its root a fresh pose. Below the root, recording
    // again would add each jitter to the last.
    if (_hasInitialPose && !GetComponent<ThemedAsset>()) return;
    _hasInitialPose = true;
    _initialLocalPosition = GetNode()->LocalPosition();
    _initialLocalRotation = GetNode()->LocalRotation();
}

// Starts from the recorded pose, not the current one, so repeated use does not drift: with a
// recorded x of 2 and a range of 0.5, x stays between 1.5 and 2.5.
void TransformRandomizer::ApplyRandomizer(QuarnRandom&) {
    GetNode()->SetLocalPosition(_initialLocalPosition + Jitter(_offsetJitter));
    GetNode()->SetLocalRotation(_initialLocalRotation * Math::FromEuler(Jitter(_rotationJitter)));
}

QUARN_DESCRIBE(ThemedAssetRandomizerController) {}

// Needs a ThemedAsset on the same node. The randomizers are collected once, so any added later are
// not applied.
void ThemedAssetRandomizerController::OnCreate() {
    const std::vector<ChunkRandomizer*> found = GetComponentsInChildren<ChunkRandomizer>(true);
    _randomizers.assign(found.begin(), found.end());
    GetComponent<ThemedAsset>()->OnAssetSpawned.AddListener(this, &ThemedAssetRandomizerController::Apply);
    for (ChunkRandomizer* randomizer : _randomizers) randomizer->Initialize();
}

void ThemedAssetRandomizerController::Apply() {
    for (ChunkRandomizer* randomizer : _randomizers) randomizer->ApplyRandomizer(EngineRandomGen::DefaultRandom());
}

}  // namespace Quarn::Corvane
