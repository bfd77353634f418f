#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

struct JsonWriteOptions {
    bool removeWhitespace = true;
    bool escapeNonAscii = true;
};

/// Turns text into documents and back, on any thread. Feature code goes through JsonApi.
class JsonParser {
public:
    /// Far deeper than any real document, far shallower than the stack.
    static constexpr int MaximumDepth = 256;

    /// Forgives stray and missing commas and trailing text. A malformed container reads as null, and reading goes on
    /// after it. Never throws: failures are logged and set this thread's error index.
    static JsonValue DeserializeDom(std::string_view text);
    /// Throws JsonSerializationException for infinity and NaN.
    static std::string SerializeDom(const JsonValue& value, JsonWriteOptions options = {});

    /// These three report on the calling thread's last DeserializeDom of a text that was not empty.
    static bool LastDecodeSuccessful() { return GetLastErrorIndex() == -1; }
    /// In UTF-16 units; -1 after a success.
    static int GetLastErrorIndex();
    static std::string GetLastErrorSnippet();

    /// The bytes that the writer reserves before it starts.
    static size_t BuilderCapacity();
    static void SetBuilderCapacity(size_t capacity);
};

}  // namespace Quarn::Corvane
