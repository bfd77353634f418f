#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Quarn {

/// Keeps secrets in an encrypted file that only the owner can read, under a random key made once per install.
/// Changes are written at once and atomically; disk failures throw IOException. Safe on any thread.
class CredentialStore {
public:
    explicit CredentialStore(const std::filesystem::path& folder);

    /// Empty when absent. A file that was damaged, or whose key is lost, holds nothing.
    std::optional<std::string> Get(const std::string& name) const;
    void Set(const std::string& name, const std::string& secret);
    void Remove(const std::string& name);

private:
    using Secrets = std::map<std::string, std::string>;

    std::optional<std::string> LoadKey() const;
    Secrets Load() const;
    void Store(const Secrets& secrets);

    std::filesystem::path _keyFile;
    std::filesystem::path _secretsFile;
    mutable std::mutex _mutex;
};

}  // namespace Quarn
