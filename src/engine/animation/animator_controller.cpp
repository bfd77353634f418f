/*
 * Fills an animator's graph from a content file and decides which clips its states play.
 * Parameters from four keys share one list and layers are left to `AnimatorLayerReader`, while
 * names are looked up by hash. `AnimationClips` passes the clip of each state through
 * `Substitute`, where an override controller exchanges clips by name on top of what its base
 * controller answers. Its replacements are collected while reading and checked in `OnLoaded`.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/animation/animator_layer_reader.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

// Compares hashes, not texts, and gives the first match, or -1 if there is none.
template <class Item>
int IndexOfName(const std::vector<Item>& items, AnimatorId name) {
    const auto found = std::ranges::find(items, name.hash, &Item::nameHash);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

/// Reads a list of names, or a map from name to starting value.
void ReadParameters(AnimatorGraph& graph, AnimatorParameterType type, const Yaml& declarations) {
    const auto declare = [&](const Yaml& name, double value) {
        // All four kinds are in one list, so a trigger and a bool cannot share a name either.
        if (graph.FindParameter(name.AsString()) >= 0)
            name.Fail(fmt::format("a second parameter \"{}\"", name.AsString()));
        graph.parameters.push_back({name.AsString(), AnimatorId(name.AsString()).hash, type, value});
    };
    // A single name may stand without a list, as in "triggers: Jump".
    if (declarations.IsScalar()) return declare(declarations, 0.0);
    if (!declarations.IsMap()) {
        for (const Yaml& name : declarations.Items()) declare(name, 0.0);
        return;
    }
    for (const Yaml::Entry& entry : declarations.Entries()) {
        // A bool is written as true or false and stored as 1 or 0, since the graph keeps all
        // starting values as doubles.
        declare(entry.key, type == AnimatorParameterType::Bool ? entry.value.AsBool() : entry.value.AsDouble());
    }
}

}  // namespace

// Groups are entries of the same list, and each must come before its members, so the walk upwards
// only lowers the index. If 3 is in 1 and 1 is in 0, then 3 is within 0; asked about 2, the walk
// goes from 3 to 1, stops below 2 and answers no. A state counts as within itself.
bool AnimatorGraph::Layer::IsWithin(int state, int group) const {
    while (state > group) state = states[state].group;
    return state == group;
}

int AnimatorGraph::Layer::FindState(AnimatorId name) const { return IndexOfName(states, name); }

int AnimatorGraph::FindParameter(AnimatorId name) const { return IndexOfName(parameters, name); }

QUARN_DESCRIBE(StateBehaviour) {}

QUARN_DESCRIBE(AnimatorController) {
    QUARN_FIELD(_model);
    using enum AnimatorParameterType;
    for (const auto& [key, kind] :
         {std::pair{"triggers", Trigger}, {"bools", Bool}, {"ints", Int}, {"floats", Float}}) {
        // The kind is captured by value because the function is called after this loop has moved
        // on.
        type.Key(key, [kind](AnimatorController& controller, const Yaml& declarations, ContentReader&) {
            ReadParameters(controller._graph, kind, declarations);
        });
    }
    type.Key("layers", [](AnimatorController& controller, const Yaml& layers, ContentReader& reader) {
        for (const Yaml::Entry& layer : layers.Entries()) AnimatorLayerReader(controller, reader).Read(layer);
    });
}

std::vector<AnimationClip*> AnimatorController::AnimationClips() const {
    std::vector<AnimationClip*> clips;
    for (const AnimatorGraph::Layer& layer : Graph().layers) {
        for (const AnimatorGraph::State& state : layer.states) {
            for (AnimationClip* named : state.clips) {
                AnimationClip* clip = Substitute(named);
                // Compared after the substitution, so two clips replaced by the same one are
                // listed once. A state whose clip comes out as null adds nothing.
                if (clip && std::ranges::count(clips, clip) == 0) clips.push_back(clip);
            }
        }
    }
    return clips;
}

AnimationClip* AnimatorController::ReadClip(const Yaml& clip, ContentReader& reader, const std::string& name) const {
    // A map is a clip written in place; it is created under the given name and filled from the
    // map.
    if (clip.IsMap()) {
        auto* written = Resources::Create<AnimationClip>(name);
        reader.ReadObject(clip, written->GetType(), written);
        return written;
    }
    const std::string& id = clip.AsString();
    if (id.empty()) clip.Fail("expected a clip");
    // With the model "hero.glb", "Run" is read as "hero.glb#Run". An id with a slash or "#"
    // already says where it is and is read unchanged, as is every id when no model is set.
    const bool isInModel = !_model.empty() && id.find_first_of("/#") == id.npos;
    return reader.Read<Ref<AnimationClip>>(isInModel ? clip.WithText(_model + "#" + id) : clip);
}

QUARN_DESCRIBE(AnimatorOverrideController) {
    QUARN_FIELD(_controller, Required);
    type.Key("clips", [](AnimatorOverrideController& controller, const Yaml& clips, ContentReader& reader) {
        for (const Yaml::Entry& entry : clips.Entries()) {
            AnimationClip* clip = controller.ReadClip(entry.value, reader, entry.Name());
            // The location is kept so that `OnLoaded` can say where a name that matches nothing
            // was written.
            controller._replacements.push_back({entry.Name(), clip, entry.key.Location()});
        }
    });
}

void AnimatorOverrideController::OnLoaded() {
    if (!_controller) return;
    // These are the clips after the base's own replacements, the same ones that `Substitute`
    // compares with.
    const std::vector<AnimationClip*> clips = _controller->AnimationClips();
    for (const Replacement& replacement : _replacements) {
        if (std::ranges::count(clips, replacement.clipName, &AnimationClip::Name) > 0) continue;
        throw ContentError(fmt::format("{}: {} plays no clip \"{}\"", replacement.location, _controller->Name(),
                                       replacement.clipName));
    }
}

AnimationClip* AnimatorOverrideController::Substitute(AnimationClip* clip) const {
    // The base goes first, so overrides can be stacked: if it turns "Run" into a clip named
    // "Sprint", the replacement here has to name "Sprint".
    clip = _controller->Substitute(clip);
    if (!clip) return nullptr;
    const auto found = std::ranges::find(_replacements, clip->Name(), &Replacement::clipName);
    return found != _replacements.end() ? found->clip.Get() : clip;
}

}  // namespace Quarn
