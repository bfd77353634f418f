#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the player can hand to customer support: a report for the clipboard, and the query of the support page.
namespace Quarn::Corvane::CustomerSupportUserInfo {

inline constexpr std::string_view ParameterFormat = "{}={}";

/// About the device, the game, the clocks, the account and the profile, ending with the profile in Base64.
std::string Build();
/// Each "key=value". The identity token is sent empty: an address is shown and kept by the browser.
std::vector<std::string> GetQueryParameters();
/// Joined with "&".
std::string GetQueryParametersString();
/// Spaces become "_", and "&", "#" and "%" are escaped, so that a value cannot end or corrupt the query.
void AddParameter(std::string_view parameterId, std::string_view parameterValue, std::vector<std::string>& result);
/// As "GMT +5:45", with the hours and minutes unpadded.
std::string FormatUtcOffset(int64_t offsetMinutes);

}  // namespace Quarn::Corvane::CustomerSupportUserInfo
