#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace Quarn {

enum class HashAlgorithm { Md5, Sha1, Sha256 };

/// A digest that is fed piece by piece.
class Hasher {
public:
    explicit Hasher(HashAlgorithm algorithm);

    void Update(std::string_view bytes);
    /// The raw digest of all bytes so far.
    std::string Digest() const;

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> _context;
};

namespace Crypto {

constexpr size_t KeySize = 32;

/// The raw digest: 16, 20 or 32 bytes.
std::string Hash(HashAlgorithm algorithm, std::string_view bytes);
/// The digest in lower-case hexadecimal.
std::string HashText(HashAlgorithm algorithm, std::string_view bytes);
/// Unpredictable, so fit for keys and tokens.
std::string RandomBytes(size_t count);

/// Encrypts and authenticates (AES-256-GCM) under a key of KeySize bytes.
std::string Seal(std::string_view key, std::string_view plain);
/// Empty when the key is another one or the bytes were changed.
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);

}  // namespace Crypto
}  // namespace Quarn
