/*
 * Implements the file and directory interfaces on std::filesystem, streams and a few POSIX and
 * Linux calls. Two singletons without state, reached through the `GetWrapper` functions, do the
 * work by path; the info objects hold an absolute path and hand most requests back to them. The
 * interfaces' own helpers near the end are built on the virtual calls, so a substitute that
 * supplies those gets the helpers too. Errors from the C calls go through `Fail`, which throws the
 * same exception type as std::filesystem.
 */
#include "foundation/io/file_system.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/text/strings.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;

constexpr int NanosecondsPerTick = 100;

// The generic category lets a caller compare the code with `std::errc` values.
[[noreturn]] void Fail(const char* operation, const fs::path& path, int error) {
    throw fs::filesystem_error(operation, path, std::error_code(error, std::generic_category()));
}

/// Absolute, without dot segments or a trailing slash.
fs::path FullPath(const fs::path& path) {
    // Works on the text alone, so the path need not exist: `/a/b/../c/` becomes `/a/c/`, which has
    // no filename, and then `/a/c`. For `/` the parent is `/` again.
    const fs::path full = fs::absolute(path).lexically_normal();
    return full.has_filename() ? full : full.parent_path();
}

// Flushing here brings a late write error, such as a full disk, to light; the stream's destructor
// would swallow it.
void WriteAndFlush(std::iostream& stream, std::string_view contents, const std::string& path) {
    if (!stream.write(contents.data(), std::ssize(contents)).flush()) Fail("Cannot write", path, errno);
}

template <class Info>
std::vector<std::shared_ptr<Info>> OfType(const std::vector<std::shared_ptr<IFileSystemInfo>>& entries) {
    std::vector<std::shared_ptr<Info>> matching;
    for (const auto& entry : entries) {
        if (auto info = std::dynamic_pointer_cast<Info>(entry)) matching.push_back(std::move(info));
    }
    return matching;
}

/// The operations that `IFile` and `IDirectory` share.
template <class Interface>
class SystemEntries : public Interface {
public:
    void Move(const std::string& source, const std::string& destination) override {
        // A POSIX rename can silently replace an existing file, so the destination is checked
        // first.
        if (fs::exists(destination)) Fail("Cannot move", destination, EEXIST);
        std::error_code error;
        fs::rename(source, destination, error);
        // A rename cannot cross file systems. The fallback copies the whole tree, keeping symbolic
        // links as links, and removes the source only after the copy has succeeded, since a failed
        // copy throws.
        if (error == std::errc::cross_device_link) {
            fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            fs::remove_all(source);
        } else if (error) {
            Fail("Cannot move", source, error.value());
        }
    }

    DateTime GetTimeUtc(const std::string& path, FileTime which) override {
        struct statx status{};
        if (statx(AT_FDCWD, path.c_str(), 0, STATX_ATIME | STATX_MTIME | STATX_BTIME, &status) != 0) {
            Fail("Cannot read the times", path, errno);
        }
        statx_timestamp time = which == FileTime::LastAccess ? status.stx_atime : status.stx_mtime;
        // Not every file system records a creation time. The mask tells whether it was filled in;
        // if not, the time of the last write stands in for it.
        if (which == FileTime::Creation && (status.stx_mask & STATX_BTIME)) time = status.stx_btime;
        return DateTime::FromUnixSeconds(time.tv_sec).AddTicks(time.tv_nsec / NanosecondsPerTick);
    }

    void SetTime(const std::string& path, FileTime which, DateTime time) override {
        if (which == FileTime::Creation) Fail("Cannot set the creation time", path, ENOTSUP);
        const DateTime utc = time.ToUniversalTime();
        // Splits the time into whole seconds and the rest in nanoseconds: a rest of 1,234,567
        // ticks becomes 123,456,700.
        const timespec changed{utc.ToUnixSeconds(), utc.Ticks() % TimeSpan::TicksPerSecond * NanosecondsPerTick};
        // `utimensat` takes both times at once; `UTIME_OMIT` leaves the other one as it is.
        const timespec kept{0, UTIME_OMIT};
        const bool isAccess = which == FileTime::LastAccess;
        const timespec times[] = {isAccess ? changed : kept, isAccess ? kept : changed};
        if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) Fail("Cannot set the time", path, errno);
    }
};

