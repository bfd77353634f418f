#pragma once

namespace Quarn::Corvane {

/// Says in a dialog how far the joins with the account's copy since this was last called lowered this device's
/// balances by the rule that an account has one set of starting gifts, such as "5 keys and 5 boards you were given at
/// the start count once per account", so that the fall does not pass for lost progress. Shows nothing when they
/// lowered none by that rule.
void ShowGiftsGone();

}  // namespace Quarn::Corvane
