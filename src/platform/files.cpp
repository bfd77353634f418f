/*
 * Wraps POSIX file calls in a stream class and whole-file operations, and turns their errors into
 * IOException. Open chooses how a path becomes a descriptor, FileStream owns that descriptor until
 * it is destroyed, and the Files functions build on both. Replacing a file runs in a fixed order:
 * write a buffer file beside the target, flush it, rename it over the target, flush the folder.
 * The helpers share errno, so it must be read before another call can change it.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace Quarn {
namespace {

namespace fs = std::filesystem;

// The default error is built from errno at the moment of the call, so nothing that may change
// errno can stand between the failed call and this one.
[[noreturn]] void Fail(std::string_view action, const fs::path& path,
                       std::error_code error = {errno, std::generic_category()}) {
    throw IOException(fmt::format("Cannot {} {}: {}", action, path.string(), error.message()));
}

// ENOTDIR counts as missing too: "a.txt/b" cannot exist while "a.txt" is a file.
bool IsMissing() { return errno == ENOENT || errno == ENOTDIR; }

/// Repeats a system call that a signal interrupted.
template <class Call>
auto Uninterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

bool HasOtherNames(int descriptor) {
    struct stat status{};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1;
}

/// Truncates only once it is sure that the file is the folder's own: a link put in its place is deleted, and the file
/// made anew.
int OpenForWriting(const fs::path& path, FileMode mode) {
    // O_NOFOLLOW makes a symbolic link at the end of the path fail with ELOOP. O_TRUNC is left out
    // because it would empty a hard-linked file before its link count could be checked.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (mode == FileMode::Append ? O_APPEND : 0);
    const mode_t permissions = mode == FileMode::CreatePrivate ? 0600 : 0666;
    const auto open = [&](int extra) {
        return Uninterrupted([&] { return ::open(path.c_str(), flags | extra, permissions); });
    };
    int descriptor = open(0);
    const bool isSymbolicLink = descriptor < 0 && errno == ELOOP;
    const bool isHardLink = descriptor >= 0 && HasOtherNames(descriptor);
    if (isSymbolicLink || isHardLink) {
        // Only the hard link was opened; for a symbolic link there is no descriptor to close.
        if (isHardLink) close(descriptor);
        if (unlink(path.c_str()) != 0 && !IsMissing()) Fail("replace the link", path);
        // With O_CREAT, O_EXCL fails if anything has taken the name since the unlink, so a new
        // link is not opened in its turn.
        descriptor = open(O_EXCL);
    }
    if (descriptor < 0) Fail("open", path);
    if (mode != FileMode::Append && ftruncate(descriptor, 0) != 0) {
        // close may overwrite errno, so the reason is kept first.
        const int error = errno;
        close(descriptor);
        Fail("truncate", path, {error, std::generic_category()});
    }
    return descriptor;
}

// Reading follows links, unlike writing, and it alone reports a missing file as
// FileNotFoundException.
int Open(const fs::path& path, FileMode mode) {
    if (mode != FileMode::Read) return OpenForWriting(path, mode);
    const int descriptor = Uninterrupted([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (descriptor >= 0) return descriptor;
    if (IsMissing()) throw FileNotFoundException(path);
    Fail("open", path);
}

// A bare name such as "save.dat" has no parent, and its folder is then the current one.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

}  // namespace

FileNotFoundException::FileNotFoundException(const fs::path& path)
    : IOException("File not found: " + path.string()), _fileName(path.string()) {}

// Open reads _path, which works because _path is declared before _descriptor and so is initialized
// first.
FileStream::FileStream(fs::path path, FileMode mode) : _path(std::move(path)), _descriptor(Open(_path, mode)) {}

FileStream::~FileStream() { close(_descriptor); }

// May return fewer bytes than the buffer holds; 0 for a non-empty buffer means the end of the
// file.
size_t FileStream::Read(std::span<char> buffer) {
    const ssize_t count = Uninterrupted([&] { return read(_descriptor, buffer.data(), buffer.size()); });
    if (count < 0) Fail("read", _path);
    return static_cast<size_t>(count);
}

void FileStream::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = Uninterrupted([&] { return write(_descriptor, bytes.data(), bytes.size()); });
        if (count < 0) Fail("write", _path);
        // The system may take only part: if 4 of 10 bytes were written, the next round offers the
        // other 6.
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

int64_t FileStream::Length() const {
    struct stat status{};
    if (fstat(_descriptor, &status) != 0) Fail("measure", _path);
    return status.st_size;
}

int64_t FileStream::Position() const { return lseek(_descriptor, 0, SEEK_CUR); }

void FileStream::Seek(int64_t position) {
    if (lseek(_descriptor, position, SEEK_SET) < 0) Fail("seek in", _path);
}

void FileStream::FlushToDisk() {
    // EINVAL: this kind of file system has nothing to flush.
    if (Uninterrupted([&] { return fsync(_descriptor); }) != 0 && errno != EINVAL) Fail("flush", _path);
}

// LOCK_NB returns at once instead of waiting. The lock belongs to this open file, so a second
// stream on the same file gets false even within one process.
bool FileStream::TryLock() {
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) Fail("lock", _path);
    return false;
}

// Device and inode together identify a file, so a new file under the old name is told apart. A
// path that cannot be looked up gives false.
bool FileStream::IsNamedBy(const fs::path& path) const {
    struct stat held{};
    struct stat named{};
    return fstat(_descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// stat follows links, so a link to nothing counts as missing. Other errors, such as a denied
// folder, throw rather than pass for absence.
bool Files::Exists(const fs::path& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) == 0) return !S_ISDIR(status.st_mode);
    if (!IsMissing()) Fail("look for", path);
    return false;
}

std::string Files::ReadAll(const fs::path& path) { return FileStream(path).ReadToEnd(); }

void Files::WriteAtomically(const fs::path& path, std::string_view bytes, FileMode mode) {
    CreateFolder(FolderOf(path));
    // The buffer shares the target's folder because rename cannot cross file systems.
    const fs::path bufferPath = FolderOf(path) / UnfinishedFileName();
    FileStream buffer(bufferPath, mode);
    try {
        buffer.Write(bytes);
        // Without this flush before the rename, a power cut could leave the new name on content
        // that never reached the disk.
        buffer.FlushToDisk();
        Replace(bufferPath, path);
    } catch (...) {
        unlink(bufferPath.c_str());
        throw;
    }
}

// If flushing the folder fails, this throws although the target has already been replaced.
void Files::Replace(const fs::path& source, const fs::path& target) {
    if (rename(source.c_str(), target.c_str()) != 0) Fail("replace", target);
    // The new name lives in the folder, which has to reach the disk as well.
    FileStream(FolderOf(target)).FlushToDisk();
}

void Files::Delete(const fs::path& path) {
    if (unlink(path.c_str()) != 0 && !IsMissing()) Fail("delete", path);
}

void Files::CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Fail("create", folder, error);
}

std::vector<fs::path> Files::List(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // A failed step sets the error and ends the loop, so the check below sees failures of opening
    // and of reading the folder alike.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (Exists(entry->path())) files.push_back(entry->path());
    }
    if (error && error != std::errc::no_such_file_or_directory) Fail("list", folder, error);
    // The file system gives entries in no set order.
    std::ranges::sort(files);
    return files;
}

std::string Files::RandomFileName() {
    constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Each thread has its own generator, so no lock is needed.
    thread_local std::mt19937 generator(std::random_device{}());
    std::string name = "________.___";
    for (char& character : name) {
        // The remainder by 36 picks the character: 63 leaves 27, which is '1'. The full stop stays
        // where it is.
        if (character != '.') character = Alphabet[generator() % Alphabet.size()];
    }
    return name;
}

std::string Files::UnfinishedFileName() { return RandomFileName().append(UnfinishedSuffix); }

void Files::RemoveUnfinished(const fs::path& folder) {
    // List returns a finished copy, so deleting does not disturb the walk through the folder.
    for (const fs::path& file : List(folder)) {
        if (file.filename().string().ends_with(UnfinishedSuffix)) Delete(file);
    }
}

int64_t Files::FreeSpaceMiB(const fs::path& folder) {
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    if (error) Fail("measure the free space of", folder, error);
    // Shifting by 20 divides by 1,048,576 and rounds down: 5,000,000 bytes give 4.
    return static_cast<int64_t>(space.available >> 20);
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "corvane-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string and
    // holds the real path afterwards.
    if (!mkdtemp(pattern.data())) Fail("create", pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The overload that takes an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

}  // namespace Quarn
