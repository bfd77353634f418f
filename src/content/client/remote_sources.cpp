#include "content/client/remote_sources.h"

#include <cctype>
#include <ranges>

#include "content/client/documents.h"
#include "engine/text/utf8.h"
#include "online/http/http_requester.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* ManifestFile = "manifest.json";
constexpr size_t MaximumQuotedAnswer = 200;  ///< Characters of a reference's answer that a message repeats.

std::string Address(std::string_view host, std::initializer_list<std::string_view> values) {
    std::string url = fmt::format("https://{}/v1.0", host);
    for (const std::string_view value : values) url += "/" + URL::EscapePath(value);
    return url;
}

void ThrowUnlessSuccess(const HttpResponse& response, std::string_view url) {
    if (response.IsSuccess()) return;
    const int status = response.statusCode;
    const std::string message = fmt::format("Failed downloading: {}, reason: {}", url, response.reasonPhrase);
    if (status == 403 || status == 404) throw NotfoundException(message);
    if (status == 502 || status == 503) throw OfflineException(message);
    throw NetworkException(fmt::format("Failed downloading: {0}, status: {1} reason: {2}", url, response.StatusName(),
                                       response.reasonPhrase));
}

std::string_view TypeNameOf(const NetworkException& error) {
    if (dynamic_cast<const TimeoutException*>(&error)) return "TimeoutException";
    return dynamic_cast<const OfflineException*>(&error) ? "OfflineException" : "NetworkException";
}

bool IsKey(std::string_view text) {
    return text.size() == 40 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string URL::EscapePath(std::string_view value) {
    for (const auto segment : std::views::split(value, '/')) {
        if (std::string_view(segment.begin(), segment.end()) == "..")
            throw ValidationException("A content address must not hold a \"..\" segment.");
    }
    constexpr std::string_view allowed = "/-._~!$&'()*+,;=:@";
    std::string escaped;
    for (const unsigned char character : value) {
        if (std::isalnum(character) || allowed.find(character) != std::string_view::npos) {
            escaped += character;
        } else {
            escaped += fmt::format("%{:02X}", character);
        }
    }
    return escaped;
}

std::string URL::ForClientManifest(std::string_view host, const ClientIdentifier& id) {
    if (id.IsVariant()) return Address(host, {id.Game, id.Version, id.Platform, id.Secret, id.Variant, ManifestFile});
    return Address(host, {id.Game, id.Version, id.Platform, id.Secret, ManifestFile});
}

std::string URL::ForGamedataManifest(std::string_view host, const GamedataIdentifier& id) {
    return Address(host, {id.Game, id.Key, ManifestFile});
}

std::string URL::ForGamedataObject(std::string_view host, const GamedataObjectIdentifier& id) {
    return Address(host, {id.Game, id.Set, id.File});
}

std::string URL::ForGamedataReference(std::string_view host, const GamedataIdentifier& id) {
    return Address(host, {id.Game, id.Key});
}

Task<std::string> HttpDownloader::Download(std::string url, CancellationToken token, std::string displayUrl) {
    if (displayUrl.empty()) displayUrl = url;
    try {
        HttpResponse response = co_await _requester->Request({.url = url}, token);
        ThrowUnlessSuccess(response, displayUrl);
        co_return std::move(response.body);
    } catch (const NetworkException& error) {
        // The requester reports a cancellation as a time-out.
        token.ThrowIfCancellationRequested();
        _logger.ErrorFormat("Failed downloading: {0}, type: {1}, message: {2}", displayUrl, TypeNameOf(error),
                            error.what());
        throw;
    }
}

Task<std::string> RemoteClientManifestReader::ReadClientManifest(const ClientIdentifier& id,
                                                                 CancellationToken token) const {
    ClientIdentifier masked = id;
    masked.Secret = "***";
    return _downloader->Download(URL::ForClientManifest(_hostname, id), std::move(token),
                                 URL::ForClientManifest(_hostname, masked));
}

Task<std::string> RemoteGamedataReader::ReadManifest(GamedataIdentifier id, CancellationToken token) {
    std::string bytes = co_await _downloader->Download(URL::ForGamedataManifest(_hostname, id), token);
    Validated::CheckHash(bytes, id.Key, "Downloaded gamedata manifest");
    co_return std::move(bytes);
}

Task<std::string> RemoteGamedataReader::ReadObject(GamedataObjectIdentifier id, CancellationToken token) {
    std::string bytes = co_await _downloader->Download(URL::ForGamedataObject(_hostname, id), token);
    Validated::CheckHash(bytes, id.Hash, "Downloaded gamedata object");
    co_return std::move(bytes);
}

Task<GamedataIdentifier> ReferenceGamedataResolver::Resolve(GamedataIdentifier id, CancellationToken token) {
    if (IsKey(id.Key)) co_return id;
    if (!_cache.contains(id.Key)) {
        const std::string answer = Convert::ToString(
            Convert::ToStream(co_await _downloader->Download(URL::ForGamedataReference(_hostname, id), token)));
        if (!IsKey(answer)) {
            // The answer may be anything, of any length: enough of it to tell what came.
            const std::string message = fmt::format("Failed resolving gamedata reference: {}, invalid hash: {}", id.Key,
                                                    Utf8::Prefix(answer, MaximumQuotedAnswer));
            _logger.Error(message);
            throw ValidationException(message);
        }
        _cache[id.Key] = answer;
    }
    co_return GamedataIdentifier{id.Game, _cache.at(id.Key)};
}

}  // namespace Quarn::Corvane
