#include "content/content_server.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Quarn::Corvane {
namespace {

constexpr std::string_view Prefix = "/v1.0/";

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

Owned<X509> MakeLoopbackCertificate(EVP_PKEY* key) {
    Owned<X509> certificate(X509_new(), X509_free);
    X509_set_version(certificate.get(), X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // Clients that connect to an IP address look for it in this extension, not in the common name.
    // It has to be added before signing, since the signature covers it.
    const Owned<X509_EXTENSION> address(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"),
                                        X509_EXTENSION_free);
    X509_add_ext(certificate.get(), address.get(), -1);
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

}  // namespace

ContentServer::ContentServer() {
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> certificate = MakeLoopbackCertificate(key.get());
    // The file is complete only once the BIO is freed, at the end of the constructor.
    const Owned<BIO> file(BIO_new_file(CertificateFile().c_str(), "w"), BIO_free_all);
    PEM_write_bio_X509(file.get(), certificate.get());

    _server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
    _server->set_tcp_nodelay(true);
    _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        while (_stalling) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Locked after the stall, so Put and TakeRequests still work while requests hang; a
        // hanging request is not yet in the log.
        const std::scoped_lock lock(_mutex);
        // The target includes any query string, so an answer for "items?page=2" must be put under
        // that whole text.
        const std::string& path = _requests.emplace_back(request.target.substr(Prefix.size()));
        const auto answer = _answers.find(path);
        response.status = answer == _answers.end() ? 404 : answer->second.first;
        if (answer != _answers.end()) response.set_content(answer->second.second, "application/json");
    });
    _host = "127.0.0.1:" + std::to_string(_server->bind_to_any_port("127.0.0.1"));
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::yield();
}

ContentServer::~ContentServer() {
    // Cleared first: a handler still waiting in the stall loop would keep the join from ending.
    _stalling = false;
    _server->stop();
    _thread.join();
}

void ContentServer::Put(const std::string& path, std::string body, int status) {
    const std::scoped_lock lock(_mutex);
    _answers[path] = {status, std::move(body)};
}

std::vector<std::string> ContentServer::TakeRequests() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_requests, {});
}

}  // namespace Quarn::Corvane
