#pragma once

#include "online/auth/auth_errors.h"
#include "serialization/json/wire_json.h"

/// The JSON of the account records. Text that does not fit is a `ParseException`.
namespace Quarn::Corvane::AuthJson {

template <class T>
std::string Serialize(const T& value) {
    return WireJson::Serialize(value);
}

template <class T>
JsonResult<T> Deserialize(std::string_view text) {
    try {
        return WireJson::Deserialize<T>(text);
    } catch (const JsonParsingException& error) {
        throw ParseException(error.what());
    }
}

}  // namespace Quarn::Corvane::AuthJson
