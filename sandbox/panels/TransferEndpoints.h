#pragma once
// The transfer screen's routes on the sandbox. Balances are the players' transferable balances
// (statC of core_players); further recipients and the history live in the document panels_transfer
// (sandbox/fixtures/panels/panels_transfer.json):
//   {"accounts": {"<user id>": {"name", "balance"}},
//    "history": {"<user id>": [{"playerId", "playerName", "amount", "date"}]}}   (newest first)
//
// The sender is always the session's player, never a form field. A recipient is a player of
// core_players (displayName) or an account; the player may not name themself. A transfer checks the
// recipient again, the amount (a whole number, at least the minimum, within the sender's balance) and
// that the recipient's balance stays within 32 bits, then moves the amount and records it in both
// histories (negative for the sender). Refusals carry the reply codes of the panels' protocol.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kTransferDocument = "panels_transfer";

void InstallTransferEndpoints(Sandbox& server);

}  // namespace sandbox
