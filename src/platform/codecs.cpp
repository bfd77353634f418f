/*
 * Converts bytes to and from hex, Base64, gzip and percent escapes, working on whole strings held
 * in memory. Both gzip directions set up a zlib stream and hand it to one shared loop, which alone
 * decides when the data is finished, broken or too long. Base64 and gzip input that does not fit
 * its format ends in DecodingException, whereas percent decoding copies through whatever it cannot
 * read. No state is kept between calls.
 */
#include "platform/codecs.h"

#define ZLIB_CONST
#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <memory>

namespace Quarn {
namespace {

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Adding 16 to the window bits makes zlib write and expect a gzip header and trailer instead of
// its own. Both directions must use the same value.
constexpr int GzipWindowBits = MAX_WBITS + 16;

/// Runs zlib's deflate or inflate over the whole input.
std::string Pump(z_stream& stream, int (*step)(z_streamp, int), std::string_view input, size_t maxSize) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 16384> block;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = block.size();
        result = step(&stream, Z_FINISH);
        // A full block means that zlib may have more to give, so the loop goes round again. If it
        // stops short of the end with room to spare, the input ran out or is corrupt, which is how
        // truncated data is noticed.
        const bool wantsMoreRoom = (result == Z_OK || result == Z_BUF_ERROR) && stream.avail_out == 0;
        if (result != Z_STREAM_END && !wantsMoreRoom) throw DecodingException("The data is not valid gzip.");
        output.append(block.data(), block.size() - stream.avail_out);
        // Checked after each block, so the output outgrows the limit by at most one block before
        // this throws.
        if (output.size() > maxSize) throw DecodingException("The gzip data unpacks to too many bytes.");
    }
    return output;
}

bool IsUnreserved(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || std::string_view("-._~").find(character) != std::string_view::npos;
}

}  // namespace

std::string Hex::Encode(std::string_view bytes) {
    std::string text;
    // The cast keeps bytes from 0x80 up from being formatted as negative numbers where char is
    // signed.
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<uint8_t>(byte));
    return text;
}

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (const char byte : bytes) {
        pending = pending << 8 | static_cast<uint8_t>(byte);
        // Old bits are never cleared from `pending`; the mask with 63 hides them and later shifts
        // push them out.
        for (pendingBits += 8; pendingBits >= 6; pendingBits -= 6) {
            text += Base64Alphabet[pending >> (pendingBits - 6) & 63];
        }
    }
    // Left-over bits are filled with zeros on the right. "M" is 77: the loop emits 77 >> 2 = 19,
    // "T", and the 2 bits left give 16, "Q". Padding then makes "TQ==".
    if (pendingBits > 0) text += Base64Alphabet[pending << (6 - pendingBits) & 63];
    text.append((4 - text.size() % 4) % 4, '=');
    return text;
}

std::string Base64::Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char digit) { return digit == ' ' || digit == '\t' || digit == '\r' || digit == '\n'; });
    // For text that is empty or all "=", npos + 1 wraps to 0. Empty text thus decodes to nothing,
    // while "====" fails the next check with four padding signs.
    const size_t length = digits.find_last_not_of('=') + 1;
    if (digits.size() % 4 != 0 || digits.size() - length > 2 || digits.find_first_not_of(Base64Alphabet) < length) {
        throw DecodingException("The text is not valid Base64.");
    }
    std::string bytes;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (const char digit : std::string_view(digits).substr(0, length)) {
        pending = pending << 6 | static_cast<uint32_t>(Base64Alphabet.find(digit));
        pendingBits += 6;
        // "TQ==" gathers 19 and 16 into 12 bits, 1232; shifting out the lowest 4 gives 77, "M".
        // Those last 4 bits are padding and are dropped.
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes += static_cast<char>(pending >> pendingBits);
        }
    }
    return bytes;
}

std::string Gzip::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    // Made only once the stream is set up, so that zlib's memory is released even when Pump
    // throws.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanup(&stream, deflateEnd);
    return Pump(stream, deflate, bytes, SIZE_MAX);
}

std::string Gzip::Decompress(std::string_view bytes, size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&stream, inflateEnd);
    return Pump(stream, inflate, bytes, maxSize);
}

std::string PercentEncoding::Encode(std::string_view text) {
    std::string encoded;
    for (const char character : text) {
        if (IsUnreserved(character)) {
            encoded += character;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<uint8_t>(character));
        }
    }
    return encoded;
}

std::string PercentEncoding::Decode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        uint8_t byte = 0;
        // Both characters must be hex digits: "%2F" becomes "/" and skips three, but "%4g" stops
        // the parser early, so only the "%" is copied. A "+" stays a plus.
        const bool isEscape = text[0] == '%' && text.size() >= 3 &&
                              std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += isEscape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return decoded;
}

}  // namespace Quarn
