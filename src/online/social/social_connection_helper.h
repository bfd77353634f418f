#pragma once

#include "online/auth/auth_manager.h"

/// How the interface links and unlinks a sign-in provider. After a conflict the device is on another account than
/// before, so each of these also brings the profile, the friends and the competitions in line. They catch nothing.
namespace Quarn::Corvane::SocialProviderConnectionHelper {

/// False when the provider could not be linked; nothing else has happened then.
Task<bool> ConnectToSocialProvider(AuthProvider id);
/// The work after a connection that has succeeded.
Task<> LinkToSocialProvider(SocialProvider* provider, AuthConnectionResult result);
/// Fails for a provider that this platform does not have.
Task<> DisconnectFromSocialProvider(AuthProvider id);

}  // namespace Quarn::Corvane::SocialProviderConnectionHelper
