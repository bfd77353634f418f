/*
 * Turns the YAML of one layer into the flat list of states that the animator runs. `Read` declares
 * the names of all states first, then reads the keys of each and checks its blend, and at last
 * moves the finished layer into the graph. `_sources` runs parallel to the list of states and
 * links the two passes. Mistakes are reported through `Fail` on the piece of YAML at fault.
 */
#include "engine/animation/animator_layer_reader.h"

#include <algorithm>
#include <span>
#include <sstream>

namespace Quarn {
namespace {

using Test = AnimatorGraph::Condition::Test;

// For a single value the span points at `yaml` itself, which must therefore outlive it.
std::span<const Yaml> OneOrMany(const Yaml& yaml) {
    return yaml.IsList() || yaml.IsNull() ? std::span(yaml.Items()) : std::span(&yaml, 1);
}

/// The words of a line, each with the line's place in its file.
class Words {
public:
    // Holds one word of lookahead in `_next`. An empty one means the end, as reading from the
    // stream yields no empty words.
    explicit Words(const Yaml& line) : _line(line), _rest(line.AsString()) { Advance(); }

    bool AtEnd() const { return _next.empty(); }
    bool Accept(std::string_view word) {
        if (_next != word) return false;
        Advance();
        return true;
    }
    Yaml Take() {
        if (AtEnd()) _line.Fail(fmt::format("\"{}\" ends too soon", _line.AsString()));
        Yaml word = _line.WithText(_next);
        Advance();
        return word;
    }

private:
    void Advance() {
        // At the end of the line a failed read can leave the old word in place, so it has to be
        // cleared.
        if (!(_rest >> _next)) _next.clear();
    }

