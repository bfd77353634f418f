#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace Quarn::Corvane::ColorHelper {

inline Color ParseHTMLColor(std::string_view text, Color fallback = Color::White) {
    return Color::Parse(text).value_or(fallback);
}

/// "RRGGBBAA", without a hash.
inline std::string ConvertToHTMLColor(Color color) { return color.ToHtmlRgba(); }

}  // namespace Quarn::Corvane::ColorHelper
