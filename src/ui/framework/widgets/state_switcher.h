#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Quarn {
class Image;
class RectTransform;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

// The parts of a snapshot. Each is taken from its node by `Save` and put back by `Apply`.

struct TransformState {
    QUARN_VALUE(TransformState)

    void Save(const Node& node);
    void Apply(Node& node) const;

private:
    Vector3 _savedPosition{0.0f};
    Quaternion _savedRotation = Math::Identity;
    Vector3 _savedScale{1.0f};
};

struct RectTransformState {
    QUARN_VALUE(RectTransformState)

    void Save(RectTransform& rect);
    void Apply(RectTransform& rect) const;

private:
    Vector2 _savedAnchorMin{0.5f};
    Vector2 _savedAnchorMax{0.5f};
    Vector3 _savedAnchored3DPosition{0.0f};
    Vector2 _savedSizeDelta{0.0f};
    Vector2 _savedPivot{0.5f};
    Quaternion _savedLocalRotation = Math::Identity;
    Vector3 _savedLocalScale{1.0f};
    int _savedSiblingIndex = 0;
};

struct ImageState {
    QUARN_VALUE(ImageState)

    void Save(const Image& image);
    void Apply(Image& image) const;

private:
    Color _savedColor;
    Ref<Sprite> _savedSprite;
};

/// How one node looks in one state. A part that was not saved, or whose component is gone, is left alone.
struct BaseState {
    QUARN_VALUE(BaseState)

    explicit BaseState(std::string stateID = {}) : _stateID(std::move(stateID)) {}

    const std::string& StateID() const { return _stateID; }
    void Save(const Node& target);
    void Apply(Node& target) const;

private:
    std::string _stateID;
    bool _activeSelf = true;
    std::optional<TransformState> _transformState;  ///< Only for a node without a rectangle.
    std::optional<RectTransformState> _rectTransformState;
    std::optional<ImageState> _imageState;
};

/// Switches several nodes at once between named snapshots. Unknown names and missing snapshots are skipped.
class StateSwitcher : public Component {
    QUARN_OBJECT(StateSwitcher, Component)

public:
    struct State {
        QUARN_VALUE(State)

        std::string StateName;
        std::string StateID;
    };

    struct StateTarget {
        QUARN_VALUE(StateTarget)

        void Apply(std::string_view stateID) const;
        void Save(const std::string& stateID);
        void RemoveState(std::string_view stateID);

        Ref<Node> Target;
        std::vector<BaseState> States;
    };

    const std::vector<State>& States() const { return _states; }
    const std::vector<StateTarget>& Targets() const { return _targets; }
    const std::string& CurrentStateID() const { return _currentStateID; }

    void SwitchState(const std::string& stateName);
    void SwitchStateUsingID(const std::string& stateID);

    /// Adds a state with a fresh id, in which the targets look as they do now.
    void AddState(std::string stateName);
    void SaveState(const State& state);
    void DeleteState(State state);
    void AddTarget(Node* target) { _targets.push_back({target, {}}); }
    void DeleteTarget(const Node* target);
    /// Drops the targets that were destroyed.
    void ValidateTargets() { DeleteTarget(nullptr); }

private:
    std::vector<State> _states;
    std::vector<StateTarget> _targets;
    std::string _currentStateID;
};

}  // namespace Quarn::Corvane
