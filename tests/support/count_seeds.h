#pragma once

#include <optional>
#include <string>

namespace Quarn {

/// The seeds that a random test of the shared counts plays: 1 to `fewest`, or those that CORVANE_COUNT_SEEDS names, a
/// last seed or FIRST-LAST.
struct CountSeeds {
    explicit CountSeeds(unsigned fewest);

    unsigned first = 1;
    unsigned last = 1;
};

/// While it lives, temporary folders are made in memory where the machine has it: the hundreds of installations of a
/// random test would otherwise wait on the disk for most of their time.
class TemporaryFoldersInMemory {
public:
    TemporaryFoldersInMemory();
    ~TemporaryFoldersInMemory();
    TemporaryFoldersInMemory(const TemporaryFoldersInMemory&) = delete;
    TemporaryFoldersInMemory& operator=(const TemporaryFoldersInMemory&) = delete;

private:
    std::optional<std::string> _former;
};

}  // namespace Quarn
