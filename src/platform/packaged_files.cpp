/*
 * Maps package paths to real files below a replaceable root. Exists, Open and ReadAll share one
 * lookup, so they agree on which file a path means.
 */
#include "platform/packaged_files.h"

#include <stdexcept>
#include <utility>

#include "platform/files.h"

namespace Quarn::PackagedFiles {
namespace {

namespace fs = std::filesystem;

fs::path& CurrentRoot() {
    // A program at /opt/game/bin/run gets /opt/game/data.
    static fs::path root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    return root;
}

/// Paths can come from downloaded manifests, so none may lead out of the package.
fs::path Resolve(std::string_view path) {
    if (path.empty()) throw std::invalid_argument("Empty path");
    // Dropping the root turns /a/b into a/b. Normalizing moves an escape to the front: a/../../b
    // becomes ../b and is refused, while a/../b is just b.
    const fs::path relative = fs::path(path).relative_path().lexically_normal();
    if (!relative.empty() && *relative.begin() == "..") throw FileNotFoundException(path);
    const fs::path authored = CurrentRoot() / relative;
    if (Files::Exists(authored)) return authored;
    const fs::path generated = CurrentRoot().parent_path() / "generated" / relative;
    return Files::Exists(generated) ? generated : authored;
}

}  // namespace

fs::path Root() { return CurrentRoot(); }

bool Exists(std::string_view path) {
    try {
        return Files::Exists(Resolve(path));
    } catch (const FileNotFoundException&) {
        return false;
    }
}

StreamPtr Open(std::string_view path) { return std::make_shared<FileStream>(Resolve(path)); }
std::string ReadAll(std::string_view path) { return Files::ReadAll(Resolve(path)); }

// Nested scopes must end in reverse order, since each puts back the root it found.
ScopedRoot::ScopedRoot(fs::path root) : _previous(std::exchange(CurrentRoot(), std::move(root))) {}
ScopedRoot::~ScopedRoot() { CurrentRoot() = std::move(_previous); }

}  // namespace Quarn::PackagedFiles
