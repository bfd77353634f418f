/*
 * Decodes BSON bytes into a JSON tree by recursive descent. One Reader holds the position and is
 * passed by reference through ReadValue, ReadElements, ReadDocument and ReadArray, so each call
 * has to consume exactly its own bytes for the next one to start in the right place. Reads are
 * checked against the end of the input in the Reader, and failures leave as exceptions. The entry
 * points at the bottom peel off Base64, gzip and the header, in that order, before the document
 * itself is parsed.
 */
#include "profile/imports/brantel_bson.h"

#include <bit>
#include <cmath>

#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "foundation/diagnostics/errors.h"
#include "platform/codecs.h"

namespace Quarn::Corvane {
namespace {

// The outermost document has depth 0 and depth 64 is still accepted. The limit bounds the
// recursion, which damaged input could otherwise drive until the stack runs out.
constexpr int MaxDepth = 64;
constexpr uint8_t GuidSubtype = 4;

enum class Kind : uint8_t {
    Double = 0x01,
    String = 0x02,
    Document = 0x03,
    Array = 0x04,
    Binary = 0x05,
    Undefined = 0x06,
    ObjectId = 0x07,
    Boolean = 0x08,
    DateTime = 0x09,
    Null = 0x0A,
    Regex = 0x0B,
    DBPointer = 0x0C,
    Code = 0x0D,
    Symbol = 0x0E,
    CodeWithScope = 0x0F,
    Int32 = 0x10,
    Timestamp = 0x11,
    Int64 = 0x12,
    Decimal = 0x13,
    MaxKey = 0x7F,
    MinKey = 0xFF,
};

/// Little-endian, and never past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    int64_t Position() const { return _position; }
    std::string_view Rest() const { return _bytes.substr(_position); }

    // A negative count is refused too, which is how bad length fields and missing terminators are
    // caught. The count is compared with what is left, not added to the position, so a huge one
    // cannot overflow.
    void Require(int64_t count) const {
        if (count < 0 || count > std::ssize(Rest())) throw CorvaneException("The save ends before its document does.");
    }

    // Gives a view into the input, not a copy. The exchange stores the new position while handing
    // the old one to substr.
    std::string_view ReadBytes(int64_t count) {
        Require(count);
        return _bytes.substr(std::exchange(_position, _position + count), count);
    }

    template <std::integral T>
    T Read() {
        uint64_t value = 0;
        const std::string_view bytes = ReadBytes(sizeof(T));
        // The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. The cast to uint8_t keeps a byte of
        // 0x80 or more from being sign-extended over the higher ones.
        for (size_t index = 0; index < sizeof(T); ++index) value |= uint64_t{uint8_t(bytes[index])} << (8 * index);
        return static_cast<T>(value);
    }

    /// Also skips the byte after it.
    std::string ReadText(int64_t length) {
        const std::string_view text = ReadBytes(length);
        ReadBytes(1);
        return std::string(text);
    }