/// The operations that `IFileInfo` and `IDirectoryInfo` share.
template <class Interface>
class SystemFileSystemInfo : public Interface {
public:
    // The path is made absolute once, so a later change of the current directory does not alter
    // what this object refers to. `_entries` is a reference to one of the singletons, not owned.
    SystemFileSystemInfo(IFileSystemEntries& entries, const fs::path& path)
        : _entries(entries), _path(FullPath(path)) {}

    std::string FullName() const override { return _path; }
    std::string Name() const override { return _path.filename(); }
    std::string Extension() const override { return _path.extension(); }
    bool Exists() const override { return _entries.Exists(_path); }
    DateTime GetTimeUtc(FileTime which) const override { return _entries.GetTimeUtc(_path, which); }
    void SetTime(FileTime which, DateTime time) override { _entries.SetTime(_path, which, time); }

    void MoveTo(const std::string& destination) override {
        _entries.Move(_path, destination);
        // Follows the entry to its new place. If the move throws, the old path is kept.
        _path = FullPath(destination);
    }

protected:
    IFileSystemEntries& _entries;
    fs::path _path;
};

class SystemFileInfo final : public SystemFileSystemInfo<IFileInfo> {
public:
    // `Files` is static, so it can be called here before the base class is constructed.
    explicit SystemFileInfo(const fs::path& path) : SystemFileSystemInfo(Files(), path) {}

    void Delete() override { Files().Delete(_path); }
    int64_t Length() const override { return static_cast<int64_t>(fs::file_size(_path)); }
    std::shared_ptr<IDirectoryInfo> Directory() const override {
        return SystemDirectory::GetWrapper().GetParent(_path);
    }
    OpenFile Open(OpenMode mode, FileAccess access) override { return Files().Open(_path, mode, access); }

    bool IsReadOnly() const override {
        // Looks at the owner's write bit alone, the same bit that `SetIsReadOnly` changes. Group
        // and other permissions play no part.
        return (fs::status(_path).permissions() & fs::perms::owner_write) == fs::perms::none;
    }

    void SetIsReadOnly(bool readOnly) override {
        fs::permissions(_path, fs::perms::owner_write, readOnly ? fs::perm_options::remove : fs::perm_options::add);
    }

    std::shared_ptr<IFileInfo> CopyTo(const std::string& destination, bool overwrite) override {
        Files().Copy(_path, destination, overwrite);
        return Files().GetInfo(destination);
    }

    std::shared_ptr<IFileInfo> Replace(const std::string& destination, const std::string& backup) override {
        // Unlike `MoveTo`, this leaves `_path` at the source, so the returned object is the one
        // that names the replaced file.
        Files().Replace(_path, destination, backup);
        return Files().GetInfo(destination);
    }

private:
    static IFile& Files() { return SystemFile::GetWrapper(); }
};

class SystemDirectoryInfo final : public SystemFileSystemInfo<IDirectoryInfo> {
public:
    explicit SystemDirectoryInfo(const fs::path& path) : SystemFileSystemInfo(Directories(), path) {}

    // Not recursive, so a directory with content makes it throw.
    void Delete() override { Delete(false); }
    void Delete(bool recursive) override { Directories().Delete(_path, recursive); }
    void Create() override { Directories().CreateDirectory(_path); }
    std::shared_ptr<IDirectoryInfo> Parent() const override { return Directories().GetParent(_path); }

    std::shared_ptr<IDirectoryInfo> Root() const override {
        return std::make_shared<SystemDirectoryInfo>(_path.root_path());
    }

    std::shared_ptr<IDirectoryInfo> CreateSubdirectory(const std::string& path) override {
        return Directories().CreateDirectory(_path / path);
    }

