/*
 * Stores named secrets as one sealed file beside the key that opens it. Nothing is cached: each
 * call takes the lock, reads and decrypts the whole file, and a change writes it all back. The
 * private helpers rely on the caller holding the lock and must not take it themselves, since the
 * mutex is not recursive.
 */
#include "platform/credential_store.h"

#include <sstream>

#include "platform/codecs.h"
#include "platform/crypto.h"
#include "platform/files.h"

namespace Quarn {

CredentialStore::CredentialStore(const std::filesystem::path& folder)
    : _keyFile(folder / "credentials.key"), _secretsFile(folder / "credentials") {}

std::optional<std::string> CredentialStore::Get(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    const Secrets secrets = Load();
    const auto found = secrets.find(name);
    if (found == secrets.end()) return std::nullopt;
    return found->second;
}

void CredentialStore::Set(const std::string& name, const std::string& secret) {
    const std::lock_guard lock(_mutex);
    Secrets secrets = Load();
    secrets[name] = secret;
    Store(secrets);
}

void CredentialStore::Remove(const std::string& name) {
    const std::lock_guard lock(_mutex);
    Secrets secrets = Load();
    // Removing an unknown name writes nothing, and so creates no key either.
    if (secrets.erase(name) > 0) Store(secrets);
}

std::optional<std::string> CredentialStore::LoadKey() const {
    if (!Files::Exists(_keyFile)) return std::nullopt;
    std::string key = Files::ReadAll(_keyFile);
    // A key of the wrong length counts as missing, because the cipher would throw on it. The next
    // Store then replaces it.
    if (key.size() != Crypto::KeySize) return std::nullopt;
    return key;
}

// Inside the encryption, names and secrets alternate, each a line of Base64.
CredentialStore::Secrets CredentialStore::Load() const {
    const std::optional<std::string> key = LoadKey();
    if (!key || !Files::Exists(_secretsFile)) return {};
    std::istringstream lines(Crypto::Unseal(*key, Files::ReadAll(_secretsFile)).value_or(""));
    Secrets secrets;
    for (std::string name, secret; std::getline(lines, name) && std::getline(lines, secret);) {
        secrets[Base64::Decode(name)] = Base64::Decode(secret);
    }
    return secrets;
}

void CredentialStore::Store(const Secrets& secrets) {
    std::optional<std::string> key = LoadKey();
    if (!key) {
        // The key reaches the disk before the secrets do, so no file is ever sealed under a key
        // that was not saved.
        key = Crypto::RandomBytes(Crypto::KeySize);
        Files::WriteAtomically(_keyFile, *key, FileMode::CreatePrivate);
    }
    std::string lines;
    // Base64 keeps line breaks inside a secret from splitting its line: "a" with "b" becomes
    // "YQ==" and "Yg==". An empty secret is an empty line, which Load still reads as one.
    for (const auto& [name, secret] : secrets) lines += Base64::Encode(name) + '\n' + Base64::Encode(secret) + '\n';
    Files::WriteAtomically(_secretsFile, Crypto::Seal(*key, lines), FileMode::CreatePrivate);
}

}  // namespace Quarn
