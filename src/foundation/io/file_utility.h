#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/reflection/type_search.h"

namespace Quarn::Corvane {

class IDirectory;
class IFileInfo;

namespace FileUtility {

std::string ConvertToPathWithBackSlashes(std::string path);
std::string ConvertToPathWithForwardSlashes(std::string path);
std::string ConvertSlashesToSystemSeperatorChar(std::string path);
/// False for http, https and ftp addresses.
bool IsLocalPath(const std::string& path);
/// A rooted `b` replaces `a`.
std::string CombinePaths(const std::string& a, const std::string& b, bool fixSeparators = true);
/// Relative to the current directory.
std::string ConvertAbsolutePathToAssetFolderRelativePath(const std::string& absolutePath, bool fixSeparators = true);
std::string ConvertAssetFolderRelativePathToAbsolutePath(const std::string& relativePath, bool fixSeparators = true);

/// The matching files at any depth, breadth first. A folder that cannot be listed is logged and skipped.
std::vector<std::string> GetFiles(const std::string& directory, const std::string& fileSearchPattern);
/// The same over another file system.
std::vector<std::string> GetFiles(IDirectory& directories, const std::string& directory,
                                  const std::string& fileSearchPattern);
/// Empty when the folder does not exist.
std::vector<std::shared_ptr<IFileInfo>> GetAllFilesInDirectoryRecursive(const std::string& path);
/// Also manages a change of letter case on a file system that ignores case.
void MoveDirectory(const std::string& path, const std::string& newPath);
/// Leaves out ".meta" files. A file that exists at the destination is an error.
void DirectoryCopy(const std::string& source, const std::string& destination, bool copySubfolders);
/// The strict subclasses among all registered classes.
TypeList GetAllDerivedTypes(const TypeInfo& type);

}  // namespace FileUtility

/// Copying with these modes is not offered in this build: both operations answer false and touch nothing.
/// `FileUtility::DirectoryCopy` copies folders.
namespace CopyFolderUtility {

enum class CopyMode { OverwriteParentAndKeepChildren = 0, OverwriteParentAndChildren = 2 };

bool CopyFolder(const std::string& source, const std::string& destination, CopyMode mode);
bool CopyFilesInFolder(const std::string& source, const std::string& destination, bool overwriteChildFiles,
                       bool showProgressBar = true);

}  // namespace CopyFolderUtility

namespace PathUtility {

/// A rooted piece starts the result again.
std::string CombinePaths(std::initializer_list<std::string> paths);

}  // namespace PathUtility

/// Folders and files below the application's persistent data folder, or below a given one.
class PersistentDataPathUtility {
public:
    PersistentDataPathUtility();
    explicit PersistentDataPathUtility(std::string fullPath) : _parentPath(std::move(fullPath)) {}

    const std::string& ParentPath() const { return _parentPath; }
    /// Throws `std::invalid_argument` for a rooted subfolder.
    std::string GetStorageLocationDirectory(const std::string& subfolder) const;
    /// Creates the subfolder and returns the file's path in it.
    std::string CreateStorageLocation(const std::string& subfolder, const std::string& fileName) const;
    /// False when the subfolder does not exist.
    bool DeleteStorageLocation(const std::string& subfolder) const;

private:
    std::string _parentPath;
};

}  // namespace Quarn::Corvane
