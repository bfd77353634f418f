/*
 * Names the kinds of connection that the network checks report.
 */
#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_ENUM(NetworkStatus, Invalid = -1, NoConnection = 0, ConnectedToWIFI = 1, ConnectedToData = 2);

}  // namespace Quarn::Corvane
