#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

// The file system behind interfaces, so that code can be handed a substitute. Text is UTF-8, patterns take * and ?,
// and failures are `std::filesystem::filesystem_error`. The player's own files go through the file storage instead.
namespace Quarn::Corvane {

class IDirectoryInfo;
class IFileInfo;

enum class OpenMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };
enum class SearchOption { TopDirectoryOnly, AllDirectories };
/// Creation times can be read, but this platform cannot set them.
enum class FileTime { Creation, LastAccess, LastWrite };

using OpenFile = std::unique_ptr<std::iostream>;

/// What files and directories have in common, by path.
class IFileSystemEntries {
public:
    virtual ~IFileSystemEntries() = default;

    virtual bool Exists(const std::string& path) = 0;
    /// Fails when the destination exists.
    virtual void Move(const std::string& source, const std::string& destination) = 0;
    virtual DateTime GetTimeUtc(const std::string& path, FileTime which) = 0;
    /// Takes local or universal time.
    virtual void SetTime(const std::string& path, FileTime which, DateTime time) = 0;

    DateTime GetTime(const std::string& path, FileTime which) { return GetTimeUtc(path, which).ToLocalTime(); }
};

class IFile : public IFileSystemEntries {
public:
    virtual std::shared_ptr<IFileInfo> GetInfo(const std::string& fileName) = 0;
    virtual OpenFile Open(const std::string& path, OpenMode mode, FileAccess access = FileAccess::ReadWrite) = 0;
    virtual void Copy(const std::string& source, const std::string& destination, bool overwrite = false) = 0;
    /// A missing file is no error.
    virtual void Delete(const std::string& path) = 0;
    /// Moves `source` over `destination`, whose old content is kept in `backup` unless that is empty.
    virtual void Replace(const std::string& source, const std::string& destination, const std::string& backup) = 0;

    OpenFile Create(const std::string& path) { return Open(path, OpenMode::Create); }
    OpenFile OpenRead(const std::string& path) { return Open(path, OpenMode::Open, FileAccess::Read); }
    OpenFile OpenWrite(const std::string& path) { return Open(path, OpenMode::OpenOrCreate, FileAccess::Write); }
    OpenFile AppendText(const std::string& path) { return Open(path, OpenMode::Append, FileAccess::Write); }

    std::string ReadAllText(const std::string& path);
    std::vector<std::string> ReadAllLines(const std::string& path);
    std::string ReadAllBytes(const std::string& path);
    void WriteAllText(const std::string& path, std::string_view contents);
    void WriteAllLines(const std::string& path, std::span<const std::string> lines);
    void WriteAllBytes(const std::string& path, std::string_view bytes) { WriteAllText(path, bytes); }
    void AppendAllText(const std::string& path, std::string_view contents);
};

class IDirectory : public IFileSystemEntries {
public:
    /// Creates missing parents too.
    virtual std::shared_ptr<IDirectoryInfo> CreateDirectory(const std::string& path) = 0;
    virtual void Delete(const std::string& path, bool recursive = false) = 0;
    /// Null for the root.
    virtual std::shared_ptr<IDirectoryInfo> GetParent(const std::string& path) = 0;
    virtual std::string GetDirectoryRoot(const std::string& path) = 0;
    virtual std::vector<std::string> GetLogicalDrives() = 0;
    virtual std::string GetCurrentDirectory() = 0;
    virtual void SetCurrentDirectory(const std::string& path) = 0;

    /// Listings hold full paths, sorted.
    virtual std::vector<std::string> GetFileSystemEntries(const std::string& path, const std::string& pattern = "*",
                                                          SearchOption option = SearchOption::TopDirectoryOnly) = 0;
    std::vector<std::string> GetDirectories(const std::string& path, const std::string& pattern = "*",
                                            SearchOption option = SearchOption::TopDirectoryOnly);
    std::vector<std::string> GetFiles(const std::string& path, const std::string& pattern = "*",
                                      SearchOption option = SearchOption::TopDirectoryOnly);
};

/// One file or directory. Nothing is cached: every query asks the file system.
class IFileSystemInfo {
public:
    virtual ~IFileSystemInfo() = default;

    virtual std::string FullName() const = 0;
    virtual std::string Name() const = 0;
    /// With its dot.
    virtual std::string Extension() const = 0;
    virtual bool Exists() const = 0;
    /// A directory must be empty.
    virtual void Delete() = 0;
    virtual void MoveTo(const std::string& destination) = 0;
    virtual DateTime GetTimeUtc(FileTime which) const = 0;
    virtual void SetTime(FileTime which, DateTime time) = 0;

    DateTime GetTime(FileTime which) const { return GetTimeUtc(which).ToLocalTime(); }
};

class IFileInfo : public IFileSystemInfo {
public:
    virtual int64_t Length() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetIsReadOnly(bool readOnly) = 0;
    virtual std::shared_ptr<IDirectoryInfo> Directory() const = 0;
    virtual OpenFile Open(OpenMode mode, FileAccess access = FileAccess::ReadWrite) = 0;
    virtual std::shared_ptr<IFileInfo> CopyTo(const std::string& destination, bool overwrite = false) = 0;
    virtual std::shared_ptr<IFileInfo> Replace(const std::string& destination, const std::string& backup) = 0;

    std::string DirectoryName() const;
    OpenFile Create() { return Open(OpenMode::Create); }
    OpenFile OpenRead() { return Open(OpenMode::Open, FileAccess::Read); }
    OpenFile OpenWrite() { return Open(OpenMode::OpenOrCreate, FileAccess::Write); }
    OpenFile AppendText() { return Open(OpenMode::Append, FileAccess::Write); }
};

class IDirectoryInfo : public IFileSystemInfo {
public:
    using IFileSystemInfo::Delete;

    /// Null for the root.
    virtual std::shared_ptr<IDirectoryInfo> Parent() const = 0;
    virtual std::shared_ptr<IDirectoryInfo> Root() const = 0;
    virtual void Create() = 0;
    virtual std::shared_ptr<IDirectoryInfo> CreateSubdirectory(const std::string& path) = 0;
    virtual void Delete(bool recursive) = 0;
    virtual std::vector<std::shared_ptr<IFileSystemInfo>> GetFileSystemInfos(
        const std::string& pattern = "*", SearchOption option = SearchOption::TopDirectoryOnly) const = 0;

    std::vector<std::shared_ptr<IDirectoryInfo>> GetDirectories(
        const std::string& pattern = "*", SearchOption option = SearchOption::TopDirectoryOnly) const;
    std::vector<std::shared_ptr<IFileInfo>> GetFiles(const std::string& pattern = "*",
                                                     SearchOption option = SearchOption::TopDirectoryOnly) const;
};

/// The device's own file system.
namespace SystemFile {
IFile& GetWrapper();
}

namespace SystemDirectory {
IDirectory& GetWrapper();
}

}  // namespace Quarn::Corvane
