#pragma once

#include <string_view>

#include "serialization/json/json_document.h"

// The older publisher's save: one BSON document behind a short header. All of these throw for damaged input.

namespace Quarn::Corvane {

namespace BrantelBsonParser {

/// Dates and GUIDs become text, byte runs become lists of numbers, and decimals become doubles.
JsonDictPtr Parse(std::string_view document);

}  // namespace BrantelBsonParser

namespace BrantelBsonApi {

constexpr int HASH_SIZE = 20;

/// The header's hash is not checked.
JsonDictPtr DeserializeFile(std::string_view container);
JsonDictPtr DeserializeBase64GZippedResponse(std::string_view base64encoded);

}  // namespace BrantelBsonApi
}  // namespace Quarn::Corvane
