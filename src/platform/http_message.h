#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"

namespace Quarn {

/// Header fields in order. Names compare without regard to case.
class HttpHeaders {
public:
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

    std::optional<std::string> Get(std::string_view name) const;
    /// Replaces a field of the same name. Throws std::invalid_argument for a line break, which would forge a field.
    void Set(std::string name, std::string value);
    void Remove(std::string_view name);

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    /// In bytes; 0 for the transport's own bound. A response whose body is declared or turns out longer fails with
    /// `HttpFailure::TooLarge` as soon as that shows, before the rest of it is read.
    size_t longestBody = 0;
};

struct HttpResponse {
    int statusCode = 200;
    std::string reasonPhrase = "OK";
    HttpHeaders headers;
    std::string body;

    /// A response with the status's usual reason phrase.
    static HttpResponse WithStatus(int statusCode, std::string body = {});

    bool IsSuccess() const { return statusCode >= 200 && statusCode < 300; }
    /// Such as "InternalServerError"; the bare number for an unknown code.
    std::string StatusName() const;
    /// The "Date" header, in universal time.
    std::optional<DateTime> Date() const;
    void SetDate(DateTime utc);
};

/// `CutShort` and `Overran`: the body ended before the length that the answer declared, or ran on past it.
enum class HttpFailure {
    NameResolutionFailure,
    ConnectFailure,
    Timeout,
    TrustFailure,
    UnknownError,
    TooLarge,
    CutShort,
    Overran
};

/// No response arrived. The message never quotes the address, which may hold a secret.
class HttpTransportException : public std::runtime_error {
public:
    HttpTransportException(HttpFailure failure, const std::string& message)
        : std::runtime_error(message), _failure(failure) {}

    HttpFailure Failure() const { return _failure; }
    /// The name of the enumerator.
    std::string_view FailureName() const;
    bool IsOffline() const {
        return _failure == HttpFailure::NameResolutionFailure || _failure == HttpFailure::ConnectFailure;
    }

private:
    HttpFailure _failure;
};

/// The parts of an absolute address, still percent-encoded.
struct Url {
    std::string scheme;  ///< Lower case, as is the host.
    std::string host;
    int port = 0;      ///< The scheme's own when the address names none.
    std::string path;  ///< Starts with a slash.
    std::string query;

    static std::optional<Url> TryParse(const std::string& text);
    /// Resolves a reference against an absolute address by RFC 3986. Throws std::invalid_argument.
    static std::string Resolve(const std::string& base, const std::string& reference);

    bool IsWeb() const { return scheme == "http" || scheme == "https"; }
    bool HasSameOrigin(const Url& other) const {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
    /// The decoded value of the first query parameter of that name.
    std::optional<std::string> QueryValue(std::string_view name) const;
};

}  // namespace Quarn
