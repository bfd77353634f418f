#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "serialization/json/wire_json.h"

namespace Quarn::Corvane {

/// A call to the content client that its state does not allow, and the base of its other failures.
class BastionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A source cannot give a document.
class UnavailableException : public BastionException {
public:
    using BastionException::BastionException;
};

class NotfoundException : public UnavailableException {
public:
    using UnavailableException::UnavailableException;
};

/// The document is there, but fails its check.
class ValidationException : public UnavailableException {
public:
    using UnavailableException::UnavailableException;
};

/// The document is not the JSON of its record.
class ParsingException : public BastionException {
public:
    using BastionException::BastionException;
};

struct BastionJson {
    template <class T>
    static JsonResult<T> Deserialize(std::string_view text) {
        try {
            return WireJson::Deserialize<T>(text);
        } catch (const JsonParsingException& error) {
            throw ParsingException(error.what());
        } catch (const std::logic_error& nullInPlaceOfRecord) {
            throw ParsingException(nullInPlaceOfRecord.what());
        }
    }
    template <class T>
    static std::string Serialize(const T& value) {
        return WireJson::Serialize(value);
    }
};

struct Validated {
    /// Throws `ValidationException` for null, and for a record whose `IsValid` is false.
    template <class T>
    static std::shared_ptr<T> Deserialize(std::string_view text) {
        std::shared_ptr<T> record = BastionJson::Deserialize<T>(text);
        if (!record || !record->IsValid()) throw ValidationException(T::StaticType().FullName() + " was invalid");
        return record;
    }

    static std::string CalculateSHA1(std::string_view bytes);
    /// Throws `ValidationException` unless the bytes have that key. `what` opens the message.
    static void CheckHash(std::string_view bytes, std::string_view expected, std::string_view what);
};

}  // namespace Quarn::Corvane
