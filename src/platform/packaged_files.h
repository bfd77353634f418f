#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/stream.h"

/// The read-only files that ship with the game, by their path below data/. What the build makes lies in the folder
/// "generated" beside that one, and is found by the same paths.
/// A missing file throws FileNotFoundException, an empty path std::invalid_argument.
namespace Quarn::PackagedFiles {

/// The folder "data" beside the program's own folder, unless a ScopedRoot has replaced it.
std::filesystem::path Root();
bool Exists(std::string_view path);
StreamPtr Open(std::string_view path);
std::string ReadAll(std::string_view path);

/// Serves the packaged files from another folder for as long as this object lives.
class ScopedRoot {
public:
    explicit ScopedRoot(std::filesystem::path root);
    ~ScopedRoot();
    ScopedRoot(const ScopedRoot&) = delete;
    ScopedRoot& operator=(const ScopedRoot&) = delete;

private:
    std::filesystem::path _previous;
};

}  // namespace Quarn::PackagedFiles
