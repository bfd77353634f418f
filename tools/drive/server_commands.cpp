#include "drive/command.h"
#include "platform/platform.h"
#include "platform/standins/content_host.h"

// What the operator of the stand-in services does between two launches.

namespace Quarn::Corvane {
namespace {

const DriveCommand lifecycle("release-lifecycle NAME",
                             "marks this release on the stand-in content host, such as deprecated or retired",
                             [](Driver&, const DriveArguments& words) {
                                 static constexpr std::string_view Known[] = {"production", "deprecated", "canceled",
                                                                              "retired"};
                                 if (std::ranges::find(Known, words[0]) == std::end(Known))
                                     throw DriveError("a release is production, deprecated, canceled or retired");
                                 ContentHost::SetLifecycle(Platform::Current().ServerFolder(), words[0]);
                             });

}  // namespace
}  // namespace Quarn::Corvane
