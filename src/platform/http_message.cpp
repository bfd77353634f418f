/*
 * Implements the parts of HTTP messages that need no connection: header fields, status names,
 * dates, failure names and addresses. Header lookup, replacement and removal share one comparison
 * of names, so they agree on what counts as the same field. One table of phrases serves both new
 * responses and status names. Addresses go through a small owner of libcurl's URL parser, which
 * also resolves relative references.
 */
#include "platform/http_message.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/text/parsing.h"
#include "platform/codecs.h"

namespace Quarn {
namespace {

// StatusName derives its names from these texts by dropping the spaces, so a changed phrase
// changes the name too: 413 gives "RequestEntityTooLarge".
constexpr std::pair<int, std::string_view> ReasonPhrases[] = {
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {204, "No Content"},
    {206, "Partial Content"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {415, "Unsupported Media Type"},
    {422, "Unprocessable Entity"},
    {423, "Locked"},
    {426, "Upgrade Required"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
};

std::string UsualReasonPhrase(int statusCode) {
    const auto found = std::ranges::find(ReasonPhrases, statusCode, &std::pair<int, std::string_view>::first);
    return std::string(found == std::end(ReasonPhrases) ? "" : found->second);
}

// The sizes are compared first, so "Content" does not match "Content-Type". The result keeps only
// a view of the name and must not outlive it.
auto Named(std::string_view name) {
    return [name](const std::pair<std::string, std::string>& field) {
        return field.first.size() == name.size() && strncasecmp(field.first.data(), name.data(), name.size()) == 0;
    };
}

class ParsedUrl {
public:
    /// On top of an earlier address, a relative one is resolved against it.
    bool Set(const std::string& text) {
        // A C string ends at its first null character, so without this check the rest of the text
        // would be dropped unnoticed. The flag admits schemes that libcurl cannot transfer.
        return text.find('\0') == std::string::npos &&
               curl_url_set(_handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }

    std::string Get(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        curl_url_get(_handle.get(), part, &text, flags);
        // Frees libcurl's text after the return value has been copied from it. A part that the
        // address lacks leaves the pointer null.
        const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
        return text ? text : "";
    }

private:
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> _handle{curl_url(), curl_url_cleanup};
};

}  // namespace

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    const auto found = std::ranges::find_if(_fields, Named(name));
    if (found == _fields.end()) return std::nullopt;
    return found->second;
}

void HttpHeaders::Set(std::string name, std::string value) {
    if ((name + value).find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("An HTTP header cannot hold a line break.");
    }
    // The old field goes and the new one is added at the end, so replacing a field also moves it
    // there.
    Remove(name);
    _fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Remove(std::string_view name) { std::erase_if(_fields, Named(name)); }

HttpResponse HttpResponse::WithStatus(int statusCode, std::string body) {
    return {.statusCode = statusCode, .reasonPhrase = UsualReasonPhrase(statusCode), .body = std::move(body)};
}

std::string HttpResponse::StatusName() const {
    std::string name = UsualReasonPhrase(statusCode);
    std::erase(name, ' ');
    return name.empty() ? std::to_string(statusCode) : name;
}

std::optional<DateTime> HttpResponse::Date() const {
    const time_t seconds = curl_getdate(headers.Get("Date").value_or("").c_str(), nullptr);
    // A date that cannot be read comes back as -1. The upper bound keeps the conversion within
    // what DateTime can hold.
    if (seconds < 0 || seconds > DateTime::MaxValue().ToUnixSeconds()) return std::nullopt;
    return DateTime::FromUnixSeconds(seconds);
}

// The time must already be universal, since "GMT" is written as fixed text: "Thu, 01 Jan 1970
// 00:00:00 GMT".
void HttpResponse::SetDate(DateTime utc) { headers.Set("Date", utc.ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'")); }

std::string_view HttpTransportException::FailureName() const {
    // Listed in the order of HttpFailure, whose value is the index: Timeout is 2 and finds the
    // third name. A new enumerator needs its name at the same place.
    static constexpr std::array<std::string_view, 8> Names = {
        "NameResolutionFailure", "ConnectFailure", "Timeout",  "TrustFailure",
        "UnknownError",          "TooLarge",       "CutShort", "Overran"};
    return Names[static_cast<size_t>(_failure)];
}

std::optional<Url> Url::TryParse(const std::string& text) {
    ParsedUrl parsed;
    if (!parsed.Set(text)) return std::nullopt;
    return Url{.scheme = AsciiLower(parsed.Get(CURLUPART_SCHEME)),
               .host = AsciiLower(parsed.Get(CURLUPART_HOST)),
               .port = std::atoi(parsed.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT).c_str()),
               .path = parsed.Get(CURLUPART_PATH),
               .query = parsed.Get(CURLUPART_QUERY)};
}

std::string Url::Resolve(const std::string& base, const std::string& reference) {
    ParsedUrl parsed;
    // The base is set first, and the reference is then applied to it on the same handle: "c"
    // against the path "/a/b" gives "/a/c". An empty reference leaves the base as it is.
    if (!parsed.Set(base) || (!reference.empty() && !parsed.Set(reference))) {
        throw std::invalid_argument("The address is not valid.");
    }
    return parsed.Get(CURLUPART_URL);
}

std::optional<std::string> Url::QueryValue(std::string_view name) const {
    // Splits before decoding, so an encoded "&" or "=" stays part of its value. For "b" in
    // "a=1&b=2", the first piece ends at 3, the next starts at 4, and "2" is returned.
    for (size_t start = 0; start < query.size();) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view parameter = std::string_view(query).substr(start, end - start);
        const size_t equals = std::min(parameter.find('='), parameter.size());
        if (PercentEncoding::Decode(parameter.substr(0, equals)) == name) {
            // A parameter without "=" has an empty value; the minimum keeps the start within the
            // text.
            return PercentEncoding::Decode(parameter.substr(std::min(equals + 1, parameter.size())));
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace Quarn
