/*
 * Keeps the bytes of each key in a file below one folder. The writes and deletes that take a token
 * pass through OnWorker, which runs their blocking counterparts on a copy of the store. PathOf is
 * the one way from a key to its file, and Paths and Convert hold the rules for names and text.
 */
#include "serialization/storage/file_storage.h"

#include <algorithm>
#include <set>

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;

void Copy(Stream& from, Stream& to, const CancellationToken& token) {
    std::vector<char> block(Stream::BlockSize);
    while (const size_t count = from.Read(block)) {
        // Checked for each block, so a cancelled copy stops early and leaves the target with only
        // part of the data.
        token.ThrowIfCancellationRequested();
        to.Write({block.data(), count});
    }
}

}  // namespace

fs::path FileStorage::PathOf(const std::string& key) const {
    const fs::path folder = Paths::Join({_directory});
    // Filename turns slashes into underscores, then Join turns backslashes into slashes: the key
    // "a/b\c" becomes "a_b/c".
    const fs::path relative = fs::path(Paths::Join({".", Paths::Filename(key)})).lexically_normal();
    // Normalizing leaves ".." only at the front of a relative path, so the first component is
    // enough to check: "a\..\..\b" becomes "../b" and throws.
    if (*relative.begin() == "..") throw std::invalid_argument("The key leads out of the storage's folder: " + key);
    return folder / relative;
}

bool FileStorage::Exists(const std::string& key) const { return Files::Exists(PathOf(key)); }

StreamPtr FileStorage::ReadStream(const std::string& key) const {
    const fs::path path = PathOf(key);
    if (!Files::Exists(path)) throw FileNotFoundException(path);
    return std::make_shared<FileStream>(path);
}

Task<StreamPtr> FileStorage::ReadStream(const std::string& key, CancellationToken token) const {
    token.ThrowIfCancellationRequested();
    // The file is opened on the calling thread, and the task is already complete when returned.
    return TaskFromResult(ReadStream(key));
}

Task<> FileStorage::Write(std::string key, StreamPtr data, CancellationToken token) {
    // The captured pointer keeps the stream alive until the worker is done; the caller must not
    // read from it meanwhile.
    return OnWorker(token, [=](const FileStorage& storage) { storage.WriteFile(key, *data, token); });
}

Task<> FileStorage::WriteTransactional(std::string key, StreamPtr data, CancellationToken token) {
    return OnWorker(token, [=](const FileStorage& storage) { storage.ReplaceFile(key, *data, token); });
}

Task<> FileStorage::Delete(std::string key, CancellationToken token) {
    return OnWorker(token, [=](const FileStorage& storage) { storage.Delete(key); });
}

Task<> FileStorage::Prune(std::vector<std::string> keysToKeep, CancellationToken token) {
    return OnWorker(token, [=](const FileStorage& storage) { storage.Prune(keysToKeep); });
}

Task<> FileStorage::Clear(CancellationToken token) { return Prune({}, token); }

void FileStorage::Delete(const std::string& key) const {
    // Deleting a key that has no file does nothing.
    if (Exists(key)) Files::Delete(PathOf(key));
}

void FileStorage::Prune(const std::vector<std::string>& keysToKeep) const {
    std::set<std::string> kept;
    // Keys need the same replacement as in PathOf, or the file "a_b" of a kept key "a/b" would be
    // deleted.
    for (const std::string& key : keysToKeep) kept.insert(Paths::Filename(key));
    for (const fs::path& file : Files::List(Paths::Join({_directory}))) {
        if (!kept.contains(file.filename())) Files::Delete(file);
    }
}

void FileStorage::WriteFile(const std::string& key, Stream& data, const CancellationToken& token) const {
    const fs::path path = PathOf(key);
    // The parent is a sub-folder when the key has a backslash, so creating the storage's folder
    // alone would not do.
    Files::CreateFolder(path.parent_path());
    FileStream file(path, FileMode::Create);
    Copy(data, file, token);
}

void FileStorage::ReplaceFile(const std::string& key, Stream& data, const CancellationToken& token) const {
    const fs::path target = PathOf(key);
    // All content goes to this buffer file first. The target stays untouched until Replace, so a
    // copy that fails or is cancelled leaves the old content.
    const fs::path bufferPath = PathOf(Files::UnfinishedFileName());
    Files::CreateFolder(target.parent_path());
    FileStream buffer(bufferPath, FileMode::Create);
    try {
        Copy(data, buffer, token);
        // The bytes must be on disk before the swap, or a power loss could leave the key with
        // incomplete content.
        buffer.FlushToDisk();
        Files::Replace(bufferPath, target);
    } catch (...) {
        std::error_code error;
        // This overload reports through `error` instead of throwing, so the failure that led here
        // is the one rethrown.
        fs::remove(bufferPath, error);
        if (error) _logger.Warning("Unable to cleanup buffer file: " + bufferPath.string());
        throw;
    }
}

Task<> FileStorage::OnWorker(CancellationToken token, std::function<void(const FileStorage&)> work) const {
    // The worker has a copy, so a write goes on even when the store's owner is destroyed.
    return RunOnWorker([storage = *this, token, work = std::move(work)] {
        // Work cancelled while it waits for a worker ends here, before it touches a file.
        token.ThrowIfCancellationRequested();
        work(storage);
    });
}

std::shared_ptr<IStorage> FileStorageFactory::Create(std::vector<std::string> paths) const {
    // The root must come first, as Join keeps the leading slash of the first part only: "/data/"
    // and "/saves" give "/data/saves".
    paths.insert(paths.begin(), _root);
    return std::make_shared<FileStorage>(Paths::Join(paths), _logger);
}

std::string Paths::Join(const std::vector<std::string>& parts) {
    std::string path;
    for (size_t index = 0; index < parts.size(); ++index) {
        std::string part = parts[index];
        std::ranges::replace(part, '\0', '_');
        std::ranges::replace(part, '\\', '/');
        // For a part of slashes alone the search gives npos, and adding 1 wraps to 0, so the whole
        // part is erased.
        part.erase(part.find_last_not_of('/') + 1);
        path += index == 0 ? part : '/' + part.erase(0, part.find_first_not_of('/'));
    }
    return path;
}

std::string Paths::Filename(std::string filename) {
    std::ranges::replace(filename, '\0', '_');
    // Backslashes are kept, which lets PathOf make sub-folders of them.
    std::ranges::replace(filename, '/', '_');
    return filename;
}

StreamPtr Convert::ToStream(std::string bytes) { return std::make_shared<MemoryStream>(std::move(bytes)); }

std::string Convert::ToString(const StreamPtr& stream) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::string text = stream->ReadToEnd();
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

// Unlike ToString, this keeps a leading byte-order mark, so binary content comes through
// unchanged.
std::string Convert::ToBytes(const StreamPtr& stream) { return stream->ReadToEnd(); }

}  // namespace Quarn::Corvane
