#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Quarn {
class Material;
class Renderer;
}  // namespace Quarn

namespace Quarn::Corvane {

enum class TeleportEffectState { None, Disappearing, Invisible, Appearing };

/// Swaps the materials of renderers and puts them back.
namespace TeleportEffectHelper {

using Renderers = std::vector<Ref<Renderer>>;
using Slots = std::vector<Ref<Material>>;
using Materials = std::vector<Slots>;  ///< Those of each renderer.

/// Returns what each renderer had; nothing for one that had this material already. Particles and trails keep theirs.
Materials AssignMaterialToAll(const Renderers& renderers, Material* material);
/// Puts them back, unless the two lists differ in length.
void AssignMaterials(const Renderers& renderers, const Materials& materials);
/// The last material serves the remaining slots. Returns what each slot had, or null where that did not change.
Slots ReassignMaterial(Renderer& renderer, const Slots& materials);
void SetEnabled(const Renderers& renderers, bool enabled);

}  // namespace TeleportEffectHelper

/// The materials of a board and its effect, whose texture is a row of colour bands.
class ColorBands {
public:
    /// The offset of the band that was drawn. When that is the current one, it steps on among all but the last band.
    static float OffsetOtherThan(float currentOffset, int drawnBand, int colorCount);

    void Collect(const TeleportEffectHelper::Renderers& board, const TeleportEffectHelper::Renderers& effect,
                 bool offsetInXAxis);
    float Offset() const;
    void SetOffset(float offset);

private:
    std::vector<Ref<Material>> _affectedMaterials;
    int _axis = 0;
};

}  // namespace Quarn::Corvane
