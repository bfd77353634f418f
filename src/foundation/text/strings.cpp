#include "foundation/text/strings.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <stdexcept>

#include "platform/codecs.h"
#include "platform/crypto.h"

namespace Quarn::Corvane {
namespace {

/// Reads the character at `offset` and steps past it. A malformed sequence reads as a negative number.
UChar32 NextCharacter(std::string_view text, size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 character = 0;
    U8_NEXT(bytes, offset, text.size(), character);
    return character;
}

std::string MapFirstCharacter(std::string_view text, UChar32 (*map)(UChar32)) {
    if (text.empty()) throw std::out_of_range("The text has no first character.");
    size_t rest = 0;
    const UChar32 first = NextCharacter(text, rest);
    if (first < 0) return std::string(text);

    char encoded[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(encoded, length, map(first));
    return std::string(encoded, length).append(text.substr(rest));
}

/// A place in a text, counted both ways.
struct TextPosition {
    size_t bytes = 0;
    int64_t units = 0;
};

/// Steps over whole characters until `units` UTF-16 units lie behind, or the text ends.
TextPosition Advance(std::string_view text, TextPosition position, int64_t units) {
    while (position.units < units && position.bytes < text.size()) {
        const UChar32 character = NextCharacter(text, position.bytes);
        position.units += character < 0 ? 1 : U16_LENGTH(character);
    }
    return position;
}

}  // namespace

bool StringExtensions::IsEqualsIgnoreCasing(std::string_view a, std::string_view b) {
    size_t inA = 0;
    size_t inB = 0;
    while (inA < a.size() && inB < b.size()) {
        const size_t startA = inA;
        const size_t startB = inB;
        const UChar32 fromA = NextCharacter(a, inA);
        const UChar32 fromB = NextCharacter(b, inB);
        if (fromA < 0 || fromB < 0) {
            if (a.substr(startA, inA - startA) != b.substr(startB, inB - startB)) return false;
        } else if (fromA != fromB && u_foldCase(fromA, U_FOLD_CASE_DEFAULT) != u_foldCase(fromB, U_FOLD_CASE_DEFAULT)) {
            return false;
        }
    }
    return inA == a.size() && inB == b.size();
}

std::string StringExtensions::ToPascalCase(std::string_view text) { return MapFirstCharacter(text, u_toupper); }

std::string StringExtensions::ToCamelCase(std::string_view text) { return MapFirstCharacter(text, u_tolower); }

std::vector<std::string> StringUtility::SplitStringOnNewlines(std::string_view source) {
    std::vector<std::string> pieces;
    for (size_t end = source.find_first_of("\r\n"); end != source.npos; end = source.find_first_of("\r\n")) {
        pieces.emplace_back(source.substr(0, end));
        source.remove_prefix(end + (source.substr(end).starts_with("\r\n") ? 2 : 1));
    }
    pieces.emplace_back(source);
    return pieces;
}

std::vector<std::string> StringUtility::Split(std::string_view source, char separator) {
    std::vector<std::string> pieces(1);
    for (const char character : source) {
        if (character == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += character;
        }
    }
    return pieces;
}

std::string StringUtility::ReplaceAll(std::string source, std::string_view from, std::string_view to) {
    for (size_t at = source.find(from); at != std::string::npos; at = source.find(from, at + to.size())) {
        source.replace(at, from.size(), to);
    }
    return source;
}

std::string StringUtility::SafeSubString(std::string_view value, int start, int count) {
    const int64_t length = int64_t{count} + std::min(start, 0);
    if (length < 1) return {};
    const TextPosition from = Advance(value, {}, start);
    const TextPosition to = Advance(value, from, from.units + length);
    return std::string(value.substr(from.bytes, to.bytes - from.bytes));
}

std::string StringUtility::Slice(std::string_view source, int start, int end) {
    const auto size = std::ssize(source);
    const auto stop = end < 0 ? size + end : end;
    if (start < 0 || stop < start || stop > size) {
        throw std::out_of_range(fmt::format("Cannot slice {} to {} out of {} characters.", start, end, size));
    }
    return std::string(source.substr(start, stop - start));
}

std::string FormatUtilities::FormatLowercaseHex(std::string_view bytes) { return Hex::Encode(bytes); }

std::string Checksum::ComputeMD5(std::string_view bytes) { return Crypto::Hash(HashAlgorithm::Md5, bytes); }

std::string Checksum::ComputeSHA1(std::string_view bytes) { return Crypto::Hash(HashAlgorithm::Sha1, bytes); }

std::string Checksum::ComputeSHA256(std::string_view bytes) { return Crypto::Hash(HashAlgorithm::Sha256, bytes); }

std::string UriExtensions::Append(std::string_view uri, std::initializer_list<std::string_view> paths) {
    std::string result(uri);
    for (std::string_view path : paths) {
        while (result.ends_with('/')) result.pop_back();
        while (path.starts_with('/')) path.remove_prefix(1);
        result.append("/").append(path);
    }
    return result;
}

}  // namespace Quarn::Corvane
