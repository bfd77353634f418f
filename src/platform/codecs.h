#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Quarn {

/// Bytes are not in the encoding that they were said to be in.
class DecodingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Hex {
/// Two lower-case digits for each byte.
std::string Encode(std::string_view bytes);
}  // namespace Hex

namespace Base64 {
std::string Encode(std::string_view bytes);
/// Skips white space; anything else amiss throws DecodingException.
std::string Decode(std::string_view text);
}  // namespace Base64

namespace Gzip {
std::string Compress(std::string_view bytes);
/// Throws DecodingException for broken or truncated input, and for output beyond the limit.
std::string Decompress(std::string_view bytes, size_t maxSize = 256 << 20);
}  // namespace Gzip

namespace PercentEncoding {
/// Escapes all but letters, digits and "-._~", so the result is safe as one path segment or query value.
std::string Encode(std::string_view text);
/// Leaves a malformed escape as it is.
std::string Decode(std::string_view text);
}  // namespace PercentEncoding

}  // namespace Quarn
