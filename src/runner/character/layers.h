#pragma once

#include "engine/scene/layers.h"

namespace Quarn::Corvane {

/// The layers that the game's code names. It stands in for the engine's class of the same name.
class Layers : public Quarn::Layers {
public:
    /// A layer by name, looked up on first use.
    class Layer {
    public:
        constexpr explicit Layer(std::string_view name) : _name(name) {}

        /// -1 while the game's data has no such layer.
        int Value() const {
            if (_index == -1) _index = IndexOf(_name);
            return _index;
        }
        LayerMask Mask() const { return LayerMask::OfLayer(Value()); }

    private:
        std::string_view _name;
        mutable int _index = -1;
    };

    static inline const Layer CharacterNoCollision{"CharacterNoCollision"};
    static inline const Layer Character{"Character"};
    static inline const Layer CharacterTrigger{"CharacterTrigger"};
    static inline const Layer Environment{"Environment"};
    static inline const Layer EnvironmentTrigger{"EnvironmentTrigger"};
    static inline const Layer Entity{"Entity"};
    static inline const Layer EntityTrigger{"EntityTrigger"};
    static inline const Layer LanePushTrigger{"LanePushTrigger"};
    static inline const Layer Default{"Default"};
    static inline const Layer UI{"UI"};
    static inline const Layer UI3D{"3DUI"};
    static inline const Layer UI3DOrtho{"3DUIOrtho"};
    static inline const Layer Ground{"Ground"};
    static inline const Layer UpperFloor{"UpperFloor"};
    static inline const Layer Pickup{"Pickup"};
};

}  // namespace Quarn::Corvane
