#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "platform/files.h"

namespace Quarn::Corvane {

/// Bytes by key. Nothing orders the calls: let only one write or delete touch a key at a time.
class IStorage {
public:
    virtual ~IStorage() = default;

    virtual bool Exists(const std::string& key) const = 0;
    /// Both throw FileNotFoundException, and the second OperationCanceled, from the call itself.
    virtual StreamPtr ReadStream(const std::string& key) const = 0;
    virtual Task<StreamPtr> ReadStream(const std::string& key, CancellationToken token) const = 0;
    /// Copies from the stream's position to its end.
    virtual Task<> Write(std::string key, StreamPtr data, CancellationToken token) = 0;
    /// Whatever fails or is cancelled, the key holds its old or its new content.
    virtual Task<> WriteTransactional(std::string key, StreamPtr data, CancellationToken token) = 0;
    virtual Task<> Delete(std::string key, CancellationToken token) = 0;
    /// Deletes all other keys.
    virtual Task<> Prune(std::vector<std::string> keysToKeep, CancellationToken token) = 0;
    virtual Task<> Clear(CancellationToken token) = 0;
};

/// One file for each key, in one folder that is made by the first write. The forms with a token work on a worker;
/// those without block, on any thread. A backslash in a key leads into a sub-folder, which Prune and Clear leave
/// alone; a key that leads out of the folder throws std::invalid_argument. Disk failures throw IOException.
class FileStorage : public IStorage {
public:
    explicit FileStorage(std::string directory, Log logger = {})
        : _directory(std::move(directory)), _logger(std::move(logger)) {}

    bool Exists(const std::string& key) const override;
    StreamPtr ReadStream(const std::string& key) const override;
    Task<StreamPtr> ReadStream(const std::string& key, CancellationToken token) const override;
    Task<> Write(std::string key, StreamPtr data, CancellationToken token) override;
    Task<> WriteTransactional(std::string key, StreamPtr data, CancellationToken token) override;
    Task<> Delete(std::string key, CancellationToken token) override;
    Task<> Prune(std::vector<std::string> keysToKeep, CancellationToken token) override;
    Task<> Clear(CancellationToken token) override;

    void Write(const std::string& key, const StreamPtr& data) const { WriteFile(key, *data, {}); }
    void WriteTransactional(const std::string& key, const StreamPtr& data) const { ReplaceFile(key, *data, {}); }
    void Delete(const std::string& key) const;
    void Prune(const std::vector<std::string>& keysToKeep) const;
    void Clear() const { Prune({}); }

private:
    std::filesystem::path PathOf(const std::string& key) const;
    void WriteFile(const std::string& key, Stream& data, const CancellationToken& token) const;
    void ReplaceFile(const std::string& key, Stream& data, const CancellationToken& token) const;
    Task<> OnWorker(CancellationToken token, std::function<void(const FileStorage&)> work) const;

    std::string _directory;
    Log _logger;
};

/// Makes stores below a common root.
class FileStorageFactory {
public:
    FileStorageFactory(Log logger, std::string path) : _logger(std::move(logger)), _root(std::move(path)) {}
    virtual ~FileStorageFactory() = default;

    virtual std::shared_ptr<IStorage> Create(std::vector<std::string> paths) const;

private:
    Log _logger;
    std::string _root;
};

namespace Paths {

/// With one slash at each seam and none at the end. Backslashes become slashes.
std::string Join(const std::vector<std::string>& parts);
/// Replaces what a file name cannot hold with underscores.
std::string Filename(std::string filename);

}  // namespace Paths

namespace Convert {

StreamPtr ToStream(std::string bytes);
/// Reads to the end, and drops a leading byte-order mark.
std::string ToString(const StreamPtr& stream);
/// Reads to the end.
std::string ToBytes(const StreamPtr& stream);

}  // namespace Convert
}  // namespace Quarn::Corvane
