#pragma once

namespace Quarn {

/// Makes the C library give a large block back to the system as soon as it is freed. Called once, at launch.
void ReturnLargeBlocksToSystem();

/// Gives the system back the pages that freed small blocks have left between those still in use, which the C library
/// would otherwise keep for later. It takes a millisecond or two, so it belongs where a long frame goes unseen, such
/// as the end of a run.
void ReturnFreedMemoryToSystem();

}  // namespace Quarn