    // Without a terminator find gives npos, which becomes -1 here and makes Require throw.
    std::string ReadNullTerminatedString() { return ReadText(static_cast<int64_t>(Rest().find('\0'))); }

private:
    std::string_view _bytes;
    int64_t _position = 0;
};

JsonList ToByteList(std::string_view bytes) {
    JsonList list;
    for (const char byte : bytes) list.Add(int{uint8_t(byte)});
    return list;
}

JsonValue ReadBinary(Reader& reader) {
    const auto length = reader.Read<int32_t>();
    const auto subtype = reader.Read<uint8_t>();
    const std::string_view bytes = reader.ReadBytes(length);
    if (subtype != GuidSubtype) return ToByteList(bytes);

    // The first three groups are little-endian.
    constexpr std::array<size_t, 16> Order{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    // The lookup below indexes up to byte 15 unchecked, so the length must be settled first.
    if (bytes.size() != Order.size()) throw CorvaneException("A GUID must have 16 bytes.");
    std::array<uint8_t, 16> guid;
    // Output byte i comes from input byte Order[i]: input starting 33 22 11 00 comes out as 00 11
    // 22 33.
    std::ranges::transform(Order, guid.begin(), [&](size_t index) { return uint8_t(bytes[index]); });
    return Guid(guid).ToString();
}

std::string ReadDatetime(Reader& reader) {
    // A 64-bit millisecond count can overflow 64 bits once scaled to ticks, hence the wider type.
    // The clamp then pins moments that DateTime cannot hold to its first or last tick.
    const __int128 ticks =
        __int128{reader.Read<int64_t>()} * TimeSpan::TicksPerMillisecond + DateTime::UnixEpoch().Ticks();
    const DateTime time(static_cast<int64_t>(std::clamp<__int128>(ticks, 0, DateTime::MaxTicks)), DateTimeKind::Utc);
    return time.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'");
}

/// IEEE 754 decimal128: a sign, 14 bits of exponent and 113 of coefficient.
double ReadDecimal(Reader& reader) {
    constexpr int ExponentBias = 6176;
    const auto low = reader.Read<uint64_t>();
    const auto high = reader.Read<uint64_t>();
    const double sign = high >> 63 ? -1.0 : 1.0;
    // The five bits after the sign mark the special forms, so they are tested before the exponent
    // and coefficient are read.
    const uint64_t combination = high >> 58 & 0x1F;
    if (combination == 0x1F) return NAN;
    if (combination == 0x1E) return sign * INFINITY;
    if (combination >> 3 == 3) return sign * 0.0;  // Beyond 34 digits, which counts as zero.
    const long double coefficient = std::ldexp(static_cast<long double>(high & ((1ull << 49) - 1)), 64) + low;
    // Zero has to leave here: for a large exponent pow gives infinity, and zero times infinity
    // would be NaN. Otherwise a coefficient of 15 with a stored exponent of 6175 gives 15 *
    // 10^(6175 - 6176) = 1.5.
    if (coefficient == 0) return sign * 0.0;
    return sign * static_cast<double>(coefficient) *
           std::pow(10.0, static_cast<int>(high >> 49 & 0x3FFF) - ExponentBias);
}

JsonValue ReadValue(Reader& reader, Kind kind, const std::string& name, int depth);

template <class Add>
void ReadElements(Reader& reader, int depth, Add add) {
    if (depth > MaxDepth) throw CorvaneException("The save is nested too deeply.");
    // The stored length counts its own four bytes and the closing byte. An empty document stores
    // 5, so 1 byte remains, closingByte equals the position and the loop is skipped.
    const int64_t remaining = int64_t{reader.Read<int32_t>()} - 4;
    reader.Require(remaining);
    const int64_t closingByte = reader.Position() + remaining - 1;
    while (reader.Position() < closingByte) {
        const auto kind = static_cast<Kind>(reader.Read<uint8_t>());
        const std::string name = reader.ReadNullTerminatedString();
        add(name, ReadValue(reader, kind, name, depth + 1));
    }
    reader.ReadBytes(1);
}

JsonDictPtr ReadDocument(Reader& reader, int depth) {
    const JsonDictPtr document = JsonDict::EmptyDict();
    ReadElements(reader, depth,
                 [&](const std::string& name, JsonValue value) { document->Add(name, std::move(value)); });
    return document;
}

// Element names are dropped, so the list follows the stored order whatever the names say.
JsonList ReadArray(Reader& reader, int depth) {
    JsonList list;
    ReadElements(reader, depth, [&](const std::string&, JsonValue value) { list.Add(std::move(value)); });
    return list;
}

JsonValue ReadValue(Reader& reader, Kind kind, const std::string& name, int depth) {
    // The switch has no default: a byte that matches no Kind falls through to the throw with this
    // text.
    const char* fault = "Unknown element";
    switch (kind) {
        case Kind::Double:
            return std::bit_cast<double>(reader.Read<uint64_t>());
        case Kind::String:
            // The stored length includes the terminator, which ReadText skips by itself: "hi" is
            // stored with 3 and read as 2. A stored 0 becomes -1 and throws.
            return reader.ReadText(int64_t{reader.Read<int32_t>()} - 1);
        case Kind::Document:
            return ReadDocument(reader, depth);
        case Kind::Array:
            return ReadArray(reader, depth);
        case Kind::Binary:
            return ReadBinary(reader);
        case Kind::ObjectId:
            return ToByteList(reader.ReadBytes(12));
        case Kind::Boolean:
            return reader.Read<uint8_t>() == 1;
        case Kind::DateTime:
            return ReadDatetime(reader);
        case Kind::Null:
            return nullptr;
        case Kind::Int32:
            return reader.Read<int32_t>();
        case Kind::Timestamp:
            return reader.Read<uint64_t>();
        case Kind::Int64:
            return reader.Read<int64_t>();
        case Kind::Decimal:
            return ReadDecimal(reader);
        case Kind::Undefined:
        case Kind::DBPointer:
        case Kind::Symbol:
            fault = "Deprecated element kind,";
            break;
        case Kind::Regex:
        case Kind::Code:
        case Kind::CodeWithScope:
        case Kind::MaxKey:
        case Kind::MinKey:
            fault = "Unsupported element";
            break;
    }
    throw CorvaneException(
        fmt::format("{} key={} kind=0x{:X} pos=0x{:X}", fault, name, static_cast<int>(kind), reader.Position()));
}

}  // namespace

JsonDictPtr BrantelBsonParser::Parse(std::string_view document) {
    Reader reader(document);
    return ReadDocument(reader, 0);
}

JsonDictPtr BrantelBsonApi::DeserializeFile(std::string_view container) {
    Reader header(container);
    // A first number of 20 means that a hash and one more number follow, so the document starts at
    // byte 4 + 20 + 4 = 28. With any other number it starts at byte 4.
    if (header.Read<int32_t>() == HASH_SIZE) header.ReadBytes(HASH_SIZE + sizeof(int32_t));
    return BrantelBsonParser::Parse(header.Rest());
}

JsonDictPtr BrantelBsonApi::DeserializeBase64GZippedResponse(std::string_view base64encoded) {
    // The decompressed bytes are a temporary that lives until this statement ends. That is long
    // enough, because parsing finishes within it and ReadText copies text out of the buffer.
    return DeserializeFile(Gzip::Decompress(Base64::Decode(base64encoded)));
}

}  // namespace Quarn::Corvane
