#pragma once
// The mailbox's routes on the sandbox, over the document panels_mail
// (sandbox/fixtures/panels/panels_mail.json): the mails of each player by user id, in the shape of
// the client's MailEntry, newest last:
//   {"<user id>": [{"id", "title", "body", "sentAt", "read", "claimed", "attachments", "itemLooks"}]}
//
// Every route takes the player from the session and acts only on that player's own mails. Pages hold
// kMailPageSize mails, newest first; a page beyond the end answers the last page, and an empty
// mailbox has 0 pages. Reading marks the mail read. A claim is refused for a mail already claimed or
// without attachments; otherwise it adds the currencies to the player's first, second and
// transferable balances (statA, statB, statC) and the items to the category list of their kind, then
// marks the mail claimed and read. Deleting removes the mail.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kMailDocument = "panels_mail";
inline constexpr int kMailPageSize = 3;

void InstallMailEndpoints(Sandbox& server);
// The mailbox's routes and the transfer screen's (TransferEndpoints.h).
void InstallMailAndTransferEndpoints(Sandbox& server);

}  // namespace sandbox