    std::vector<std::shared_ptr<IFileSystemInfo>> GetFileSystemInfos(const std::string& pattern,
                                                                     SearchOption option) const override {
        std::vector<std::shared_ptr<IFileSystemInfo>> infos;
        for (const std::string& entry : Directories().GetFileSystemEntries(_path, pattern, option)) {
            // Whatever is not a directory is wrapped as a file, including a symbolic link whose
            // target is gone.
            if (Directories().Exists(entry)) {
                infos.push_back(std::make_shared<SystemDirectoryInfo>(entry));
            } else {
                infos.push_back(std::make_shared<SystemFileInfo>(entry));
            }
        }
        return infos;
    }

private:
    static IDirectory& Directories() { return SystemDirectory::GetWrapper(); }
};

class SystemFiles final : public SystemEntries<IFile> {
public:
    // True for regular files, not directories. The error code overload turns a failed lookup into
    // false instead of an exception.
    bool Exists(const std::string& path) override {
        std::error_code ignored;
        return fs::is_regular_file(path, ignored);
    }

    std::shared_ptr<IFileInfo> GetInfo(const std::string& fileName) override {
        return std::make_shared<SystemFileInfo>(fileName);
    }

    OpenFile Open(const std::string& path, OpenMode mode, FileAccess access) override {
        // The stream flags cannot express these modes by themselves, so existence is tested first.
        // A directory counts as missing here and gives ENOENT under `Open`.
        const bool exists = Exists(path);
        if (exists && mode == OpenMode::CreateNew) Fail("Cannot create", path, EEXIST);
        if (!exists && (mode == OpenMode::Open || mode == OpenMode::Truncate)) Fail("Cannot open", path, ENOENT);

        // Reading is enabled even for write access, because opening with `out` alone would empty
        // an existing file.
        std::ios::openmode flags = std::ios::binary | std::ios::in;
        if (access != FileAccess::Read) flags |= std::ios::out;
        if (mode == OpenMode::Append) {
            flags |= std::ios::app;
        } else if (!exists || mode == OpenMode::Create || mode == OpenMode::Truncate) {
            // Truncation also creates a missing file, which `in` with `out` would not do; it
            // requires `out`, so that is added even for read access. `OpenOrCreate` thus makes a
            // new file when there is none but keeps the content of an existing one.
            flags |= std::ios::out | std::ios::trunc;
        }
        auto stream = std::make_unique<std::fstream>(path, flags);
        if (!stream->is_open()) Fail("Cannot open", path, errno);
        return stream;
    }

    void Copy(const std::string& source, const std::string& destination, bool overwrite) override {
        // Without overwriting, an existing destination makes the copy throw.
        fs::copy_file(source, destination, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
    }

    void Delete(const std::string& path) override {
        // `fs::remove` would also delete an empty directory, so directories are refused first.
        if (fs::is_directory(path)) Fail("Cannot delete", path, EISDIR);
        fs::remove(path);
    }

    void Replace(const std::string& source, const std::string& destination, const std::string& backup) override {
        if (!Exists(destination)) Fail("Cannot replace", destination, ENOENT);
        // The backup is a copy made before the rename, so the destination stays in place until the
        // rename replaces it. If the copy fails, nothing has been replaced. An older backup is
        // overwritten.
        if (!backup.empty()) Copy(destination, backup, true);
        fs::rename(source, destination);
    }
};

class SystemDirectories final : public SystemEntries<IDirectory> {
public:
    bool Exists(const std::string& path) override {
        std::error_code ignored;
        return fs::is_directory(path, ignored);
    }

    std::shared_ptr<IDirectoryInfo> CreateDirectory(const std::string& path) override {
        // A directory that exists already is no error.
        fs::create_directories(path);
        return std::make_shared<SystemDirectoryInfo>(path);
    }

    void Delete(const std::string& path, bool recursive) override {
        // Also turns away a path that names a file, which the calls below would delete.
        if (!Exists(path)) Fail("Cannot delete", path, ENOENT);
        if (recursive) {
            fs::remove_all(path);
        } else {
            fs::remove(path);
        }
    }

    std::shared_ptr<IDirectoryInfo> GetParent(const std::string& path) override {
        // Dropping the trailing slash matters: the parent of `/a/b/` taken as written would be
        // `/a/b`, not `/a`.
        const fs::path full = FullPath(path);
        return full == full.root_path() ? nullptr : std::make_shared<SystemDirectoryInfo>(full.parent_path());
    }

