/*
 * Takes a range of seeds from the environment, and points TMPDIR at memory for an object's
 * lifetime.
 */
#include "support/count_seeds.h"

#include <cstdlib>
#include <filesystem>

namespace Quarn {

CountSeeds::CountSeeds(unsigned fewest) : last(fewest) {
    const char* given = std::getenv("CORVANE_COUNT_SEEDS");
    if (!given) return;
    const std::string seeds = given;
    // "7" leaves first as it is and plays 1 to 7; "5-7" plays 5 to 7.
    const size_t dash = seeds.find('-');
    if (dash != std::string::npos) first = static_cast<unsigned>(std::stoul(seeds.substr(0, dash)));
    last = static_cast<unsigned>(std::stoul(dash == std::string::npos ? seeds : seeds.substr(dash + 1)));
}

TemporaryFoldersInMemory::TemporaryFoldersInMemory() {
    // Copied, since a later setenv may invalidate the pointer.
    if (const char* former = std::getenv("TMPDIR")) _former = former;
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
}

TemporaryFoldersInMemory::~TemporaryFoldersInMemory() {
    if (_former) {
        setenv("TMPDIR", _former->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace Quarn
