#pragma once

#include <stdexcept>
#include <string>

#include "online/auth/auth_records.h"

namespace Quarn::Corvane {

struct AuthException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Broken JSON.
struct ParseException : AuthException {
    using AuthException::AuthException;
};
/// An unexpected status, or an answer without what the operation needs.
struct InvalidResponseException : AuthException {
    using AuthException::AuthException;
};
/// The server does not know the user.
struct InvalidUserException : AuthException {
    using AuthException::AuthException;
};
struct IdentityNotAvailableException : AuthException {
    using AuthException::AuthException;
};
struct IdentityAlreadyLoadedException : AuthException {
    using AuthException::AuthException;
};

/// The server refused a token.
struct InvalidTokenException : AuthException {
    using AuthException::AuthException;
};
struct InvalidIdentityTokenException : InvalidTokenException {
    using InvalidTokenException::InvalidTokenException;
};
struct InvalidRefreshTokenException : InvalidTokenException {
    using InvalidTokenException::InvalidTokenException;
};

struct ProviderException : AuthException {
    ProviderException(AuthProvider provider, const std::string& message)
        : AuthException(message), Provider(std::move(provider)) {}
    AuthProvider Provider;
};
struct ProviderCredentialsException : ProviderException {
    using ProviderException::ProviderException;
};
/// The provider's account belongs to another user.
struct ProviderConflictException : ProviderException {
    using ProviderException::ProviderException;
};
/// The user has an account of that provider already.
struct ProviderAlreadyLinkedException : ProviderException {
    using ProviderException::ProviderException;
};
struct ProviderNotLinkedException : ProviderException {
    using ProviderException::ProviderException;
};

/// Whether a captured exception is an `Exception`, or derives from it; no exception is none.
template <class Exception>
bool Is(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const Exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Quarn::Corvane
