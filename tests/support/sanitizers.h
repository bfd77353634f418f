#pragma once

namespace Quarn {

/// Whether this test program runs under the address sanitizer, which makes some work, such as reading a large JSON
/// document, several times as slow and other work not: a ratio of two timings there says more of the sanitizer than
/// of the game.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

}  // namespace Quarn
