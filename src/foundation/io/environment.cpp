/*
 * Reads the process's command line and environment through the proc file system and the C library.
 */
#include "foundation/io/environment.h"

#include <cstdlib>
#include <fstream>

#include "foundation/diagnostics/errors.h"

namespace Quarn::Corvane::EnvironmentUtility {

bool IsBatchMode() {
    std::ifstream commandLine("/proc/self/cmdline");
    // Arguments are separated by null bytes, so one read yields one argument, spaces included. If
    // the file cannot be opened, the loop ends at once and the result is false.
    for (std::string argument; std::getline(commandLine, argument, '\0');) {
        if (argument.find("-batchmode") != argument.npos) return true;
    }
    return false;
}

std::string GetEnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

void SetEnvironmentVariable(const std::string& name, const std::string& value) {
    const int result = value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    if (result != 0) throw EnvironmentException("Cannot set the environment variable '" + name + "'.");
}

}  // namespace Quarn::Corvane::EnvironmentUtility
