#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Quarn {
class Node;
}

namespace Quarn::Corvane {

/// A node of the interface that is on the screen.
struct ScreenElement {
    Node* node = nullptr;
    Vector2 position{0.0f};  ///< The middle of its visible part, in pixels from the lower left.
    std::string text;
    std::vector<std::string> englishTexts;  ///< What it may say in English, when the game speaks another language.
    bool isButton = false;
};

/// What a player sees of the interface in this frame.
class ScreenView {
public:
    ScreenView();

    /// Back to front.
    const std::vector<ScreenElement>& Elements() const { return _elements; }
    /// Front to back, by a node's name, "Ancestor/Name", or a label's text in any case, also in English.
    std::vector<const ScreenElement*> Find(const std::string& name) const;
    /// Why a touch at the element's place would not reach it; empty when it would.
    std::optional<std::string> Obstacle(const ScreenElement& element) const;

private:
    std::vector<ScreenElement> _elements;
};

}  // namespace Quarn::Corvane
