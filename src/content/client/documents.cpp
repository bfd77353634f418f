#include "content/client/documents.h"

#include "platform/crypto.h"

namespace Quarn::Corvane {

std::string Validated::CalculateSHA1(std::string_view bytes) { return Crypto::HashText(HashAlgorithm::Sha1, bytes); }

void Validated::CheckHash(std::string_view bytes, std::string_view expected, std::string_view what) {
    const std::string hash = CalculateSHA1(bytes);
    if (hash != expected)
        throw ValidationException(fmt::format("{} had invalid hash, expected: {} got: {}", what, expected, hash));
}

}  // namespace Quarn::Corvane
