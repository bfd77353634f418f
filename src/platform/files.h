#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stream.h"

namespace Quarn {

/// A failure of the file system.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file, or a folder on the way to it, does not exist.
class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(const std::filesystem::path& path);

    const std::string& FileName() const { return _fileName; }

private:
    std::string _fileName;
};

/// A mode that writes never writes through a link: a symbolic or hard link in the file's place is replaced by a new
/// file, and what it pointed at is left as it was.
enum class FileMode {
    Read,
    Create,         ///< Creates or truncates.
    CreatePrivate,  ///< The same, readable by the owner only.
    Append,         ///< Creates, or writes on at the end; never truncates.
};

/// An open file. Unbuffered, so a write that returns has reached the operating system.
class FileStream : public Stream {
public:
    explicit FileStream(std::filesystem::path path, FileMode mode = FileMode::Read);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(std::span<char> buffer) override;
    void Write(std::string_view bytes) override;
    int64_t Length() const override;
    int64_t Position() const override;
    void Seek(int64_t position) override;

    /// Returns once the bytes written are on the disk.
    void FlushToDisk();
    /// Takes the file's advisory lock until the stream closes; false when someone else holds it.
    bool TryLock();
    /// Whether the path still names this file, which it does not once the file or its folder was deleted.
    bool IsNamedBy(const std::filesystem::path& path) const;

private:
    std::filesystem::path _path;
    int _descriptor;
};

/// Whole-file operations. All may run on any thread, and throw IOException.
namespace Files {

/// True for a file, false for a folder.
bool Exists(const std::filesystem::path& path);
std::string ReadAll(const std::filesystem::path& path);
/// Creates missing folders. A kill or a full disk leaves the old or the new content, never a mix.
void WriteAtomically(const std::filesystem::path& path, std::string_view bytes, FileMode mode = FileMode::Create);
/// Renames a flushed file over the target in one step that survives a power cut.
void Replace(const std::filesystem::path& source, const std::filesystem::path& target);
/// A missing file is no error.
void Delete(const std::filesystem::path& path);
/// Creates the folder and its missing parents.
void CreateFolder(const std::filesystem::path& folder);
/// The files directly in a folder, sorted; none when the folder is missing.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);
/// Eight lower-case letters or digits, a full stop, and three more.
std::string RandomFileName();
/// Ends the name of a file that is still being written, beside the file it will replace. A kill leaves it behind.
inline constexpr std::string_view UnfinishedSuffix = ".partial";
/// A fresh name for such a file.
std::string UnfinishedFileName();
/// Deletes the unfinished files that killed writes left directly in the folder. Call it before anything writes there.
void RemoveUnfinished(const std::filesystem::path& folder);
/// Whole MiB that this user may still write on the folder's disk.
int64_t FreeSpaceMiB(const std::filesystem::path& folder);

}  // namespace Files

/// A new folder that is deleted, with all in it, when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Quarn
