/*
 * Wraps OpenSSL's digests, random generator and AES-256-GCM in functions on strings. Sealing and
 * opening share the same steps: start the cipher with key and nonce, transform the text, then
 * finish, which makes or verifies the tag. Library failures throw, while a tag that does not match
 * is an expected outcome and gives an empty result.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "platform/codecs.h"

namespace Quarn {
namespace {

// GCM's default nonce length, so the cipher needs no call to set another.
constexpr size_t NonceSize = 12;
constexpr size_t TagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void Check(int result) {
    // OpenSSL reports success as 1; failures may be 0 or negative, so testing for zero would miss
    // some.
    if (result != 1) throw std::runtime_error("The cryptography library failed.");
}

unsigned char* Raw(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
const unsigned char* Raw(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

const EVP_MD* DigestOf(HashAlgorithm algorithm) {
    if (algorithm == HashAlgorithm::Md5) return EVP_md5();
    return algorithm == HashAlgorithm::Sha1 ? EVP_sha1() : EVP_sha256();
}

CipherContext StartCipher(std::string_view key, std::string_view nonce, bool encrypt) {
    // OpenSSL gets only a pointer and reads 32 bytes from it, so a shorter key would be read past
    // its end.
    if (key.size() != Crypto::KeySize) throw std::invalid_argument("A key must have 32 bytes.");
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Check(EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Raw(key), Raw(nonce), encrypt));
    return context;
}

std::string Transform(const CipherContext& context, std::string_view input) {
    // GCM works as a stream cipher, so the output is exactly as long as the input.
    std::string output(input.size(), '\0');
    int written = 0;
    Check(EVP_CipherUpdate(context.get(), Raw(output), &written, Raw(input), static_cast<int>(input.size())));
    return output;
}

/// Fails when decrypting with the wrong tag. GCM holds no bytes back, so there is no output.
int FinishCipher(const CipherContext& context) {
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int written = 0;
    return EVP_CipherFinal_ex(context.get(), rest, &written);
}

}  // namespace

Hasher::Hasher(HashAlgorithm algorithm) : _context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    Check(EVP_DigestInit_ex(_context.get(), DigestOf(algorithm), nullptr));
}

void Hasher::Update(std::string_view bytes) { Check(EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size())); }

std::string Hasher::Digest() const {
    // Finishing a digest uses up its context. Doing so on a copy lets the caller go on with Update
    // and ask for a digest again later.
    const decltype(_context) copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Check(EVP_MD_CTX_copy_ex(copy.get(), _context.get()));
    std::string digest(static_cast<size_t>(EVP_MD_CTX_get_size(copy.get())), '\0');
    Check(EVP_DigestFinal_ex(copy.get(), Raw(digest), nullptr));
    return digest;
}

std::string Crypto::Hash(HashAlgorithm algorithm, std::string_view bytes) {
    Hasher hasher(algorithm);
    hasher.Update(bytes);
    return hasher.Digest();
}

std::string Crypto::HashText(HashAlgorithm algorithm, std::string_view bytes) {
    return Hex::Encode(Hash(algorithm, bytes));
}

std::string Crypto::RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Check(RAND_bytes(Raw(bytes), static_cast<int>(count)));
    return bytes;
}

std::string Crypto::Seal(std::string_view key, std::string_view plain) {
    // Each message needs a fresh nonce, since repeating one under the same key breaks GCM's
    // secrecy and its authentication.
    const std::string nonce = RandomBytes(NonceSize);
    const CipherContext context = StartCipher(key, nonce, true);
    const std::string encrypted = Transform(context, plain);
    Check(FinishCipher(context));
    std::string tag(TagSize, '\0');
    // The tag exists only once the cipher is finished, so this must follow FinishCipher.
    Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()));
    // Unseal depends on this order: nonce, tag, text. Five bytes of plain text give 12 + 16 + 5 =
    // 33.
    return nonce + tag + encrypted;
}

std::optional<std::string> Crypto::Unseal(std::string_view key, std::string_view sealed) {
    // Exactly 28 bytes is valid and stands for an empty text.
    if (sealed.size() < NonceSize + TagSize) return std::nullopt;
    const CipherContext context = StartCipher(key, sealed.substr(0, NonceSize), false);
    std::string plain = Transform(context, sealed.substr(NonceSize + TagSize));
    std::string tag(sealed.substr(NonceSize, TagSize));
    // The tag has to be set before finishing, which is where it is compared.
    Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()));
    // The text is already decrypted here but not yet authenticated, so it must not leave before
    // this check.
    if (FinishCipher(context) != 1) return std::nullopt;
    return plain;
}

}  // namespace Quarn
