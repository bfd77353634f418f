/*
 * Raises the game's link event with the URL from the script, then runs one frame before the script
 * goes on.
 */
#include "drive/command.h"
#include "engine/core/services.h"
#include "platform/deep_links.h"

namespace Quarn::Corvane {
namespace {

const DriveCommand openLink("open-link URL", "follows a link into the running game",
                            [](Driver& driver, const DriveArguments& words) {
                                Service<DeepLinks>().OnActivated.RaiseGuarded(words[0]);
                                driver.Step(1);
                            });

}  // namespace
}  // namespace Quarn::Corvane
