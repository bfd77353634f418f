#pragma once

namespace Quarn::DeviceTimeChecker {

/// Whether the system's clock is kept right by a time service, rather than set by hand.
bool IsDateTimeSetToAuto();

}  // namespace Quarn::DeviceTimeChecker
