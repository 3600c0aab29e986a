#pragma once
// The code redemption route on the sandbox. Codes come from sandbox/fixtures/panels/panels_codes.json
//   {"<code>": {"expiresAt": <unix seconds>, "rewards": {currencies, items}, "looks": [...]}}
// A code is granted once per player and before it expires: its currencies go to the balances
// (statA, statB, statC) and its items to the held items of their category. Unknown, used and expired
// codes are refused with their markers in the message; every refusal counts, and after
// kMaxFailedCodeAttempts of them the player's codes are refused outright, so codes cannot be guessed
// by trying them all. Uses live in panels_code_uses, refusals in panels_code_attempts, by user id.

#include <cstddef>

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kCodes = "panels_codes";
inline constexpr const char* kCodeUses = "panels_code_uses";
inline constexpr const char* kCodeAttempts = "panels_code_attempts";
inline constexpr int kMaxFailedCodeAttempts = 10;
inline constexpr std::size_t kMaxCodeLength = 64;

void InstallCodeRedeemEndpoint(Sandbox& server);

}  // namespace sandbox
