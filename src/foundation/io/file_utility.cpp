/*
 * Converts path strings, lists, moves and copies folders, and lays out storage below a parent
 * folder. Listing, moving, copying and deleting go through SystemDirectory::GetWrapper() and
 * SystemFile::GetWrapper(). PathUtility::CombinePaths joins paths for both FileUtility and
 * PersistentDataPathUtility, and its rule that a rooted piece replaces what came before shapes how
 * they treat rooted input. Paths turn into std::string implicitly, which needs a platform whose
 * native path string is std::string, such as Linux.
 */
#include "foundation/io/file_utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <queue>

#include "engine/core/guid.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/io/file_system.h"
#include "foundation/text/strings.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;

const Log& UtilitiesLog() { return AppLegacyLoggers::Instance().Utilities; }

bool IsRooted(const std::string& path) { return fs::path(path).is_absolute(); }

std::string WithSeparators(std::string path, bool fix) {
    return fix ? FileUtility::ConvertSlashesToSystemSeperatorChar(std::move(path)) : path;
}

}  // namespace

namespace FileUtility {

std::string ConvertToPathWithBackSlashes(std::string path) {
    std::ranges::replace(path, '/', '\\');
    return path;
}

std::string ConvertToPathWithForwardSlashes(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

// Acts on the separators the platform knows: on Windows '/' becomes '\', while on POSIX systems a
// backslash is an ordinary character of a file name and stays.
std::string ConvertSlashesToSystemSeperatorChar(std::string path) { return fs::path(std::move(path)).make_preferred(); }

bool IsLocalPath(const std::string& path) {
    // Slashes are unified first so that an address with its slashes turned round, such as
    // 'http:\\host', still counts as remote.
    const std::string address = ConvertToPathWithForwardSlashes(path);
    return !address.starts_with("http://") && !address.starts_with("https://") && !address.starts_with("ftp://");
}

std::string CombinePaths(const std::string& a, const std::string& b, bool fixSeparators) {
    return WithSeparators(PathUtility::CombinePaths({a, b}), fixSeparators);
}

std::string ConvertAbsolutePathToAssetFolderRelativePath(const std::string& absolutePath, bool fixSeparators) {
    if (absolutePath.empty()) return {};
    if (!IsRooted(absolutePath)) {
        UtilitiesLog().WarningFormat(
            "The parsed in path '{0}' is not rooted, a rooted path is expected for this convertion.", absolutePath);
    }
    // A relative path, though warned about, is resolved against the current directory here. The
    // file need not exist. With /work/game as the current directory,
    // /work/game/Data/../Assets/a.png gives Assets/a.png and /work/other/b.png gives
    // ../other/b.png.
    const fs::path full = fs::absolute(absolutePath).lexically_normal();
    return WithSeparators(full.lexically_relative(fs::current_path()), fixSeparators);
}

std::string ConvertAssetFolderRelativePathToAbsolutePath(const std::string& relativePath, bool fixSeparators) {
    if (relativePath.empty()) return {};
    // Neither warning stops the conversion: a rooted path replaces the current directory in
    // CombinePaths and so comes back as itself, and a relative one is joined all the same.
    if (IsRooted(relativePath)) {
        UtilitiesLog().WarningFormat("The parsed in path '{0}' is already rooted.", relativePath);
    } else if (!relativePath.starts_with("Assets")) {
        UtilitiesLog().WarningFormat(
            "The parsed in path '{0}' does not start with 'Assets' which is expected for this path convertion.",
            relativePath);
    }
    return CombinePaths(fs::current_path(), relativePath, fixSeparators);
}

std::vector<std::string> GetFiles(const std::string& directory, const std::string& fileSearchPattern) {
    return GetFiles(SystemDirectory::GetWrapper(), directory, fileSearchPattern);
}

std::vector<std::string> GetFiles(IDirectory& directories, const std::string& directory,
                                  const std::string& fileSearchPattern) {
    std::vector<std::string> files;
    std::queue<std::string> waiting;
    // The subfolders and the files are listed apart, so that a folder whose subfolders cannot be listed still
    // gives its own files.
    const auto logged = [](auto list) {
        try {
            list();
        } catch (const fs::filesystem_error& error) {
            UtilitiesLog().Error(error.what());
        }
    };
    for (waiting.push(directory); !waiting.empty(); waiting.pop()) {
        // The reference survives the pushes below, because the deque behind std::queue keeps
        // references valid when it grows at the end. The folder may be popped only after both
        // listings, which the loop header ensures.
        const std::string& current = waiting.front();
        logged([&] {
            for (std::string& child : directories.GetDirectories(current)) waiting.push(std::move(child));
        });
        logged([&] { std::ranges::move(directories.GetFiles(current, fileSearchPattern), std::back_inserter(files)); });
    }
    return files;
}

std::vector<std::shared_ptr<IFileInfo>> GetAllFilesInDirectoryRecursive(const std::string& path) {
    IDirectory& directories = SystemDirectory::GetWrapper();
    std::vector<std::shared_ptr<IFileInfo>> files;
    if (!directories.Exists(path)) return files;
    // The wrapper does the recursion in one call and nothing is caught, so, unlike in GetFiles
    // above, an exception from the listing reaches the caller.
    for (const std::string& file : directories.GetFiles(path, "*", SearchOption::AllDirectories)) {
        files.push_back(SystemFile::GetWrapper().GetInfo(file));
    }
    return files;
}

void MoveDirectory(const std::string& path, const std::string& newPath) {
    IDirectory& directories = SystemDirectory::GetWrapper();
    // Names that differ at most in case, such as Data/maps and Data/Maps, can mean the same folder
    // to the file system, so they take a detour through a fresh name in the temporary folder.
    if (!IsEqualsIgnoreCasing(path, newPath)) {
        directories.Move(path, newPath);
        return;
    }
    const std::string stopover = fs::temp_directory_path() / Guid::NewGuid().ToCompactString();
    directories.Move(path, stopover);
    try {
        directories.Move(stopover, newPath);
    } catch (const fs::filesystem_error&) {
        // Puts the folder back under its old name before the error is passed on; should this move
        // throw as well, its exception replaces the first.
        directories.Move(stopover, path);
        throw;
    }
}

void DirectoryCopy(const std::string& source, const std::string& destination, bool copySubfolders) {
    IDirectory& directories = SystemDirectory::GetWrapper();
    if (!directories.Exists(source)) {
        throw fs::filesystem_error("Source directory does not exist or could not be found: " + source,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    }
    // Listed before the destination is created, so that a new destination directly inside the
    // source is not among the entries to copy.
    const std::vector<std::string> entries = directories.GetFileSystemEntries(source);
    directories.CreateDirectory(destination);
    for (const fs::path entry : entries) {
        const fs::path target = destination / entry.filename();
        if (directories.Exists(entry)) {
            if (copySubfolders) DirectoryCopy(entry, target, true);
        } else if (entry.extension() != ".meta") {
            SystemFile::GetWrapper().Copy(entry, target);
        }
    }
}

TypeList GetAllDerivedTypes(const TypeInfo& type) { return ReflectionUtils::GetAllDerivedTypes(type, false); }

}  // namespace FileUtility

bool CopyFolderUtility::CopyFolder(const std::string&, const std::string&, CopyMode) { return false; }

bool CopyFolderUtility::CopyFilesInFolder(const std::string&, const std::string&, bool, bool) { return false; }

std::string PathUtility::CombinePaths(std::initializer_list<std::string> paths) {
    fs::path combined;
    for (const std::string& path : paths) {
        // Appending an empty path would add a trailing separator: "a" followed by "" gives a, not
        // a/.
        if (!path.empty()) combined /= path;
    }
    return combined;
}

PersistentDataPathUtility::PersistentDataPathUtility() : _parentPath(Platform::Current().DataFolder()) {}

std::string PersistentDataPathUtility::GetStorageLocationDirectory(const std::string& subfolder) const {
    // A rooted subfolder would replace the parent path when joined. An empty one passes and gives
    // the parent folder itself.
    if (IsRooted(subfolder)) {
        throw std::invalid_argument(fmt::format("The subdirectory must be a relative path. value={}", subfolder));
    }
    return FileUtility::ConvertToPathWithForwardSlashes(PathUtility::CombinePaths({_parentPath, subfolder}));
}

std::string PersistentDataPathUtility::CreateStorageLocation(const std::string& subfolder,
                                                             const std::string& fileName) const {
    // Tested before anything is created, so a refused call leaves no folder behind. The file
    // itself is not created, only its folder.
    if (fileName.empty()) throw std::invalid_argument(fmt::format("The filename must exist. value={}", fileName));
    const std::string directory = GetStorageLocationDirectory(subfolder);
    SystemDirectory::GetWrapper().CreateDirectory(directory);
    return FileUtility::ConvertToPathWithForwardSlashes(PathUtility::CombinePaths({directory, fileName}));
}

bool PersistentDataPathUtility::DeleteStorageLocation(const std::string& subfolder) const {
    const std::string directory = GetStorageLocationDirectory(subfolder);
    if (!SystemDirectory::GetWrapper().Exists(directory)) return false;
    SystemDirectory::GetWrapper().Delete(directory, true);
    return true;
}

}  // namespace Quarn::Corvane
