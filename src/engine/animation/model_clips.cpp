/*
 * Builds an AnimationClip from one of a model's animations. FindModelClip looks the name up and
 * returns the clip from a shared cache if it is already there. Otherwise each channel becomes one
 * or more tracks by way of AddTracks and MakeTrack, and the settings file is applied on top. The
 * clip enters the cache last, keyed by the address of its ModelAnimation.
 */
#include "engine/animation/model_clips.h"

#include <algorithm>
#include <unordered_map>

#include "engine/animation/animation_clip.h"
#include "engine/core/services.h"
#include "engine/render/model_data.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

struct ModelClipCache {
    std::unordered_map<const ModelAnimation*, Ref<AnimationClip>> clips;
};

/// Takes `count` of the channel's floats per key, from `first` on.
AnimationTrack MakeTrack(const ModelChannel& channel, const std::string& node, std::string_view property, int first,
                         int count) {
    AnimationTrack track{AnimatedProperty::Parse(property)};
    track.property.node = node;
    track.isOptional = true;
    for (size_t index = 0; index < channel.times.size(); ++index) {
        AnimationTrack::Key key{.time = channel.times[index], .jumps = channel.stepped};
        // Values lie key after key, `width` floats each: with width 50, float 3 of key 2 is at 2 *
        // 50 + 3 = 103.
        std::copy_n(channel.values.data() + index * channel.width + first, count, &key.value.x);
        // A quaternion and its negative are the same rotation; neighbours must agree to be joined the short way.
        const bool flips = track.property.IsRotation() && index > 0 && glm::dot(key.value, track.keys.back().value) < 0;
        // The previous key may itself have been flipped, so the chosen side carries on along the
        // whole track.
        if (flips) key.value = -key.value;
        track.keys.push_back(key);
    }
    return track;
}

void AddTracks(AnimationClip& clip, const ModelChannel& channel, const std::string& node) {
    using enum ModelChannel::Property;
    if (channel.property == Position) clip.AddTrack(MakeTrack(channel, node, "position", 0, 3));
    if (channel.property == Rotation) clip.AddTrack(MakeTrack(channel, node, "rotation", 0, 4));
    if (channel.property == Scale) clip.AddTrack(MakeTrack(channel, node, "scale", 0, 3));
    if (channel.property != BlendShapeWeights) return;
    // Here the channel's width is the number of shapes, and each gets a track of one float.
    for (int shape = 0; shape < channel.width; ++shape) {
        clip.AddTrack(
            MakeTrack(channel, node, fmt::format("SkinnedMeshRenderer.blendShapeWeights.{}", shape), shape, 1));
    }
}

void ApplySettings(AnimationClip& clip, const Asset& model, const ModelData& data) {
    const Yaml* settings = Resources::LoadYaml(model.AssetId() + "_clips");
    if (!settings) return;
    for (const Yaml::Entry& entry : settings->At("clips").Entries()) {
        // Names are checked for all entries, not just this clip's, so a misspelt one shows up
        // whichever clip is asked for first.
        if (std::ranges::count(data.animations, entry.Name(), &ModelAnimation::name) == 0) {
            entry.key.Fail(fmt::format("{} has no clip \"{}\"", model.AssetId(), entry.Name()));
        }
        if (entry.Name() == clip.Name()) ContentReader().ReadObject(entry.value, clip.GetType(), &clip);
    }
}

}  // namespace

AnimationClip* FindModelClip(const Asset& model, const ModelData& data, std::string_view name) {
    const auto animation = std::ranges::find(data.animations, name, &ModelAnimation::name);
    if (animation == data.animations.end()) return nullptr;
    auto& clips = Service<ModelClipCache>().clips;
    // Looking up a new animation inserts an empty entry, which counts as not made yet and is
    // filled on return.
    if (AnimationClip* known = clips[&*animation]) return known;

    auto* clip = Resources::Create<AnimationClip>(animation->name);
    for (const ModelChannel& channel : animation->channels) AddTracks(*clip, channel, data.nodes.at(channel.node).name);
    ApplySettings(*clip, model, data);
    return clips[&*animation] = clip;
}

}  // namespace Quarn
