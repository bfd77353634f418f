/*
 * Holds the hashing, Base64, gzip and percent codecs to known values, to round trips and to the
 * inputs they must refuse.
 */
#include "platform/codecs.h"

#include <gtest/gtest.h>

#include "platform/crypto.h"

namespace Quarn {
namespace {

TEST(Hashes, MatchThePublishedVectors) {
    EXPECT_EQ(Crypto::HashText(HashAlgorithm::Md5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::HashText(HashAlgorithm::Sha1, ""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    Hasher hasher(HashAlgorithm::Sha256);
    hasher.Update("a");
    // Taking a digest midway must not end or reset the hash: the final value is that of "abc", not
    // of "bc".
    hasher.Digest();
    hasher.Update("bc");
    EXPECT_EQ(Hex::Encode(hasher.Digest()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64, RoundTripsEveryPaddingAndRefusesTheRest) {
    // The first four texts cover the paddings of two, one and no signs; the last one's bytes give
    // both + and /.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    // Line breaks inside the text are skipped, while missing or misplaced padding and foreign
    // characters throw.
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYg=="), "foob");
    for (const char* text : {"Zg", "Z===", "Z=g=", "Zm9*"}) EXPECT_THROW(Base64::Decode(text), DecodingException);
}

TEST(Gzip, RoundTripsAndRefusesBrokenOrExplosiveInput) {
    // Random bytes hardly shrink and the run of x shrinks to little, so the input has both kinds.
    const std::string bytes = Crypto::RandomBytes(40'000) + std::string(100'000, 'x');
    const std::string packed = Gzip::Compress(bytes);
    EXPECT_EQ(Gzip::Decompress(packed), bytes);
    EXPECT_THROW(Gzip::Decompress(packed.substr(0, packed.size() - 1)), DecodingException);
    EXPECT_THROW(Gzip::Decompress("not gzip"), DecodingException);
    // The whole is 140,000 bytes, above the 50,000 allowed here.
    EXPECT_THROW(Gzip::Decompress(packed, 50'000), DecodingException);
}

TEST(PercentEncoding, MakesOnePathSegment) {
    EXPECT_EQ(PercentEncoding::Encode("a/b?é-1"), "a%2Fb%3F%C3%A9-1");
    // Escapes that are incomplete or not hexadecimal stay as they stand.
    EXPECT_EQ(PercentEncoding::Decode("a%2Fb%zz%4"), "a/b%zz%4");
}

}  // namespace
}  // namespace Quarn