    std::string GetDirectoryRoot(const std::string& path) override { return FullPath(path).root_path(); }
    std::vector<std::string> GetLogicalDrives() override { return {"/"}; }
    std::string GetCurrentDirectory() override { return fs::current_path(); }
    void SetCurrentDirectory(const std::string& path) override { fs::current_path(path); }

    std::vector<std::string> GetFileSystemEntries(const std::string& path, const std::string& pattern,
                                                  SearchOption option) override {
        std::vector<std::string> entries;
        for (fs::recursive_directory_iterator entry(path), end; entry != end; ++entry) {
            // Must come before the increment, which is what descends into a subdirectory.
            if (option == SearchOption::TopDirectoryOnly) entry.disable_recursion_pending();
            // The pattern is held against the name alone, not the path, and directories that fail
            // it are still searched. With no flags set, `*` matches names with a leading dot too.
            if (fnmatch(pattern.c_str(), entry->path().filename().c_str(), 0) == 0) entries.push_back(entry->path());
        }
        // Directory iteration has no defined order.
        std::ranges::sort(entries);
        return entries;
    }
};

}  // namespace

std::string IFile::ReadAllText(const std::string& path) {
    // The UTF-8 byte order mark is three bytes long and not part of the text.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    const std::string text = ReadAllBytes(path);
    return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

std::vector<std::string> IFile::ReadAllLines(const std::string& path) {
    std::vector<std::string> lines = StringUtility::SplitStringOnNewlines(ReadAllText(path));
    // A newline at the end of the text leaves an empty last piece, which is not a line. Only one
    // is dropped, so blank lines before it stay. `back` relies on the split returning at least one
    // piece.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string IFile::ReadAllBytes(const std::string& path) {
    // The temporary stream lives until the string is built; the empty braces are the end-of-stream
    // iterator.
    return {std::istreambuf_iterator<char>(*OpenRead(path)), {}};
}

void IFile::WriteAllText(const std::string& path, std::string_view contents) {
    WriteAndFlush(*Create(path), contents, path);
}

void IFile::WriteAllLines(const std::string& path, std::span<const std::string> lines) {
    std::string text;
    // The last line gets a newline as well, which `ReadAllLines` takes off again.
    for (const std::string& line : lines) text.append(line).append("\n");
    WriteAllText(path, text);
}

void IFile::AppendAllText(const std::string& path, std::string_view contents) {
    WriteAndFlush(*AppendText(path), contents, path);
}

std::vector<std::string> IDirectory::GetDirectories(const std::string& path, const std::string& pattern,
                                                    SearchOption option) {
    std::vector<std::string> entries = GetFileSystemEntries(path, pattern, option);
    // `Exists` on a directory interface is true just for directories, so it serves as the filter
    // here and, reversed, in `GetFiles`.
    std::erase_if(entries, [this](const std::string& entry) { return !Exists(entry); });
    return entries;
}

std::vector<std::string> IDirectory::GetFiles(const std::string& path, const std::string& pattern,
                                              SearchOption option) {
    std::vector<std::string> entries = GetFileSystemEntries(path, pattern, option);
    std::erase_if(entries, [this](const std::string& entry) { return Exists(entry); });
    return entries;
}

std::string IFileInfo::DirectoryName() const { return Directory()->FullName(); }

std::vector<std::shared_ptr<IDirectoryInfo>> IDirectoryInfo::GetDirectories(const std::string& pattern,
                                                                            SearchOption option) const {
    return OfType<IDirectoryInfo>(GetFileSystemInfos(pattern, option));
}

std::vector<std::shared_ptr<IFileInfo>> IDirectoryInfo::GetFiles(const std::string& pattern,
                                                                 SearchOption option) const {
    return OfType<IFileInfo>(GetFileSystemInfos(pattern, option));
}

IFile& SystemFile::GetWrapper() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static SystemFiles instance;
    return instance;
}

IDirectory& SystemDirectory::GetWrapper() {
    static SystemDirectories instance;
    return instance;
}

}  // namespace Quarn::Corvane
