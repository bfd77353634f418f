#pragma once

#include <string>

namespace Quarn::Corvane {

/// Script lines that close the dialog in which the stand-in of a sign-in says what it is, as a player does.
inline const std::string CloseSignInNotice = "wait-for 90_Dialog\nwait 0.6\ntap Positive\nwait-gone 90_Dialog\n";

}  // namespace Quarn::Corvane
