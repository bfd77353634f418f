#include "platform/device_time.h"

#include <sys/timex.h>

namespace Quarn::DeviceTimeChecker {

bool IsDateTimeSetToAuto() {
    timex clockState{};  // With no mode bits set, the call only reads.
    return adjtimex(&clockState) >= 0 && (clockState.status & STA_UNSYNC) == 0;
}

}  // namespace Quarn::DeviceTimeChecker
