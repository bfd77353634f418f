#pragma once

#include <string_view>

namespace Quarn {

class AnimationClip;
class Asset;
struct ModelData;

/// The clip for one of a model's animations, made on first use; null when it has none of that name. Its tracks find
/// their nodes by name. Settings such as `loop` come from the plain data file "<model id>_clips" (docs/animation.md).
AnimationClip* FindModelClip(const Asset& model, const ModelData& data, std::string_view name);

}  // namespace Quarn
