/*
 * Names the picture sizes that `SocialProvider` maps to pixels.
 */
#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_ENUM(ProfileImageSize, Small, Big);

}  // namespace Quarn::Corvane
