/*
 * Declares the reader that builds a layer in `_layer` and hands it to the controller's graph when
 * it is complete. `Read` moves that layer out, so a reader serves for one layer.
 */
#pragma once

#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/resources/content_reader.h"

namespace Quarn {

/// Reads one entry of a controller's `layers` and adds it to the controller.
class AnimatorLayerReader {
public:
    // Binds to the controller's private graph as its friend. Parameters must already be in there,
    // since the layers look them up by name.
    AnimatorLayerReader(AnimatorController& controller, ContentReader& reader)
        : _controller(controller), _graph(controller._graph), _reader(reader) {}

    void Read(const Yaml::Entry& layer);

private:
    void DeclareState(const Yaml::Entry& entry, int group);
    void ReadStateKey(AnimatorGraph::State& state, const Yaml::Entry& entry);
    // This and the next two return false for a key they do not know, which lets `ReadStateKey` try
    // another.
    bool ReadLayerKey(const Yaml::Entry& entry);
    bool ReadGroupKey(AnimatorGraph::State& group, const Yaml::Entry& entry);
    bool ReadMotionKey(AnimatorGraph::State& state, const Yaml::Entry& entry);
    void CheckBlend(AnimatorGraph::State& state, const Yaml& place) const;
    std::vector<AnimatorGraph::Transition> ReadTransitions(const Yaml& lines) const;
    AnimatorGraph::Transition ReadTransition(const Yaml& line) const;
    int ReadParameter(const Yaml& name) const;

    AnimatorController& _controller;
    AnimatorGraph& _graph;
    ContentReader& _reader;
    AnimatorGraph::Layer _layer;
    std::vector<const Yaml*> _sources;  ///< Of each state.
    float _defaultFade = 0.0f;
};

}  // namespace Quarn