    const Yaml& _line;
    std::istringstream _rest;
    std::string _next;
};

// Words are compared whole, so "<" does not match "<=", and a sign needs spaces around it.
std::optional<Test> AcceptComparison(Words& words) {
    constexpr std::pair<std::string_view, Test> comparisons[] = {
        {"==", Test::Equals},      {"!=", Test::NotEqual}, {"<", Test::Less},
        {"<=", Test::LessOrEqual}, {">", Test::Greater},   {">=", Test::GreaterOrEqual},
    };
    for (const auto& [sign, test] : comparisons) {
        if (words.Accept(sign)) return test;
    }
    return std::nullopt;
}

}  // namespace

void AnimatorLayerReader::Read(const Yaml::Entry& layer) {
    _layer.name = layer.Name();
    // Must be known before any transition is read, since `ReadTransition` starts from it.
    if (const Yaml* fade = layer.value.Find("fade")) _defaultFade = fade->AsFloat();
    if (!layer.value.Find("states")) layer.key.Fail("a layer needs states");
    // All names come first, since a transition may lead to a later state.
    DeclareState(layer, -1);

    for (size_t index = 0; index < _sources.size(); ++index) {
        // The reference stays valid because no state is added after `DeclareState`.
        AnimatorGraph::State& state = _layer.states[index];
        const Yaml& source = *_sources[index];
        // A plain value in place of keys is the state's one clip.
        if (source.IsScalar()) {
            state.clips = {_controller.ReadClip(source, _reader, state.name)};
        } else {
            for (const Yaml::Entry& entry : source.Entries()) ReadStateKey(state, entry);
        }
        CheckBlend(state, source);
    }
    // A later layer replaces an earlier one of the same name and goes to the end, so the indices
    // of the layers between them shift.
    std::erase_if(_graph.layers, [&](const AnimatorGraph::Layer& earlier) { return earlier.name == _layer.name; });
    _graph.layers.push_back(std::move(_layer));
}

// Puts a group before its members, depth first. A layer with idle and a group move of walk and run
// gives 0 for the layer, 1 idle, 2 move, 3 walk and 4 run, with the groups -1, 0, 0, 2 and 2.
// `AnimatorLayer` relies on the first member standing right after its group. Names must be unique
// across the whole layer, as transitions give no path.
void AnimatorLayerReader::DeclareState(const Yaml::Entry& entry, int group) {
    if (_layer.FindState(entry.Name()) >= 0) entry.key.Fail(fmt::format("a second state \"{}\"", entry.Name()));
    const Yaml* members = entry.value.Find("states");
    // An index rather than a reference, because declaring the members can reallocate the list.
    const auto index = static_cast<int>(_layer.states.size());
    const int nameHash = group < 0 ? 0 : AnimatorId(entry.Name()).hash;
    _layer.states.push_back({entry.Name(), nameHash, group, members != nullptr});
    _sources.push_back(&entry.value);
    if (!members) return;
    if (members->Entries().empty()) entry.key.Fail("a group needs a state");
    for (const Yaml::Entry& member : members->Entries()) DeclareState(member, index);
}

void AnimatorLayerReader::ReadStateKey(AnimatorGraph::State& state, const Yaml::Entry& entry) {
    const bool isLayer = state.group < 0;
    if (entry.Name() == (isLayer ? "any" : "to")) {
        state.transitions = ReadTransitions(entry.value);
    } else if (entry.Name() == "behaviours") {
        for (const Yaml& behaviour : OneOrMany(entry.value)) {
            const auto prototype = _reader.Read<Ref<StateBehaviour>>(behaviour);
            if (!prototype) behaviour.Fail("expected a behaviour");
            // Each mention adds its own prototype, so two states with the same behaviour do not
            // share an index.
            state.behaviours.push_back(static_cast<int>(_graph.behaviours.size()));
            _graph.behaviours.push_back(prototype);
        }
    } else if (!(isLayer && ReadLayerKey(entry)) &&
               !(state.isGroup ? ReadGroupKey(state, entry) : ReadMotionKey(state, entry))) {
        // The layer's root is a group too, so it takes layer keys and group keys. The readers
        // return false for a key that is not theirs, and it ends up here.
        entry.key.Fail(fmt::format("unknown key \"{}\" in {}", entry.Name(), state.name));
    }
}

bool AnimatorLayerReader::ReadLayerKey(const Yaml::Entry& entry) {
    if (entry.Name() == "weight") {
        _layer.weight = entry.value.AsFloat();
    } else if (entry.Name() == "mask") {
        _reader.Read(entry.value, _layer.mask);
    } else {
        // `Read` has already used the fade, so here it is just accepted.
        return entry.Name() == "fade";
    }
    return true;
}

bool AnimatorLayerReader::ReadGroupKey(AnimatorGraph::State& group, const Yaml::Entry& entry) {
    // `DeclareState` has already handled the members.
    if (entry.Name() != "entry") return entry.Name() == "states";
    group.entries = ReadTransitions(entry.value);
    // `group` must be an element of `_layer.states`, or this subtraction has no meaning.
    const auto index = static_cast<int>(&group - _layer.states.data());
    for (const AnimatorGraph::Transition& transition : group.entries) {
        // Direct members only. `EnterGroups` goes down one level per entry, and a deeper target
        // would skip the enter hooks of the groups between.
        if (_layer.states[transition.target].group != index)
            entry.key.Fail("an entry must lead to a state of its group");
    }
    return true;
}

bool AnimatorLayerReader::ReadMotionKey(AnimatorGraph::State& state, const Yaml::Entry& entry) {
    const std::string& key = entry.Name();
    if (key == "clip" || key == "clips") {
        for (const Yaml& clip : OneOrMany(entry.value))
            state.clips.push_back(_controller.ReadClip(clip, _reader, state.name));
    } else if (key == "blend") {
        state.blendParameter = ReadParameter(entry.value);
    } else if (key == "thresholds") {
        _reader.Read(entry.value, state.thresholds);
    } else if (key == "length") {
        state.emptyLength = entry.value.AsFloat();
    } else if (key == "speed") {
        // A number and a parameter may stand together, and `InfoOf` multiplies them. Of several
        // numbers the last one counts.
        for (const Yaml& factor : OneOrMany(entry.value)) {
            if (factor.IsNumber()) state.speed = factor.AsFloat();
            if (!factor.IsNumber()) state.speedParameter = ReadParameter(factor);
        }
    } else {
        return false;
    }
    return true;
}

// Establishes what `BlendOf` needs: as many thresholds as clips, in order. Without any, three
// clips get 0, 1 and 2. Equal neighbours pass, but thresholds on a state without clips fail.
void AnimatorLayerReader::CheckBlend(AnimatorGraph::State& state, const Yaml& place) const {
    if (state.clips.size() > 1 && state.blendParameter < 0) place.Fail("several clips need a `blend` parameter");
    if (state.thresholds.empty()) {
        for (size_t index = 0; index < state.clips.size(); ++index)
            state.thresholds.push_back(static_cast<float>(index));
    }
    if (state.thresholds.size() != state.clips.size() || !std::ranges::is_sorted(state.thresholds)) {
        place.Fail("there must be one threshold per clip, rising");
    }
}

// Keeps the order of the lines, which matters because the first transition that fits is taken.
std::vector<AnimatorGraph::Transition> AnimatorLayerReader::ReadTransitions(const Yaml& lines) const {
    std::vector<AnimatorGraph::Transition> transitions;
    for (const Yaml& line : OneOrMany(lines)) transitions.push_back(ReadTransition(line));
    return transitions;
}

// A line such as "run if speed > 0.5 and not hurt fade 0.2" gives two conditions, speed greater
// than 0.5 and hurt equal to 0, and a fade of 0.2 seconds. The word "from" sets the offset in the
// target, not the state to leave.
AnimatorGraph::Transition AnimatorLayerReader::ReadTransition(const Yaml& line) const {
    Words words(line);
    const std::string target = words.Take().AsString();
    AnimatorGraph::Transition transition{.target = _layer.FindState(target), .fade = _defaultFade};
    if (transition.target < 0) line.Fail(fmt::format("the layer {} has no state \"{}\"", _layer.name, target));

    while (!words.AtEnd()) {
        if (words.Accept(transition.conditions.empty() ? "if" : "and")) {
            // A bare name holds when its value is not 0, and "not" turns that round. After "not"
            // no comparison is read, so a sign there is an error.
            const Test truth = words.Accept("not") ? Test::Equals : Test::NotEqual;
            const int parameter = ReadParameter(words.Take());
            const std::optional<Test> comparison = truth == Test::NotEqual ? AcceptComparison(words) : std::nullopt;
            transition.conditions.push_back(
                {parameter, comparison.value_or(truth), comparison ? words.Take().AsFloat() : 0});
        } else if (words.Accept("at")) {
            transition.exitTime = words.Take().AsFloat();
        } else if (words.Accept("fade")) {
            transition.fade = words.Take().AsFloat();
        } else if (words.Accept("from")) {
            transition.offset = words.Take().AsFloat();
        } else {
            line.Fail(fmt::format("expected if, and, at, fade or from, not \"{}\"", words.Take().AsString()));
        }
    }
    // With neither a condition nor a time the transition would be due at once, so it waits for the
    // end of one pass.
    if (transition.conditions.empty() && !transition.exitTime) transition.exitTime = 1.0f;
    return transition;
}

int AnimatorLayerReader::ReadParameter(const Yaml& name) const {
    const int parameter = _graph.FindParameter(name.AsString());
    if (parameter < 0) name.Fail(fmt::format("no parameter \"{}\" is declared above the layers", name.AsString()));
    return parameter;
}

}  // namespace Quarn
